// Speech through the screen reader's client library (a recording stand-in) and
// the standard-output fallback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "apoio/apoio.h"
#include "config.h"
#include "constants.h"

namespace fs = std::filesystem;
using namespace ulvarim;

namespace {

class Fala : public teste::AmbienteTeste {
 protected:
  void SetUp() override {
    AmbienteTeste::SetUp();
    registro_ = pasta_.caminho() / "registro.txt";
    setenv("ULVARIM_NVDA_REGISTRO", registro_.c_str(), 1);
    fs::create_directories(LIBRARY_DIR);
  }
  void instalar(const fs::path& origem) {
    fs::copy_file(origem, fs::path(LIBRARY_DIR) / "nvdaControllerClient64.dll",
                  fs::copy_options::overwrite_existing);
  }
  std::vector<std::string> chamadas() const { return teste::ler_linhas(registro_); }
  fs::path registro_;
};

TEST_F(Fala, InterruptingTextCancelsFirstQueuedTextDoesNot) {
  instalar(NVDA_GRAVADOR);
  testing::internal::CaptureStdout();
  inicializar_nvda();
  falar("Ulvarim. Bem-vindo, João.");
  falar("Jogar", false);
  falar(42);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(chamadas(), (std::vector<std::string>{"cancelar", "falar:Ulvarim. Bem-vindo, João.", "falar:Jogar",
                                                  "cancelar", "falar:42"}));
}

TEST_F(Fala, NvdaOffSendsEverythingToStandardOutput) {
  instalar(NVDA_GRAVADOR);
  inicializar_nvda();
  config()["nvda"] = false;
  testing::internal::CaptureStdout();
  falar("NVDA desligado.");
  falar("");
  falar(7, false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "NVDA desligado.\n\n7\n");
  EXPECT_TRUE(chamadas().empty());
}

TEST_F(Fala, BrokenLibraryWarnsOnceAndFallsBackToStandardOutput) {
  std::ofstream(fs::path(LIBRARY_DIR) / "nvdaControllerClient64.dll") << "isto não é uma biblioteca";
  testing::internal::CaptureStdout();
  inicializar_nvda();
  falar("Sistema iniciado.");
  std::string saida = testing::internal::GetCapturedStdout();
  EXPECT_EQ(saida.rfind("Aviso NVDA: ", 0), 0u) << saida;
  EXPECT_NE(saida.find("\nSistema iniciado.\n"), std::string::npos) << saida;
}

TEST_F(Fala, MissingLibraryIsSilent) {
  testing::internal::CaptureStdout();
  inicializar_nvda();
  falar("Menu principal.");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Menu principal.\n");
}

}  // namespace
