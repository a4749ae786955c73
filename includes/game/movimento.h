// Walking the grid, and the walls that stop it.
#pragma once
#include <set>
#include <string>

#include "game/tipos.h"
#include "teclas.h"

namespace ulvarim {

struct Mundo;

// One step for a walking action (Norte, Sul, Oeste, Leste; any other does
// nothing). True when the player's tile changed.
bool _processar_movimento(Mundo& estado, Acao acao, const std::string& contexto = "fase");
bool _posicao_bloqueada(const Mundo& estado, int x, int y);
std::set<Pos> _posicoes_paredes_quebraveis(const Mundo& estado);

}  // namespace ulvarim
