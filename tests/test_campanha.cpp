// The campaign from the main menu's "Jogar": played through by the scripted
// player, left early in every way a player can leave, and lost.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>

#include "apoio/plataforma_teste.h"
#include "audio.h"
#include "config.h"
#include "constants.h"
#include "fala.h"
#include "game/conteudo.h"
#include "jogador/ambiente_jogo.h"
#include "jogador/jogador.h"
#include "jogo.h"
#include "progresso.h"

namespace ulvarim::teste {
namespace {

namespace fs = std::filesystem;

const std::string FINAL = "Campanha concluída. Agora esses cães zumbis vão tremer na base.";
const std::string FALHOU = "Você falhou na missão.";

std::string saudacao(std::size_t i) {
  return "Zona segura. Próxima: " + texto(nome_da_fase(static_cast<int>(i))) +
         ". Recolha suprimentos e fale com os sobreviventes.";
}
const std::string SAUDACAO_2 =
    "Use Enter perto de um sobrevivente para ouvir a história. Shift mais Enter abre o portão da zona segura.";
const std::string PORTAO = "Portão aberto. Saindo da zona segura.";
const std::string DICA_PAUSA = "Pressione P a qualquer momento para pausar o jogo; P de novo continua.";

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
    default: {
      // The words agree with the phase's count: "o documento", "os 4 documentos".
      const std::size_t n = FASES()[i].docs.size();
      if (n == 1) return "Objetivo principal: coletar o documento e alcançar a saída.";
      return "Objetivo principal: coletar os " + std::to_string(n) + " documentos e alcançar a saída.";
    }
  }
}

// How a won phase went, as said: the time, then bites, dogs down and items,
// each agreeing with its count.
const char* const CONTAGENS_FALADAS =
    R"((Nenhuma mordida|1 mordida|\d+ mordidas), (nenhum cão abatido|1 cão abatido|\d+ cães abatidos), )"
    R"((nenhum item coletado|1 item coletado|\d+ itens coletados)\.)";

std::regex regex_fase_concluida(std::size_t n) {
  return std::regex("^Fase " + std::to_string(n) + " concluída em [^.]+\\. " + CONTAGENS_FALADAS + "$");
}

// A number said in a summary ("nenhuma" is 0).
int numero_falado(const std::string& s) {
  return s.rfind("nenhum", 0) == 0 || s.rfind("Nenhum", 0) == 0 ? 0 : std::stoi(s);
}

class CampanhaTeste : public JogoTeste {
 protected:
  // Runs "Jogar" with the player answering every frame; `antes` may take the
  // frame instead (true: the player does not act). A run that drags on is
  // ended by a window close, and the test fails.
  Desfecho jogar_campanha(Jogador& j, std::function<bool(std::uint64_t)> antes = {},
                             std::uint64_t limite = 300000) {
    PlataformaDeTeste clock(tela_, [&](std::uint64_t q) {
      if (q > limite) {
        ADD_FAILURE() << "a campanha não terminou em " << limite << " quadros";
        fechar_janela();
        return;
      }
      if (antes && antes(q)) return;
      j.quadro();
    });
    const Desfecho r = jogar(clock, dicas_, false);
    quadros_ = clock.quadros();
    if (quadros_ > 0) {
      EXPECT_EQ(clock.ultimo_fps(), 60);
    }
    return r;
  }

  void SetUp() override {
    JogoTeste::SetUp();
    // Each test is a run of its own: the once-a-run lines come again.
    dicas_ = {};
  }

  // The line that ended phase n, as heard (with its summary), or a marker
  // that matches nothing when no such line was heard.
  std::string entre_fases(std::size_t n) const {
    const std::regex re = regex_fase_concluida(n);
    for (const auto& f : falas())
      if (std::regex_match(f, re)) return f;
    return "<fase " + std::to_string(n) + " não concluída>";
  }

