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

// A menu's help: its paragraph, which names the default keys, then the menu
// keys the player rebound, if any.
std::string ajuda_de_menu(const Mensagem& paragrafo);

// Answers the help and the history (F1, F3, F4, F5) on any screen; true when
// the action was one of them. These answers stay out of the history, so
// stepping through it never finds itself.
bool acao_de_escuta(Acao acao, TelaAjuda tela);

// The pause of a phase, the tutorial or the hub: while it holds, the screen
// runs no world step at all, so no timer, dog or weather moves.
class Pausa {
 public:
  bool ativa() const { return ativa_; }
  // P: pauses or resumes, and says which.
  void alternar();
  // The window lost focus: pauses (once) and says why.
  void perder_foco();
  // What an action does while paused: true when the screen should handle it
  // as usual (the reports and leaving, which change nothing in the world);
  // otherwise the player is reminded how to resume, except for a key the
  // game has no name for (Shift, Alt on the way to another window).
  bool deixa_passar(Acao acao) const;
  // What every play screen answers before its own actions: help and
  // history, the pause, and while paused whatever may not pass. True when the
  // action was taken here; the screen's own switch handles the rest.
  bool tomar(Acao acao, TelaAjuda tela);

 private:
  bool ativa_ = false;
};

}  // namespace ulvarim
