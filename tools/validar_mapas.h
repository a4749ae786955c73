// Playability check of the map files: everything on the grid, the start tiles
// free, and every thing the player must reach reachable on foot with its reach.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/tabelas.h"
#include "mapa_loader.h"

namespace ulvarim::validacao {

// The reaches, start tiles and the hub's default gate are the game's own
// (game/tabelas.h); named here too so a reader of the validator finds them.
using ulvarim::ALCANCE_COLETA;
using ulvarim::ALCANCE_LOJA;
using ulvarim::ALCANCE_PORTAO;
using ulvarim::ALCANCE_QUEBRA;
using ulvarim::ALCANCE_SAIDA;
using ulvarim::INICIO_FASE;
using ulvarim::INICIO_ZONA;
using ulvarim::PORTAO_PADRAO;
inline constexpr double ALCANCE_GERADOR = linha(Objetivo::Gerador).alcance;
inline constexpr double ALCANCE_REFEM = linha(Objetivo::Refem).alcance;

// Tiles of the hub supplies that the campaign lays out (the first visit's and
// the one a won phase adds), from the campaign's own lists.
const std::vector<Pos>& SUPRIMENTOS_ZONA();

// What the phase's set-up gives the player to reach, as the validator sees
// it: the objective of phase `indice` (0 to 9) and the generator's and the
// hostage's tiles for a player on the start tile.
struct ObjetivoDaFase {
  Objetivo tipo;
  Pos gerador, refem;
};
ObjetivoDaFase objetivo_esperado(const Mapa& mapa, int indice);

// Each function gives one line per fault, naming the thing and its tile; an
// empty list means the map is fine. `indice` is the phase index, 0 to 9.
std::vector<std::string> validar_fase(const Mapa& mapa, int indice);
std::vector<std::string> validar_zona_segura(const Mapa& mapa);

// The same over a file's parsed content, read with the game's own reader; a
// reader failure, an unknown key or a repeated document is a fault too.
std::vector<std::string> validar_json_fase(const nlohmann::json& conteudo, int indice, const std::string& arquivo);
std::vector<std::string> validar_json_zona(const nlohmann::json& conteudo, const std::string& arquivo);

// Reads the file at `caminho` and validates it; a missing or broken file is a fault.
std::vector<std::string> validar_arquivo_fase(const std::filesystem::path& caminho, int indice);
std::vector<std::string> validar_arquivo_zona(const std::filesystem::path& caminho);

}  // namespace ulvarim::validacao
