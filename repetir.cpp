// Plays a recorded session again (gravacao.rec, or a crash's zambrel.rec) and
// prints what was spoken:  repetir [--base PASTA] [--sons] ARQUIVO
// --sons also prints each sound as it starts ("[som] dog_growl pan 580"),
// between the spoken lines.
// The sounds and maps come from PASTA, by default the folder beside this
// program, as for the game. Started with no file, it says what it is for.
#include <cstdio>
#include <string>
#include <vector>

#include "constants.h"
#include "efeitos.h"
#include "plataforma.h"
#include "repeticao.h"

namespace {

// Said to whoever opens the program without a recording, often a player who
// took it for the game.
#ifdef _WIN32
const char* const EXPLICACAO =
    "repetir.exe repete uma partida gravada do Ulvarim, sem janela e sem som,\n"
    "e escreve cada fala do jogo, na ordem em que foi dita.\n"
    "Não é para jogar: para jogar, abra Ulvarim.exe.\n"
    "\n"
    "Ao relatar um problema, mande junto a gravação da partida: com ela, a\n"
    "partida é repetida tecla por tecla e o problema aparece de novo.\n"
    "  gravacao.rec, a última partida, fica em %APPDATA%\\Tessalune\\ulvarim.\n"
    "  zambrel.rec fica ao lado de zambrel.log quando o jogo fecha com erro.\n"
    "\n"
    "Uso: repetir.exe [--base PASTA] ARQUIVO\n"
    "  (ou arraste o arquivo .rec até repetir.exe)\n"
    "  --base PASTA usa os sons e mapas de outra cópia do jogo.\n";
#else
const char* const EXPLICACAO =
    "repetir repete uma partida gravada do Ulvarim, sem janela e sem som,\n"
    "e escreve cada fala do jogo, na ordem em que foi dita.\n"
    "Não é para jogar: para jogar, digite ulvarim.\n"
    "\n"
    "Ao relatar um problema, mande junto a gravação da partida: com ela, a\n"
    "partida é repetida tecla por tecla e o problema aparece de novo.\n"
    "  gravacao.rec, a última partida, fica em ~/.local/share/Tessalune/ulvarim.\n"
    "  zambrel.rec fica ao lado de zambrel.log quando o jogo fecha com erro.\n"
    "\n"
    "Uso: repetir [--base PASTA] ARQUIVO\n"
    "  --base PASTA usa os sons e mapas de outra cópia do jogo.\n";
#endif

int rodar(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fputs(EXPLICACAO, stdout);
    std::fflush(stdout);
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
    std::fprintf(stderr, "uso: repetir [--base PASTA] [--sons] ARQUIVO\n");
    return ulvarim::REPETICAO_GRAVACAO_INVALIDA;
  }
  return ulvarim::repetir_gravacao(arquivo, base);
}

}  // namespace

int main(int argc, char** argv) {
  const int status = rodar(ulvarim::argumentos_do_programa(argc, argv));
  // Opened by a double-click (or a recording dropped on it), the console
  // window would close with the program before a word could be read.
  if (ulvarim::console_proprio()) {
    std::fputs("\nPressione uma tecla para fechar.\n", stdout);
    std::fflush(stdout);
    ulvarim::esperar_uma_tecla();
  }
  return status;
}
