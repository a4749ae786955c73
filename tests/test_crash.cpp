// The crash log's two routes, watched from outside through a probe program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "apoio/apoio.h"
#include "crash.h"
#include "textos.h"

namespace fs = std::filesystem;
using namespace ulvarim::teste;

namespace {

struct Execucao {
  int status;
  std::string log;
  std::string saida;
};

Execucao executar(const fs::path& pasta, const std::string& modo) {
  std::string cmd = "cd '" + pasta.string() + "' && '" SONDA_CRASH "' " + modo + " > saida.txt 2>&1";
  int r = std::system(cmd.c_str());
  Execucao e{WIFEXITED(r) ? WEXITSTATUS(r) : -1, "", ler_arquivo(pasta / "saida.txt")};
  if (fs::exists(pasta / "zambrel.log")) e.log = ler_arquivo(pasta / "zambrel.log");
  return e;
}

size_t contar(const std::string& texto, const std::string& trecho) {
  size_t n = 0;
  for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
  return n;
}

const std::string CABECALHO = "--- LOG DE ERRO CRITICO ---\n";
// With no screen reader's library the speech path prints each text as a line.
const std::string ULTIMA_LINHA = ulvarim::texto(ulvarim::M("erro.fatal"), ulvarim::Idioma::PtBR) + "\n";

TEST(CrashLog, RouteOneLogsKindMessageAndWhereAndEndsWithFailureAndALastLine) {
  PastaTemporaria pasta;
  Execucao e = executar(pasta.caminho(), "rota1");
  EXPECT_EQ(e.status, EXIT_FAILURE);
  EXPECT_EQ(e.log.rfind(CABECALHO, 0), 0u) << e.log;
  EXPECT_NE(e.log.find("std::logic_error"), std::string::npos);
  EXPECT_NE(e.log.find("falha durante o jogo"), std::string::npos);
  // Where it was raised, not where it was caught.
  EXPECT_NE(e.log.find("funcao_que_falha"), std::string::npos) << e.log;
  // Only the last line reaches the player; the details stay in the log.
  EXPECT_EQ(e.saida, ULTIMA_LINHA);
}

TEST(CrashLog, RouteTwoEndsWithFailureStatusAndALastLine) {
  struct Caso {
    const char* modo;
    const char* no_log;
  };
  const Caso casos[] = {
      {"preparo", "pasta de dados inacessível"},
      {"sinal", "SIGSEGV"},
      {"acesso", "SIGSEGV"},
      {"interrupcao", "SIGINT"},
      {"terminate", "std::terminate"},
  };
  for (const auto& c : casos) {
    PastaTemporaria pasta;
    Execucao e = executar(pasta.caminho(), c.modo);
    EXPECT_NE(e.status, 0) << c.modo;
    EXPECT_EQ(e.log.rfind(CABECALHO, 0), 0u) << c.modo << "\n" << e.log;
    EXPECT_NE(e.log.find(c.no_log), std::string::npos) << c.modo << "\n" << e.log;
    EXPECT_NE(e.saida.find(ULTIMA_LINHA), std::string::npos) << c.modo << "\n" << e.saida;
  }
}

// A player who chose English is told in English on every route, a fatal
// signal's too (its line made beforehand: a handler may not build text).
TEST(CrashLog, TheLastLineIsInThePlayersLanguage) {
  const std::string ingles = ulvarim::texto(ulvarim::M("erro.fatal"), ulvarim::Idioma::En) + "\n";
  ASSERT_NE(ingles, ULTIMA_LINHA);
  for (const char* modo : {"rota1_en", "sinal_en", "interrupcao_en", "terminate_en"}) {
    PastaTemporaria pasta;
    Execucao e = executar(pasta.caminho(), modo);
    EXPECT_NE(e.status, 0) << modo;
    EXPECT_EQ(e.log.rfind(CABECALHO, 0), 0u) << modo << "\n" << e.log;
    EXPECT_NE(e.saida.find(ingles), std::string::npos) << modo << "\n" << e.saida;
    EXPECT_EQ(e.saida.find(ULTIMA_LINHA), std::string::npos) << modo << "\n" << e.saida;
  }
}

TEST(CrashLog, ASecondCrashReplacesTheFirst) {
  PastaTemporaria pasta;
  executar(pasta.caminho(), "sinal");
  Execucao e = executar(pasta.caminho(), "rota1");
  EXPECT_EQ(contar(e.log, "--- LOG DE ERRO CRITICO ---"), 1u);
  EXPECT_EQ(e.log.find("SIGSEGV"), std::string::npos);
}

TEST(CrashLog, AFailureWhileWindingDownKeepsTheFirstLog) {
  PastaTemporaria pasta;
  Execucao e = executar(pasta.caminho(), "rota1_e_sinal_na_saida");
  EXPECT_NE(e.status, 0);
  EXPECT_NE(e.log.find("falha durante o jogo"), std::string::npos) << e.log;
  EXPECT_EQ(e.log.find("SIGSEGV"), std::string::npos) << e.log;
}

TEST(CrashLog, NormalRunLeavesNoLog) {
  PastaTemporaria pasta;
  Execucao e = executar(pasta.caminho(), "ok");
  EXPECT_EQ(e.status, 0);
  EXPECT_FALSE(fs::exists(pasta.caminho() / "zambrel.log"));
  EXPECT_EQ(e.saida, "");
}

}  // namespace
