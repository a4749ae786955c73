// Speech through the screen reader's client library (a recording stand-in) and
// the standard-output fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>

#include "apoio/apoio.h"
#include "config.h"
#include "constants.h"
#include "fala.h"
#include "fala_rota.h"

namespace fs = std::filesystem;
using namespace ulvarim;

namespace {

class Fala : public teste::AmbienteTeste {
 protected:
  void SetUp() override {
    AmbienteTeste::SetUp();
    registro_ = pasta_.caminho() / "registro.txt";
    setenv("ULVARIM_NVDA_REGISTRO", registro_.c_str(), 1);
    unsetenv("ULVARIM_NVDA_STATUS");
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
  novo_momento_fala();
  falar(42);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(chamadas(), (std::vector<std::string>{"cancelar", "falar:Ulvarim. Bem-vindo, João.", "falar:Jogar",
                                                  "cancelar", "falar:42"}));
}

// Texts between two waits of the frame clock are one moment: only its first
// text may cut off older speech, so a burst is heard whole and in order, while
// a later moment's interrupting text still cuts off what is left.
TEST_F(Fala, OnlyTheFirstTextOfAMomentCutsOffOlderSpeech) {
  struct Texto {
    const char* texto;
    bool interromper;
  };
  struct Caso {
    const char* nome;
    std::vector<std::vector<Texto>> momentos;
    std::vector<std::string> esperado;
  };
  const std::vector<Caso> casos = {
      {"a bite's lines, the failure and the main menu's words",
       {{{"Mordida. Vida 0.", true}, {"Você falhou na missão.", true}, {"Menu principal.", true}}},
       {"cancelar", "falar:Mordida. Vida 0.", "falar:Você falhou na missão.",
        "falar:Menu principal."}},
      {"name, queued introduction, briefing",
       {{{"Fase 2", true}, {"Segunda fase.", false}, {"Objetivo principal.", true}}},
       {"cancelar", "falar:Fase 2", "falar:Segunda fase.", "falar:Objetivo principal."}},
      {"a moment that opens queued follows older speech",
       {{{"A", true}}, {{"B", false}, {"C", true}}, {}, {{"D", true}}},
       {"cancelar", "falar:A", "falar:B", "falar:C", "cancelar", "falar:D"}},
  };
  instalar(NVDA_GRAVADOR);
  inicializar_nvda();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    fs::remove(registro_);
    novo_momento_fala();
    for (const auto& momento : c.momentos) {
      for (const Texto& t : momento) falar(t.texto, t.interromper);
      novo_momento_fala();
    }
    EXPECT_EQ(chamadas(), c.esperado);
  }
}

// A bite's line is heard whole: the answer to the player's next key queues
// behind it instead of cutting it off; once it is guessed heard, a key cuts
// again as always. A second bite's line, the newer news, does cut the first.
TEST_F(Fala, ALinhaInteiraNaoECortada) {
  instalar(NVDA_GRAVADOR);
  inicializar_nvda();
  esquecer_fala_em_curso();
  novo_momento_fala();
  falar_inteira(M("fase.mordida").num("vida", 2));
  novo_momento_fala();
  falar("Acertou. 1 cão caiu.");
  for (int q = 0; q < 60 * 4; ++q) novo_momento_fala();
  falar("Coordenadas: X 2, Y 2.");
  novo_momento_fala();
  falar_inteira(M("fase.mordida").num("vida", 1));
  novo_momento_fala();
  falar_inteira(M("fase.mordida").num("vida", 0));
  EXPECT_EQ(chamadas(),
            (std::vector<std::string>{"cancelar", "falar:Mordida. Vida 2.", "falar:Acertou. 1 cão caiu.", "cancelar",
                                      "falar:Coordenadas: X 2, Y 2.", "cancelar", "falar:Mordida. Vida 1.",
                                      "cancelar", "falar:Mordida. Vida 0."}));
}

TEST_F(Fala, NvdaOffSendsEverythingToStandardOutput) {
  instalar(NVDA_GRAVADOR);
  inicializar_nvda();
  config().nvda = false;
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

// The warning comes before the settings are read, in the language start-up
// read ahead from them.
TEST_F(Fala, BrokenLibraryWarnsInTheLanguageReadAhead) {
  std::ofstream(fs::path(LIBRARY_DIR) / "nvdaControllerClient64.dll") << "isto não é uma biblioteca";
  std::ofstream(CONFIG_FILE, std::ios::binary) << "{\"idioma\": \"en\"}";
  adotar_idioma_salvo();
  testing::internal::CaptureStdout();
  inicializar_nvda();
  std::string saida = testing::internal::GetCapturedStdout();
  EXPECT_EQ(saida.rfind(texto(M("aviso.nvda").lit("motivo", ""), Idioma::En), 0), 0u) << saida;
}

TEST_F(Fala, MissingLibraryIsSilent) {
  testing::internal::CaptureStdout();
  inicializar_nvda();
  falar("Menu principal.");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Menu principal.\n");
}

// The history keeps the last 30 texts; its keys read them without adding
// their own answers, and a new text sends the reading back to the newest.
TEST_F(Fala, HistoricoDasUltimasTrintaFalas) {
  using Passo = std::pair<void (*)(), const char*>;
  const Passo f3{repetir_ultima_fala, nullptr}, f4{fala_anterior_do_historico, nullptr},
      f5{fala_seguinte_do_historico, nullptr};
  auto com = [](Passo p, const char* esperado) { return Passo{p.first, esperado}; };
  testing::internal::CaptureStdout();
  repetir_ultima_fala();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Nenhuma mensagem no histórico.\n");
  for (const char* t : {"A", "B", "B", "C"}) falar(t);
  const std::vector<Passo> passos = {
      com(f3, "C"), com(f4, "B"), com(f4, "A"), com(f4, "Início do histórico."),
      com(f5, "B"), com(f5, "C"), com(f5, "Fim do histórico."), com(f4, "B"),
  };
  for (const Passo& p : passos) {
    limpar();
    p.first();
    EXPECT_EQ(falas(), std::vector<std::string>{p.second});
  }
  EXPECT_EQ(historico_falas(), (std::deque<std::string>{"A", "B", "C"})) << "answers stay out, repeats are kept once";
  falar("D");
  limpar();
  fala_anterior_do_historico();
  EXPECT_EQ(ultima_fala(), "D") << "a new text starts the reading again from the newest";

  limpar_historico_falas();
  for (int i = 1; i <= 35; ++i) falar(i);
  ASSERT_EQ(historico_falas().size(), 30u);
  EXPECT_EQ(historico_falas().front(), "6");
  EXPECT_EQ(historico_falas().back(), "35");
}

#ifdef _WIN32
// Windows' client refuses texts while no screen reader runs: each text must
// still reach the player (here, standard output, the system's voice being
// off in tests), and the next text tries the client again.
TEST_F(Fala, TextTheClientRefusesIsNotLost) {
  instalar(NVDA_GRAVADOR);
  setenv("ULVARIM_NVDA_STATUS", "1", 1);
  testing::internal::CaptureStdout();
  inicializar_nvda();
  falar("Sistema iniciado.");
  falar("Ação", false);
  std::string saida = testing::internal::GetCapturedStdout();
  unsetenv("ULVARIM_NVDA_STATUS");
  EXPECT_EQ(saida, "Sistema iniciado.\nAção\n");
  EXPECT_EQ(chamadas(), (std::vector<std::string>{"cancelar", "falar:Sistema iniciado.", "falar:Ação"}));
}
#endif

}  // namespace

namespace {

// Frame-clock moments until the game guesses its speech has ended.
int momentos_ate_calar() {
  int n = 0;
  while (fala_em_curso() && n < 10000) {
    novo_momento_fala();
    ++n;
  }
  return n;
}

TEST_F(Fala, VelocidadeSoNaVozDoJogoEAEstimativaDoFimAcompanha) {
  const std::string trinta(30, 'a');  // 2.14 s at the normal rate: 129 frames
  struct Caso {
    const char* nome;
    const char* biblioteca;
    std::optional<double> velocidade;
    ViaDaFala via;
    int momentos;
    std::vector<std::string> chamadas;
  };
  const Caso casos[] = {
      {"voz do jogo, velocidade ausente",
       VOZ_PROPRIA_GRAVADOR,
       std::nullopt,
       ViaDaFala::VozPropria,
       129,
       {"cancelar", "falar:" + trinta}},
      {"voz do jogo a 200%",
       VOZ_PROPRIA_GRAVADOR,
       200,
       ViaDaFala::VozPropria,
       65,
       {"velocidade:77", "cancelar", "falar:" + trinta}},
      {"voz do jogo a 50%",
       VOZ_PROPRIA_GRAVADOR,
       50,
       ViaDaFala::VozPropria,
       258,
       {"velocidade:-94", "cancelar", "falar:" + trinta}},
      {"valor fora da faixa vira 300%",
       VOZ_PROPRIA_GRAVADOR,
       1000,
       ViaDaFala::VozPropria,
       43,
       {"velocidade:100", "cancelar", "falar:" + trinta}},
      // The rate is not handed to a screen reader, but the guess follows the
      // setting all the same: a replay cannot know which voice answered.
      {"leitor de tela: a velocidade é dele",
       NVDA_GRAVADOR,
       200,
       ViaDaFala::LeitorDeTela,
       65,
       {"cancelar", "falar:" + trinta}},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    fs::remove(registro_);
    // A library folder of its own per case: a path already loaded would
    // hand back the library loaded first.
    configurar_caminhos((pasta_.caminho() / ("caso" + std::to_string(++n))).string());
    fs::create_directories(LIBRARY_DIR);
    instalar(c.biblioteca);
    inicializar_nvda();
    config().velocidade_fala.reset();
    if (c.velocidade) config().velocidade_fala = *c.velocidade;
    esquecer_fala_em_curso();
    novo_momento_fala();
    falar(trinta);
    EXPECT_EQ(via_da_fala(), c.via);
    EXPECT_EQ(momentos_ate_calar(), c.momentos);
    EXPECT_EQ(chamadas(), c.chamadas);
    // The rate is handed over once, not before every text.
    novo_momento_fala();
    falar("b");
    const auto todas = chamadas();
    EXPECT_EQ(std::count_if(todas.begin(), todas.end(),
                            [](const std::string& l) { return l.rfind("velocidade:", 0) == 0; }),
              c.chamadas.size() == 3 ? 1 : 0);
  }
}

TEST_F(Fala, VelocidadeNaEscalaDeCadaVoz) {
  struct Caso {
    int porcento, speech_dispatcher, sapi;
  };
  const Caso casos[] = {{50, -94, -6}, {100, 0, 0}, {150, 39, 4}, {200, 77, 6}, {300, 100, 10}};
  for (const Caso& c : casos) {
    EXPECT_EQ(taxa_speech_dispatcher(c.porcento), c.speech_dispatcher) << c.porcento;
    EXPECT_EQ(taxa_sapi(c.porcento), c.sapi) << c.porcento;
  }
}

// A number is heard as its words, in the player's language, and the guess of
// a line's length counts those letters, not the digits.
TEST_F(Fala, NumerosContamComoSaoFalados) {
  struct Caso {
    const char* texto;
    Idioma idioma;
    std::size_t letras;
  };
  const Caso casos[] = {
      {"Vida 2.", Idioma::PtBR, 10},      // "Vida dois."
      {"12", Idioma::PtBR, 4},            // doze
      {"21", Idioma::PtBR, 10},           // vinte e um
      {"100", Idioma::PtBR, 3},           // cem
      {"115", Idioma::PtBR, 14},          // cento e quinze
      {"1000", Idioma::PtBR, 3},          // mil
      {"2024", Idioma::PtBR, 25},         // dois mil e vinte e quatro
      {"X 3, Y 18.", Idioma::PtBR, 18},   // X três, Y dezoito.
      {"Três passos", Idioma::PtBR, 11},  // no digit: letters as they are
      {"21", Idioma::En, 10},             // twenty-one
      {"115", Idioma::En, 19},            // one hundred fifteen
      {"2024", Idioma::En, 24},           // two thousand twenty-four
      {"Life 0.", Idioma::En, 10},        // Life zero.
  };
  for (const Caso& c : casos) EXPECT_EQ(caracteres_falados(c.texto, c.idioma), c.letras) << c.texto;
}

TEST_F(Fala, DuracaoSegueIdiomaPausasEVelocidade) {
  const std::string linha = "Cão a 3 passos, à esquerda.";
  const double normal = segundos_de_fala(linha, Idioma::PtBR, std::nullopt);
  // espeak-ng says it in 2.25 s at its default rate.
  EXPECT_NEAR(normal, 2.25, 0.4);
  EXPECT_NEAR(segundos_de_fala(linha, Idioma::PtBR, 200), normal / 2, 0.01);
  EXPECT_NEAR(segundos_de_fala(linha, Idioma::PtBR, 50), normal * 2, 0.01);
  // A comma and a full stop are pauses of their own.
  EXPECT_GT(segundos_de_fala("Cão, cão.", Idioma::PtBR, std::nullopt),
            segundos_de_fala("Cão  cão ", Idioma::PtBR, std::nullopt) + 0.3);
  // The same letters in English go a little faster.
  EXPECT_LT(segundos_de_fala("aaaaaaaaaaaaaaaaaaaa", Idioma::En, std::nullopt),
            segundos_de_fala("aaaaaaaaaaaaaaaaaaaa", Idioma::PtBR, std::nullopt));
}

// The lines that can come more than once a minute, at their longest (the
// longest sides, two-digit numbers, the longest names), are heard whole in
// at most 2.5 s at the voice's default rate, in either language.
TEST_F(Fala, LinhasFrequentesCurtas) {
  const Mensagem lado = M("lado.esquerda_abaixo");
  const Mensagem onde_perto = M("ameaca.a_lado").num("n", 10).sub("lado", lado);
  const Mensagem onde_longe = M("ameaca.longe").sub("lado", lado);
  const std::vector<Mensagem> linhas = {
      M("perigo.relato_passos").sub("onde", onde_perto),
      M("perigo.relato_passos").sub("onde", onde_longe),
      M("perigo.relato_passos.breve").sub("onde", M("ameaca.breve").num("n", 10).sub("lado", lado)),
      M("perigo.cao").sub("onde", M("ameaca.perto").num("n", 4)),
      M("perigo.relato").sub("nivel", M("perigo.medio")).sub("onde", M("lado.esquerda")),
      M("perigo.relato").sub("nivel", M("perigo.alto")).sub("onde", M("ameaca.junto")),
      M("fase.mordida").num("vida", 10),
      M("fase.colete_absorveu"),
      M("itens.documento_coletado").num("n", 4),
      M("itens.nada_para_coletar"),
      M("itens.pegou").sub("item", M("item.carne")),
      M("itens.pegou").sub("item", M("item.adrenalina")),
      M("itens.municao_coletada").sub("arma", M("arma.smg")),
      M("armas.errou"),
      M("armas.de_pe"),
      M("armas.acertou").num("n", 2),
      M("armas.sem_municao").lit("tecla", "R"),
      M("pistas.parede_perto").lit("tecla", "F"),
      M("movimento.bloqueado_fase_fragil").lit("tecla", "F"),
  };
  for (Idioma idioma : {Idioma::PtBR, Idioma::En})
    for (const Mensagem& m : linhas) {
      const std::string t = texto(m, idioma);
      EXPECT_LE(segundos_de_fala(t, idioma, std::nullopt), 2.5) << t;
    }
}

// The guess counts seconds: a menu's frame (30 a second) is twice a phase's.
TEST_F(Fala, FimDaFalaEmSegundosEmQualquerTela) {
  config().nvda = false;
  testing::internal::CaptureStdout();
  for (int qps : {60, 30}) {
    SCOPED_TRACE(qps);
    esquecer_fala_em_curso();
    novo_momento_fala(qps);
    falar("Menu principal.");
    const double duracao = segundos_ate_calar();
    EXPECT_NEAR(duracao, segundos_de_fala("Menu principal."), 1e-9);
    int quadros = 0;
    while (fala_em_curso() && quadros < 10000) {
      EXPECT_EQ(segundos_de_silencio(), 0.0);
      novo_momento_fala(qps);
      ++quadros;
    }
    EXPECT_NEAR(quadros, duracao * qps, 1.0);
    novo_momento_fala(qps);
    EXPECT_NEAR(segundos_de_silencio(), 1.0 / qps, 1.0 / qps);
  }
  testing::internal::GetCapturedStdout();
}

// Where the voice says it is still speaking, a line the guess thinks comes in
// silence queues behind it instead of cutting it; a line said while the
// guess still hears the one before cuts it as the game asked. The listeners
// (and so a replay) see the game's decision either way.
TEST_F(Fala, LinhaQueOPalpiteDaPorSilencioEsperaAVozTerminar) {
  struct Caso {
    const char* nome;
    const char* ocupada;  // what the voice says; null: it cannot tell
    int quadros;          // frames between the two lines
    bool cancela;         // whether the voice is told to cut off
  };
  const Caso casos[] = {
      {"the voice still speaks past the guess", "1", 400, false},
      {"the voice has finished", "0", 400, true},
      {"a voice that cannot tell", nullptr, 400, true},
      {"the guess still hears the line: a cut, as asked", "1", 10, true},
  };
  instalar(VOZ_PROPRIA_GRAVADOR);
  inicializar_nvda();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.ocupada)
      setenv("ULVARIM_VOZ_OCUPADA", c.ocupada, 1);
    else
      unsetenv("ULVARIM_VOZ_OCUPADA");
    esquecer_fala_em_curso();
    novo_momento_fala();
    falar("Perigo baixo.");
    for (int q = 0; q < c.quadros; ++q) novo_momento_fala();
    fs::remove(registro_);
    std::vector<bool> decidido;
    definir_ouvinte_fala_entregue([&](const std::string&, bool cancelou) { decidido.push_back(cancelou); });
    falar("Cão a 3 passos.");
    definir_ouvinte_fala_entregue({});
    EXPECT_EQ(decidido, std::vector<bool>{true});
    const auto linhas = chamadas();
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "cancelar"), c.cancela ? 1 : 0);
    EXPECT_EQ(linhas.back(), "falar:Cão a 3 passos.");
  }
  unsetenv("ULVARIM_VOZ_OCUPADA");
}

}  // namespace
