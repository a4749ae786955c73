// The phase loop: leaving, bites, the exit, the objective keys, the key table,
// the opening weather and the frame's drawing.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "aleatorio.h"
#include "apoio/plataforma_teste.h"
#include "atalhos.h"
#include "audio.h"
#include "config.h"
#include "fala.h"
#include "gravacao.h"
#include "jogador/ambiente_jogo.h"
#include "jogador/jogador.h"
#include "jogo.h"
#include "plataforma.h"

namespace ulvarim::teste {
namespace {

class FaseTeste : public JogoTeste {
 protected:
  // A quiet phase: player on (10, 10), one document far away, no dogs.
  static MundoDaFase fase_base() {
    MundoDaFase e;
    e.carga().vida = e.carga().vida_max = 3;
    e.player_x = e.player_y = 10;
    e.saida = {28, 28};
    e.docs = {{25, 25}};
    return e;
  }

  // Plays `e` with the opening weather drawn as "neblina" (nothing said);
  // Escape goes in after frame `quadros` unless the phase ended before.
  Desfecho rodar(MundoDaFase& e, std::uint64_t quadros = 1,
                    std::function<void(std::uint64_t)> gancho = {}) {
    roteirizar({0.0});
    PlataformaDeTeste clock(tela_, [&](std::uint64_t q) {
      if (gancho) gancho(q);
      if (q >= quadros) apertar(SDLK_ESCAPE);
    });
    const Desfecho r = _rodar_fase(clock, e);
    quadros_ = clock.quadros();
    fps_ = clock.ultimo_fps();
    return r;
  }

