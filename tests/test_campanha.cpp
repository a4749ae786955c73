// The campaign from the main menu's "Jogar": played through by the scripted
// player, left early in every way a player can leave, and lost.
#include <algorithm>
#include <filesystem>

#include "audio.h"
#include "config.h"
#include "fala.h"
#include "constants.h"
#include "game/conteudo.h"
#include "game/jogo.h"
#include "jogador/ambiente_jogo.h"
#include "jogador/jogador.h"
#include "relogio.h"

namespace ulvarim::teste {
namespace {

namespace fs = std::filesystem;

const std::string FINAL = "Campanha concluída. Agora esses cães zumbis vão tremer na base.";
const std::string FALHOU = "Você falhou na missão.";

std::string saudacao(std::size_t i) {
  return "Zona segura. Antes de sair para " + texto(nome_da_fase(static_cast<int>(i))) +
         ", recolha suprimentos e fale com os sobreviventes.";
}
const std::string SAUDACAO_2 =
    "Use Enter perto de um NPC para ouvir a história. Shift mais Enter abre o portão da zona segura.";
const std::string PORTAO = "Portão aberto. Saindo da zona segura.";

// GCC 12 at -O3 warns that the copies of "!" + briefing(…) may overlap; they
// cannot. A known false positive, GCC bug 105329, silenced at those lines.
#if defined(__GNUC__) && !defined(__clang__)
#define SEM_FALSO_RESTRICT_INICIO _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define SEM_FALSO_RESTRICT_FIM _Pragma("GCC diagnostic pop")
#else
#define SEM_FALSO_RESTRICT_INICIO
#define SEM_FALSO_RESTRICT_FIM
#endif

std::string briefing(std::size_t i) {
  switch (i % 4) {
    case 1: return "Objetivo principal: reativar o gerador e depois escapar.";
    case 2: return "Objetivo principal: localizar e resgatar o refém, depois escapar.";
    case 3: return "Objetivo principal: eliminar " + std::to_string(3 + std::min<std::size_t>(4, i / 2)) +
                   " cães zumbis e evacuar.";
    default: return "Objetivo principal: coletar os documentos e alcançar a saída.";
  }
}

std::string entre_fases(std::size_t n) {
  return "Fase " + std::to_string(n) + " concluída. Volte para a zona segura e prepare-se para a próxima noite.";
}

class CampanhaTeste : public JogoTeste {
 protected:
  // Runs "Jogar" with the player answering every frame; `antes` may take the
  // frame instead (true: the player does not act). A run that drags on is
  // ended by a window close, and the test fails.
  std::string jogar_campanha(Jogador& j, std::function<bool(std::uint64_t)> antes = {},
                             std::uint64_t limite = 300000) {
    RelogioTeste clock([&](std::uint64_t q) {
      if (q > limite) {
        ADD_FAILURE() << "a campanha não terminou em " << limite << " quadros";
        fechar_janela();
        return;
      }
      if (antes && antes(q)) return;
      j.quadro();
    });
    std::string r = jogar(tela_, clock, false);
    quadros_ = clock.quadros();
    if (quadros_ > 0) {
      EXPECT_EQ(clock.ultimo_fps(), 60);
    }
    return r;
  }

  // Every line of a whole campaign that must be heard, in order.
  static std::vector<std::string> roteiro_completo() {
    std::vector<std::string> r;
    for (std::size_t i = 0; i < FASES().size(); ++i) {
      r.insert(r.end(), {saudacao(i), SAUDACAO_2, PORTAO, texto(nome_da_fase(static_cast<int>(i))), texto(intro_da_fase(static_cast<int>(i))), briefing(i)});
      if (i + 1 < FASES().size()) r.push_back(entre_fases(i + 1));
    }
    r.push_back(FINAL);
    return r;
  }

  void copiar_mapas_do_projeto() {
    const char* fonte = std::getenv("ULVARIM_FONTE");
    ASSERT_NE(fonte, nullptr);
    fs::create_directories(MAPAS_DIR);
    for (const auto& f : fs::directory_iterator(fs::path(fonte) / "mapas"))
      fs::copy_file(f.path(), fs::path(MAPAS_DIR) / f.path().filename(), fs::copy_options::overwrite_existing);
  }

