// Key F: striking breakable walls and breaking crates next to the player.
#include "game/quebrar.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "aleatorio.h"
#include "efeitos.h"
#include "game/conteudo.h"
#include "game/estado.h"
#include "game/tabelas.h"

namespace ulvarim {

namespace {

// The player's own tile and its eight neighbours, nothing two steps away.
constexpr double CHANCE_SUPRIMENTO_PAREDE = 0.45;

// What a weapon crate gives: the weapon it unlocks and the rounds it adds to that weapon's
// reserve.
struct CaixaDeArma {
  const char* arma;
  int bonus;
};

// The crate kinds that hold a weapon, keyed by Item::tipo. Every other crate kind gives a supply.
const std::map<std::string, CaixaDeArma>& caixas_de_arma() {
  static const std::map<std::string, CaixaDeArma> t{
      {"caixa_pistola", {"pistola", 12}},
      {"caixa_escopeta", {"escopeta", 6}},
      {"caixa_smg", {"smg", 20}},
  };
  return t;
}

std::string suprimento_sorteado() {
  return escolher(std::vector<std::string>{"municao", "kit_medico", "adrenalina"});
}

// Straight-line distance from the player's tile, with the bound itself counted as in reach.
bool ao_alcance(const Mundo& estado, int x, int y) {
  return distancia(x, y, estado.player_x, estado.player_y) <= ALCANCE_QUEBRA;
}

// The wall's own crash, or a wooden knock where the pack has none.
void som_de_golpe() { soar_ou("wall_break", "wood_hit"); }

}  // namespace

// Strikes the first wall in the list that is within reach, not the nearest one. Each strike costs
// it one point of vida. With no wall in reach it returns false without a word, so the caller can
// try a crate next.
bool _quebrar_parede(Mundo& estado) {
  auto& paredes = estado.paredes_quebraveis;
  auto it = std::find_if(paredes.begin(), paredes.end(),
                         [&](const ParedeQuebravel& p) { return ao_alcance(estado, p.x, p.y); });
  if (it == paredes.end()) return false;

  it->vida -= 1;
  som_de_golpe();
  if (it->vida > 0) {
    dizer(M("quebrar.parede_cedeu"));
    return true;
  }
  // The tile is copied before the erase, which invalidates `it`.
  const int x = it->x, y = it->y;
  paredes.erase(it);
  // A broken wall drops a supply on its own tile with chance 0.45, to be picked up like any item.
  if (uniforme() < CHANCE_SUPRIMENTO_PAREDE) {
    estado.itens.push_back(Item{suprimento_sorteado(), x, y});
    dizer(M("quebrar.parede_suprimentos"));
  } else {
    dizer(M("quebrar.parede_quebrada"));
  }
  return true;
}

bool _quebrar_caixa_avancada(Mundo& estado) {
  auto& caixas = estado.caixas;
  auto it = std::find_if(caixas.begin(), caixas.end(),
                         [&](const Item& c) { return ao_alcance(estado, c.x, c.y); });
  if (it == caixas.end()) {
    dizer(M("quebrar.nenhuma_caixa"));
    return false;
  }
  // The crate is copied before the erase, since its kind and tile are read afterwards.
  const Item caixa = *it;
  caixas.erase(it);
  soar("wood_hit");

  auto arma_it = caixas_de_arma().find(caixa.tipo);
  if (arma_it != caixas_de_arma().end()) {
    const std::string arma = arma_it->second.arma;
    // The reserve grows in both cases. A weapon not unlocked before is also put in the player's
    // hand.
    auto& liberadas = estado.carga().armas_liberadas;
    estado.carga().reserva[arma] += arma_it->second.bonus;
    soar("pickup_confirm");
    if (std::find(liberadas.begin(), liberadas.end(), arma) == liberadas.end()) {
      liberadas.push_back(arma);
      estado.carga().arma_atual = arma;
      dizer(M("quebrar.caixa_arma").sub("arma", nome_arma(arma)));
    } else {
      dizer(M("quebrar.caixa_municao").sub("arma", nome_arma(arma)));
    }
    return true;
  }

  // "caixa_muni" always gives ammunition; any other kind of crate gives a random supply on its
  // tile.
  std::string tipo = caixa.tipo == "caixa_muni" ? std::string("municao") : suprimento_sorteado();
  estado.itens.push_back(Item{tipo, caixa.x, caixa.y});
  dizer(M("quebrar.caixa_suprimentos"));
  return true;
}

}  // namespace ulvarim
