// Folders, files and the three dimensions shared by drawing, panning and the grid.
// Fixed once at start-up; every other module reads them.
#pragma once
#include <optional>
#include <string>

#include "plataforma.h"

namespace ulvarim {

inline constexpr int WIDTH = 1024;
inline constexpr int HEIGHT = 600;
inline constexpr int MAP_SIZE = 30;

// Absolute paths, set by configurar_caminhos() before any other module runs.
extern std::string BASE_DIR;
extern std::string APPDATA_ROOT;
extern std::string APPDATA;
extern std::string CONFIG_FILE;
extern std::string SONS_DIR;
extern std::string GAME_DIR;
extern std::string PASSOS_DIR;
extern std::string AMBIENTES_DIR;
extern std::string LIBRARY_DIR;
extern std::string MAPAS_DIR;

// Works out every path from `base` (the executable's folder in production, a
// temporary folder in tests) and the environment, and creates the user data
// folder. Throws std::runtime_error when no data folder can be created at all.
void configurar_caminhos(const std::string& base);
// The same with a data folder of the caller's choosing (a replay keeps its
// saves away from the player's settings).
void configurar_caminhos(const std::string& base, const std::string& pasta_de_dados);

// Why the player's data folder, which exists, cannot be written; nothing when
// it can. The game then reads what the folder holds and keeps nothing: no
// save, no recording is attempted there.
const std::optional<FalhaDeEscrita>& pasta_de_dados_somente_leitura();

}  // namespace ulvarim
