// Settings file and data folder.
#include <gtest/gtest.h>

#include <unistd.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <filesystem>
#include <fstream>

#include "apoio/apoio.h"
#include "config.h"
#include "constants.h"

namespace fs = std::filesystem;
using namespace ulvarim;
using ulvarim::teste::ler_arquivo;

namespace {

class Config : public teste::AmbienteTeste {
 protected:
  void escrever(const std::string& texto) {
    std::ofstream(CONFIG_FILE, std::ios::binary) << texto;
  }
};

const char* const PADRAO =
    "{\n"
    "    \"nvda\": true,\n"
    "    \"volume_musica\": 0.4,\n"
    "    \"volume_efeitos\": 0.85,\n"
    "    \"player_name\": \"Vigia\",\n"
    "    \"tutorial_concluido\": false,\n"
    "    \"menu_music\": true\n"
    "}";

// The settings file ends its lines the system's way: CR LF on Windows.
std::string linhas(std::string texto) {
#ifdef _WIN32
  for (size_t i = 0; (i = texto.find('\n', i)) != std::string::npos; i += 2) texto.insert(i, 1, '\r');
#endif
  return texto;
}

TEST_F(Config, DefaultsAreWrittenByteExact) {
  carregar();  // no file: defaults, nothing printed
  EXPECT_EQ(config_texto("dificuldade"), "original") << "absent from the file, read as original";
  salvar();
  EXPECT_EQ(ler_arquivo(CONFIG_FILE), linhas(PADRAO));
}

// Keys a new file leaves out read as their value when absent, are written
// once set, and read back as set (false included).
TEST_F(Config, ImplicitKeysStayOutOfANewFileAndRoundTripOnceSet) {
  struct Caso {
    const char* chave;
    nlohmann::ordered_json valor;
    const char* linha;
  };
  const Caso casos[] = {
      {"som_direcional", true, "    \"som_direcional\": true\n"},
      {"som_direcional", false, "    \"som_direcional\": false\n"},
      {"dificuldade", "assistida", "    \"dificuldade\": \"assistida\"\n"},
  };
  for (const Caso& c : casos) {
    inicializar_config();
    fs::remove(CONFIG_FILE);
    carregar();
    EXPECT_FALSE(config_bool("som_direcional")) << "absent means off";
    salvar();
    EXPECT_EQ(ler_arquivo(CONFIG_FILE).find(c.chave), std::string::npos) << c.chave;
    config()[c.chave] = c.valor;
    salvar();
    const std::string texto = ler_arquivo(CONFIG_FILE);
    EXPECT_NE(texto.find(linhas(std::string("    \"menu_music\": true,\n") + c.linha)), std::string::npos) << texto;
    inicializar_config();
    carregar();
    EXPECT_EQ(config()[c.chave], c.valor) << c.chave;
    if (std::string(c.chave) == "som_direcional") {
      EXPECT_EQ(config_bool("som_direcional"), c.valor.get<bool>());
    }
  }
}

TEST_F(Config, PartialFileExtraKeyAndAccentsRoundTrip) {
  escrever("{\"menu_music\": false, \"extra\": [1, 2], \"player_name\": \"João Ñ\"}");
  carregar();
  salvar();
  EXPECT_EQ(ler_arquivo(CONFIG_FILE),
            linhas("{\n"
            "    \"nvda\": true,\n"
            "    \"volume_musica\": 0.4,\n"
            "    \"volume_efeitos\": 0.85,\n"
            "    \"player_name\": \"João Ñ\",\n"
            "    \"tutorial_concluido\": false,\n"
            "    \"menu_music\": false,\n"
            "    \"extra\": [\n"
            "        1,\n"
            "        2\n"
            "    ]\n"
            "}"));
}

TEST_F(Config, MalformedFilePrintsMessageKeepsDefaultsAndIsReplacedOnSave) {
  escrever("{\"nvda\": false,");
  testing::internal::CaptureStdout();
  carregar();
  std::string saida = testing::internal::GetCapturedStdout();
  EXPECT_EQ(saida.rfind("Erro ao carregar as configurações: ", 0), 0u) << saida;
  EXPECT_TRUE(config_bool("nvda"));
  salvar();
  EXPECT_EQ(ler_arquivo(CONFIG_FILE), linhas(PADRAO));
}

TEST_F(Config, TopLevelThatIsNotAnObjectIsAnError) {
  escrever("[1, 2]");
  testing::internal::CaptureStdout();
  carregar();
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Erro ao carregar as configurações: "), std::string::npos);
  EXPECT_EQ(config(), config_padrao());
}

// Start-up reads the language ahead of everything else it says; any file
// the settings' reader would refuse, and any value that is no language of the
// game, leave Portuguese, and nothing but the language is taken.
TEST_F(Config, TheLanguageIsReadAheadAndABadFileMeansPortuguese) {
  struct Caso {
    const char* arquivo;  // nullptr: no file
    Idioma idioma;
  };
  const std::string fundo(600, '[');
  const std::string aninhado = "{\"idioma\": \"en\", \"x\": " + fundo + std::string(600, ']') + "}";
  const Caso casos[] = {
      {nullptr, Idioma::PtBR},
      {"{\"idioma\": \"en\", \"nvda\": false}", Idioma::En},
      {"{\"idioma\": \"pt-BR\"}", Idioma::PtBR},
      {"{\"nvda\": false}", Idioma::PtBR},
      {"{\"idioma\": \"klingon\"}", Idioma::PtBR},
      {"{\"idioma\": 1}", Idioma::PtBR},
      {"{\"idioma\": \"en\",", Idioma::PtBR},
      {"[{\"idioma\": \"en\"}]", Idioma::PtBR},
      {"\xff\xfe{\"idioma\": \"en\"}", Idioma::PtBR},
      {aninhado.c_str(), Idioma::PtBR},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.arquivo ? c.arquivo : "(sem arquivo)");
    fs::remove(CONFIG_FILE);
    if (c.arquivo) escrever(c.arquivo);
    inicializar_config();
    adotar_idioma_salvo();
    EXPECT_EQ(idioma_atual(), c.idioma);
    // Only the language: the rest waits for carregar.
    EXPECT_TRUE(config_bool("nvda"));
  }
}

