// "Sons do jogo": plays each sound of the game and says what it means.
#pragma once

#include "relogio.h"
#include "tela.h"

namespace ulvarim {

void abrir_sons_do_jogo(Tela& screen, Relogio& clock);

}  // namespace ulvarim
