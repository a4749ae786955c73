// The campaign's way through its ten hubs and phases, and the tips a new
// player hears once per run of the game. Which hub or phase comes next, what
// is kept of the campaign and when, and what is said between two screens are
// decided here, as effects in the open list and files in the data folder;
// the campaign's screen only opens the hub and the phase this names.
#pragma once
#include <cstddef>
#include <optional>

#include "game/estado.h"
#include "progresso.h"
#include "teclas.h"

namespace ulvarim {

// The tips named once per run of the game, where a new player first needs
// them: F1 in the first hub, P at the start of the first phase, and the
// easier difficulty after the first phase's briefing and story while the game
// is still the original. The session keeps one for as long as it runs; each
// is queued behind what is being said and never holds a report back.
struct DicasDaSessao {
  bool f1_dita = false;
  bool pausa_dita = false;
  bool dificuldade_dita = false;

  void dizer_f1();
  void dizer_pausa();
  void dizer_dificuldade(const MundoDaFase& estado);
};

// The phase's objective as its opening says it.
void _falar_briefing_objetivo(const MundoDaFase& estado);

// A campaign under way, new or continued from its saved progress (at the hub
// of its phase, with what the player carried into it). It owns what the
// player carries; each hub and phase borrows it.
class PercursoDaCampanha {
 public:
  PercursoDaCampanha(Progresso inicio, DicasDaSessao& dicas);
  // A new campaign, which replaces the saved one (the menu asked first).
  static PercursoDaCampanha nova(DicasDaSessao& dicas);

  Campanha& campanha() { return progresso_.campanha; }
  // The index (0 to 9) of the phase whose hub or phase is under way.
  int indice() const { return static_cast<int>(i_); }
  // Every phase won.
  bool concluida() const;

  // The hub of `indice()` opens: what the player carries into it is what a
  // later "Continuar" starts from. The first hub is a new campaign's own:
  // nothing to keep.
  void entrar_no_hub();
  // The hub ended. Its gate opened: the phase's world is made and its opening
  // said (the name and the objective, a few seconds the player can act from;
  // the story and the tips follow without holding the reports back), and
  // true. Otherwise the player left the campaign: its sounds stop, false.
  bool depois_do_hub(Desfecho desfecho);
  // The phase `depois_do_hub` made.
  MundoDaFase& fase() { return *fase_; }
  // The phase ended. Won: what it left is the campaign's, its summary is said
  // and the campaign goes on to the next hub (or its end), true. Lost or left:
  // false (a loss was already announced by the phase; leaving says nothing).
  bool depois_da_fase(Desfecho desfecho);
  // The last phase won: nothing left to continue, and the whole campaign's
  // figures said.
  void concluir();

 private:
  Progresso progresso_;
  DicasDaSessao& dicas_;
  std::size_t primeira_;
  std::size_t i_;
  std::optional<MundoDaFase> fase_;
};

}  // namespace ulvarim
