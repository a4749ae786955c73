// "Sons do jogo": plays each sound of the game and says what it means.
#pragma once

#include "porta.h"

namespace ulvarim {

void abrir_sons_do_jogo(Plataforma& plataforma);

}  // namespace ulvarim