  // The whole campaign's summary adds up every phase's.
  void total_confere_com_as_fases() const {
    int mordidas = 0, abates = 0, itens = 0;
    std::smatch m;
    for (std::size_t n = 1; n <= FASES().size(); ++n) {
      const std::string linha = entre_fases(n);
      ASSERT_TRUE(std::regex_search(linha, m, std::regex(CONTAGENS_FALADAS))) << linha;
      mordidas += numero_falado(m[1]);
      abates += numero_falado(m[2]);
      itens += numero_falado(m[3]);
    }
    const std::string total = ultima_fala();
    ASSERT_TRUE(std::regex_match(
        total, m,
        std::regex(std::string("^Campanha inteira: 10 fases em [^.]+\\. ") + CONTAGENS_FALADAS + "$")))
        << total;
    EXPECT_EQ(numero_falado(m[1]), mordidas);
    EXPECT_EQ(numero_falado(m[2]), abates);
    EXPECT_EQ(numero_falado(m[3]), itens);
  }

  // Every line of a whole campaign that must be heard, in order.
  std::vector<std::string> roteiro_completo() const {
    std::vector<std::string> r;
    for (std::size_t i = 0; i < FASES().size(); ++i) {
      r.insert(r.end(), {saudacao(i), SAUDACAO_2, PORTAO, texto(nome_da_fase(static_cast<int>(i))), briefing(i), texto(intro_da_fase(static_cast<int>(i)))});
      r.push_back(entre_fases(i + 1));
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
  EXPECT_EQ(jogar_campanha(j), Desfecho::Voltar);
  ouvidas_em_ordem(roteiro_completo());
  total_confere_com_as_fases();
  ouvidas_juntas({entre_fases(10), "Jogada na dificuldade original.", FINAL, ultima_fala()});
  // A finished campaign leaves nothing to continue.
  EXPECT_FALSE(progresso_salvo().has_value());
  EXPECT_FALSE(ouvida(FALHOU));
  EXPECT_EQ(j.hubs, 10);
  EXPECT_EQ(j.fases, 10);
  // Without a safe-zone file the stock survivors stand in.
  ouvidas_em_ordem({saudacao(0), "Lia diz: " + NPCS_ZONA_SEGURA().front().fala, PORTAO});
  // Each burst of one moment is heard whole: the gate, the phase's name,
  // introduction and briefing; the between-phase message, the difficulty it
  // was played at and the next hub's greeting; the final message.
  for (std::size_t i = 0; i < FASES().size(); ++i) {
    SCOPED_TRACE(i);
    ouvidas_juntas({PORTAO, texto(nome_da_fase(static_cast<int>(i))), briefing(i), texto(intro_da_fase(static_cast<int>(i)))});
    if (i + 1 < FASES().size())
      ouvidas_juntas({entre_fases(i + 1), "Jogada na dificuldade original.", saudacao(i + 1), SAUDACAO_2});
  }
  std::printf("campanha sem mapas: %llu quadros, %llu teclas\n", static_cast<unsigned long long>(quadros_),
              static_cast<unsigned long long>(j.teclas));
}

TEST_F(CampanhaTeste, JogadorRoteirizadoCompletaAsDezFasesComOsMapasDoJogo) {
  copiar_mapas_do_projeto();
  Jogador j;
  EXPECT_EQ(jogar_campanha(j), Desfecho::Voltar);
  ouvidas_em_ordem(roteiro_completo());
  total_confere_com_as_fases();
  EXPECT_FALSE(ouvida(FALHOU));
  std::printf("campanha com mapas: %llu quadros, %llu teclas\n", static_cast<unsigned long long>(quadros_),
              static_cast<unsigned long long>(j.teclas));
}

TEST_F(CampanhaTeste, NomeInterrompeIntroducaoEntraNaFilaBriefingInterrompe) {
  Jogador j;
  // Leave as soon as the first phase runs.
  jogar_campanha(j, [&](std::uint64_t) {
    if (j.fases == 0 || tela_em_jogo().zona_segura()) return false;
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
  SEM_FALSO_RESTRICT_INICIO
  EXPECT_EQ(*(nome + 1), "!" + briefing(0));
  SEM_FALSO_RESTRICT_FIM
  // The story after the objective, in the background.
  EXPECT_EQ(*(nome + 2), texto(intro_da_fase(0)));
  // Asked with interruption, but all of one moment: none cuts off the others.
  ouvidas_juntas({PORTAO, texto(nome_da_fase(0)), briefing(0), texto(intro_da_fase(0))});
  EXPECT_EQ(falas_entregues()[static_cast<std::size_t>(nome - f.begin()) - 1], "!" + PORTAO)
      << "the gate's answer is a key's answer: it cuts off older speech";
}

// A phase's opening holds the reports back for its name and objective only,
// a few seconds in either language; the story and the tips follow it without
// holding anything back. The summary of a won phase is short enough that the
// hub answers soon after.
TEST_F(CampanhaTeste, AberturaCurtaEHistoriaDeFundo) {
  config().nvda = false;
  for (Idioma idioma : {Idioma::PtBR, Idioma::En}) {
    definir_idioma(idioma);
    for (std::size_t i = 0; i < FASES().size(); ++i) {
      SCOPED_TRACE(std::to_string(i) + (idioma == Idioma::En ? " en" : " pt"));
      Campanha campanha = _nova_campanha();
      MundoDaFase e = _novo_estado_fase(static_cast<int>(i), campanha);
      testing::internal::CaptureStdout();
      esquecer_fala_em_curso();
      novo_momento_fala();
      const Mensagem nome = nome_da_fase(static_cast<int>(i));
      falar(nome);
      _falar_briefing_objetivo(e);
      const double retida = segundos_ate_calar();
      falar_de_fundo(intro_da_fase(static_cast<int>(i)));
      dicas_.dizer_dificuldade(e);
      testing::internal::GetCapturedStdout();
      EXPECT_LE(retida, 8.0) << texto(nome);
      EXPECT_GT(segundos_ate_calar(), retida) << "the story follows";
      // A report waits for the name and the objective, not for the story.
      int quadros = 0;
      while (fala_em_curso() && quadros < 10000) {
        novo_momento_fala();
        ++quadros;
      }
      EXPECT_NEAR(quadros, retida * 60, 1.0);
      EXPECT_GT(segundos_ate_calar(), 0.0);
    }
  }
  definir_idioma(Idioma::PtBR);
  // A won phase's summary, as a phase is usually won, and as long as one can
  // be: the hub's guard waits for it, 10 s at most.
  struct Resumo {
    std::uint64_t quadros;
    int mordidas, abates, itens;
    double ate;
  };
  for (const Resumo& r : {Resumo{60 * 83, 1, 4, 2, 8.0}, Resumo{60 * (60 * 12 + 59), 12, 23, 14, 10.0}}) {
    const Mensagem resumo = M("campanha.resumo_fase")
                                .num("n", 10)
                                .sub("tempo", duracao_falada(r.quadros))
                                .sub("contagens", contagens_faladas(r.mordidas, r.abates, r.itens));
    EXPECT_LE(segundos_de_fala(texto(resumo)), r.ate) << texto(resumo);
  }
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
    config().dificuldade = dificuldade_pela_chave(c.dificuldade);
    if (c.esquecer) dicas_ = {};
    Jogador j;
    jogar_campanha(j, [&](std::uint64_t) {
      if (j.fases == 0 || tela_em_jogo().zona_segura()) return false;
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
      ASSERT_LT(b + 2, f.end());
      EXPECT_EQ(*(b + 1), texto(intro_da_fase(0)));
      EXPECT_EQ(*(b + 2), texto(M("campanha.dica_dificuldade")));  // queued behind the briefing and the story
    }
  }
  config().dificuldade.reset();
}

TEST_F(CampanhaTeste, EscapeNoPrimeiroHubVoltaAoMenuSemFaseJogada) {
  apertar(SDLK_ESCAPE);
  Jogador j;
  EXPECT_EQ(jogar_campanha(j, [](std::uint64_t) { return true; }), Desfecho::Voltar);
  // F1 is named once, queued behind the first hub's greeting.
  EXPECT_EQ(falas(), (std::vector<std::string>{saudacao(0), SAUDACAO_2, texto(M("dica.f1"))}));
  ouvidas_juntas({saudacao(0), SAUDACAO_2, texto(M("dica.f1"))});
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
                               if (j.fases < c.fase || tela_em_jogo().zona_segura()) return false;
                               if (++quadros_na_fase < 20) return false;
                               if (c.fechar)
                                 fechar_janela();
                               else
                                 apertar(SDLK_ESCAPE);
                               return true;
                             }),
              Desfecho::Voltar);
    const std::size_t i = static_cast<std::size_t>(c.fase - 1);
    ouvidas_em_ordem({saudacao(i), PORTAO, texto(nome_da_fase(static_cast<int>(i))), briefing(i)});
    EXPECT_FALSE(ouvida(entre_fases(static_cast<std::size_t>(c.fase))));
    EXPECT_FALSE(ouvida(FALHOU));
    EXPECT_FALSE(ouvida(FINAL));
    EXPECT_EQ(tela_em_jogo().estado, nullptr);

    novo_caso();
    apertar(SDLK_ESCAPE);
    Jogador outro;
    EXPECT_EQ(jogar_campanha(outro, [](std::uint64_t) { return true; }), Desfecho::Voltar);
    EXPECT_EQ(falas(), (std::vector<std::string>{saudacao(0), SAUDACAO_2}));
  }
}

