// Plays a recorded session again (gravacao.rec, or a crash's zambrel.rec) and
// prints what was spoken:  repetir [--base PASTA] [--sons] ARQUIVO
// --sons also prints each sound as it starts ("[som] dog_growl pan 580"),
// between the spoken lines.
// The sounds and maps come from PASTA, by default the folder beside this
// program, as for the game.
#include <cstdio>
#include <string>
#include <vector>

#include "constants.h"
#include "efeitos.h"
#include "plataforma.h"
#include "repeticao.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args = ulvarim::argumentos_do_programa(argc, argv);
  std::string base = ulvarim::pasta_do_executavel();
  std::string arquivo;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--base" && i + 1 < args.size()) {
      base = args[++i];
    } else if (a == "--sons") {
      ulvarim::imprimir_sons(true);
    } else if (arquivo.empty() && !a.empty() && a.front() != '-') {
      arquivo = a;
    } else {
      arquivo.clear();
      break;
    }
  }
  if (arquivo.empty()) {
    std::fprintf(stderr, "uso: repetir [--base PASTA] [--sons] ARQUIVO\n");
    return ulvarim::REPETICAO_GRAVACAO_INVALIDA;
  }
  return ulvarim::repetir_gravacao(arquivo, base);
}
