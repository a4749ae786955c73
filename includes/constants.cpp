// Paths and the user data folder, with its fallbacks.
#include "constants.h"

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

std::string pasta_do_executavel() {
#ifdef _WIN32
  std::wstring buf(32768, L'\0');
  DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
  buf.resize(n);
  return fs::path(buf).parent_path().u8string();
#else
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path().string();
  return exe.parent_path().string();
#endif
}

namespace {

std::string env(const char* nome) {
  const char* v = std::getenv(nome);
  return v ? std::string(v) : std::string();
}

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

}  // namespace

void configurar_caminhos(const std::string& base) {
  fs::path b = fs::absolute(base);
  BASE_DIR = b.string();
  std::string raiz = env("APPDATA");
  APPDATA_ROOT = raiz.empty() ? (b / ".dados").string() : raiz;

  std::vector<fs::path> tentativas = {fs::path(APPDATA_ROOT) / "Tessalune" / "ulvarim",
                                      b / ".dados" / "Tessalune" / "ulvarim"};
  // A copy installed in a read-only folder still needs somewhere to keep its
  // settings: the per-user data folder is the last resort before giving up.
  std::string xdg = env("XDG_DATA_HOME"), home = env("HOME");
  if (!xdg.empty())
    tentativas.push_back(fs::path(xdg) / "Tessalune" / "ulvarim");
  else if (!home.empty())
    tentativas.push_back(fs::path(home) / ".local" / "share" / "Tessalune" / "ulvarim");

  APPDATA.clear();
  for (const auto& p : tentativas) {
    if (criar_pasta(p)) {
      APPDATA = p.string();
      break;
    }
  }
  if (APPDATA.empty())
    throw std::runtime_error("não foi possível criar a pasta de dados do usuário: " +
                             tentativas.front().string());

  CONFIG_FILE = (fs::path(APPDATA) / "config.json").string();
  SONS_DIR = (b / "sons").string();
  GAME_DIR = (b / "sons" / "game").string();
  PASSOS_DIR = (b / "sons" / "passos").string();
  AMBIENTES_DIR = (b / "sons" / "ambientes").string();
  LIBRARY_DIR = (b / "library").string();
  MAPAS_DIR = (b / "mapas").string();
}

}  // namespace ulvarim
