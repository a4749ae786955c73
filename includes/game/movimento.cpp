// Walking the grid one tile per key, stopped by solid and breakable walls.
#include "game/movimento.h"

#include <algorithm>

#include "efeitos.h"
#include "atalhos.h"
#include "constants.h"
#include "game/caes.h"
#include "game/clima.h"
#include "game/pistas.h"
#include "game/estado.h"

namespace ulvarim {

namespace {

constexpr int RUIDO_BASE_PASSO = 18;
// Blocked attempts between two spoken hints: the rattle alone says enough
// while the player feels along a wall.
constexpr int INTERVALO_DICA_BLOQUEIO = 20;

int limitar(int v) { return std::clamp(v, 0, MAP_SIZE - 1); }

}  // namespace

std::set<Pos> _posicoes_paredes_quebraveis(const Mundo& estado) {
  std::set<Pos> posicoes;
  for (const auto& p : estado.paredes_quebraveis) posicoes.insert(Pos{p.x, p.y});
  return posicoes;
}

bool _posicao_bloqueada(const Mundo& estado, int x, int y) {
  if (estado.paredes.count(Pos{x, y})) return true;
  return std::any_of(estado.paredes_quebraveis.begin(), estado.paredes_quebraveis.end(),
                     [&](const ParedeQuebravel& p) { return p.x == x && p.y == y; });
}

bool _processar_movimento(Mundo& estado, Acao acao, const std::string& contexto) {
  const int velho_x = estado.player_x, velho_y = estado.player_y;
  int alvo_x = velho_x, alvo_y = velho_y;
  switch (acao) {
    case Acao::Oeste:
      alvo_x = limitar(velho_x - 1);
      break;
    case Acao::Leste:
      alvo_x = limitar(velho_x + 1);
      break;
    case Acao::Norte:
      alvo_y = limitar(velho_y - 1);
      break;
    case Acao::Sul:
      alvo_y = limitar(velho_y + 1);
      break;
    default:
      return false;
  }

  if (_posicao_bloqueada(estado, alvo_x, alvo_y)) {
    soar_com_pan("blocked_step", PAN_CENTRO);
    int restante = std::max(0, estado.bloqueio_msg_cooldown - 1);
    if (restante <= 0) {
      // The breaking key is named only where it helps: a solid wall never breaks.
      const bool quebravel = !estado.paredes.count(Pos{alvo_x, alvo_y});
      const bool na_zona = contexto == "zona segura";
      // "breve": what is there, without the coaching.
      if (quebravel && detalhe_fala_breve()) {
        dizer(M("movimento.bloqueado_fragil.breve"));
      } else {
        dizer(M(quebravel ? (na_zona ? "movimento.bloqueado_zona_fragil" : "movimento.bloqueado_fase_fragil")
                          : (na_zona ? "movimento.bloqueado_zona" : "movimento.bloqueado_fase"))
                  .sub("tecla", teclas_do_jogador(Acao::Quebrar)));
      }
      estado.bloqueio_msg_cooldown = INTERVALO_DICA_BLOQUEIO;
    } else {
      estado.bloqueio_msg_cooldown = restante;
    }
    return false;
  }

  // The edge of the map stops a step as a wall does; it is said, at the same
  // pace as the blocked-step hint, so a player feeling along it is not
  // flooded.
  if (alvo_x == velho_x && alvo_y == velho_y) {
    const int restante = std::max(0, estado.bloqueio_msg_cooldown - 1);
    if (restante <= 0) {
      dizer(M("movimento.limite"));
      estado.bloqueio_msg_cooldown = INTERVALO_DICA_BLOQUEIO;
    } else {
      estado.bloqueio_msg_cooldown = restante;
    }
  }

  estado.player_x = alvo_x;
  estado.player_y = alvo_y;
  soar("step_1");
  // A step against the edge still makes its sound and its noise, even though
  // the player stays on the same tile.
  _registrar_ruido(estado, alvo_x, alvo_y,
                   static_cast<int>(RUIDO_BASE_PASSO * ruido_mod(estado.clima_atual)));
  return estado.player_x != velho_x || estado.player_y != velho_y;
}

}  // namespace ulvarim
