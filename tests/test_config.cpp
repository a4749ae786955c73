// Settings file and data folder.
#include <gtest/gtest.h>

#include <unistd.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "apoio/apoio.h"
#include "avisos.h"
#include "config.h"
#include "constants.h"
#include "plataforma.h"
#include "relogio.h"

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
  EXPECT_FALSE(config().dificuldade) << "absent from the file: \"Jogar\" asks";
  salvar();
  EXPECT_EQ(ler_arquivo(CONFIG_FILE), linhas(PADRAO));
}

// Every setting a new file leaves out stays out until set, is written under
// its key once set (false and the first of a list included), and reads back
// as set.
TEST_F(Config, ImplicitKeysStayOutOfANewFileAndRoundTripOnceSet) {
  using C = Configuracoes;
  struct Caso {
    const char* chave;
    std::function<void(C&)> por;
    const char* linha;
  };
  const Caso casos[] = {
      {"som_direcional", [](C& c) { c.som_direcional = true; }, "    \"som_direcional\": true\n"},
      {"som_direcional", [](C& c) { c.som_direcional = false; }, "    \"som_direcional\": false\n"},
      {"farol", [](C& c) { c.farol = true; }, "    \"farol\": true\n"},
      {"sons_paredes", [](C& c) { c.sons_paredes = false; }, "    \"sons_paredes\": false\n"},
      {"som_mono", [](C& c) { c.som_mono = true; }, "    \"som_mono\": true\n"},
      {"dificuldade", [](C& c) { c.dificuldade = NivelDificuldade::Assistida; },
       "    \"dificuldade\": \"assistida\"\n"},
      {"dificuldade", [](C& c) { c.dificuldade = NivelDificuldade::Personalizada; },
       "    \"dificuldade\": \"personalizada\"\n"},
      {"idioma", [](C& c) { c.idioma = Idioma::En; }, "    \"idioma\": \"en\"\n"},
      {"idioma", [](C& c) { c.idioma = Idioma::PtBR; }, "    \"idioma\": \"pt-BR\"\n"},
      {"detalhe_fala", [](C& c) { c.detalhe_fala = DetalheFala::Breve; },
       "    \"detalhe_fala\": \"breve\"\n"},
      {"detalhe_fala", [](C& c) { c.detalhe_fala = DetalheFala::Completo; },
       "    \"detalhe_fala\": \"completo\"\n"},
      {"velocidade_jogo", [](C& c) { c.velocidade_jogo = 70; }, "    \"velocidade_jogo\": 70\n"},
      {"velocidade_fala", [](C& c) { c.velocidade_fala = 150; }, "    \"velocidade_fala\": 150\n"},
      {"dificuldade_passo_caes", [](C& c) { c.dificuldade_passo_caes = 0; },
       "    \"dificuldade_passo_caes\": 0\n"},
      {"dificuldade_relatos", [](C& c) { c.dificuldade_relatos = 1; }, "    \"dificuldade_relatos\": 1\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linha);
    inicializar_config();
    fs::remove(CONFIG_FILE);
    carregar();
    EXPECT_FALSE(config().som_direcional.value_or(false)) << "absent means off";
    salvar();
    EXPECT_EQ(ler_arquivo(CONFIG_FILE), linhas(PADRAO));
    c.por(config());
    const Configuracoes posto = config();
    salvar();
    const std::string texto = ler_arquivo(CONFIG_FILE);
    EXPECT_NE(texto.find(linhas(std::string("    \"menu_music\": true,\n") + c.linha + "}")),
              std::string::npos)
        << texto;
    inicializar_config();
    carregar();
    EXPECT_EQ(registro_das_configuracoes(config()), registro_das_configuracoes(posto));
    EXPECT_TRUE(config().como_lidos.empty()) << "the game's own value reads back as written";
  }
}

// A file by an older build keeps the order of its keys after the six, and
// a key set since goes after them, where it was first written; a recording's
// header (one line of JSON) reads and writes back the same, every one of the
// committed sessions' headers among them.
TEST_F(Config, TheFilesOrderAndARecordingsHeaderAreKept) {
  escrever("{\"idioma\": \"en\", \"extra\": 1, \"detalhe_fala\": \"breve\", \"dificuldade\": \"assistida\"}");
  carregar();
  config().farol = true;
  salvar();
  config().dificuldade_tregua = 90;
  salvar();
  const Registro escrito = registro_das_configuracoes(config());
  std::vector<std::string> chaves;
  for (auto it = escrito.begin(); it != escrito.end(); ++it) chaves.push_back(it.key());
  const std::vector<std::string> esperadas = {
      "nvda",  "volume_musica", "volume_efeitos", "player_name", "tutorial_concluido", "menu_music", "idioma",
      "extra", "detalhe_fala",  "dificuldade",    "farol",       "dificuldade_tregua"};
  EXPECT_EQ(chaves, esperadas);
  inicializar_config();
  carregar();
  EXPECT_EQ(registro_das_configuracoes(config()).dump(), Registro::parse(ler_arquivo(CONFIG_FILE)).dump());

  const char* const cabecalhos[] = {
      R"({"nvda":false,"volume_musica":0.4,"volume_efeitos":0.85,"player_name":"Vigia","tutorial_concluido":false,"menu_music":true,"detalhe_fala":"breve","dificuldade":"assistida"})",
      R"({"nvda":false,"volume_musica":0.4,"volume_efeitos":0.85,"player_name":"Vigia","tutorial_concluido":false,"menu_music":true,"dificuldade":"assistida","idioma":"en"})",
      R"({"nvda":false,"volume_musica":0.4,"volume_efeitos":0.85,"player_name":"Vigia","tutorial_concluido":false,"menu_music":true,"dificuldade":"assistida","farol":true,"sons_paredes":true})",
      R"({"nvda":true,"volume_musica":0.4,"volume_efeitos":0.85,"player_name":"Vigia","tutorial_concluido":false,"menu_music":true})",
      R"({"nvda":true,"velocidade_fala":1.5e2,"volume_musica":1,"dificuldade_passo_caes":30,"x":[1,{"y":null}],"dificuldade":"personalizada"})",
  };
  for (const char* c : cabecalhos) {
    const Registro lido = Registro::parse(c);
    Registro esperado = registro_das_configuracoes(Configuracoes{});
    for (const auto& [k, v] : lido.items()) esperado[k] = v;
    EXPECT_EQ(registro_das_configuracoes(configuracoes_do_registro(lido)).dump(), esperado.dump()) << c;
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
  EXPECT_TRUE(config().nvda);
  salvar();
  EXPECT_EQ(ler_arquivo(CONFIG_FILE), linhas(PADRAO));
}

TEST_F(Config, TopLevelThatIsNotAnObjectIsAnError) {
  escrever("[1, 2]");
  testing::internal::CaptureStdout();
  carregar();
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Erro ao carregar as configurações: "), std::string::npos);
  EXPECT_EQ(registro_das_configuracoes(config()), registro_das_configuracoes(Configuracoes{}));
}

// Start-up reads the language ahead of everything else it says; a file that
// says no language the game has, in a pair that reads, leaves Portuguese, and
// nothing but the language is taken.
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
    EXPECT_TRUE(config().nvda);
  }
}

