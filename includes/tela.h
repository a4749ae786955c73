// The pieces every screen's loop shares, on the platform's door: event
// intake, the menus' loop, and drawing only when the picture changes.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "porta.h"
#include "teclas.h"

namespace ulvarim {

// Takes every pending event in arrival order, and records each in the
// session's recording. A window close calls `ao_fechar` and returns its word
// at once, dropping the events still queued. Each key press (never a held
// key's repeats) becomes its order on the screen taking keys
// (contexto_de_teclas) and goes to `ao_tecla`; so does an order played back
// from a recording. A word it returns is returned at once, leaving later
// events queued. Other events are skipped.
Resultado tratar_eventos(Plataforma& plataforma, const std::function<Desfecho()>& ao_fechar,
                         const std::function<Resultado(const Ordem&)>& ao_tecla);
// A menu's loop at 30 frames a second: `desenhar`, then the keys waiting,
// then the wait for the next frame, during which a key is answered at once.
// Returns the word that ended it.
Desfecho rodar_menu(Plataforma& plataforma, const std::function<void()>& desenhar,
                       const std::function<Desfecho()>& ao_fechar,
                       const std::function<Resultado(const Ordem&)>& ao_tecla);
// The same, and `ao_perder_foco` runs when the window loses the keyboard focus.
Resultado tratar_eventos(Plataforma& plataforma, const std::function<Desfecho()>& ao_fechar,
                         const std::function<Resultado(const Ordem&)>& ao_tecla,
                         const std::function<void()>& ao_perder_foco);

// Drawing only when the picture changes. A screen keeps one and asks it each
// frame whether to draw, giving what its picture shows summed up as text: yes
// when that differs from what it last drew, when another screen has drawn
// since, or when the window lost its picture (shown again, uncovered,
// resized). A screen where nothing changes then costs little more than its
// wait.
class Pintura {
 public:
  bool precisa(const std::string& quadro);

 private:
  std::optional<std::string> ultimo_;
  std::uint64_t geracao_ = 0;
};
// The window no longer shows what a screen last drew: the platform says so,
// and every screen draws again.
void imagem_perdida();
// Every frame drawn again, as the screens did before they rested: only for
// the benchmark that sets the two figures side by side.
void desenhar_todo_quadro(bool sim);

}  // namespace ulvarim
