#include "terminal.h"

#include <cstdio>

namespace ulvarim {

void imprimir_linha(const std::string& linha) {
  // Flushed at once: a player may pipe standard output into a speech program.
  std::fwrite(linha.data(), 1, linha.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace ulvarim