TEST_F(Config, VolumeStepsAreExactAnnouncedAndSaved) {
  struct Caso {
    const char* chave;
    double inicio, delta, esperado;
    const char* fala;
  };
  const Caso casos[] = {
      {"volume_musica", 0.4, -0.05, 0.35, "Volume da música em 35 por cento"},
      {"volume_efeitos", 1.0, +0.05, 1.0, "Volume dos efeitos em 100 por cento"},
      {"volume_efeitos", 0.0, -0.05, 0.0, "Volume dos efeitos em 0 por cento"},
      {"volume_efeitos", 0.85, +0.05, 0.9, "Volume dos efeitos em 90 por cento"},
  };
  for (const auto& c : casos) {
    config()[c.chave] = c.inicio;
    ajustar_volume(c.chave, c.delta);
    EXPECT_EQ(config()[c.chave].get<double>(), c.esperado) << c.chave << " " << c.inicio;
    EXPECT_EQ(ultima_fala(), c.fala);
    EXPECT_NE(ler_arquivo(CONFIG_FILE).find(std::string("\"") + c.chave + "\": " +
                                            config()[c.chave].dump()),
              std::string::npos);
  }
}

TEST_F(Config, EveryReachableStepIsAMultipleOfFive) {
  config()["volume_musica"] = 0.0;
  for (int i = 1; i <= 20; ++i) {
    ajustar_volume("volume_musica", 0.05);
    EXPECT_EQ(ultima_fala(), "Volume da música em " + std::to_string(i * 5) + " por cento");
  }
  for (int i = 19; i >= 0; --i) {
    ajustar_volume("volume_musica", -0.05);
    EXPECT_EQ(ultima_fala(), "Volume da música em " + std::to_string(i * 5) + " por cento");
  }
}