  std::uint64_t quadros_ = 0;
  int fps_ = 0;
};

TEST_F(FaseTeste, EscapeOuJanelaFechadaSaemAntesDeOsCaesAndarem) {
  struct Caso {
    const char* nome;
    std::function<void()> evento;
  };
  for (const Caso& c : {Caso{"Escape", [] { apertar(SDLK_ESCAPE); }}, Caso{"janela", [] { fechar_janela(); }}}) {
    SCOPED_TRACE(c.nome);
    MundoDaFase e = fase_base();
    e.caes.emplace_back(11, 10);
    c.evento();
    apertar(SDLK_RIGHT);  // dropped or left queued: the phase has ended
    EXPECT_EQ(rodar(e), Desfecho::Voltar);
    EXPECT_EQ(quadros_, 0u);
    EXPECT_EQ(e.carga().vida, 3);
    EXPECT_EQ(e.player_x, 10);
    EXPECT_EQ(e.caes[0].x, 11);
    EXPECT_FALSE(e.caes[0].alerta);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
}

// Keys meant for the screen before: a screen whose first line queues behind
// the last words of the one before answers none until that line begins, for
// a short guard, or the whole last words when they are a screen's end.
TEST_F(FaseTeste, GuardaDeTeclasAteAPrimeiraLinhaDaTela) {
  const std::string FIM = "Tutorial concluído. Você já pode jogar.";
  struct Caso {
    const char* nome;
    std::string antes;  // said in the moment the screen opens ("" nothing)
    bool novo_momento;  // a frame passed before the screen opened
    bool ouvir_o_fim;
    int qps;
    double segundos;  // how long keys are kept
  };
  const double fim = segundos_de_fala(FIM);
  const Caso casos[] = {
      {"nothing being said", "", false, true, 30, 0},
      {"the new screen's line cuts off the old one", FIM, true, true, 30, 0},
      {"a screen's end heard whole, menu", FIM, false, true, 30, fim},
      {"a screen's end heard whole, hub", FIM, false, true, 60, fim},
      {"any other line: the short guard", FIM, false, false, 60, 0.3},
      {"never longer than 10 s", std::string(400, 'a'), false, true, 60, 10},
  };
  config().nvda = false;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    esquecer_fala_em_curso();
    novo_momento_fala(c.qps);
    testing::internal::CaptureStdout();
    if (!c.antes.empty()) falar(c.antes);
    testing::internal::GetCapturedStdout();
    if (c.novo_momento) novo_momento_fala(c.qps);
    const GuardaDeTeclas guarda(c.ouvir_o_fim, c.qps);
    const std::uint64_t inicio = quadros_do_jogo();
    const std::uint64_t esperado = static_cast<std::uint64_t>(std::ceil(c.segundos * c.qps));
    ASSERT_LT(esperado, 1000u);
    int kept = 0;
    while (!guarda.deixa() && kept < 1000) {
      novo_quadro(c.qps);
      ++kept;
    }
    EXPECT_EQ(quadros_do_jogo() - inicio, esperado);
  }
}

// Walking keys pressed while the gate's last line is still heard are not
// carried into the phase: the first answered key comes after the guard.
TEST_F(FaseTeste, TeclasDaTelaAnteriorNaoAndamNaFase) {
  MundoDaFase e = fase_base();
  config().nvda = false;
  testing::internal::CaptureStdout();
  falar("Portão aberto. Saindo da zona segura.");
  const GuardaDeTeclas guarda;
  apertar(SDLK_RIGHT);  // in flight as the screen changed
  roteirizar({0.0});
  PlataformaDeTeste clock(tela_, [&](std::uint64_t q) {
    if (q == 30) apertar(SDLK_DOWN);  // after the guard (18 frames)
    if (q == 31) apertar(SDLK_ESCAPE);
  });
  EXPECT_EQ(_rodar_fase(clock, e, guarda), Desfecho::Voltar);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(e.player_x, 10) << "the key meant for the hub moved the player";
  EXPECT_EQ(e.player_y, 11) << "a key after the guard is answered";
}

TEST_F(FaseTeste, MordidaGastaColeteOuVidaEMandaParaOInicio) {
  struct Caso {
    int vida, armor;
    std::vector<std::string> falas;
    int vida_depois;
    Desfecho resultado;
  };
  // As handed to speech: "!" cuts off older speech; the rest of the bite's
  // moment follows it, the line about the start tile queued last.
  const std::string VOLTOU = "Você voltou ao ponto de partida.";
  const std::vector<Caso> casos{
      {3, 1, {"!O colete absorveu o ataque.", VOLTOU}, 3, Desfecho::Voltar},
      {3, 0, {"!Mordida. Vida 2.", VOLTOU}, 2, Desfecho::Voltar},
      {2, 0, {"!Mordida. Vida 1.", VOLTOU}, 1, Desfecho::Voltar},
      {1, 1, {"!O colete absorveu o ataque.", VOLTOU}, 1, Desfecho::Voltar},
      {1, 0, {"!Mordida. Vida 0.", "Você falhou na missão."}, 0, Desfecho::Derrota},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.vida) + " vidas, colete " + std::to_string(c.armor));
    novo_caso();
    MundoDaFase e = fase_base();
    e.carga().vida = c.vida;
    e.carga().armor = c.armor;
    e.caes.emplace_back(12, 10);  // turns alert at 2 tiles and reaches (11, 10) at once
    EXPECT_EQ(rodar(e), c.resultado);
    EXPECT_EQ(falas_entregues(), c.falas);
    EXPECT_EQ(e.carga().vida, c.vida_depois);
    EXPECT_EQ(e.carga().armor, 0);
    EXPECT_EQ((Pos{e.player_x, e.player_y}), (Pos{2, 2}));
    EXPECT_FALSE(e.caes[0].alerta);
    // A lost mission has a sound of its own: the alarm means a new pack.
    std::vector<std::string> sons;
    for (const auto& d : diario_de_deixas()) sons.push_back(d.nome);
    EXPECT_EQ(std::count(sons.begin(), sons.end(), "mission_failed"), c.resultado == Desfecho::Derrota ? 1 : 0);
    EXPECT_EQ(std::count(sons.begin(), sons.end(), "alarm"), 0);
  }
}

// One instant costs at most one life: the second dog, which reaches the start
// tile in the frame of the first bite, only loses its alert.
TEST_F(FaseTeste, DoisCaesNoMesmoQuadroSoOPrimeiroMorde) {
  MundoDaFase e = fase_base();
  e.caes.emplace_back(12, 10);
  e.caes.emplace_back(3, 2);
  EXPECT_EQ(rodar(e), Desfecho::Voltar);
  EXPECT_EQ(falas(), (std::vector<std::string>{"Mordida. Vida 2.",
                                               "Você voltou ao ponto de partida."}));
  EXPECT_EQ(e.carga().vida, 2);
  EXPECT_FALSE(e.caes[1].alerta);
}

