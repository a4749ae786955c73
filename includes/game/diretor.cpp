// The pressure director: every 180 frames, a supply near a hurt player or,
// failing that, a new dog when the pressure is high; never both in one turn.
#include "game/diretor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "aleatorio.h"
#include "efeitos.h"
#include "constants.h"
#include "game/estado.h"
#include "game/tabelas.h"

namespace ulvarim {

namespace {

constexpr int PERIODO_DIRETOR = 180;
// A new dog's chance on a turn of high pressure, before the difficulty's share.
constexpr double CHANCE_CAO = 0.35;

bool tentar_suprimento(Mundo& e) {
  if (e.carga().vida > 2 || uniforme() >= 0.45) return false;
  static const std::vector<int> desvio{-2, 2};
  static const std::vector<std::string> tipos{"kit_medico", "municao", "spray"};
  const int x = std::clamp(e.player_x + escolher(desvio), 1, MAP_SIZE - 2);
  const int y = std::clamp(e.player_y + escolher(desvio), 1, MAP_SIZE - 2);
  const std::string tipo = escolher(tipos);
  // The radio speaks of supplies when none it spoke of is still waiting.
  const auto& avisado = e.suprimento_avisado;
  const bool ainda_la = avisado && std::any_of(e.itens.begin(), e.itens.end(), [&](const Item& i) {
                          return i.x == avisado->x && i.y == avisado->y;
                        });
  e.itens.push_back(Item{tipo, x, y});
  if (ainda_la) return true;
  e.suprimento_avisado = Pos{x, y};
  avisar(e, M("diretor.suprimentos"));
  return true;
}

void tentar_cao(MundoDaFase& e, int pressao) {
  // With a cap the director stops adding dogs while that many roam the map,
  // so a pack that is being dealt with does not keep growing.
  const int limite = e.dificuldade.limite_caes;
  if (limite > 0 && e.caes.size() >= static_cast<std::size_t>(limite)) return;
  if (pressao < 5 || uniforme() >= CHANCE_CAO * (e.dificuldade.diretor / 100.0)) return;
  static const std::vector<int> desvio_x{-7, 7};
  static const std::vector<int> desvio_y{-6, 6};
  static const std::vector<TipoCao> tipos{TipoCao::Comum, TipoCao::Rapido};
  const int x = std::clamp(e.player_x + escolher(desvio_x), 0, MAP_SIZE - 1);
  const int y = std::clamp(e.player_y + escolher(desvio_y), 0, MAP_SIZE - 1);
  const TipoCao tipo = escolher(tipos);
  e.caes.emplace_back(x, y, tipo);
  soar_com_pan("alarm", PAN_CENTRO);
  avisar(e, M("diretor.matilha").num("n", 1));
}

}  // namespace

int _documentos_sob_pressao(const MundoDaFase& estado) {
  // Documents that are not the objective may lie there as extras: leaving
  // them must not keep calling dogs in for the whole phase.
  if (estado.dificuldade.documentos_so_no_objetivo && estado.objetivo_tipo != Objetivo::Documentos) return 0;
  const int restantes = static_cast<int>(estado.docs.size()) - static_cast<int>(estado.docs_coletados.size());
  return std::max(0, restantes);
}

void _aplicar_diretor(MundoDaFase& estado) {
  if (++estado.diretor_timer < PERIODO_DIRETOR) return;
  estado.diretor_timer = 0;
  const int pressao = static_cast<int>(estado.caes.size()) + _documentos_sob_pressao(estado);
  if (tentar_suprimento(estado)) return;
  tentar_cao(estado, pressao);
}

}  // namespace ulvarim
