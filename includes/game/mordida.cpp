// The grace after a bite and the end of the tutorial's protection.
#include "game/mordida.h"

#include "constants.h"
#include "efeitos.h"
#include "game/estado.h"
#include "game/pistas.h"

namespace ulvarim {

namespace {

// Dogs this close when the protection ends are the ones it held off: bite
// reach, the alert distance and the growl all lie within it.
constexpr double ALCANCE_RECUO = 4.0;
// How far a retreating dog goes on each axis: well beyond the breath the
// radar plays within six tiles, so the player hears it leave.
constexpr int DISTANCIA_RECUO = 8;

// One axis of the retreat: away from the player, or the other way when the
// map's edge is too close on that side.
int recuo(int jogador, int cao) {
  const bool para_frente = cao > jogador || (cao == jogador && jogador < MAP_SIZE / 2);
  const int alvo = jogador + (para_frente ? DISTANCIA_RECUO : -DISTANCIA_RECUO);
  if (alvo >= 0 && alvo < MAP_SIZE) return alvo;
  return jogador + (para_frente ? -DISTANCIA_RECUO : DISTANCIA_RECUO);
}

}  // namespace

int graca_apos_mordida(const MundoDaFase& estado) {
  return estado.dificuldade.graca;
}

void contar_protecao_do_treino(MundoDaFase& estado) {
  if (estado.tutorial_protecao <= 0) return;
  // A newcomer who fires and then keeps still is not left to the pack the
  // shot called: the protection waits for their first step.
  if (estado.tutorial_protecao == 1 && estado.protecao_parado) return;
  if (--estado.tutorial_protecao > 0) return;
  estado.protecao_avisada = false;
  if (estado.tutorial && recuar_caes_do_treino(estado))
    dizer(no_detalhe("tutorial.recuaram"), false);
}

bool recuar_caes_do_treino(MundoDaFase& estado) {
  bool algum = false;
  for (CaoZumbi& cao : estado.caes) {
    if (!cao.alerta && distancia(cao.x, cao.y, estado.player_x, estado.player_y) > ALCANCE_RECUO) continue;
    cao.alerta = false;
    cao.investigando = 0;
    cao.alvo_ruido.reset();
    // A dog still far off (a slow one, called from across the map) only
    // loses the trail: backing off never brings it closer.
    const Pos longe{recuo(estado.player_x, cao.x), recuo(estado.player_y, cao.y)};
    if (distancia(longe.x, longe.y, estado.player_x, estado.player_y) >
        distancia(cao.x, cao.y, estado.player_x, estado.player_y)) {
      cao.x = longe.x;
      cao.y = longe.y;
    }
    algum = true;
  }
  return algum;
}

}  // namespace ulvarim
