// Finds, opens and parses the optional map files in the mapas folder, and
// reads their keys into the shapes the game uses.
#pragma once
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/tipos.h"

namespace ulvarim {

// A map file that exists but cannot be read, or whose entries are not of the
// shapes the game reads. Carries the file, key and entry index in its message.
class ErroMapa : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Nothing when no file exists; the parsed value otherwise.
std::optional<nlohmann::json> _carregar_json(const std::string& nome_arquivo);
std::optional<nlohmann::json> carregar_mapa_fase(int indice);
std::optional<nlohmann::json> carregar_zona_segura();
// The shipped map files (fase_1.json to fase_10.json, zona_segura.json) not
// found in the maps folder: each plays on its built-in values, and start-up
// prints one line for each so a broken install is noticed.
std::vector<std::string> mapas_ausentes();

// A map's content read key by key. A missing file, or a top level that is
// empty or false, reads as an empty map: every key absent.
struct Mapa {
  std::string arquivo;
  std::optional<std::vector<Pos>> documentos;
  std::optional<std::vector<Item>> itens;
  std::optional<Pos> saida;
  std::vector<Item> caixas;
  std::vector<Pos> carros;
  std::vector<Loja> lojas;
  std::set<Pos> paredes;
  std::vector<ParedeQuebravel> paredes_quebraveis;
  std::optional<std::string> cenario;
  std::optional<Pos> gerador;
  std::optional<Pos> refem;
  // Safe-zone keys.
  std::vector<Npc> npcs;
  std::optional<Pos> saida_zona_segura;
};

// Reads the phase keys (documentos ... refem) or the safe-zone keys (npcs,
// lojas, saida_zona_segura, caixas, carros, paredes, paredes_quebraveis).
// Throws ErroMapa naming file, key and entry index on a bad shape.
Mapa ler_mapa_fase(const std::optional<nlohmann::json>& conteudo, const std::string& arquivo);
Mapa ler_zona_segura(const std::optional<nlohmann::json>& conteudo, const std::string& arquivo);

}  // namespace ulvarim