  std::uint64_t quadros_ = 0;
};

TEST_F(CampanhaTeste, JogadorRoteirizadoCompletaAsDezFasesSemMapas) {
  Jogador j;
  j.conversar_no_primeiro_hub = true;
  EXPECT_EQ(jogar_campanha(j), "menu");
  ouvidas_em_ordem(roteiro_completo());
  EXPECT_EQ(ultima_fala(), FINAL);
  EXPECT_FALSE(ouvida(FALHOU));
  EXPECT_EQ(j.hubs, 10);
  EXPECT_EQ(j.fases, 10);
  // Without a safe-zone file the stock survivors stand in.
  ouvidas_em_ordem({saudacao(0), "Lia diz: " + NPCS_ZONA_SEGURA().front().fala, PORTAO});
  // Each burst of one moment is heard whole: the gate, the phase's name,
  // introduction and briefing; the between-phase message and the next hub's
  // greeting; the final message.
  for (std::size_t i = 0; i < FASES().size(); ++i) {
    SCOPED_TRACE(i);
    ouvidas_juntas({PORTAO, texto(nome_da_fase(static_cast<int>(i))), texto(intro_da_fase(static_cast<int>(i))), briefing(i)});
    if (i + 1 < FASES().size()) ouvidas_juntas({entre_fases(i + 1), saudacao(i + 1), SAUDACAO_2});
  }
  std::printf("campanha sem mapas: %llu quadros, %llu teclas\n", static_cast<unsigned long long>(quadros_),
              static_cast<unsigned long long>(j.teclas));
}

TEST_F(CampanhaTeste, JogadorRoteirizadoCompletaAsDezFasesComOsMapasDoJogo) {
  copiar_mapas_do_projeto();
  Jogador j;
  EXPECT_EQ(jogar_campanha(j), "menu");
  ouvidas_em_ordem(roteiro_completo());
  EXPECT_EQ(ultima_fala(), FINAL);
  EXPECT_FALSE(ouvida(FALHOU));
  std::printf("campanha com mapas: %llu quadros, %llu teclas\n", static_cast<unsigned long long>(quadros_),
              static_cast<unsigned long long>(j.teclas));
}

TEST_F(CampanhaTeste, NomeInterrompeIntroducaoEntraNaFilaBriefingInterrompe) {
  Jogador j;
  // Leave as soon as the first phase runs.
  jogar_campanha(j, [&](std::uint64_t) {
    if (j.fases == 0 || tela_em_jogo().zona_segura) return false;
    apertar(SDLK_ESCAPE);
    return true;
  });
  const auto f = falas_com_modo();
  std::string procurado = "!";
  procurado += texto(nome_da_fase(0));
  auto nome = std::find(f.begin(), f.end(), procurado);
  ASSERT_NE(nome, f.end());
  ASSERT_LT(nome + 2, f.end());
  EXPECT_EQ(*(nome - 1), "!" + PORTAO);
  EXPECT_EQ(*(nome + 1), texto(intro_da_fase(0)));
  SEM_FALSO_RESTRICT_INICIO
  EXPECT_EQ(*(nome + 2), "!" + briefing(0));
  SEM_FALSO_RESTRICT_FIM
  // Asked with interruption, but all of one moment: none cuts off the others.
  ouvidas_juntas({PORTAO, texto(nome_da_fase(0)), texto(intro_da_fase(0)), briefing(0)});
  EXPECT_EQ(falas_entregues()[static_cast<std::size_t>(nome - f.begin()) - 1], "!" + PORTAO)
      << "the gate's answer is a key's answer: it cuts off older speech";
}

// A new player hears once per run of the game, after the first briefing,
// that the "assistida" difficulty exists; a player already on it does not.
TEST_F(CampanhaTeste, DicaDaDificuldadeUmaVezPorExecucaoSoNoOriginal) {
  struct Caso {
    const char* dificuldade;
    bool esquecer;  // a new run of the game
    bool ouvida;
  };
  const Caso casos[] = {{"original", true, true}, {"original", false, false}, {"assistida", true, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.dificuldade) + (c.esquecer ? ", nova execução" : ", mesma execução"));
    novo_caso();
    config()["dificuldade"] = c.dificuldade;
    if (c.esquecer) _esquecer_dica_dificuldade();
    Jogador j;
    jogar_campanha(j, [&](std::uint64_t) {
      if (j.fases == 0 || tela_em_jogo().zona_segura) return false;
      apertar(SDLK_ESCAPE);
      return true;
    });
    EXPECT_EQ(std::count(falas().begin(), falas().end(), texto(M("campanha.dica_dificuldade"))), c.ouvida ? 1 : 0);
    if (c.ouvida) {
      const auto f = falas_com_modo();
      SEM_FALSO_RESTRICT_INICIO
      auto b = std::find(f.begin(), f.end(), "!" + briefing(0));
      SEM_FALSO_RESTRICT_FIM
      ASSERT_NE(b, f.end());
      ASSERT_LT(b + 1, f.end());
      EXPECT_EQ(*(b + 1), texto(M("campanha.dica_dificuldade")));  // queued behind the briefing
    }
  }
  config().erase("dificuldade");
}

TEST_F(CampanhaTeste, EscapeNoPrimeiroHubVoltaAoMenuSemFaseJogada) {
  apertar(SDLK_ESCAPE);
  Jogador j;
  EXPECT_EQ(jogar_campanha(j, [](std::uint64_t) { return true; }), "menu");
  EXPECT_EQ(falas(), (std::vector<std::string>{saudacao(0), SAUDACAO_2}));
  EXPECT_EQ(quadros_, 0u);
  EXPECT_EQ(tela_em_jogo().estado, nullptr);
}

// Leaving a phase, by Escape or by closing the window, ends the campaign in
// silence; the next "Jogar" starts a new one at the first hub.
TEST_F(CampanhaTeste, SairDeUmaFaseTerminaACampanhaEANovaComecaDoInicio) {
  struct Caso {
    const char* nome;
    int fase;
    bool fechar;
  };
  for (const Caso& c : {Caso{"Escape na fase 3", 3, false}, Caso{"janela fechada na fase 1", 1, true}}) {
    SCOPED_TRACE(c.nome);
    novo_caso();
    Jogador j;
    int quadros_na_fase = 0;
    EXPECT_EQ(jogar_campanha(j,
                             [&](std::uint64_t) {
                               if (j.fases < c.fase || tela_em_jogo().zona_segura) return false;
                               if (++quadros_na_fase < 20) return false;
                               if (c.fechar)
                                 fechar_janela();
                               else
                                 apertar(SDLK_ESCAPE);
                               return true;
                             }),
              "menu");
    const std::size_t i = static_cast<std::size_t>(c.fase - 1);
    ouvidas_em_ordem({saudacao(i), PORTAO, texto(nome_da_fase(static_cast<int>(i))), briefing(i)});
    EXPECT_FALSE(ouvida(entre_fases(static_cast<std::size_t>(c.fase))));
    EXPECT_FALSE(ouvida(FALHOU));
    EXPECT_FALSE(ouvida(FINAL));
    EXPECT_EQ(tela_em_jogo().estado, nullptr);

    novo_caso();
    apertar(SDLK_ESCAPE);
    Jogador outro;
    EXPECT_EQ(jogar_campanha(outro, [](std::uint64_t) { return true; }), "menu");
    EXPECT_EQ(falas(), (std::vector<std::string>{saudacao(0), SAUDACAO_2}));
  }
}

TEST_F(CampanhaTeste, PerderAUltimaVidaFalaAFalhaEVoltaAoMenu) {
  Jogador j;
  j.modo = Jogador::Modo::Kamikaze;
  EXPECT_EQ(jogar_campanha(j), "menu");
  ouvidas_em_ordem({texto(nome_da_fase(0)), "Cão zumbi alcançou você. Vida 2.", "Cão zumbi alcançou você. Vida 1.",
                    "Cão zumbi alcançou você. Vida 0.", FALHOU});
  ouvidas_juntas({"Cão zumbi alcançou você. Vida 0.", FALHOU});
  EXPECT_EQ(ultima_fala(), FALHOU);
  EXPECT_EQ(j.hubs, 1);
  EXPECT_EQ(j.fases, 1);
}

class BriefingTeste : public AmbienteTeste {};

TEST_F(BriefingTeste, UmaFalaPorTipoDeObjetivo) {
  struct Caso {
    std::string tipo;
    int alvo;
    std::string fala;
  };
  const std::vector<Caso> casos{
      {"documentos", 0, "Objetivo principal: coletar os documentos e alcançar a saída."},
      {"reativar_gerador", 0, "Objetivo principal: reativar o gerador e depois escapar."},
      {"resgatar_refem", 0, "Objetivo principal: localizar e resgatar o refém, depois escapar."},
      {"eliminar_horda", 4, "Objetivo principal: eliminar 4 cães zumbis e evacuar."},
      {"eliminar_horda", 6, "Objetivo principal: eliminar 6 cães zumbis e evacuar."},
      {"qualquer_outro", 0, "Objetivo principal: coletar os documentos e alcançar a saída."},
  };
  for (const Caso& c : casos) {
    Estado e;
    e.objetivo_tipo = c.tipo;
    e.horda_alvo = c.alvo;
    limpar();
    _falar_briefing_objetivo(e);
    // Spoken with interruption: it cuts off the introduction.
    EXPECT_EQ(falas_com_modo(), std::vector<std::string>{"!" + c.fala}) << c.tipo;
  }
}

}  // namespace
}  // namespace ulvarim::teste