// After a bite no dog bites for the grace of the difficulty; the second dog
// that waits next to the start tile loses its alert instead of biting.
TEST_F(FaseTeste, TreguaAposAMordidaEmCadaDificuldade) {
  for (auto [assistida, graca] : {std::pair{false, 36}, std::pair{true, 180}}) {
    SCOPED_TRACE(assistida ? "assistida" : "original");
    novo_caso();
    MundoDaFase e = fase_base();
    e.dificuldade = valores_do_preset(assistida ? NivelDificuldade::Assistida : NivelDificuldade::Original);
    e.caes.emplace_back(11, 10);
    e.caes.emplace_back(3, 2);
    int vida_no_quadro_1 = -1, graca_no_quadro_1 = -1, vida_minima = 3;
    rodar(e, static_cast<std::uint64_t>(graca), [&](std::uint64_t q) {
      if (q == 1) {
        vida_no_quadro_1 = e.carga().vida;
        graca_no_quadro_1 = e.graca_mordida;
      }
      vida_minima = std::min(vida_minima, e.carga().vida);
    });
    EXPECT_EQ(vida_no_quadro_1, 2);
    EXPECT_EQ(graca_no_quadro_1, graca);
    EXPECT_EQ(vida_minima, 2);
    EXPECT_FALSE(e.caes[1].alerta);
    EXPECT_EQ(e.graca_mordida, 1);
  }
}

// Three dogs stacked on the start tile, the player standing there: one bite,
// then the grace, then the next bite, one life each time, until the last.
TEST_F(FaseTeste, TresCaesNoInicioMordemUmDeCadaVez) {
  const std::string VOLTOU = "Você voltou ao ponto de partida.";
  for (auto [assistida, graca] : {std::pair{false, 36}, std::pair{true, 180}}) {
    SCOPED_TRACE(assistida ? "assistida" : "original");
    novo_caso();
    MundoDaFase e = fase_base();
    e.dificuldade = valores_do_preset(assistida ? NivelDificuldade::Assistida : NivelDificuldade::Original);
    e.player_x = e.player_y = 2;
    for (TipoCao tipo : {TipoCao::Comum, TipoCao::Rapido, TipoCao::Lider}) e.caes.emplace_back(2, 2, tipo);
    std::vector<std::uint64_t> mordidas;
    int vida = e.carga().vida;
    const Desfecho r = rodar(e, 1000, [&](std::uint64_t q) {
      if (e.carga().vida < vida) mordidas.push_back(q);
      EXPECT_GE(e.carga().vida, vida - 1) << "duas vidas no quadro " << q;
      vida = e.carga().vida;
    });
    // The fatal bite ends the phase inside its frame, before the hook.
    EXPECT_EQ(r, Desfecho::Derrota);
    mordidas.push_back(quadros_ + 1);
    const auto g = static_cast<std::uint64_t>(graca);
    EXPECT_EQ(mordidas, (std::vector<std::uint64_t>{1, 1 + g, 1 + 2 * g}));
    // The bites' own lines (the danger report and the director may speak
    // between them): the way back to the start is said at the first bite
    // only, the lives left at every one.
    std::vector<std::string> da_mordida;
    for (const std::string& f : falas())
      if (f.rfind("Mordida", 0) == 0 || f.rfind("Você ", 0) == 0) da_mordida.push_back(f);
    EXPECT_EQ(da_mordida, (std::vector<std::string>{"Mordida. Vida 2.", VOLTOU, "Mordida. Vida 1.",
                                                    "Mordida. Vida 0.", "Você falhou na missão."}));
  }
}