// "Continuar" resumes at the saved phase's hub with what the player carried
// into it, and the phase is built from that; leaving keeps the save as it was.
TEST_F(CampanhaTeste, ContinuarRetomaNoHubDaFaseComOQueOJogadorLevava) {
  Progresso salvo;
  salvo.fase = 3;
  salvo.campanha = _nova_campanha();
  Campanha& m = salvo.campanha;
  m.carga.vida = 2;
  m.carga.vida_max = 6;
  m.carga.armor = 1;
  m.carga.inventario =
      Contagens{{"kit_medico", 2}, {"carne", 0}, {"spray", 3}, {"colete", 1}, {"adrenalina", 1}};
  m.carga.armas_liberadas = {"pistola", "smg"};
  m.carga.arma_atual = "smg";
  m.carga.municao = Contagens{{"pistola", 4}, {"escopeta", 4}, {"smg", 7}};
  m.carga.reserva = Contagens{{"pistola", 55}, {"escopeta", 12}, {"smg", 9}};
  m.suprimentos_zona = {{"spray", 4, 9}};
  m.lojas_visitadas = {"loja_velha"};
  salvo.resumos = {{600, 1, 2, 3}, {1200, 0, 4, 1}};
  salvar_progresso(salvo);
  const Registro como_salvo = registro_do_progresso(*progresso_salvo());

  Jogador j;
  std::optional<Mundo> hub, fase;
  PlataformaDeTeste clock(tela_, [&](std::uint64_t q) {
    ASSERT_LT(q, 20000u);
    const TelaEmJogo& t = tela_em_jogo();
    if (t.estado && t.zona_segura() && !hub) hub = *t.estado;
    if (t.estado && !t.zona_segura()) {
      fase = *t.estado;
      apertar(SDLK_ESCAPE);
      return;
    }
    j.quadro();
  });
  EXPECT_EQ(_rodar_campanha(clock, salvo, dicas_), Desfecho::Voltar);

  EXPECT_FALSE(ouvida(saudacao(0)));
  ouvidas_em_ordem({saudacao(2), texto(M("dica.f1")), PORTAO, texto(nome_da_fase(2)), briefing(2),
                    texto(intro_da_fase(2)), DICA_PAUSA});
  ASSERT_TRUE(hub.has_value());
  EXPECT_EQ(hub->itens, m.suprimentos_zona);
  EXPECT_EQ(hub->carga().reserva, m.carga.reserva);
  ASSERT_TRUE(fase.has_value());
  EXPECT_EQ(fase->carga().armor, 1);
  // The carried items, plus the hub's one supply, which the player took.
  EXPECT_TRUE(ouvida("Pegou um spray de defesa."));
  Contagens esperado = m.carga.inventario;
  esperado["spray"] += 1;
  EXPECT_EQ(fase->carga().inventario, esperado);
  EXPECT_EQ(fase->carga().municao, m.carga.municao);
  EXPECT_EQ(fase->carga().reserva, m.carga.reserva);
  std::vector<std::string> armas{"pistola", "smg"};
  if (FASES()[2].arma != "pistola" && FASES()[2].arma != "smg") armas.push_back(FASES()[2].arma);
  EXPECT_EQ(fase->carga().armas_liberadas, armas);
  EXPECT_EQ(fase->carga().vida_max, std::max(6, FASES()[2].vida));
  EXPECT_EQ(fase->carga().vida, std::min(fase->carga().vida_max, std::max(2, FASES()[2].vida)));
  // Left in the phase: the save still holds what was carried into the hub.
  ASSERT_TRUE(progresso_salvo().has_value());
  EXPECT_EQ(registro_do_progresso(*progresso_salvo()), como_salvo);
}

