// The kinds the world knows (objectives, weather, scenery, dog kinds), each
// from one table, and the places and reaches the rules and the map validator
// share. A kind is an enum inside the game; its name text lives only in its
// row, for the edges where files name it and for the catalogue ids.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "constants.h"
#include "game/tipos.h"

namespace ulvarim {

// ---- Reaches and fixed places -------------------------------------------

// How close the player must stand to use each thing; every reach includes
// its bound.
inline constexpr double ALCANCE_COLETA = 2.5;  // documents, items, hub supplies
inline constexpr double ALCANCE_QUEBRA = 1.8;  // crates and breakable walls
inline constexpr double ALCANCE_LOJA = 2.0;    // shops, survivors, cars
inline constexpr double ALCANCE_SAIDA = 1.5;   // a phase's exit
inline constexpr double ALCANCE_PORTAO = 2.5;  // the hub's gate

inline constexpr Pos INICIO_FASE{2, 2};
inline constexpr Pos INICIO_ZONA{3, 8};
// The hub's gate when its map names none.
inline constexpr Pos PORTAO_PADRAO{2, 15};

// The supplies the campaign lays out in the hub: the first visit's, and the
// one a won phase adds to them.
const std::vector<Item>& SUPRIMENTOS_INICIAIS();
const Item& SUPRIMENTO_APOS_FASE();

// ---- Items ------------------------------------------------------------------

// The kinds the player carries and uses, in the order the inventory and the
// saved campaign list them. The ground also holds ammunition, picked up into
// the weapon in hand; the game, the saved campaign's reader and the map
// validator all read these two.
inline constexpr std::array<std::string_view, 5> ITENS_CARREGADOS{"kit_medico", "carne", "spray", "colete",
                                                                  "adrenalina"};
inline constexpr std::string_view ITEM_MUNICAO = "municao";

constexpr bool item_carregado(std::string_view tipo) {
  for (std::string_view k : ITENS_CARREGADOS)
    if (k == tipo) return true;
  return false;
}
// What a map or the hub's supplies may lay on the ground.
constexpr bool item_do_chao(std::string_view tipo) { return tipo == ITEM_MUNICAO || item_carregado(tipo); }

// ---- Objectives -----------------------------------------------------------

enum class Objetivo { Documentos, Gerador, Refem, Horda };

// What makes an objective done: the last document picked up, enough dogs
// down, or the player's own act at the objective's tile (Enter at the
// generator, G at the hostage).
enum class Conclusao { TodosOsDocumentos, Abates, AcaoNoLocal };

struct LinhaObjetivo {
  Objetivo tipo;
  std::string_view chave;     // the kind's name in the catalogue ids
  std::string_view nome;      // catalogue: its name in the status report
  std::string_view briefing;  // catalogue: the phase's opening line
  bool briefing_com_alvo;     // the briefing counts the horde ("n")
  Conclusao conclusao;
  double alcance;  // reach of the act at the tile (AcaoNoLocal only)
};

inline constexpr std::array<LinhaObjetivo, 4> OBJETIVOS{{
    {Objetivo::Documentos, "documentos", "objetivo.documentos", "briefing.documentos", false,
     Conclusao::TodosOsDocumentos, 0},
    {Objetivo::Gerador, "reativar_gerador", "objetivo.reativar_gerador", "briefing.reativar_gerador", false,
     Conclusao::AcaoNoLocal, 2.2},
    {Objetivo::Refem, "resgatar_refem", "objetivo.resgatar_refem", "briefing.resgatar_refem", false,
     Conclusao::AcaoNoLocal, 2.3},
    {Objetivo::Horda, "eliminar_horda", "objetivo.eliminar_horda", "briefing.eliminar_horda", true,
     Conclusao::Abates, 0},
}};

// Phases take their objectives in this order, again and again.
inline constexpr std::array<Objetivo, 4> CICLO_OBJETIVOS{Objetivo::Documentos, Objetivo::Gerador,
                                                         Objetivo::Refem, Objetivo::Horda};

constexpr Objetivo objetivo_da_fase(int indice) {
  return CICLO_OBJETIVOS[static_cast<std::size_t>(std::max(0, indice)) % CICLO_OBJETIVOS.size()];
}
// Dogs to put down in a horde phase: three, one more every second phase, at
// most seven.
constexpr int horda_alvo_da_fase(int indice) { return 3 + std::min(4, std::max(0, indice) / 2); }
// Where the generator and the hostage stand when the map does not say, from
// the player's tile at set-up. The hostage derives from the computed
// generator even when the map places the generator itself.
constexpr Pos gerador_calculado(Pos jogador) {
  return {std::clamp(jogador.x + 10, 4, MAP_SIZE - 4), std::clamp(jogador.y + 8, 4, MAP_SIZE - 4)};
}
constexpr Pos refem_calculado(Pos jogador) {
  const Pos g = gerador_calculado(jogador);
  return {std::max(3, g.x - 3), std::max(3, g.y - 2)};
}

// ---- Weather and scenery ---------------------------------------------------

enum class Clima { Neblina, Garoa, Tempestade, ChuvaForte, Nevasca };

struct LinhaClima {
  Clima clima;
  std::string_view chave;
  std::string_view nome;  // catalogue: the spoken name
  double ouvido;          // the dogs' hearing factor
  double passos;          // the player's step-noise factor
  // One-shot cues when the weather turns to this one, in order (empty: none).
  std::array<std::string_view, 2> sons_da_mudanca;
};

inline constexpr std::array<LinhaClima, 5> CLIMAS{{
    {Clima::Neblina, "neblina", "clima.neblina", 1.05, 1.0, {"weather_wind", ""}},
    {Clima::Garoa, "garoa", "clima.garoa", 0.92, 0.8, {"clima_chuva", ""}},
    {Clima::Tempestade, "tempestade", "clima.tempestade", 0.8, 0.65, {"weather_thunder", ""}},
    {Clima::ChuvaForte, "chuva_forte", "clima.chuva_forte", 0.85, 0.7, {"clima_chuva_forte", ""}},
    {Clima::Nevasca, "nevasca", "clima.nevasca", 0.9, 0.75, {"clima_nevasca", "clima_vento_gelado"}},
}};

enum class Cenario { Urbano, PortoInundado, SerraCongelada };

struct PesoClima {
  Clima clima;
  double peso;
};

struct LinhaCenario {
  Cenario cenario;
  std::string_view chave;  // the name a map file gives in "cenario"
  // The weather draw: each weather's chance is its weight (they add up to 1).
  std::array<PesoClima, 4> pesos;
  std::size_t n_pesos;
};

inline constexpr std::array<LinhaCenario, 3> CENARIOS{{
    {Cenario::Urbano,
     "urbano",
     {{{Clima::Neblina, 0.35}, {Clima::Garoa, 0.25}, {Clima::Tempestade, 0.2}, {Clima::ChuvaForte, 0.2}}},
     4},
    {Cenario::PortoInundado,
     "porto_inundado",
     {{{Clima::Garoa, 0.25}, {Clima::ChuvaForte, 0.4}, {Clima::Tempestade, 0.25}, {Clima::Neblina, 0.1}}},
     4},
    {Cenario::SerraCongelada,
     "serra_congelada",
     {{{Clima::Nevasca, 0.45}, {Clima::Neblina, 0.4}, {Clima::Garoa, 0.15}, {Clima::Neblina, 0}}},
     3},
}};

// ---- Dog kinds -------------------------------------------------------------

enum class TipoCao { Comum, Rapido, Blindado, Lider };

struct LinhaCao {
  TipoCao tipo;
  std::string_view chave;
  int vida;
  double rosno;   // growl distance before the weather factor
  double alerta;  // alert distance before the weather factor
  double raio;    // noise radius before the weather factor
  int passos;     // chase steps per update
  double vagar;   // wander probability
  int cooldown;   // after a growl
  int cooldown_latido;
  bool respiro;  // enemy_breath right after the growl
  bool rapido;   // on a difficulty with a beat, moves on the fast one
};

inline constexpr std::array<LinhaCao, 4> CAES{{
    {TipoCao::Comum, "zumbi_comum", 1, 4, 2.8, 5, 1, 0.18, 45, 55, false, false},
    {TipoCao::Rapido, "zumbi_rapido", 1, 4, 2.0, 5, 2, 0.28, 30, 40, false, true},
    {TipoCao::Blindado, "zumbi_blindado", 2, 4, 2.8, 5, 1, 0.18, 45, 55, true, false},
    {TipoCao::Lider, "zumbi_lider", 3, 5, 3.5, 7, 2, 0.18, 45, 55, true, true},
}};

// ---- Looking rows up ---------------------------------------------------------

// Each table lists its kinds in the enum's order, so a kind's row is found by
// its value; the checks below hold the tables to that.
template <class Tabela, class Tipo, class Campo>
constexpr bool em_ordem(const Tabela& tabela, Campo campo) {
  for (std::size_t i = 0; i < tabela.size(); ++i) {
    if (tabela[i].*campo != static_cast<Tipo>(i)) return false;
  }
  return true;
}
static_assert(em_ordem<decltype(OBJETIVOS), Objetivo>(OBJETIVOS, &LinhaObjetivo::tipo));
static_assert(em_ordem<decltype(CLIMAS), Clima>(CLIMAS, &LinhaClima::clima));
static_assert(em_ordem<decltype(CENARIOS), Cenario>(CENARIOS, &LinhaCenario::cenario));
static_assert(em_ordem<decltype(CAES), TipoCao>(CAES, &LinhaCao::tipo));

constexpr const LinhaObjetivo& linha(Objetivo o) { return OBJETIVOS[static_cast<std::size_t>(o)]; }
constexpr const LinhaClima& linha(Clima c) { return CLIMAS[static_cast<std::size_t>(c)]; }
constexpr const LinhaCenario& linha(Cenario c) { return CENARIOS[static_cast<std::size_t>(c)]; }
constexpr const LinhaCao& linha(TipoCao t) { return CAES[static_cast<std::size_t>(t)]; }

// The kind a name stands for; nothing for a name the table lacks.
template <class Tabela>
constexpr auto pela_chave(const Tabela& tabela, std::string_view chave)
    -> std::optional<std::remove_cvref_t<decltype(tabela[0])>> {
  for (const auto& l : tabela) {
    if (l.chave == chave) return l;
  }
  return std::nullopt;
}

// A scenery name from a map file; a name the game does not know is "urbano".
constexpr Cenario cenario_pela_chave(std::string_view chave) {
  auto l = pela_chave(CENARIOS, chave);
  return l ? l->cenario : Cenario::Urbano;
}
// A dog kind by name; any other name is the common dog.
constexpr TipoCao tipo_cao_pela_chave(std::string_view chave) {
  auto l = pela_chave(CAES, chave);
  return l ? l->tipo : TipoCao::Comum;
}
constexpr std::optional<Clima> clima_pela_chave(std::string_view chave) {
  auto l = pela_chave(CLIMAS, chave);
  return l ? std::optional<Clima>(l->clima) : std::nullopt;
}
constexpr std::optional<Objetivo> objetivo_pela_chave(std::string_view chave) {
  auto l = pela_chave(OBJETIVOS, chave);
  return l ? std::optional<Objetivo>(l->tipo) : std::nullopt;
}

}  // namespace ulvarim