TEST_F(FaseTeste, MordidaFatalDeixaOsCaesSeguintesSemAtualizar) {
  MundoDaFase e = fase_base();
  e.carga().vida = 1;
  e.caes.emplace_back(12, 10);
  e.caes.emplace_back(25, 20);
  e.caes[1].stun = 5;
  EXPECT_EQ(rodar(e, 100), Desfecho::Derrota);
  EXPECT_EQ(quadros_, 0u);
  EXPECT_EQ(e.caes[1].stun, 5);
  EXPECT_EQ(ultima_fala(), "Você falhou na missão.");
}

TEST_F(FaseTeste, SaidaComObjetivoCumpridoEmAteUmEMeioQuadro) {
  struct Caso {
    int dx, dy;
    bool com_documento_pendente;
    Desfecho resultado;
  };
  const std::vector<Caso> casos{
      {0, 0, false, Desfecho::Vitoria}, {1, 1, false, Desfecho::Vitoria}, {-1, 0, false, Desfecho::Vitoria},
      {2, 0, false, Desfecho::Voltar},    {0, 0, true, Desfecho::Voltar},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    novo_caso();
    MundoDaFase e = fase_base();
    if (!c.com_documento_pendente) e.docs.clear();  // met on the first frame
    e.player_x = e.saida.x - c.dx;
    e.player_y = e.saida.y - c.dy;
    EXPECT_EQ(rodar(e), c.resultado);
    if (!c.com_documento_pendente) {
      EXPECT_EQ(falas().front(), "Objetivo principal concluído. Vá para a saída.");
    }
    if (c.resultado == Desfecho::Vitoria) {
      EXPECT_EQ(quadros_, 0u);
    }
  }
}

TEST_F(FaseTeste, MordidaNaSaidaAconteceAntesDoTesteDeSaida) {
  MundoDaFase e = fase_base();
  e.docs.clear();
  e.player_x = e.player_y = 28;
  e.caes.emplace_back(28, 26);
  EXPECT_EQ(rodar(e), Desfecho::Voltar);
  EXPECT_EQ(e.carga().vida, 2);
}