TEST_F(CampanhaTeste, NovaCampanhaApagaOProgressoSalvo) {
  Progresso salvo;
  salvo.fase = 2;
  salvo.campanha = _nova_campanha();
  salvo.resumos = {{600, 0, 1, 0}};
  salvar_progresso(salvo);
  apertar(SDLK_ESCAPE);
  Jogador j;
  EXPECT_EQ(jogar_campanha(j, [](std::uint64_t) { return true; }), Desfecho::Voltar);
  EXPECT_FALSE(progresso_salvo().has_value()) << "the menu asked first; a new campaign replaces the save";
}

TEST_F(CampanhaTeste, PerderAUltimaVidaFalaAFalhaEVoltaAoMenu) {
  Jogador j;
  j.modo = Jogador::Modo::Kamikaze;
  EXPECT_EQ(jogar_campanha(j), Desfecho::Voltar);
  ouvidas_em_ordem({texto(nome_da_fase(0)), "Mordida. Vida 2.", "Mordida. Vida 1.",
                    "Mordida. Vida 0.", FALHOU});
  ouvidas_juntas({"Mordida. Vida 0.", FALHOU});
  EXPECT_EQ(ultima_fala(), FALHOU);
  EXPECT_EQ(j.hubs, 1);
  EXPECT_EQ(j.fases, 1);
}

