// Weather (names, announcement, change cues, the periodic weighted draw by
// scenery) and the dynamic ambience's weather and presence layers.
#include "game/clima.h"

#include <string_view>

#include <utility>
#include <vector>

#include "aleatorio.h"
#include "efeitos.h"
#include "game/estado.h"

namespace ulvarim {

using namespace std::literals;

namespace {

constexpr int PERIODO_CLIMA = 900;
constexpr int PERIODO_AMBIENCIA = 240;

using Tabela = std::vector<std::pair<std::string, double>>;

const Tabela& tabela_do_cenario(const std::string& cenario) {
  static const Tabela porto{{"garoa", 0.25}, {"chuva_forte", 0.4}, {"tempestade", 0.25}, {"neblina", 0.1}};
  static const Tabela serra{{"nevasca", 0.45}, {"neblina", 0.4}, {"garoa", 0.15}};
  static const Tabela urbano{{"neblina", 0.35}, {"garoa", 0.25}, {"tempestade", 0.2}, {"chuva_forte", 0.2}};
  if (cenario == "porto_inundado") return porto;
  if (cenario == "serra_congelada") return serra;
  return urbano;
}

// Each sound gets its own random place in the stereo field.
void tocar_solto(const std::string& nome) { soar_com_pan(nome, pan_aleatorio()); }

bool chance(double p) { return uniforme() < p; }

}  // namespace

double mod_ouvido(const std::string& clima) {
  if (clima == "tempestade"sv) return 0.8;
  if (clima == "chuva_forte"sv) return 0.85;
  if (clima == "garoa"sv) return 0.92;
  if (clima == "nevasca"sv) return 0.9;
  if (clima == "neblina"sv) return 1.05;
  return 1.0;
}

double ruido_mod(const std::string& clima) {
  if (clima == "tempestade"sv) return 0.65;
  if (clima == "chuva_forte"sv) return 0.7;
  if (clima == "garoa"sv) return 0.8;
  if (clima == "nevasca"sv) return 0.75;
  return 1.0;
}

Mensagem _nome_clima(const std::string& chave) {
  static const std::set<std::string> conhecidos{"neblina", "garoa", "tempestade", "chuva_forte", "nevasca"};
  // A key the game does not know is spoken as it is.
  if (!conhecidos.count(chave)) return texto_do_mapa(chave);
  return M("clima." + chave);
}

namespace {
Mensagem texto_do_clima(const Mundo& estado) {
  return M("clima.atual").sub("clima", _nome_clima(estado.clima_atual));
}
}  // namespace

// V: the player asked, so the answer cuts in at once.
void _anunciar_clima(const Mundo& estado) { dizer(texto_do_clima(estado)); }

void _definir_clima(Mundo& estado, const std::string& novo_clima, bool anunciar) {
  if (estado.clima_atual == novo_clima) return;
  estado.clima_atual = novo_clima;
  // A change comes on the weather's own schedule: it follows whatever is
  // still being said (a report the player just asked for) instead of
  // cutting it off.
  if (anunciar) dizer(texto_do_clima(estado), false);
  if (novo_clima == "tempestade"sv) {
    tocar_solto("weather_thunder");
  } else if (novo_clima == "chuva_forte"sv) {
    tocar_solto("clima_chuva_forte");
  } else if (novo_clima == "nevasca"sv) {
    tocar_solto("clima_nevasca");
    tocar_solto("clima_vento_gelado");
  } else if (novo_clima == "garoa"sv) {
    tocar_solto("clima_chuva");
  } else if (novo_clima == "neblina"sv) {
    tocar_solto("weather_wind");
  }
}

void _atualizar_clima(Mundo& estado) {
  if (++estado.clima_timer < PERIODO_CLIMA) return;
  estado.clima_timer = 0;
  const std::string novo = escolher_ponderado(tabela_do_cenario(estado.cenario));
  _definir_clima(estado, novo, true);
}

void _atualizar_ambiencia_dinamica(Mundo& estado) {
  if (++estado.ambiencia_timer < PERIODO_AMBIENCIA) return;
  estado.ambiencia_timer = 0;

  const std::string& clima = estado.clima_atual;
  if (clima == "tempestade"sv) {
    tocar_solto(chance(0.45) ? "weather_thunder" : "weather_wind");
  } else if (clima == "chuva_forte"sv) {
    tocar_solto("clima_chuva_forte");
    if (chance(0.28)) tocar_solto("weather_thunder");
  } else if (clima == "garoa"sv) {
    tocar_solto("clima_chuva");
    if (chance(0.3)) tocar_solto("weather_wind");
  } else if (clima == "nevasca"sv) {
    tocar_solto("clima_nevasca");
    tocar_solto("clima_vento_gelado");
  } else if (clima == "neblina"sv) {
    if (chance(0.45)) tocar_solto("weather_wind");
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