TEST_F(FaseTeste, GeradorRespondeAoEnterAteDoisVirgulaDois) {
  struct Caso {
    int dx, dy;
    bool liga;
  };
  for (const Caso& c : {Caso{2, 0, true}, Caso{1, 1, true}, Caso{2, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    novo_caso();
    MundoDaFase e = fase_base();
    e.objetivo_tipo = teste::objetivo_de("reativar_gerador");
    e.gerador = {15, 15};
    e.player_x = 15 + c.dx;
    e.player_y = 15 + c.dy;
    apertar(SDLK_RETURN);
    rodar(e);
    EXPECT_EQ(e.objetivo_concluido, c.liga);
    // Met by its key, the objective gets no second message in that frame.
    EXPECT_EQ(falas(), std::vector<std::string>{c.liga ? "Gerador reativado. Corra para a saída."
                                                        : "Nada para interagir aqui."});
    if (c.liga) {
      ASSERT_FALSE(diario_de_deixas().empty());
      EXPECT_EQ(diario_de_deixas().front().nome, "generator_on");
      EXPECT_EQ(diario_de_deixas().front().pan, PAN_CENTRO);
    }
  }
}

TEST_F(FaseTeste, RefemRespondeAoGAteDoisVirgulaTres) {
  struct Caso {
    int dx, dy;
    bool resgata;
  };
  for (const Caso& c : {Caso{2, 1, true}, Caso{2, 2, false}}) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    novo_caso();
    MundoDaFase e = fase_base();
    e.objetivo_tipo = teste::objetivo_de("resgatar_refem");
    e.refem = {9, 8};
    e.player_x = 9 + c.dx;
    e.player_y = 8 + c.dy;
    e.itens = {{"kit_medico", e.player_x, e.player_y}};
    apertar(SDLK_g);
    rodar(e);
    EXPECT_EQ(e.refem_resgatado, c.resgata);
    EXPECT_EQ(e.objetivo_concluido, c.resgata);
    // A rescue picks nothing up; otherwise G is the ordinary pick-up.
    EXPECT_EQ(e.itens.size(), c.resgata ? 1u : 0u);
    EXPECT_EQ(falas().front(), c.resgata ? "Refém resgatado. Leve o sobrevivente até a saída." : "Pegou um kit médico.");
  }
}

TEST_F(FaseTeste, EnterTentaLojaDepoisCarroDepoisNada) {
  struct Caso {
    const char* nome;
    std::vector<Loja> lojas;
    std::vector<Pos> carros;
    std::string fala;
  };
  const std::vector<Caso> casos{
      {"loja e carro", {{"Mercado", 11, 11}}, {{10, 11}},
       "Mercado. Você recebeu um kit médico, uma dose de adrenalina e munição para a pistola."},
      {"loja longe", {{"Mercado", 13, 10}}, {{12, 10}}, "Carro abandonado: um ponto de referência para se orientar."},
      {"nada", {{"Mercado", 13, 10}}, {{12, 12}}, "Nada para interagir aqui."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    novo_caso();
    MundoDaFase e = fase_base();
    e.lojas = c.lojas;
    e.carros = c.carros;
    apertar(SDLK_RETURN);
    rodar(e);
    EXPECT_EQ(falas(), std::vector<std::string>{c.fala});
  }
}

TEST_F(FaseTeste, PortaDoCarroSoaDoLadoDoCarro) {
  MundoDaFase e = fase_base();
  e.carros = {{12, 10}};
  apertar(SDLK_RETURN);
  rodar(e);
  bool achou = false;
  for (const auto& d : diario_de_deixas()) {
    if (d.nome != "door_alt") continue;
    achou = true;
    EXPECT_EQ(d.pan, pan_grade(12, 10));
  }
  EXPECT_TRUE(achou);
}

// The last document is news said once: where the documents are the
// objective, the pickup sends the player to the exit and nothing repeats it;
// extra documents of a generator phase do not send the player anywhere.
TEST_F(FaseTeste, UltimoDocumentoColetadoDizAsNoticiasUmaVez) {
  struct Caso {
    const char* objetivo;
    std::vector<std::string> falas;
  };
  const Caso casos[] = {
      {"documentos", {"Todos os documentos coletados. Vá para a saída."}},
      {"reativar_gerador", {"Todos os documentos coletados."}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.objetivo);
    novo_caso();
    MundoDaFase e = fase_base();
    e.objetivo_tipo = teste::objetivo_de(c.objetivo);
    e.gerador = {20, 20};
    e.docs = {{11, 10}};
    apertar(SDLK_g);
    rodar(e);
    EXPECT_EQ(falas(), c.falas);
  }
}

TEST_F(FaseTeste, HordaConcluidaPeloNumeroDeAbates) {
  MundoDaFase e = fase_base();
  e.objetivo_tipo = teste::objetivo_de("eliminar_horda");
  e.horda_alvo = 1;
  e.caes.emplace_back(13, 10);  // 3 tiles: in pistol range, out of its alert reach
  apertar(SDLK_SPACE);
  rodar(e);
  EXPECT_EQ(e.abates, 1);
  EXPECT_TRUE(e.objetivo_concluido);
  EXPECT_EQ(falas(), (std::vector<std::string>{"Acertou. 1 cão caiu.",
                                               "Objetivo principal concluído. Vá para a saída."}));
}

// Each key reaches its own handler; only the key counts, not its modifiers.
TEST_F(FaseTeste, TabelaDeTeclas) {
  struct Caso {
    const char* nome;
    SDL_Keycode tecla;
    Uint16 mod;
    std::function<void(const MundoDaFase&, const std::vector<std::string>&)> confere;
  };
  const std::vector<Caso> casos{
      {"espaço atira", SDLK_SPACE, 0,
       [](const MundoDaFase& e, auto&) { EXPECT_EQ(e.carga().municao.at("pistola"), 9); }},
      {"ctrl esquerdo atira", SDLK_LCTRL, 0,
       [](const MundoDaFase& e, auto&) { EXPECT_EQ(e.carga().municao.at("pistola"), 9); }},
      {"ctrl direito atira", SDLK_RCTRL, 0,
       [](const MundoDaFase& e, auto&) { EXPECT_EQ(e.carga().municao.at("pistola"), 9); }},
      {"1 escolhe a pistola", SDLK_1, 0,
       [](const MundoDaFase&, auto& f) { EXPECT_EQ(f, std::vector<std::string>{"Arma atual: pistola."}); }},
      {"2 ainda bloqueada", SDLK_2, 0,
       [](const MundoDaFase&, auto& f) {
         EXPECT_EQ(f, std::vector<std::string>{"Essa arma ainda não está liberada."});
       }},
      {"4 vazio", SDLK_4, 0,
       [](const MundoDaFase&, auto& f) { EXPECT_EQ(f, std::vector<std::string>{"Nenhuma arma nesse número."}); }},
      {"0 a última liberada", SDLK_0, 0,
       [](const MundoDaFase&, auto& f) { EXPECT_EQ(f, std::vector<std::string>{"Arma atual: pistola."}); }},
      {"R com pente cheio", SDLK_r, 0,
       [](const MundoDaFase&, auto& f) { EXPECT_EQ(f, std::vector<std::string>{"Pente cheio."}); }},
      {"Q troca", SDLK_q, 0,
       [](const MundoDaFase&, auto& f) { EXPECT_EQ(f, std::vector<std::string>{"Arma atual: pistola."}); }},
      {"E troca", SDLK_e, 0,
       [](const MundoDaFase&, auto& f) { EXPECT_EQ(f, std::vector<std::string>{"Arma atual: pistola."}); }},
      {"F sem nada", SDLK_f, 0,
       [](const MundoDaFase&, auto& f) {
         EXPECT_EQ(f, std::vector<std::string>{"Nenhuma caixa quebrável perto de você."});
       }},
      {"H sem item", SDLK_h, 0,
       [](const MundoDaFase&, auto& f) {
         EXPECT_EQ(f, std::vector<std::string>{"Sem item útil para usar agora."});
       }},
      {"Shift+G ainda coleta", SDLK_g, KMOD_LSHIFT,
       [](const MundoDaFase& e, auto& f) {
         EXPECT_TRUE(e.itens.empty());
         EXPECT_EQ(f, std::vector<std::string>{"Pegou uma carne de distração."});
       }},
      {"seta anda", SDLK_RIGHT, 0, [](const MundoDaFase& e, auto&) { EXPECT_EQ(e.player_x, 11); }},
      {"D anda", SDLK_d, 0, [](const MundoDaFase& e, auto&) { EXPECT_EQ(e.player_x, 11); }},
      {"Enter do teclado numérico não faz nada", SDLK_KP_ENTER, 0,
       [](const MundoDaFase& e, auto& f) {
         EXPECT_TRUE(f.empty());
         EXPECT_EQ(e.player_x, 10);
       }},
      {"C fala", SDLK_c, 0, [](const MundoDaFase&, auto& f) { EXPECT_EQ(f.size(), 1u); }},
      {"N fala", SDLK_n, 0, [](const MundoDaFase&, auto& f) { EXPECT_EQ(f.size(), 1u); }},
      {"B fala", SDLK_b, 0, [](const MundoDaFase&, auto& f) { EXPECT_EQ(f.size(), 1u); }},
      {"V fala", SDLK_v, 0, [](const MundoDaFase&, auto& f) { EXPECT_EQ(f.size(), 1u); }},
      {"Tab fala", SDLK_TAB, 0, [](const MundoDaFase&, auto& f) { EXPECT_FALSE(f.empty()); }},
      {"F2 fala", SDLK_F2, 0, [](const MundoDaFase&, auto& f) { EXPECT_FALSE(f.empty()); }},
      {"F1 dá a ajuda da fase, fora do histórico", SDLK_F1, 0,
       [](const MundoDaFase&, auto& f) {
         ASSERT_EQ(f.size(), 1u);
         EXPECT_EQ(f[0].rfind("Ajuda da fase. ", 0), 0u) << f[0];
         EXPECT_TRUE(historico_falas().empty());
       }},
      {"F3 sem histórico", SDLK_F3, 0,
       [](const MundoDaFase&, auto& f) {
         EXPECT_EQ(f, std::vector<std::string>{"Nenhuma mensagem no histórico."});
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    novo_caso();
    MundoDaFase e = fase_base();
    e.itens = {{"carne", 11, 11}};
    apertar(c.tecla, c.mod);
    EXPECT_EQ(rodar(e), Desfecho::Voltar);
    c.confere(e, falas());
  }
}

// A key the player bound in teclas.json moves the player, the key it replaced
// no longer does, and the recording holds the actions taken, so the session
// replays the same without the player's file.
TEST_F(FaseTeste, TeclaTrocadaMoveOJogadorEAGravacaoGuardaAAcao) {
  const std::filesystem::path arquivo = caminho_de(APPDATA) / ARQUIVO_TECLAS;
  std::filesystem::create_directories(arquivo.parent_path());
  std::ofstream(arquivo) << R"({"leste": "L", "norte": ["I", "Cima"]})";
  ASSERT_EQ(carregar_atalhos(), "");
  const std::string rec = texto_de(caminho_de(APPDATA) / "teclas.rec");
  iniciar_gravacao(rec, 1, registro_das_configuracoes(config()));
  MundoDaFase e = fase_base();
  apertar(SDLK_l);
  apertar(SDLK_l);
  apertar(SDLK_d);
  apertar(SDLK_RIGHT);
  apertar(SDLK_i);
  EXPECT_EQ(rodar(e), Desfecho::Voltar);
  encerrar_gravacao();
  EXPECT_EQ(e.player_x, 12);
  EXPECT_EQ(e.player_y, 9);
  std::vector<std::string> nomes;
  for (const EventoGravado& ev : ler_gravacao(rec).eventos) nomes.push_back(nome_do_evento(ev.evento));
  EXPECT_EQ(nomes, (std::vector<std::string>{"leste", "leste", "nenhuma", "nenhuma", "norte", "sair"}));
  // Played again with the defaults, the same walk.
  definir_atalhos_do_jogador(atalhos_padrao());
  const Gravacao g = ler_gravacao(rec);
  MundoDaFase de_novo = fase_base();
  for (const EventoGravado& ev : g.eventos) {
    Partida p(de_novo);
    ordem_partida(p, ev.evento.ordem);
  }
  EXPECT_EQ(de_novo.player_x, 12);
  EXPECT_EQ(de_novo.player_y, 9);
}

// Paused by P or by the window losing focus, nothing of the world moves: not
// a dog, the noise, the director, the weather or the danger report. Reports
// still answer; other keys only remind how to resume.
TEST_F(FaseTeste, PausaParaOMundoInteiroAtePRetomar) {
  struct Caso {
    const char* nome;
    std::function<void(Tela&)> pausar;
    std::string fala;
  };
  const std::vector<Caso> casos{
      {"P", [](Tela&) { apertar(SDLK_p); }, "Jogo pausado. Pressione P para continuar."},
      {"foco perdido",
       [](Tela& t) {
         SDL_Event ev{};
         ev.type = SDL_WINDOWEVENT;
         ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
         ev.window.windowID = SDL_GetWindowID(t.janela);
         SDL_PushEvent(&ev);
       },
       "Jogo pausado: a janela perdeu o foco. Pressione P para continuar."},
  };
  const std::string LEMBRETE = "Jogo pausado. Pressione P para continuar.";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    novo_caso();
    MundoDaFase e = fase_base();
    e.caes.emplace_back(13, 10);
    e.ruido_timer = 50;
    c.pausar(tela_);
    rodar(e, 400, [&](std::uint64_t q) {
      if (q == 50) {
        apertar(SDLK_RIGHT);
        apertar(SDLK_n);
      }
      if (q == 51) {
        EXPECT_EQ(e.player_x, 10);
        EXPECT_EQ(falas(), (std::vector<std::string>{c.fala, LEMBRETE, "Documento: 15 passos abaixo e 15 passos à direita."}));
      }
      if (q == 300) {
        EXPECT_EQ(e.ruido_timer, 50);
        EXPECT_EQ(e.perigo_timer, 0);
        EXPECT_EQ(e.diretor_timer, 0);
        EXPECT_EQ(e.clima_timer, 0);
        EXPECT_EQ((Pos{e.caes[0].x, e.caes[0].y}), (Pos{13, 10}));
        EXPECT_EQ(e.carga().vida, 3);
        limpar();
        apertar(SDLK_p);
      }
      if (q == 301) {
        EXPECT_EQ(falas().front(), "Jogo retomado.");
      }
    });
    EXPECT_LT(e.ruido_timer, 50) << "the world went on after P";
    EXPECT_GT(e.perigo_timer + e.clima_timer, 0);
  }
}

TEST_F(FaseTeste, ClimaDeAberturaSorteadoEntreOsCinco) {
  struct Caso {
    double sorteio;
    std::string clima;
  };
  const std::vector<Caso> casos{
      {0.0, "neblina"}, {0.2, "garoa"}, {0.4, "tempestade"}, {0.6, "chuva_forte"}, {0.8, "nevasca"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clima);
    novo_caso();
    MundoDaFase e = fase_base();
    e.cenario = cenario_pela_chave("serra_congelada");  // scenery does not narrow the opening draw
    apertar(SDLK_ESCAPE);
    roteirizar({c.sorteio});
    PlataformaDeTeste clock(tela_);
    EXPECT_EQ(_rodar_fase(clock, e), Desfecho::Voltar);
    EXPECT_EQ(linha(e.clima_atual).chave, c.clima);
    // "neblina" is where every record starts: nothing changes, nothing is said.
    EXPECT_EQ(falas().empty(), c.clima == "neblina");
  }
}

TEST_F(FaseTeste, QuadroA60ComFundoEPontoVermelhoERuidoCaindo) {
  MundoDaFase e = fase_base();
  e.ruido_timer = 5;
  std::vector<int> ruido;
  std::array<Uint8, 4> centro{}, canto{};
  rodar(e, 3, [&](std::uint64_t q) {
    ruido.push_back(e.ruido_timer);
    if (q == 1) {
      SDL_Rect r1{WIDTH / 2, HEIGHT / 2, 1, 1}, r2{5, 5, 1, 1};
      SDL_RenderReadPixels(tela_.renderer, &r1, SDL_PIXELFORMAT_RGBA32, centro.data(), 4);
      SDL_RenderReadPixels(tela_.renderer, &r2, SDL_PIXELFORMAT_RGBA32, canto.data(), 4);
    }
  });
  EXPECT_EQ(fps_, 60);
  EXPECT_EQ(ruido, (std::vector<int>{4, 3, 2}));
  EXPECT_EQ((std::array<Uint8, 3>{centro[0], centro[1], centro[2]}), (std::array<Uint8, 3>{255, 0, 0}));
  EXPECT_EQ((std::array<Uint8, 3>{canto[0], canto[1], canto[2]}), (std::array<Uint8, 3>{8, 12, 22}));
}

// The picture never changes during a phase, so a phase draws it once and then
// rests, whatever happens in the world.
TEST_F(FaseTeste, DesenhaOQuadroUmaVezSo) {
  MundoDaFase e = fase_base();
  const std::uint64_t antes = imagens_mostradas();
  std::uint64_t no_primeiro = 0;
  rodar(e, 600, [&](std::uint64_t q) {
    if (q == 1) no_primeiro = imagens_mostradas() - antes;
    if (q == 300) apertar(SDLK_RIGHT);
  });
  EXPECT_EQ(quadros_, 600u);
  EXPECT_EQ(no_primeiro, 1u);
  EXPECT_EQ(imagens_mostradas() - antes, 1u);
}

TEST_F(FaseTeste, MarcaATelaEmJogoSoEnquantoAFaseRoda) {
  MundoDaFase e = fase_base();
  const Mundo* visto = nullptr;
  const MundoDaFase* fase = nullptr;
  bool zona = true;
  rodar(e, 1, [&](std::uint64_t) {
    visto = tela_em_jogo().estado;
    fase = tela_em_jogo().fase;
    zona = tela_em_jogo().zona_segura();
  });
  EXPECT_EQ(visto, &e);
  EXPECT_EQ(fase, &e);
  EXPECT_FALSE(zona);
  EXPECT_EQ(tela_em_jogo().estado, nullptr);
}

}  // namespace
}  // namespace ulvarim::teste