TEST_F(Config, VolumeStepsAreExactAnnouncedAndSaved) {
  struct Caso {
    const char* chave;
    double Configuracoes::*volume;
    double inicio, delta, esperado;
    const char* fala;
    const char* no_arquivo;
  };
  const Caso casos[] = {
      {"volume_musica", &Configuracoes::volume_musica, 0.4, -0.05, 0.35, "Volume da música em 35 por cento",
       "0.35"},
      {"volume_efeitos", &Configuracoes::volume_efeitos, 1.0, +0.05, 1.0,
       "Volume dos efeitos em 100 por cento", "1.0"},
      {"volume_efeitos", &Configuracoes::volume_efeitos, 0.0, -0.05, 0.0, "Volume dos efeitos em 0 por cento",
       "0.0"},
      {"volume_efeitos", &Configuracoes::volume_efeitos, 0.85, +0.05, 0.9,
       "Volume dos efeitos em 90 por cento", "0.9"},
  };
  for (const auto& c : casos) {
    config().*c.volume = c.inicio;
    ajustar_volume(c.volume, c.delta);
    EXPECT_EQ(config().*c.volume, c.esperado) << c.chave << " " << c.inicio;
    EXPECT_EQ(ultima_fala(), c.fala);
    EXPECT_NE(ler_arquivo(CONFIG_FILE).find(std::string("\"") + c.chave + "\": " + c.no_arquivo),
              std::string::npos);
  }
}