TEST_F(Config, WrongTypesReadAsDefaultsAndSurviveUntilChanged) {
  escrever("{\"volume_efeitos\": \"alto\", \"volume_musica\": 7, \"nvda\": \"sim\", \"dificuldade\": 2}");
  carregar();
  EXPECT_EQ(config_texto("dificuldade"), "original");
  EXPECT_DOUBLE_EQ(config_volume("volume_efeitos"), 0.85);
  EXPECT_DOUBLE_EQ(config_volume("volume_musica"), 1.0);
  EXPECT_TRUE(config_bool("nvda"));
  salvar();
  std::string texto = ler_arquivo(CONFIG_FILE);
  EXPECT_NE(texto.find("\"volume_efeitos\": \"alto\""), std::string::npos);
  ajustar_volume("volume_efeitos", -0.05);
  EXPECT_EQ(config()["volume_efeitos"].get<double>(), 0.8);
  // A non-empty text counts as true when toggled.
  EXPECT_FALSE(alternar("nvda"));
}

TEST_F(Config, UnwritableFileKeepsTheOldOne) {
  salvar();
  const std::string antes = ler_arquivo(CONFIG_FILE);
  // A folder where the temporary file would go makes the write fail.
  fs::create_directory(CONFIG_FILE + ".tmp");
  std::ofstream(CONFIG_FILE + ".tmp/x") << "x";
  config()["menu_music"] = false;
  testing::internal::CaptureStdout();
  salvar();
  EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("Erro ao salvar as configurações: ", 0), 0u);
  EXPECT_EQ(ler_arquivo(CONFIG_FILE), antes);
}

TEST_F(Config, AlternarFlipsAndSaves) {
  EXPECT_FALSE(alternar("menu_music"));
  EXPECT_NE(ler_arquivo(CONFIG_FILE).find("\"menu_music\": false"), std::string::npos);
  EXPECT_TRUE(alternar("menu_music"));
  EXPECT_TRUE(alternar("nao_existe"));
}

class PastaDeDados : public ::testing::Test {
 protected:
  teste::PastaTemporaria base_;
  void TearDown() override { unsetenv("APPDATA"); }
};

TEST_F(PastaDeDados, AppdataUnsetEmptyUsableAndBlocked) {
  const fs::path b = base_.caminho();
  const fs::path dentro_da_base = b / ".dados" / "Tessalune" / "ulvarim";
  struct Caso {
    const char* nome;
    std::function<void()> preparar;
    fs::path esperado;
  };
  const fs::path raiz = b / "raiz";
  const fs::path bloqueio = b / "arquivo";
  std::vector<Caso> casos = {
      {"unset", [] { unsetenv("APPDATA"); }, dentro_da_base},
      {"empty", [] { setenv("APPDATA", "", 1); }, dentro_da_base},
      {"set", [&] { setenv("APPDATA", raiz.c_str(), 1); }, raiz / "Tessalune" / "ulvarim"},
      {"file in the way",
       [&] {
         std::ofstream(bloqueio) << "x";
         setenv("APPDATA", bloqueio.c_str(), 1);
       },
       dentro_da_base},
  };
  for (auto& c : casos) {
    c.preparar();
    configurar_caminhos(b.string());
    EXPECT_EQ(fs::path(APPDATA), c.esperado) << c.nome;
    EXPECT_TRUE(fs::is_directory(APPDATA)) << c.nome;
    EXPECT_EQ(fs::path(CONFIG_FILE), c.esperado / "config.json") << c.nome;
    EXPECT_EQ(fs::path(GAME_DIR), b / "sons" / "game");
    EXPECT_EQ(fs::path(AMBIENTES_DIR), b / "sons" / "ambientes");
    EXPECT_EQ(fs::path(MAPAS_DIR), b / "mapas");
    EXPECT_EQ(fs::path(LIBRARY_DIR), b / "library");
  }
}

