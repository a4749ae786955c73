// The game's entry from the main menu. (The tutorial and the campaign land with
// the game-flow work; until then both entries come straight back.)
#include "game/jogo.h"

namespace ulvarim {

std::string jogar(Tela&, Relogio&, bool) { return "menu"; }

}  // namespace ulvarim