TEST_F(Config, EveryReachableStepIsAMultipleOfFive) {
  config().volume_musica = 0.0;
  for (int i = 1; i <= 20; ++i) {
    ajustar_volume(&Configuracoes::volume_musica, 0.05);
    EXPECT_EQ(ultima_fala(), "Volume da música em " + std::to_string(i * 5) + " por cento");
  }
  for (int i = 19; i >= 0; --i) {
    ajustar_volume(&Configuracoes::volume_musica, -0.05);
    EXPECT_EQ(ultima_fala(), "Volume da música em " + std::to_string(i * 5) + " por cento");
  }
}

TEST_F(Config, WrongTypesReadAsDefaultsAndSurviveUntilChanged) {
  escrever("{\"volume_efeitos\": \"alto\", \"volume_musica\": 7, \"nvda\": \"sim\", \"dificuldade\": 2}");
  carregar();
  EXPECT_EQ(config().dificuldade, NivelDificuldade::Original) << "chosen, though unreadable";
  EXPECT_DOUBLE_EQ(config().volume_efeitos, 0.85);
  EXPECT_DOUBLE_EQ(config().volume_musica, 1.0);
  EXPECT_TRUE(config().nvda);
  salvar();
  std::string texto = ler_arquivo(CONFIG_FILE);
  for (const char* par :
       {"\"volume_efeitos\": \"alto\"", "\"volume_musica\": 7", "\"nvda\": \"sim\"", "\"dificuldade\": 2"})
    EXPECT_NE(texto.find(par), std::string::npos) << par << "\n" << texto;
  ajustar_volume(&Configuracoes::volume_efeitos, -0.05);
  EXPECT_EQ(config().volume_efeitos, 0.8);
  // A change undone writes the value, never the file's old text again.
  ajustar_volume(&Configuracoes::volume_efeitos, +0.05);
  texto = ler_arquivo(CONFIG_FILE);
  EXPECT_NE(texto.find("\"volume_efeitos\": 0.85"), std::string::npos) << texto;
  EXPECT_NE(texto.find("\"volume_musica\": 7"), std::string::npos) << "untouched, still as written";
  // "sim" reads as the default, true, so the toggle turns it off.
  EXPECT_FALSE(alternar(&Configuracoes::nvda));
  EXPECT_NE(ler_arquivo(CONFIG_FILE).find("\"nvda\": false"), std::string::npos);
}

TEST_F(Config, UnwritableFileKeepsTheOldOne) {
  salvar();
  const std::string antes = ler_arquivo(CONFIG_FILE);
  // A folder where the temporary file would go makes the write fail.
  fs::create_directory(CONFIG_FILE + ".tmp");
  std::ofstream(CONFIG_FILE + ".tmp/x") << "x";
  config().menu_music = false;
  testing::internal::CaptureStdout();
  salvar();
  EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("Erro ao salvar as configurações: ", 0), 0u);
  EXPECT_EQ(ler_arquivo(CONFIG_FILE), antes);
}

TEST_F(Config, AlternarFlipsAndSaves) {
  EXPECT_FALSE(alternar(&Configuracoes::menu_music));
  EXPECT_NE(ler_arquivo(CONFIG_FILE).find("\"menu_music\": false"), std::string::npos);
  EXPECT_TRUE(alternar(&Configuracoes::menu_music));
  EXPECT_NE(ler_arquivo(CONFIG_FILE).find("\"menu_music\": true"), std::string::npos);
  EXPECT_TRUE(alternar(&Configuracoes::tutorial_concluido));
}

