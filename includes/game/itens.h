// What the player carries: pickups (G), item use (H) and shops (Enter).
#pragma once
#include <set>
#include <string>

#include "game/tipos.h"
#include "textos.h"

namespace ulvarim {

struct Mundo;
struct MundoDaFase;
struct Carga;

// Spoken name of a carried kind ("kit médico", ...); the key itself otherwise.
Mensagem nome_item(const std::string& tipo);
// 6 rounds with the shotgun in hand, 12 with any other weapon.
int bonus_municao(const std::string& arma_atual);

bool _tentar_coletar(MundoDaFase& estado);
void _coletar_item(Mundo& estado, const std::string& item);
void _usar_item(Mundo& estado);
// A shop's stock, once per shop in `visitadas` (the phase's own set; in the
// hub, the campaign's).
bool _interagir_loja(Carga& carga, std::set<std::string>& visitadas, const Loja& loja);

}  // namespace ulvarim