class BriefingTeste : public AmbienteTeste {};

TEST_F(BriefingTeste, UmaFalaPorTipoDeObjetivo) {
  struct Caso {
    std::string tipo;
    int alvo;
    std::size_t docs;
    std::string fala;
  };
  const std::vector<Caso> casos{
      {"documentos", 0, 1, "Objetivo principal: coletar o documento e alcançar a saída."},
      {"documentos", 0, 3, "Objetivo principal: coletar os 3 documentos e alcançar a saída."},
      {"documentos", 0, 0, "Objetivo principal: alcançar a saída."},
      {"reativar_gerador", 0, 2, "Objetivo principal: reativar o gerador e depois escapar."},
      {"resgatar_refem", 0, 0, "Objetivo principal: localizar e resgatar o refém, depois escapar."},
      {"eliminar_horda", 4, 0, "Objetivo principal: eliminar 4 cães zumbis e evacuar."},
      {"eliminar_horda", 6, 0, "Objetivo principal: eliminar 6 cães zumbis e evacuar."},
  };
  for (const Caso& c : casos) {
    MundoDaFase e;
    e.objetivo_tipo = teste::objetivo_de(c.tipo);
    e.horda_alvo = c.alvo;
    e.docs.assign(c.docs, Pos{5, 5});
    limpar();
    _falar_briefing_objetivo(e);
    // Spoken with interruption: it cuts off the introduction.
    EXPECT_EQ(falas_com_modo(), std::vector<std::string>{"!" + c.fala}) << c.tipo;
  }
}

}  // namespace
}  // namespace ulvarim::teste
