// The zombie dog, the game's only enemy, and the phase's noise record.
#pragma once
#include <string>

#include "game/cao.h"

namespace ulvarim {

struct Mundo;

// Records a noise: the position always moves, the duration keeps the larger.
void _registrar_ruido(Mundo& estado, int x, int y, int intensidade);

}  // namespace ulvarim
