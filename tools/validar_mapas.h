// Playability check of the map files: everything on the grid, the start tiles
// free, and every thing the player must reach reachable on foot with its reach.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "mapa_loader.h"

namespace ulvarim::validacao {

// How close the player must stand to use each thing.
inline constexpr double ALCANCE_COLETA = 2.5;     // documents, items, hub supplies
inline constexpr double ALCANCE_QUEBRA = 1.8;     // crates
inline constexpr double ALCANCE_LOJA = 2.0;       // shops, survivors
inline constexpr double ALCANCE_GERADOR = 2.2;
inline constexpr double ALCANCE_REFEM = 2.3;
inline constexpr double ALCANCE_SAIDA = 1.5;
inline constexpr double ALCANCE_PORTAO = 2.5;

inline constexpr Pos INICIO_FASE{2, 2};
inline constexpr Pos INICIO_ZONA{3, 8};
inline constexpr Pos PORTAO_PADRAO{2, 15};

// Tiles of the hub supplies that the campaign lays out.
const std::vector<Pos>& SUPRIMENTOS_ZONA();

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
