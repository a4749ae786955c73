// The installed launcher: it finds the game beside itself (even through a
// link placed elsewhere) and points the settings at the player's own data
// folder unless a data root was chosen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "apoio/apoio.h"

namespace fs = std::filesystem;
using namespace ulvarim::teste;

namespace {

class Lancador : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path prefixo = pasta_.caminho() / "prefixo";
    lancador_ = prefixo / PASTA_LANCADOR / "ulvarim";
    fs::create_directories(lancador_.parent_path());
    fs::copy_file(LANCADOR, lancador_);
    fs::permissions(lancador_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    // A stand-in game that reports the data root it was given.
    const fs::path jogo = prefixo / PASTA_JOGO / "zambrel";
    fs::create_directories(jogo.parent_path());
    std::ofstream(jogo) << "#!/bin/sh\nprintf '%s' \"${APPDATA-(sem APPDATA)}\"\n";
    fs::permissions(jogo, fs::perms::owner_all);
    fs::create_directories(pasta_.caminho() / "outra");
    fs::create_symlink(lancador_, pasta_.caminho() / "outra" / "ulvarim");
  }

  // Runs `programa` with only the environment given.
  std::string executar(const fs::path& programa, const std::string& ambiente) {
    const fs::path saida = pasta_.caminho() / "saida.txt";
    std::string cmd = "env -i PATH=/usr/bin:/bin " + ambiente + " '" + programa.string() + "' > '" + saida.string() + "'";
    if (std::system(cmd.c_str()) != 0) return "(falhou)";
    return ler_arquivo(saida);
  }

  PastaTemporaria pasta_;
  fs::path lancador_;
};

TEST_F(Lancador, SettingsGoToThePlayersOwnDataFolder) {
  struct Caso {
    const char* ambiente;
    const char* esperado;
  };
  const Caso casos[] = {
      {"HOME=/casa/ana", "/casa/ana/.local/share"},
      {"HOME=/casa/ana XDG_DATA_HOME=/dados/ana", "/dados/ana"},
      {"HOME=/casa/ana XDG_DATA_HOME=relativa", "/casa/ana/.local/share"},  // not absolute: ignored
      {"HOME=/casa/ana APPDATA=/escolhida", "/escolhida"},
      {"HOME=/casa/ana XDG_DATA_HOME=/dados/ana APPDATA=", "/dados/ana"},  // empty counts as unset
      {"", "(sem APPDATA)"},  // no home at all: the game's own fallback decides
  };
  for (const auto& c : casos) {
    EXPECT_EQ(executar(lancador_, c.ambiente), c.esperado) << c.ambiente;
  }
}

TEST_F(Lancador, FindsTheGameThroughALinkElsewhere) {
  EXPECT_EQ(executar(pasta_.caminho() / "outra" / "ulvarim", "HOME=/casa/ana"), "/casa/ana/.local/share");
}

}  // namespace
