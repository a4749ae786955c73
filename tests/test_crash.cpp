// The crash log's two routes, watched from outside through a probe program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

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
  if (fs::is_regular_file(pasta / "zambrel.log")) e.log = ler_arquivo(pasta / "zambrel.log");
  return e;
}

size_t contar(const std::string& texto, const std::string& trecho) {
  size_t n = 0;
  for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
  return n;
}

const std::string CABECALHO = "--- LOG DE ERRO CRÍTICO ---\n";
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
// signal's too (its texts made beforehand: a handler may not build text),
// and the log says in English what it holds.
TEST(CrashLog, TheLastLineAndTheLogAreInThePlayersLanguage) {
  using ulvarim::Idioma;
  using ulvarim::M;
  const std::string ingles = ulvarim::texto(M("erro.fatal"), Idioma::En) + "\n";
  ASSERT_NE(ingles, ULTIMA_LINHA);
  const std::string cabecalho = ulvarim::texto(M("erro.log.cabecalho"), Idioma::En) + "\n";
  std::string quadro = "  ";
  quadro += ulvarim::texto(M("erro.log.em"), Idioma::En);
  quadro += ' ';
  const std::string sem_rastro = ulvarim::texto(M("erro.log.sem_rastro"), Idioma::En);
  const std::string rastro = ulvarim::texto(M("erro.log.rastro"), Idioma::En);
  const std::string rastro_do_sinal = ulvarim::texto(M("erro.log.rastro_do_sinal"), Idioma::En);
  // The log's Portuguese labels, where English has its own.
  std::vector<std::string> rotulos_pt;
  for (const auto& e : ulvarim::catalogo(Idioma::PtBR)) {
    const std::string id = e.id;
    if (id.rfind("erro.log.", 0) == 0 && ulvarim::texto(M(id), Idioma::En) != e.texto) rotulos_pt.push_back(e.texto);
  }
  for (const char* modo : {"rota1_en", "sinal_en", "interrupcao_en", "terminate_en"}) {
    PastaTemporaria pasta;
    Execucao e = executar(pasta.caminho(), modo);
    EXPECT_NE(e.status, 0) << modo;
    EXPECT_EQ(e.log.rfind(cabecalho, 0), 0u) << modo << "\n" << e.log;
    EXPECT_NE(e.saida.find(ingles), std::string::npos) << modo << "\n" << e.saida;
    EXPECT_EQ(e.saida.find(ULTIMA_LINHA), std::string::npos) << modo << "\n" << e.saida;
    // The log's own lines, down to the trace's label (the probe's failure
    // message is its own words); below it, each frame named in English.
    std::vector<std::string> proprias;
    bool no_rastro = false;
    std::istringstream in(e.log);
    for (std::string l; std::getline(in, l);) {
      if (no_rastro) {
        if (l.rfind("  ", 0) == 0) {
          EXPECT_TRUE(l.rfind(quadro, 0) == 0 || l == "  " + sem_rastro) << modo << ": " << l;
        }
        continue;
      }
      const auto da_sonda = l.find("falha durante o jogo");
      if (da_sonda != std::string::npos) l.erase(da_sonda);
      proprias.push_back(l);
      no_rastro = l == rastro || l == rastro_do_sinal;
    }
    EXPECT_TRUE(no_rastro) << modo << "\n" << e.log;
    EXPECT_GE(proprias.size(), 3u) << modo << "\n" << e.log;
    EXPECT_EQ(ulvarim::teste::em_portugues(proprias), std::vector<std::string>{}) << modo << "\n" << e.log;
    for (const std::string& l : proprias)
      for (const std::string& rotulo : rotulos_pt) EXPECT_NE(l.rfind(rotulo, 0), 0u) << modo << ": " << l;
  }
}

// Where the log cannot be written (a folder stands in its place), the last
// line says so instead of naming a file that is not there, on the route of
// an exception and on a fatal signal's, whose text is made beforehand.
TEST(CrashLog, TheLastLineNamesTheLogOnlyWhenItWasWritten) {
  const std::string sem_log = ulvarim::texto(ulvarim::M("erro.fatal_sem_log"), ulvarim::Idioma::PtBR) + "\n";
  for (const char* modo : {"rota1", "sinal", "acesso"}) {
    SCOPED_TRACE(modo);
    PastaTemporaria pasta;
    fs::create_directory(pasta.caminho() / "zambrel.log");
    Execucao e = executar(pasta.caminho(), modo);
    EXPECT_NE(e.status, 0);
    EXPECT_NE(e.saida.find(sem_log), std::string::npos) << e.saida;
    EXPECT_EQ(e.saida.find(ULTIMA_LINHA), std::string::npos) << e.saida;
  }
}

TEST(CrashLog, ASecondCrashReplacesTheFirst) {
  PastaTemporaria pasta;
  executar(pasta.caminho(), "sinal");
  Execucao e = executar(pasta.caminho(), "rota1");
  EXPECT_EQ(contar(e.log, "--- LOG DE ERRO CRÍTICO ---"), 1u);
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
