// Plays a recorded session again (gravacao.rec, or a crash's zambrel.rec) and
// prints what was spoken:  repetir [--base PASTA] [--sons] ARQUIVO
// --sons also prints each sound as it starts ("[som] dog_growl pan 580"),
// between the spoken lines.
// The sounds and maps come from PASTA, by default the folder beside this
// program, as for the game. Started with no file, it says what it is for.
#include <cstdio>
#include <string>
#include <vector>

#include "config.h"
#include "constants.h"
#include "efeitos.h"
#include "plataforma.h"
#include "repeticao.h"
#include "textos.h"

namespace {

// The language the player chose in the game's settings, read quietly (this
// program keeps no settings of its own), so whoever opens it is told what it
// is for, and why a recording is refused, in that language.
void usar_o_idioma_do_jogador() {
  try {
    ulvarim::configurar_caminhos(ulvarim::pasta_do_executavel());
    ulvarim::adotar_idioma_salvo();
  } catch (const std::exception&) {
    // No data folder, no settings: Portuguese, the default.
  }
}

void escrever(const ulvarim::Mensagem& m, std::FILE* saida) {
  std::fputs(ulvarim::texto(m).c_str(), saida);
  std::fflush(saida);
}

int rodar(const std::vector<std::string>& args) {
  if (args.empty()) {
    // Said to whoever opens the program without a recording, often a player
    // who took it for the game.
#ifdef _WIN32
    escrever(ulvarim::M("repetir.explicacao_windows"), stdout);
#else
    escrever(ulvarim::M("repetir.explicacao"), stdout);
#endif
    return ulvarim::REPETICAO_GRAVACAO_INVALIDA;
  }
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
    escrever(ulvarim::M("repetir.uso"), stderr);
    return ulvarim::REPETICAO_GRAVACAO_INVALIDA;
  }
  return ulvarim::repetir_gravacao(arquivo, base);
}

}  // namespace

int main(int argc, char** argv) {
  usar_o_idioma_do_jogador();
  const int status = rodar(ulvarim::argumentos_do_programa(argc, argv));
  // Opened by a double-click (or a recording dropped on it), the console
  // window would close with the program before a word could be read.
  if (ulvarim::console_proprio()) {
    escrever(ulvarim::M("repetir.fechar"), stdout);
    ulvarim::esperar_uma_tecla();
  }
  return status;
}
