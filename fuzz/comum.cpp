// Shared set-up of the fuzz targets (see comum.h).
#include "comum.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "config.h"
#include "constants.h"

namespace fs = std::filesystem;

namespace ulvarim::medidas {

std::string preparar_base_fuzz(const char* nome) {
  std::error_code ec;
  fs::path raiz = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string modelo = (raiz / (std::string("ulvarim-") + nome + "-XXXXXX")).string();
  if (!mkdtemp(modelo.data())) falha_inesperada("mkdtemp falhou em " + modelo);
  const fs::path base(modelo);
  setenv("APPDATA", (base / "dados").string().c_str(), 1);
  configurar_caminhos(base.string());
  fs::create_directories(MAPAS_DIR);
  inicializar_config();
  // Speech and the load message go to standard output on every run: keep it
  // quiet so the fuzzer's own report on standard error stays readable and fast.
  config().nvda = false;
  std::fflush(stdout);
  int nulo = open("/dev/null", O_WRONLY);
  if (nulo >= 0) {
    dup2(nulo, STDOUT_FILENO);
    close(nulo);
  }
  return base.string();
}

void gravar_bytes(const std::string& caminho, const std::uint8_t* dados, std::size_t tamanho) {
  std::ofstream out(caminho, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(dados), static_cast<std::streamsize>(tamanho));
  if (!out) falha_inesperada("não foi possível escrever " + caminho);
}

void falha_inesperada(const std::string& motivo) {
  std::fprintf(stderr, "\n*** resultado não previsto: %s\n", motivo.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace ulvarim::medidas
