// Aids for a player who only listens, shared by every screen: the spoken key
// help (F1), the message history (F3, F4, F5) and the pause of play (P, or the
// window losing focus).
#pragma once
#include <string>

#include "atalhos.h"
#include "teclas.h"

namespace ulvarim {

enum class TelaAjuda { MenuPrincipal, Configuracoes, ZonaSegura, Fase, Tutorial, SonsDoJogo };

// The keys of a screen, as F1 speaks them: on the play screens, from the
// table of actions with the keys the player bound.
std::string texto_ajuda(TelaAjuda tela);

// Answers F1, F3, F4 and F5 on any screen; true when the key was one of them.
// These answers stay out of the history, so stepping through it never finds
// itself.
bool tecla_de_escuta(Tecla tecla, TelaAjuda tela);

// The pause of a phase, the tutorial or the hub: while it holds, the screen
// runs no world step at all, so no timer, dog or weather moves.
class Pausa {
 public:
  bool ativa() const { return ativa_; }
  // P: pauses or resumes, and says which.
  void alternar();
  // The window lost focus: pauses (once) and says why.
  void perder_foco();
  // What a key does while paused: true when the screen should handle it as
  // usual (the reports and leaving, which change nothing in the world);
  // otherwise the player is reminded how to resume.
  bool deixa_passar(Tecla tecla, Contexto tela = Contexto::Partida) const;
  // What every play screen answers before its own keys: help and history,
  // P, and while paused whatever may not pass. True when the key was taken
  // here; the screen's own table handles the rest.
  bool tomar_tecla(Tecla tecla, TelaAjuda tela);

 private:
  bool ativa_ = false;
};

}  // namespace ulvarim