// A damaged file is set aside (never overwritten, never lost), its reason is
// printed and announced in the player's language, and every pair its lines
// still say is kept, defaults for the rest.
TEST_F(Config, ADamagedFileIsSetAsideAnnouncedAndItsReadableKeysKept) {
  struct Caso {
    const char* nome;
    std::string arquivo;
    Registro mantidos;  // the pairs that must read back
    Idioma idioma;
    const char* motivo;  // catalogue id of the reason
  };
  const std::string cortado =
      "{\n    \"nvda\": false,\n    \"volume_musica\": 0.3,\n    \"volume_efeitos\": 0.";
  const std::string ingles =
      "{\n    \"idioma\": \"en\",\n    \"dificuldade\": \"assistida\",\n    \"x\": [1,\n";
  const Caso casos[] = {
      {"cut by a power failure",
       cortado,
       {{"nvda", false}, {"volume_musica", 0.3}},
       Idioma::PtBR,
       "progresso.json"},
      {"a stray byte, the language kept",
       ingles,
       {{"idioma", "en"}, {"dificuldade", "assistida"}},
       Idioma::En,
       "progresso.json"},
      {"not an object", "[1, 2]", Registro::object(), Idioma::PtBR, "progresso.objeto"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* f : {".danificado", ".danificado.2"}) fs::remove(CONFIG_FILE + f);
    definir_idioma(Idioma::PtBR);
    // An older damaged copy is never overwritten: this one goes beside it.
    std::ofstream(CONFIG_FILE + ".danificado", std::ios::binary) << "antigo";
    escrever(c.arquivo);
    inicializar_config();
    adotar_idioma_salvo();
    testing::internal::CaptureStdout();
    carregar();
    const std::string saida = testing::internal::GetCapturedStdout();
    EXPECT_EQ(idioma_atual(), c.idioma);
    const std::string motivo = texto(M(c.motivo), c.idioma);
    EXPECT_EQ(saida, texto(M("aviso.carregar_config").lit("motivo", motivo), c.idioma) + "\n");
    EXPECT_EQ(saida.find("json.exception"), std::string::npos) << saida;
    Registro esperado = registro_das_configuracoes(Configuracoes{});
    for (auto& [k, v] : c.mantidos.items()) esperado[k] = v;
    EXPECT_EQ(registro_das_configuracoes(config()), esperado);
    EXPECT_FALSE(fs::exists(CONFIG_FILE));
    EXPECT_EQ(ler_arquivo(CONFIG_FILE + ".danificado"), "antigo");
    EXPECT_EQ(ler_arquivo(CONFIG_FILE + ".danificado.2"), c.arquivo);
    // Said at the frame's end, in the player's language.
    limpar();
    novo_quadro();
    const Mensagem aviso =
        M("aviso.config_danificada").lit("copia", "config.json.danificado.2").sub("motivo", M(c.motivo));
    EXPECT_EQ(falas(), std::vector<std::string>{texto(aviso, c.idioma)});
    // The next save writes what was kept, beside the damaged copy.
    EXPECT_TRUE(salvar());
    inicializar_config();
    carregar();
    EXPECT_EQ(registro_das_configuracoes(config()), esperado);
  }
  definir_idioma(Idioma::PtBR);
}

