// The platform functions on Linux and other POSIX systems.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "constants.h"
#include "encerramento.h"
#include "plataforma.h"

namespace fs = std::filesystem;

namespace ulvarim {

std::string pasta_do_executavel() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path().string();
  return exe.parent_path().string();
}

std::vector<std::string> argumentos_do_programa(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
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

std::string via_do_leitor() { return "speech-dispatcher"; }

bool falar_no_sistema(const std::string&, bool) { return false; }

void usar_voz_do_sistema(bool) {}

// The session's end arrives as SIGTERM or SIGHUP (crash_posix.cpp).
void vigiar_fim_de_sessao() {}

bool console_proprio() { return false; }

void esperar_uma_tecla() {}

// The project's own client carries the rate to speech-dispatcher itself.
void definir_velocidade_do_sistema(int) {}

void definir_idioma_do_sistema(const std::string&) {}

bool faltou_voz_do_idioma_no_sistema() { return false; }

// open, read, write and close only: all async-signal-safe.
bool copiar_arquivo_no_sinal(const char* de, const char* para) {
  const int origem = ::open(de, O_RDONLY | O_CLOEXEC);
  if (origem < 0) return false;
  const int destino = ::open(para, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (destino < 0) {
    ::close(origem);
    return false;
  }
  bool ok = true;
  char bloco[4096];
  for (;;) {
    const ssize_t lidos = ::read(origem, bloco, sizeof bloco);
    if (lidos == 0) break;
    if (lidos < 0) {
      ok = false;
      break;
    }
    for (ssize_t feitos = 0; feitos < lidos;) {
      const ssize_t w = ::write(destino, bloco + feitos, static_cast<size_t>(lidos - feitos));
      if (w <= 0) {
        ok = false;
        break;
      }
      feitos += w;
    }
    if (!ok) break;
  }
  ::close(origem);
  ::close(destino);
  return ok;
}

}  // namespace ulvarim
