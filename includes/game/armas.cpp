// Firing, reloading and switching the player's weapons.
#include "game/armas.h"

#include <algorithm>
#include <string>
#include <vector>

#include "aleatorio.h"
#include "atalhos.h"
#include "efeitos.h"
#include "constants.h"
#include "game/caes.h"
#include "game/conteudo.h"
#include "game/estado.h"
#include "game/pistas.h"
#include "game/tabelas.h"

namespace ulvarim {

namespace {

constexpr int RUIDO_TIRO = 70;
constexpr int PROTECAO_TUTORIAL = 180;
constexpr double CHANCE_REFORCO = 0.35;
constexpr int MAX_ALVOS_ESCOPETA = 2;

const char* const SLOTS[] = {"pistola", "escopeta", "smg"};

void equipar(Mundo& estado, const std::string& arma) {
  estado.carga().arma_atual = arma;
  dizer(M("armas.atual").sub("arma", nome_arma(arma)));
}

// A missed shot wakes the pack in list order; the first leader that wins its
// draw brings one dog and the pass stops there.
void passar_erro(Mundo& estado) {
  for (std::size_t i = 0; i < estado.caes.size(); ++i) {
    estado.caes[i].alerta = true;
    if (estado.caes[i].tipo != TipoCao::Lider) continue;
    if (uniforme() >= CHANCE_REFORCO) continue;
    int x = std::clamp(estado.player_x + escolher(std::vector<int>{-6, 6}), 0, MAP_SIZE - 1);
    int y = std::clamp(estado.player_y + escolher(std::vector<int>{-5, 5}), 0, MAP_SIZE - 1);
    const TipoCao tipo = escolher(std::vector<TipoCao>{TipoCao::Comum, TipoCao::Rapido});
    estado.caes.emplace_back(x, y, tipo);
    dizer(M("armas.reforco"));
    // Queued behind the warning rather than cutting it off, or the player
    // would never hear that a new dog is coming.
    dizer(M("armas.errou"), false);
    return;
  }
  dizer(M("armas.errou"));
}

}  // namespace

void _atirar(MundoDaFase& estado) {
  const std::string w = estado.carga().arma_atual;
  const Arma& arma = WEAPONS().at(w);
  int& pente = estado.carga().municao[w];
  if (pente <= 0) {
    soar("empty_click");
    // "breve": the news without the coaching.
    if (detalhe_fala_breve()) return dizer(M("armas.sem_municao.breve"));
    dizer(M("armas.sem_municao").sub("tecla", teclas_do_jogador(Acao::Recarregar)));
    return;
  }
  pente -= 1;
  soar(arma.som);
  _registrar_ruido(estado, estado.player_x, estado.player_y, RUIDO_TIRO);
  if (estado.tutorial) {
    estado.tutorial_protecao = PROTECAO_TUTORIAL;
    estado.protecao_parado = true;
  }

  std::vector<std::size_t> no_alcance;
  for (std::size_t i = 0; i < estado.caes.size(); ++i) {
    const auto& c = estado.caes[i];
    if (distancia(c.x, c.y, estado.player_x, estado.player_y) <= arma.alcance) no_alcance.push_back(i);
  }
  if (no_alcance.empty()) {
    passar_erro(estado);
    return;
  }

  auto dist = [&](std::size_t i) {
    return distancia(estado.caes[i].x, estado.caes[i].y, estado.player_x, estado.player_y);
  };
  // Stable, so equally near dogs keep their list order.
  std::stable_sort(no_alcance.begin(), no_alcance.end(),
                   [&](std::size_t a, std::size_t b) { return dist(a) < dist(b); });
  std::size_t n_alvos = w == "escopeta" ? MAX_ALVOS_ESCOPETA : 1;
  no_alcance.resize(std::min(n_alvos, no_alcance.size()));

  std::vector<std::size_t> mortos;
  for (std::size_t i : no_alcance) {
    auto& c = estado.caes[i];
    c.vida -= arma.dano;
    c.alerta = true;
    if (c.vida <= 0) mortos.push_back(i);
    // A dog that takes a hit and stands may stagger, still and silent, long
    // enough for a listener to fire again.
    else if (estado.dificuldade.atordoamento > 0) c.stun = std::max(c.stun, estado.dificuldade.atordoamento);
  }
  // Removed from the back so the earlier indices stay valid.
  std::sort(mortos.rbegin(), mortos.rend());
  for (std::size_t i : mortos) estado.caes.erase(estado.caes.begin() + static_cast<std::ptrdiff_t>(i));
  int abatidos = static_cast<int>(mortos.size());
  estado.abates += abatidos;

  if (abatidos > 0)
    dizer(M("armas.acertou").num("n", abatidos));
  else
    dizer(M("armas.de_pe"));
}

void _recarregar(Mundo& estado) {
  const std::string w = estado.carga().arma_atual;
  const Arma& arma = WEAPONS().at(w);
  int& pente = estado.carga().municao[w];
  if (pente >= arma.mag) {
    dizer(M("armas.pente_cheio"));
    return;
  }
  int& reserva = estado.carga().reserva[w];
  if (reserva <= 0) {
    soar("empty_click");
    dizer(M("armas.sem_reserva"));
    return;
  }
  int mover = std::min(arma.mag - pente, reserva);
  reserva -= mover;
  pente += mover;
  soar("reload");
  dizer(M("armas.recarregada").sub("arma", nome_arma(w)));
}

void _trocar_arma(Mundo& estado, int direcao) {
  const auto& liberadas = estado.carga().armas_liberadas;
  if (liberadas.empty()) return;
  const int n = static_cast<int>(liberadas.size());
  auto it = std::find(liberadas.begin(), liberadas.end(), estado.carga().arma_atual);
  int pos = it == liberadas.end() ? 0 : static_cast<int>(it - liberadas.begin());
  int nova = ((pos + direcao) % n + n) % n;
  equipar(estado, liberadas[static_cast<std::size_t>(nova)]);
}

void _selecionar_arma_por_slot(Mundo& estado, int slot) {
  const auto& liberadas = estado.carga().armas_liberadas;
  if (slot == 0) {
    if (!liberadas.empty()) equipar(estado, liberadas.back());
    return;
  }
  if (slot < 1 || slot > 3) {
    dizer(M("armas.slot_vazio"));
    return;
  }
  const std::string arma = SLOTS[slot - 1];
  if (std::find(liberadas.begin(), liberadas.end(), arma) == liberadas.end()) {
    dizer(M("armas.nao_liberada"));
    return;
  }
  equipar(estado, arma);
}

}  // namespace ulvarim
