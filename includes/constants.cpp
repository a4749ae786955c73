// Paths and the user data folder, with its fallbacks.
#include "constants.h"
#include "plataforma.h"
#include "textos.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace ulvarim {

std::string BASE_DIR, APPDATA_ROOT, APPDATA, CONFIG_FILE, SONS_DIR, GAME_DIR,
    PASSOS_DIR, AMBIENTES_DIR, LIBRARY_DIR, MAPAS_DIR;

namespace {

// Whether this process may add and replace files in the folder. Asked of the
// system, so nothing is created or touched in a folder that is already there.
bool pasta_gravavel(const fs::path& p) {
#ifdef _WIN32
  return _waccess(p.c_str(), 2) == 0;
#else
  return faccessat(AT_FDCWD, p.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
#endif
}

// Creates the folder with its parents; an existing folder is fine as long as
// the settings can be written in it. One left by another user (say, root
// playing once from an installed copy) is no better than one that could not
// be created: the settings would fail on every save.
bool criar_pasta(const fs::path& p) {
  std::error_code ec;
  fs::create_directories(p, ec);
  return !ec && fs::is_directory(p, ec) && pasta_gravavel(p);
}

// Every path that hangs off the base folder and the data folder.
void fixar_caminhos(const fs::path& b) {
  CONFIG_FILE = texto_de(caminho_de(APPDATA) / "config.json");
  SONS_DIR = texto_de(b / "sons");
  GAME_DIR = texto_de(b / "sons" / "game");
  PASSOS_DIR = texto_de(b / "sons" / "passos");
  AMBIENTES_DIR = texto_de(b / "sons" / "ambientes");
  LIBRARY_DIR = texto_de(b / "library");
  MAPAS_DIR = texto_de(b / "mapas");
}

}  // namespace

void configurar_caminhos(const std::string& base, const std::string& pasta_de_dados) {
  fs::path b = fs::absolute(caminho_de(base));
  BASE_DIR = texto_de(b);
  APPDATA_ROOT = APPDATA = pasta_de_dados;
  if (!criar_pasta(caminho_de(APPDATA)))
    throw std::runtime_error(texto(M("erro.pasta_de_dados").lit("pasta", pasta_de_dados)));
  fixar_caminhos(b);
}

void configurar_caminhos(const std::string& base) {
  fs::path b = fs::absolute(caminho_de(base));
  BASE_DIR = texto_de(b);
  std::string raiz = variavel_de_ambiente("APPDATA");
  APPDATA_ROOT = raiz.empty() ? texto_de(b / ".dados") : raiz;

  std::vector<fs::path> tentativas = {caminho_de(APPDATA_ROOT) / "Tessalune" / "ulvarim",
                                      b / ".dados" / "Tessalune" / "ulvarim"};
  // A copy installed in a read-only folder still needs somewhere to keep its
  // settings: the per-user data folder is the last resort before giving up.
  std::string xdg = variavel_de_ambiente("XDG_DATA_HOME"), home = variavel_de_ambiente("HOME");
  if (!xdg.empty())
    tentativas.push_back(caminho_de(xdg) / "Tessalune" / "ulvarim");
  else if (!home.empty())
    tentativas.push_back(caminho_de(home) / ".local" / "share" / "Tessalune" / "ulvarim");

  APPDATA.clear();
  for (const auto& p : tentativas) {
    if (criar_pasta(p)) {
      APPDATA = texto_de(p);
      break;
    }
  }
  // Said in Portuguese: with no data folder there are no settings to name
  // another language.
  if (APPDATA.empty())
    throw std::runtime_error(
        texto(M("erro.pasta_de_dados_do_usuario").lit("pasta", texto_de(tentativas.front()))));

  fixar_caminhos(b);
}

}  // namespace ulvarim
