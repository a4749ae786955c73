// The platform functions on Linux and other POSIX systems.
#include <dlfcn.h>

#include <cstdlib>

#include "constants.h"
#include "plataforma.h"

namespace fs = std::filesystem;

namespace ulvarim {

std::string pasta_do_executavel() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path().string();
  return exe.parent_path().string();
}

std::string variavel_de_ambiente(const char* nome) {
  const char* v = std::getenv(nome);
  return v ? std::string(v) : std::string();
}

std::string com_quebras_do_sistema(const std::string& texto) { return texto; }

void* abrir_biblioteca(const fs::path& arquivo, std::string& erro) {
  void* h = dlopen(arquivo.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* e = dlerror();
    erro = e ? e : "falha ao carregar a biblioteca";
  }
  return h;
}

void* simbolo_da_biblioteca(void* biblioteca, const char* nome) { return dlsym(biblioteca, nome); }

bool cliente_aceitou(int) { return true; }

bool falar_no_sistema(const std::string&, bool) { return false; }

void usar_voz_do_sistema(bool) {}

}  // namespace ulvarim
