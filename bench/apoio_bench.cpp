// Shared pieces of the measuring programs (see apoio_bench.h).
#include "apoio_bench.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <stdexcept>

#include "config.h"
#include "constants.h"

namespace fs = std::filesystem;

namespace ulvarim::medidas {

// Creates a unique folder by having mkdtemp replace the six X's in place (hence the string's own
// buffer is passed), sets APPDATA to it before the paths and settings are set up, then turns nvda
// off so speech prints to standard output. Throws if the folder cannot be made.
std::string preparar_caminhos(const std::string& base) {
  std::string modelo = (fs::temp_directory_path() / "ulvarim-medidas-XXXXXX").string();
  if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp falhou");
  setenv("APPDATA", modelo.c_str(), 1);
  configurar_caminhos(base);
  inicializar_config();
  config().nvda = false;
  return modelo;
}

// Flushes first so text already buffered reaches the real output before the swap. If /dev/null
// cannot be opened, output is left as it was. The returned duplicate stays open for the caller.
int silenciar_saida() {
  std::fflush(stdout);
  int salvo = dup(STDOUT_FILENO);
  int nulo = open("/dev/null", O_WRONLY);
  if (nulo >= 0) {
    dup2(nulo, STDOUT_FILENO);
    close(nulo);
  }
  return salvo;
}

// Both the key and its scancode are filled, and repeat is 0, so the press reads as a fresh one.
void empurrar_tecla(SDL_Keycode codigo) {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.state = SDL_PRESSED;
  ev.key.repeat = 0;
  ev.key.keysym.sym = codigo;
  ev.key.keysym.scancode = SDL_GetScancodeFromKey(codigo);
  SDL_PushEvent(&ev);
}

void empurrar_fechar() {
  SDL_Event ev{};
  ev.type = SDL_QUIT;
  SDL_PushEvent(&ev);
}

// Nearest rank: ceil(q·n) is a 1-based rank, clamped to 1..n. With n=10, q=0.99 gives rank 10, so
// v[9]; q=0.5 gives v[4]; q=0 gives v[0]. Empty input gives 0.
double quantil(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(v.size())));
  return v[std::min(v.size() - 1, i == 0 ? 0 : i - 1)];
}

double media(const std::vector<double>& v) {
  return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

namespace {
// Returns the number after the field name, in kB, or -1 when no line starts with it.
long campo_status(const char* nome) {
  std::ifstream in("/proc/self/status");
  for (std::string l; std::getline(in, l);) {
    if (l.rfind(nome, 0) == 0) return std::atol(l.c_str() + std::string(nome).size());
  }
  return -1;
}
}  // namespace

long pico_rss_kib() { return campo_status("VmHWM:"); }
long rss_kib() { return campo_status("VmRSS:"); }

// Seconds and microseconds are summed separately; the microsecond sum may pass a million, which
// the division absorbs.
double tempo_cpu() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

}  // namespace ulvarim::medidas
