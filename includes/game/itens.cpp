// What the player carries: picking things up, using one carried item, and
// taking a shop's stock. Works on a phase's, the tutorial's or the hub's world
// and the `Carga` it borrows.
#include "game/itens.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "aleatorio.h"
#include "efeitos.h"
#include "constants.h"
#include "game/conteudo.h"
#include "game/estado.h"
#include "game/pistas.h"
#include "game/proximidade.h"
#include "game/tabelas.h"

namespace ulvarim {

namespace {

// Reach of the pepper spray, in steps from the player to the nearest dog.
constexpr double ALCANCE_SPRAY = 4.0;
// The meat reaches twice as far as the spray, so a dog too far to spray can still be lured off.
constexpr double ALCANCE_CARNE = 8.0;
// Written straight into the dog's stun counter when the spray is used.
constexpr int ATORDOAMENTO_SPRAY = 50;
// Rounds that one dose of adrenaline adds to the reserve of the weapon in hand.
constexpr int BONUS_ADRENALINA = 8;

// Reads a counter without creating it.
int contagem(const Mundo& estado, const std::string& tipo) {
  // Uses find rather than operator[], so asking about a kind the player never held adds no zero
  // entry to the inventory.
  auto it = estado.carga().inventario.find(tipo);
  return it == estado.carga().inventario.end() ? 0 : it->second;
}

// Moves one coordinate 2 or 3 tiles either way, then clamps it to the map. Example: at 1, a pick
// of -3 gives -2, which clamps to 0.
int arremesso(int v) {
  return std::clamp(v + escolher(std::vector<int>{-3, -2, 2, 3}), 0, MAP_SIZE - 1);
}

}  // namespace

Mensagem nome_item(const std::string& tipo) {
  if (!item_carregado(tipo)) return texto_do_mapa(tipo);
  return M("item." + tipo);
}

int bonus_municao(const std::string& arma_atual) { return arma_atual == "escopeta" ? 6 : 12; }

// Documents come before items. Each press takes at most one thing: the first uncollected document
// in reach, otherwise the first item in reach. True only when something was taken.
bool _tentar_coletar(MundoDaFase& estado) {
  for (const Pos& doc : estado.docs) {
    if (documento_coletado(estado, doc))
      continue;
    if (distancia_jogador(estado, doc) > ALCANCE_COLETA) continue;
    estado.docs_coletados.push_back(doc);
    soar("pickup_confirm");
    // Example: with 3 documents and 2 collected, 1 is left to announce; at 0 the line depends on
    // the phase's objective.
    int faltam = static_cast<int>(estado.docs.size()) - static_cast<int>(estado.docs_coletados.size());
    if (faltam > 0)
      dizer(M("itens.documento_coletado").num("n", faltam));
    else if (estado.objetivo_tipo == Objetivo::Documentos)
      dizer(M("itens.todos_documentos"));
    else
      // Extra documents of a phase with another objective: the exit is not
      // open to the player yet, so the line does not send them there.
      dizer(M("itens.todos_documentos_extras"));
    return true;
  }

  for (std::size_t i = 0; i < estado.itens.size(); ++i) {
    if (distancia_jogador(estado, Pos{estado.itens[i].x, estado.itens[i].y}) > ALCANCE_COLETA) continue;
    std::string tipo = estado.itens[i].tipo;
    // The item is erased before it is credited, and the function returns at once, so the loop
    // never runs on the shifted indices.
    estado.itens.erase(estado.itens.begin() + static_cast<std::ptrdiff_t>(i));
    _coletar_item(estado, tipo);
    return true;
  }

  soar_com_pan("nothing_here", PAN_CENTRO);
  dizer(no_detalhe("itens.nada_para_coletar"));
  return false;
}

// Ammunition is never counted in the inventory: it goes to the reserve of the weapon in hand, 6 or
// 12 rounds.
void _coletar_item(Mundo& estado, const std::string& item) {
  if (item == "municao") {
    estado.carga().reserva[estado.carga().arma_atual] += bonus_municao(estado.carga().arma_atual);
    soar("pickup_confirm");
    dizer(M("itens.municao_coletada").sub("arma", nome_arma(estado.carga().arma_atual)));
    return;
  }
  // A kind a map invented has no counter to fill: the player still hears
  // what was taken, by its key.
  if (item_carregado(item)) estado.carga().inventario[item] += 1;
  soar("pickup_confirm");
  dizer(M("itens.pegou").sub("item", nome_item(item)));
}

// Fixed order of preference, and one item used per press. A medkit is used only when hurt, a vest
// only with no armor on, and spray or meat only with a dog in reach. Adrenaline is used whenever
// one is held.
void _usar_item(Mundo& estado) {
  auto& inv = estado.carga().inventario;

  if (contagem(estado, "kit_medico") > 0 && estado.carga().vida < estado.carga().vida_max) {
    inv["kit_medico"] -= 1;
    // Heals one point, never above the maximum.
    estado.carga().vida = std::min(estado.carga().vida_max, estado.carga().vida + 1);
    dizer(M("itens.kit_usado").num("vida", estado.carga().vida));
    return;
  }
  if (contagem(estado, "colete") > 0 && estado.carga().armor == 0) {
    inv["colete"] -= 1;
    estado.carga().armor = 1;
    dizer(M("itens.colete_equipado"));
    return;
  }
  if (contagem(estado, "adrenalina") > 0) {
    inv["adrenalina"] -= 1;
    estado.carga().reserva[estado.carga().arma_atual] += BONUS_ADRENALINA;
    dizer(M("itens.adrenalina_usada")
              .num("n", BONUS_ADRENALINA)
              .sub("arma", nome_arma(estado.carga().arma_atual)));
    return;
  }
  if (contagem(estado, "spray") > 0) {
    if (auto i = cao_mais_proximo(estado, ALCANCE_SPRAY)) {
      auto& cao = estado.caes[*i];
      cao.stun = ATORDOAMENTO_SPRAY;
      cao.alerta = false;
      inv["spray"] -= 1;
      soar_com_pan("spray_hiss", PAN_CENTRO);
      dizer(M("itens.spray_usado"));
      return;
    }
  }
  if (contagem(estado, "carne") > 0) {
    if (auto i = cao_mais_proximo(estado, ALCANCE_CARNE)) {
      auto& cao = estado.caes[*i];
      // The dog loses its alert and is thrown 2 or 3 tiles on each axis, clamped to the map.
      cao.alerta = false;
      cao.x = arremesso(cao.x);
      cao.y = arremesso(cao.y);
      inv["carne"] -= 1;
      soar_com_pan("meat_toss", PAN_CENTRO);
      dizer(M("itens.carne_lancada"));
      return;
    }
  }
  dizer(M("itens.nada_util"));
}

bool _interagir_loja(Carga& carga, std::set<std::string>& visitadas, const Loja& loja) {
  // The shop's name plus its tile: two shops with the same name at different tiles each give their
  // stock once, e.g. a shop at (3,7) keys as its name followed by ":3:7".
  const std::string chave = loja.nome + ":" + std::to_string(loja.x) + ":" + std::to_string(loja.y);
  if (visitadas.count(chave)) {
    dizer(M("itens.loja_vazia").sub("loja", texto_do_mapa(loja.nome)));
    return true;
  }
  visitadas.insert(chave);
  carga.inventario["kit_medico"] += 1;
  carga.inventario["adrenalina"] += 1;
  carga.reserva[carga.arma_atual] += bonus_municao(carga.arma_atual);
  soar("pickup_confirm");
  dizer(
      M("itens.loja_estoque").sub("loja", texto_do_mapa(loja.nome)).sub("arma", nome_arma(carga.arma_atual)));
  // True on both paths: an empty shop still answers the key.
  return true;
}

}  // namespace ulvarim
