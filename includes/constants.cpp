// Paths and the user data folder, with its fallbacks.
#include "constants.h"
#include "avisos.h"
#include "plataforma.h"
#include "textos.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace ulvarim {

std::string BASE_DIR, APPDATA_ROOT, APPDATA, CONFIG_FILE, SONS_DIR, GAME_DIR,
    PASSOS_DIR, AMBIENTES_DIR, LIBRARY_DIR, MAPAS_DIR;

namespace {

std::optional<FalhaDeEscrita> g_somente_leitura;

// Creates the folder with its parents. An existing folder is the player's
// own even when it cannot be written (say, root played once from this copy
// and left it root's): its settings, keys and campaign are still read, and
// start-up says that changes will not be kept, rather than silently playing
// with another folder's files. The reason, when it cannot be used at all.
std::optional<FalhaDeEscrita> criar_pasta(const fs::path& p, bool& so_leitura) {
  std::error_code ec;
  so_leitura = false;
  if (fs::is_directory(p, ec)) {
    if (auto falha = pasta_gravavel(p)) {
      so_leitura = true;
      g_somente_leitura = falha;
    }
    return std::nullopt;
  }
  fs::create_directories(p, ec);
  if (ec) return falha_de_codigo(ec);
  if (!fs::is_directory(p, ec)) return FalhaDeEscrita{FalhaDeEscrita::Tipo::Outra, ec.message()};
  // Made just now, yet not writable: no better than one that failed.
  return pasta_gravavel(p);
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
  g_somente_leitura.reset();
  bool so_leitura = false;
  if (auto falha = criar_pasta(caminho_de(APPDATA), so_leitura); falha || so_leitura)
    throw std::runtime_error(texto(M("erro.pasta_de_dados")
                                       .lit("pasta", pasta_de_dados)
                                       .sub("motivo", motivo_da_falha(falha.value_or(*g_somente_leitura)))));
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
  g_somente_leitura.reset();
  // Each folder tried and why it could not be used, for the message when none can.
  std::vector<Mensagem> recusadas;
  for (std::size_t i = 0; i < tentativas.size(); ++i) {
    const fs::path& p = tentativas[i];
    // The same folder named twice (APPDATA unset, or set to the XDG root) is tried once.
    if (std::find(tentativas.begin(), tentativas.begin() + static_cast<std::ptrdiff_t>(i), p) !=
        tentativas.begin() + static_cast<std::ptrdiff_t>(i))
      continue;
    bool so_leitura = false;
    const std::optional<FalhaDeEscrita> falha = criar_pasta(p, so_leitura);
    if (!falha) {
      APPDATA = texto_de(p);
      break;
    }
    recusadas.push_back(
        M("erro.pasta_tentada").lit("pasta", texto_de(p)).sub("motivo", motivo_da_falha(*falha)));
  }
  // Said in Portuguese: with no data folder there are no settings to name
  // another language.
  if (APPDATA.empty())
    throw std::runtime_error(texto(M("erro.pasta_de_dados_do_usuario").sub("pastas", lista(recusadas))));

  fixar_caminhos(b);
}

const std::optional<FalhaDeEscrita>& pasta_de_dados_somente_leitura() { return g_somente_leitura; }

}  // namespace ulvarim
