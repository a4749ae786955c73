// Weather (names, announcement, change cues, the periodic weighted draw by
// scenery) and the dynamic ambience's weather and presence layers.
#include "game/clima.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "aleatorio.h"
#include "efeitos.h"
#include "game/estado.h"

namespace ulvarim {

namespace {

constexpr int PERIODO_CLIMA = 900;
constexpr int PERIODO_AMBIENCIA = 240;

using Tabela = std::vector<std::pair<Clima, double>>;

// The scenery's weather draw as the weighted pick takes it.
const Tabela& tabela_do_cenario(Cenario cenario) {
  static const std::array<Tabela, CENARIOS.size()> tabelas = [] {
    std::array<Tabela, CENARIOS.size()> t;
    for (std::size_t i = 0; i < CENARIOS.size(); ++i) {
      for (std::size_t j = 0; j < CENARIOS[i].n_pesos; ++j) {
        t[i].emplace_back(CENARIOS[i].pesos[j].clima, CENARIOS[i].pesos[j].peso);
      }
    }
    return t;
  }();
  return tabelas[static_cast<std::size_t>(cenario)];
}

// Each sound gets its own random place in the stereo field.
void tocar_solto(std::string_view nome) { soar_com_pan(std::string(nome), pan_aleatorio()); }

bool chance(double p) { return uniforme() < p; }

}  // namespace

double mod_ouvido(Clima clima) { return linha(clima).ouvido; }

double ruido_mod(Clima clima) { return linha(clima).passos; }

Mensagem _nome_clima(Clima clima) { return M(std::string(linha(clima).nome)); }

namespace {
Mensagem texto_do_clima(const Mundo& estado) {
  return M("clima.atual").sub("clima", _nome_clima(estado.clima_atual));
}
}  // namespace

// V: the player asked, so the answer cuts in at once.
void _anunciar_clima(const Mundo& estado) { dizer(texto_do_clima(estado)); }

void _definir_clima(Mundo& estado, Clima novo_clima, bool anunciar) {
  if (estado.clima_atual == novo_clima) return;
  estado.clima_atual = novo_clima;
  // A change comes on the weather's own schedule: it follows whatever is
  // still being said (a report the player just asked for) instead of
  // cutting it off.
  if (anunciar) dizer(texto_do_clima(estado), false);
  for (std::string_view som : linha(novo_clima).sons_da_mudanca) {
    if (!som.empty()) tocar_solto(som);
  }
}

void _atualizar_clima(Mundo& estado) {
  if (++estado.clima_timer < PERIODO_CLIMA) return;
  estado.clima_timer = 0;
  const Clima novo = escolher_ponderado(tabela_do_cenario(estado.cenario));
  const bool mudou = novo != estado.clima_atual;
  _definir_clima(estado, novo, false);
  // Its sounds now; its words in the next quiet moment, never over a line.
  if (mudou) avisar(estado, texto_do_clima(estado));
}

void _atualizar_ambiencia_dinamica(Mundo& estado) {
  if (++estado.ambiencia_timer < PERIODO_AMBIENCIA) return;
  estado.ambiencia_timer = 0;

  switch (estado.clima_atual) {
    case Clima::Tempestade:
      tocar_solto(chance(0.45) ? "weather_thunder" : "weather_wind");
      break;
    case Clima::ChuvaForte:
      tocar_solto("clima_chuva_forte");
      if (chance(0.28)) tocar_solto("weather_thunder");
      break;
    case Clima::Garoa:
      tocar_solto("clima_chuva");
      if (chance(0.3)) tocar_solto("weather_wind");
      break;
    case Clima::Nevasca:
      tocar_solto("clima_nevasca");
      tocar_solto("clima_vento_gelado");
      break;
    case Clima::Neblina:
      if (chance(0.45)) tocar_solto("weather_wind");
      break;
  }

  // Presence: a dog's moan, else a wall's rattle, else a drip.
  if (!estado.caes.empty() && chance(0.5)) {
    const CaoZumbi& cao = estado.caes[indice(estado.caes.size())];
    soar_na_grade("zombie_moan", cao.x - estado.player_x, cao.y - estado.player_y);
  } else if (!estado.paredes_quebraveis.empty()) {
    const ParedeQuebravel& p = estado.paredes_quebraveis[indice(estado.paredes_quebraveis.size())];
    soar_na_grade("metal_rattle", p.x - estado.player_x, p.y - estado.player_y);
  } else {
    tocar_solto("depot_drip");
  }
}

}  // namespace ulvarim
