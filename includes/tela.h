// The window every screen draws into, and the pieces each screen's loop shares:
// event intake, key translation and the two drawing primitives of play.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "teclas.h"

namespace ulvarim {

struct Tela {
  SDL_Window* janela = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// The 1024 by 600 window captioned "Ulvarim". Throws std::runtime_error on failure.
Tela criar_tela();
void destruir_tela(Tela& tela);

Tecla traduzir_tecla(SDL_Keycode codigo);

// Where a frame's events come from: SDL's queue, or a recording being played
// again. Each screen takes them through tratar_eventos.
class FonteDeEventos {
 public:
  virtual ~FonteDeEventos() = default;
  // The next event of this frame, or nothing when the frame has no more.
  virtual std::optional<Evento> proximo() = 0;
  // A window close drops the events still waiting.
  virtual void descartar_pendentes() = 0;
};
// nullptr: SDL's queue (the default).
void definir_fonte_de_eventos(FonteDeEventos* fonte);

// Takes every pending event in arrival order, and records each in the
// session's recording. A window close calls `ao_fechar` and returns its word
// at once, dropping the events still queued. Each key press (never a held
// key's repeats) becomes its order on the screen taking keys
// (contexto_de_teclas) and goes to `ao_tecla`; so does an order played back
// from a recording. A word it returns is returned at once, leaving later
// events queued. Other events are skipped.
Resultado tratar_eventos(const std::function<std::string()>& ao_fechar,
                         const std::function<Resultado(const Ordem&)>& ao_tecla);
// A menu's loop at 30 frames a second: `desenhar`, then the keys waiting,
// then the wait for the next frame, during which a key is answered at once.
// Returns the word that ended it.
class Relogio;
std::string rodar_menu(Relogio& relogio, const std::function<void()>& desenhar,
                       const std::function<std::string()>& ao_fechar,
                       const std::function<Resultado(const Ordem&)>& ao_tecla);
// The same, and `ao_perder_foco` runs when the window loses the keyboard focus.
Resultado tratar_eventos(const std::function<std::string()>& ao_fechar,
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
// Every frame drawn again, as the screens did before they rested: only for
// the benchmark that sets the two figures side by side.
void desenhar_todo_quadro(bool sim);

void limpar_tela(Tela& tela, Uint8 r, Uint8 g, Uint8 b);
void desenhar_circulo(Tela& tela, int cx, int cy, int raio, Uint8 r, Uint8 g, Uint8 b);
void mostrar_tela(Tela& tela);
// Pictures shown so far (each mostrar_tela): how a test sees a screen rest.
std::uint64_t imagens_mostradas();

}  // namespace ulvarim