// Ninety-nine damaged copies already kept (".danificado" to ".danificado.99"):
// the next one still goes beside them, none is overwritten, and the file
// itself is no longer where the next save would write over it.
TEST_F(Config, ADamagedFileIsSetAsideBesideNinetyNineOlderCopies) {
  auto copia = [](int n) {
    std::string c = CONFIG_FILE + ".danificado";
    if (n > 1) {
      c += '.';
      c += std::to_string(n);
    }
    return c;
  };
  for (int n = 1; n <= 99; ++n) std::ofstream(copia(n), std::ios::binary) << "copia " << n;
  escrever("{\n    \"nvda\": false,\n    \"volume_");
  inicializar_config();
  testing::internal::CaptureStdout();
  carregar();
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(fs::exists(CONFIG_FILE));
  EXPECT_EQ(ler_arquivo(copia(100)), "{\n    \"nvda\": false,\n    \"volume_");
  for (int n = 1; n <= 99; ++n) EXPECT_EQ(ler_arquivo(copia(n)), "copia " + std::to_string(n));
  limpar();
  novo_quadro();
  const Mensagem aviso = M("aviso.config_danificada")
                             .lit("copia", "config.json.danificado.100")
                             .sub("motivo", M("progresso.json"));
  EXPECT_EQ(falas(), std::vector<std::string>{texto(aviso)});
  EXPECT_TRUE(salvar());
  EXPECT_EQ(ler_arquivo(copia(100)), "{\n    \"nvda\": false,\n    \"volume_");
}

// A full disk during a settings change: the old file stays whole, the line is
// printed as ever and said once in the catalogue's words, right behind the
// confirmation, in the player's language, until a save succeeds again.
TEST_F(Config, AFullDiskDuringASettingsChangeIsToldOnceAndLosesNothing) {
  for (Idioma idioma : {Idioma::PtBR, Idioma::En}) {
    SCOPED_TRACE(chave_do_idioma(idioma));
    inicializar_config();
    definir_idioma(idioma);
    ASSERT_TRUE(salvar());
    const std::string antes = ler_arquivo(CONFIG_FILE);
    esquecer_avisos();
    limpar();
    simular_espaco_livre(40);
    testing::internal::CaptureStdout();
    ajustar_volume(&Configuracoes::volume_efeitos, -0.05);
    novo_quadro();
    ajustar_volume(&Configuracoes::volume_efeitos, -0.05);
    novo_quadro();
    const std::string saida = testing::internal::GetCapturedStdout();
    const std::string disco_cheio = texto(M("falha.disco_cheio"), idioma);
    EXPECT_NE(saida.find(texto(M("aviso.salvar_config").lit("motivo", disco_cheio), idioma)),
              std::string::npos)
        << saida;
    EXPECT_EQ(ler_arquivo(CONFIG_FILE), antes);
    EXPECT_FALSE(fs::exists(CONFIG_FILE + ".tmp"));
    const std::string linha = texto(M("salvar.falhou.config").sub("motivo", M("falha.disco_cheio")), idioma);
    EXPECT_EQ(linha, idioma == Idioma::PtBR ? "Não foi possível salvar as configurações: disco cheio."
                                            : "The settings could not be saved: the disk is full.");
    const std::vector<std::string> esperado = {texto(M("volume.efeitos").num("n", 80), idioma), linha,
                                               texto(M("volume.efeitos").num("n", 75), idioma)};
    EXPECT_EQ(falas(), esperado);
    EXPECT_EQ(falas_com_modo()[1], linha) << "queued behind the confirmation, never cutting it off";

    // Room again: the change is kept, and a later failure is told again.
    simular_espaco_livre(std::nullopt);
    EXPECT_TRUE(salvar());
    EXPECT_NE(ler_arquivo(CONFIG_FILE).find("0.75"), std::string::npos);
    simular_espaco_livre(0);
    EXPECT_FALSE(salvar());
    ASSERT_EQ(tomar_avisos().size(), 1u);
    simular_espaco_livre(std::nullopt);
  }
  definir_idioma(Idioma::PtBR);
}

