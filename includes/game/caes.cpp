// The zombie dog's per-frame behaviour (stun, growl, bark, alert, hearing,
// movement, bite) and the phase's single noise record.
#include "game/caes.h"

#include <algorithm>
#include <vector>

#include "aleatorio.h"
#include "efeitos.h"
#include "constants.h"
#include "game/clima.h"
#include "game/dificuldade.h"
#include "game/estado.h"

namespace ulvarim {

namespace {

int passo_para(int de, int alvo) { return de < alvo ? 1 : (de > alvo ? -1 : 0); }

int passo_aleatorio() {
  static const std::vector<int> opcoes{-1, 0, 1};
  return escolher(opcoes);
}

}  // namespace

int vida_do_tipo(TipoCao tipo) { return linha(tipo).vida; }

int periodo_do_passo(const Dificuldade& d, TipoCao tipo) {
  return linha(tipo).rapido ? d.passo_rapido : d.passo_lento;
}

CaoZumbi::CaoZumbi(int x_, int y_, TipoCao tipo_) : x(x_), y(y_), tipo(tipo_) {
  vida = vida_do_tipo(tipo);
}

bool CaoZumbi::atualizar(int px, int py, const MundoDaFase* estado) {
  // 1. A stunned dog does nothing at all, not even count its cooldown.
  if (stun > 0) {
    --stun;
    return false;
  }
  const LinhaCao& t = linha(tipo);

  // 2-4. Distances are taken before the dog moves.
  const double dist = distancia(x, y, px, py);
  // Without a record the dog hears as in the default weather.
  const double mod = mod_ouvido(estado ? estado->clima_atual : Clima::Neblina);
  const double limiar_rosno = t.rosno * mod;
  const double limiar_alerta = t.alerta * mod;

  // Bark, then growl, on one counter: a dog close enough to latch barks, and
  // the bark's cooldown then holds the growl back, so the close cue differs
  // from the distant one instead of both playing on top of each other.
  if (dist <= limiar_alerta && cooldown <= 0) {
    soar_na_grade("dog_bark", x - px, y - py);
    cooldown = t.cooldown_latido;
  }

  // 5. Growl.
  if (dist <= limiar_rosno && cooldown <= 0) {
    soar_na_grade("dog_growl", x - px, y - py);
    if (t.respiro) soar_na_grade("enemy_breath", x - px, y - py);
    cooldown = t.cooldown;
  }

  // 6. The alert latches; only outside events clear it.
  if (dist <= limiar_alerta) alerta = true;

  // 7. Hearing: an alert dog ignores noise.
  if (estado && estado->ruido_timer > 0 && !alerta) {
    const Pos r = estado->ultimo_ruido;
    // Scaled by the difficulty's hearing (100 % is the kind's own radius).
    const double ouvido = estado->dificuldade.ouvido / 100.0;
    if (distancia(x, y, r.x, r.y) <= t.raio * mod * ouvido) {
      investigando = 45;
      alvo_ruido = r;
    }
  }

  // 8. Movement. On a difficulty with a beat the dog moves only on it, one
  // tile per move whatever its kind; everything else keeps its frame timing.
  const int periodo = estado ? periodo_do_passo(estado->dificuldade, tipo) : 0;
  bool move = true;
  if (periodo > 0) {
    move = ++passo_timer >= periodo;
    if (move) passo_timer = 0;
  }
  const int passos = periodo > 0 ? 1 : t.passos;
  if (!move) {
    if (!alerta && investigando > 0 && alvo_ruido) --investigando;
  } else if (alerta) {
    for (int i = 0; i < passos; ++i) {
      x += passo_para(x, px);
      y += passo_para(y, py);
    }
  } else if (investigando > 0 && alvo_ruido) {
    --investigando;
    x += passo_para(x, alvo_ruido->x);
    y += passo_para(y, alvo_ruido->y);
  } else if (uniforme() < t.vagar) {
    x = std::clamp(x + passo_aleatorio(), 0, MAP_SIZE - 1);
    y = std::clamp(y + passo_aleatorio(), 0, MAP_SIZE - 1);
  }

  // 9. Cooldown.
  cooldown = std::max(0, cooldown - 1);

  // 10. Bite: own tile or an orthogonal neighbour, never a diagonal one.
  return distancia(x, y, px, py) <= 1.1;
}

void _registrar_ruido(Mundo& estado, int x, int y, int intensidade) {
  estado.ultimo_ruido = Pos{x, y};
  estado.ruido_timer = std::max(estado.ruido_timer, intensidade);
}

}  // namespace ulvarim
