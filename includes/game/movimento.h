// Walking the grid, and the walls that stop it.
#pragma once
#include <set>
#include <string>

#include "game/tipos.h"
#include "teclas.h"

namespace ulvarim {

struct Estado;

// True when the player's tile changed.
bool _processar_movimento(Estado& estado, Tecla tecla, const std::string& contexto = "fase");
bool _posicao_bloqueada(const Estado& estado, int x, int y);
std::set<Pos> _posicoes_paredes_quebraveis(const Estado& estado);

}  // namespace ulvarim