#ifndef _WIN32
// A link planted where the temporary file goes is removed, never written
// through; a temporary file left by a killed copy never blocks a save.
TEST_F(Config, APlantedLinkOrAStaleTemporaryFileNeverLeadsTheSaveAstray) {
  const fs::path alvo = fs::path(APPDATA).parent_path() / "alvo.txt";
  for (bool link : {true, false}) {
    SCOPED_TRACE(link ? "link" : "stale file");
    std::ofstream(alvo, std::ios::binary) << "intocado";
    fs::remove(CONFIG_FILE + ".tmp");
    if (link)
      fs::create_symlink(alvo, CONFIG_FILE + ".tmp");
    else
      std::ofstream(CONFIG_FILE + ".tmp", std::ios::binary) << "{\"nvda\": fa";
    config().menu_music = link;
    EXPECT_TRUE(salvar());
    EXPECT_EQ(ler_arquivo(alvo), "intocado");
    EXPECT_FALSE(fs::is_symlink(CONFIG_FILE));
    EXPECT_FALSE(fs::exists(fs::symlink_status(CONFIG_FILE + ".tmp")));
    inicializar_config();
    carregar();
    EXPECT_EQ(config().menu_music, link);
  }
}
#endif

// A data folder that exists but cannot be written is still the player's:
// the settings are read from it and nothing is tried there, not even the
// save of a change (start-up says so once).
TEST_F(Config, AReadOnlyDataFolderIsReadAndLeftUntouched) {
  const std::string pasta = APPDATA;
  escrever("{\"volume_efeitos\": 0.3, \"player_name\": \"Ana\"}");
  simular_pasta_somente_leitura(fs::path(pasta));
  configurar_caminhos(BASE_DIR);
  EXPECT_EQ(APPDATA, pasta);
  ASSERT_TRUE(pasta_de_dados_somente_leitura());
  EXPECT_EQ(pasta_de_dados_somente_leitura()->tipo, FalhaDeEscrita::Tipo::SomenteLeitura);
  inicializar_config();
  carregar();
  EXPECT_EQ(config().player_name, "Ana");
  EXPECT_DOUBLE_EQ(config().volume_efeitos, 0.3);
  const std::string antes = ler_arquivo(CONFIG_FILE);
  testing::internal::CaptureStdout();
  ajustar_volume(&Configuracoes::volume_efeitos, 0.05);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), texto(M("volume.efeitos").num("n", 35)) + "\n");
  EXPECT_EQ(ler_arquivo(CONFIG_FILE), antes);
  EXPECT_TRUE(tomar_avisos().empty());
  simular_pasta_somente_leitura(std::nullopt);
  configurar_caminhos(BASE_DIR);
  EXPECT_FALSE(pasta_de_dados_somente_leitura());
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
  // And with nowhere left, start-up fails loudly, naming every folder it
  // tried and why.
  std::ofstream(b / "xdg2") << "x";
  setenv("XDG_DATA_HOME", (b / "xdg2").c_str(), 1);
  try {
    configurar_caminhos(b.string());
    ADD_FAILURE() << "a data folder was found";
  } catch (const std::runtime_error& e) {
    for (const char* raiz : {"arquivo", ".dados", "xdg2"}) {
      const std::string pasta = texto_de(b / raiz / "Tessalune" / "ulvarim");
      EXPECT_NE(std::string(e.what()).find(pasta), std::string::npos) << e.what();
#ifndef _WIN32
      // Windows words a file in the way as a missing path.
      const std::string tentada =
          texto(M("erro.pasta_tentada").lit("pasta", pasta).sub("motivo", M("falha.arquivo_no_caminho")));
      EXPECT_NE(std::string(e.what()).find(tentada), std::string::npos) << e.what();
#endif
    }
  }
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
      if (pasta_de_dados_somente_leitura()) r += " (somente leitura)";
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
// exists but takes no settings: it is still the player's own, read and kept
// unwritten, never swapped silently for another folder's files.
TEST_F(PastaDeDados, ExistingFolderThatCannotBeWrittenIsStillUsedReadOnly) {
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
  const fs::path raiz_so_leitura = raiz.string() + " (somente leitura)";
  const fs::path dados_so_leitura = dados.string() + " (somente leitura)";
  const Caso casos[] = {
      {"writable folder already there", "raiz", {}, raiz},
      {"read-only under APPDATA", "raiz", raiz, raiz_so_leitura},
      {"read-only under the base folder", "", dados, dados_so_leitura},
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
