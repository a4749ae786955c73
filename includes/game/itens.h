// What the player carries: pickups (G), item use (H) and shops (Enter).
#pragma once
#include <string>

#include "game/tipos.h"
#include "textos.h"

namespace ulvarim {

struct Estado;

// Spoken name of a carried kind ("kit médico", ...); the key itself otherwise.
Mensagem nome_item(const std::string& tipo);
// 6 rounds with the shotgun in hand, 12 with any other weapon.
int bonus_municao(const std::string& arma_atual);

bool _tentar_coletar(Estado& estado);
void _coletar_item(Estado& estado, const std::string& item);
void _usar_item(Estado& estado);
bool _interagir_loja(Estado& estado, const Loja& loja);

}  // namespace ulvarim