TEST_F(PastaDeDados, BothAttemptsBlockedFallsBackToPerUserFolder) {
  const fs::path b = base_.caminho();
  std::ofstream(b / "arquivo") << "x";
  std::ofstream(b / ".dados") << "x";  // blocks BASE_DIR/.dados too
  setenv("APPDATA", (b / "arquivo").c_str(), 1);
  const char* xdg_antes = std::getenv("XDG_DATA_HOME");
  std::string guardado = xdg_antes ? xdg_antes : "";
  setenv("XDG_DATA_HOME", (b / "xdg").c_str(), 1);
  configurar_caminhos(b.string());
  EXPECT_EQ(fs::path(APPDATA), b / "xdg" / "Tessalune" / "ulvarim");
  // And with nowhere left, start-up fails loudly.
  std::ofstream(b / "xdg2") << "x";
  setenv("XDG_DATA_HOME", (b / "xdg2").c_str(), 1);
  EXPECT_THROW(configurar_caminhos(b.string()), std::runtime_error);
  if (xdg_antes) setenv("XDG_DATA_HOME", guardado.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}


#ifndef _WIN32
// Dropping to an ordinary user in a child process is a POSIX matter; on
// Windows the check runs through _waccess and is left to the game's own run.

// Works the data folder out in a child process that runs as an ordinary user
// (root may write anywhere), and hands back the folder chosen or "ERRO".
std::string pasta_escolhida_por_usuario_comum(const fs::path& base) {
  int canal[2];
  if (pipe(canal) != 0) return "pipe";
  pid_t pid = fork();
  if (pid == 0) {
    close(canal[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    std::string r;
    try {
      configurar_caminhos(base.string());
      r = APPDATA;
    } catch (const std::exception&) {
      r = "ERRO";
    }
    if (write(canal[1], r.data(), r.size()) != static_cast<ssize_t>(r.size())) _exit(3);
    _exit(0);
  }
  close(canal[1]);
  std::string r;
  char buf[512];
  for (ssize_t n; (n = read(canal[0], buf, sizeof buf)) > 0;) r.append(buf, static_cast<size_t>(n));
  close(canal[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "saida " + std::to_string(status);
  return r;
}

// A folder left behind by another user (an installed copy run once by root)
// exists but takes no settings: it counts as a failed creation.
TEST_F(PastaDeDados, ExistingFolderThatCannotBeWrittenCountsAsFailed) {
  const fs::path b = base_.caminho();
  fs::permissions(b, fs::perms::all);
  struct Caso {
    const char* nome;
    const char* appdata;  // under the base folder; empty: unset
    fs::path bloqueada;   // created read-only beforehand (empty: none)
    fs::path esperado;
  };
  const fs::path raiz = b / "raiz" / "Tessalune" / "ulvarim";
  const fs::path dados = b / ".dados" / "Tessalune" / "ulvarim";
  const fs::path xdg = b / "xdg" / "Tessalune" / "ulvarim";
  const Caso casos[] = {
      {"writable folder already there", "raiz", {}, raiz},
      {"read-only under APPDATA", "raiz", raiz, dados},
      {"read-only under the base folder", "", dados, xdg},
  };
  const char* xdg_antes = std::getenv("XDG_DATA_HOME");
  std::string guardado = xdg_antes ? xdg_antes : "";
  setenv("XDG_DATA_HOME", (b / "xdg").c_str(), 1);
  for (const auto& c : casos) {
    for (const char* d : {"raiz", ".dados", "xdg"}) {
      std::error_code ec;
      if (fs::exists(b / d)) fs::permissions(b / d, fs::perms::all, ec);
      for (auto& e : fs::recursive_directory_iterator(b / d, ec)) fs::permissions(e.path(), fs::perms::all, ec);
      fs::remove_all(b / d, ec);
    }
    // Everything but the blocked folder is open to the ordinary user.
    for (const fs::path& p : {b / "raiz", b / ".dados", b / "xdg"}) {
      fs::create_directories(p);
      fs::permissions(p, fs::perms::all);
    }
    if (!c.bloqueada.empty()) {
      fs::create_directories(c.bloqueada);
      for (fs::path p = c.bloqueada; p != b; p = p.parent_path()) fs::permissions(p, fs::perms::all);
      fs::permissions(c.bloqueada, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    if (*c.appdata)
      setenv("APPDATA", (b / c.appdata).c_str(), 1);
    else
      unsetenv("APPDATA");
    EXPECT_EQ(pasta_escolhida_por_usuario_comum(b), c.esperado.string()) << c.nome;
  }
  if (xdg_antes) setenv("XDG_DATA_HOME", guardado.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

#endif  // _WIN32

}  // namespace
