// The tutorial: coaching stages and their triggers, protection after a shot,
// and the whole tutorial played through from the game's entry.
#include <filesystem>
#include <functional>
#include <set>

#include "aleatorio.h"
#include "apoio/plataforma_teste.h"
#include "audio.h"
#include "config.h"
#include "constants.h"
#include "fala.h"
#include "game/mordida.h"
#include "jogador/ambiente_jogo.h"
#include "jogador/jogador.h"
#include "jogo.h"

namespace ulvarim::teste {
namespace {

const std::vector<std::string> LINHAS{
    "Tutorial. Ande usando setas ou W A S D.",
    "Agora pressione N para localizar o documento.",
    "Vá até o documento ou um item e pressione G para coletar.",
    "Use Espaço ou Control para atirar se precisar.",
    "Leve o documento até a saída no canto inferior direito.",
};
const std::string CONCLUIDO = "Tutorial concluído. Você já pode jogar.";
const std::string PROTEGIDO = "Treino ativo: você está protegido por alguns segundos após o disparo.";
const std::string RECUARAM = "Fim da proteção do treino. Os cães zumbis recuaram.";

class TutorialTeste : public JogoTeste {
 protected:
  // Plays the record with the keys already queued, weather drawn "neblina";
  // the hook runs at each frame's end, Escape goes in after frame `quadros`.
  Desfecho rodar(MundoDaFase& e, std::uint64_t quadros, std::function<void(std::uint64_t)> gancho = {},
                    std::vector<double> sorteios = {0.0}) {
    roteirizar(std::move(sorteios));
    PlataformaDeTeste clock(tela_, [&](std::uint64_t q) {
      if (gancho) gancho(q);
      if (q >= quadros) apertar(SDLK_ESCAPE);
    });
    return _rodar_fase(clock, e);
  }
};

TEST_F(TutorialTeste, FalarTutorialUmaLinhaPorEstagio) {
  for (int estagio = -1; estagio <= 5; ++estagio) {
    novo_caso();
    MundoDaFase e;
    e.fase_texto = estagio;
    _falar_tutorial(e);
    if (estagio < 0 || estagio > 4) {
      EXPECT_TRUE(falas().empty()) << estagio;
    } else {
      EXPECT_EQ(falas_com_modo(), std::vector<std::string>{"!" + LINHAS[static_cast<std::size_t>(estagio)]});
    }
  }
}

TEST_F(TutorialTeste, GatilhosDosEstagios) {
  struct Caso {
    const char* nome;
    std::function<void(MundoDaFase&)> preparo;
    std::vector<SDL_Keycode> teclas;
    int estagio;
    // Lines that must close the transcript, in order.
    std::vector<std::string> fim;
  };
  const std::vector<Caso> casos{
      {"passo leva ao 1", [](MundoDaFase&) {}, {SDLK_RIGHT}, 1, {LINHAS[1]}},
      {"N antes do primeiro passo não avança", [](MundoDaFase&) {}, {SDLK_n}, 0, {}},
      {"passo bloqueado não avança",
       [](MundoDaFase& e) {
         e.paredes = {{3, 2}};
       },
       {SDLK_RIGHT},
       0,
       {}},
      {"N no 1 leva ao 2", [](MundoDaFase&) {}, {SDLK_RIGHT, SDLK_n}, 2, {LINHAS[2]}},
      {"G com o kit pula para o 3",
       [](MundoDaFase& e) { e.player_x = e.player_y = 8; },
       {SDLK_g},
       3,
       {"Pegou um kit médico.", LINHAS[3]}},
      {"G sem nada não avança",
       [](MundoDaFase&) {},
       {SDLK_g},
       0,
       {"Nada aqui. Siga o bipe."}},
      {"passo com o documento na mão leva ao 4",
       [](MundoDaFase& e) {
         e.fase_texto = 3;
         e.player_x = 15;
         e.player_y = 10;
         e.docs_coletados = e.docs;
         e.objetivo_concluido = true;
       },
       {SDLK_RIGHT},
       4,
       {LINHAS[4]}},
      {"passo no 3 sem o documento fica no 3", [](MundoDaFase& e) { e.fase_texto = 3; }, {SDLK_RIGHT}, 3, {}},
      {"fora do tutorial nada muda", [](MundoDaFase& e) { e.tutorial = false; }, {SDLK_RIGHT, SDLK_n}, 0, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    novo_caso();
    MundoDaFase e = _novo_estado_tutorial();
    c.preparo(e);
    for (SDL_Keycode k : c.teclas) apertar(k);
    EXPECT_EQ(rodar(e, 1), Desfecho::Voltar);
    EXPECT_EQ(e.fase_texto, c.estagio);
    const auto& f = falas();
    ASSERT_GE(f.size(), c.fim.size());
    EXPECT_EQ(std::vector<std::string>(f.end() - static_cast<long>(c.fim.size()), f.end()), c.fim);
    // No line of a later stage.
    for (std::size_t k = static_cast<std::size_t>(c.estagio) + 1; k < LINHAS.size(); ++k)
      EXPECT_FALSE(ouvida(LINHAS[k])) << LINHAS[k];
  }
}

// A leader two tiles away survives a pistol hit, turns and reaches the player
// in that same frame, and again every frame after.
MundoDaFase tutorial_com_lider() {
  MundoDaFase e = _novo_estado_tutorial();
  e.caes.clear();
  e.player_x = e.player_y = 10;
  e.caes.emplace_back(12, 10, TipoCao::Lider);
  return e;
}

// A player who moves after the shot is protected during the shot's frame and
// the 178 after it; the protection then ends and the leader, which kept
// touching the player, backs off out of hearing instead of biting.
TEST_F(TutorialTeste, TiroProtegeNoQuadroDoTiroEnos178Seguintes) {
  struct Caso {
    const char* nome;
    std::set<std::uint64_t> tiros_apos;  // shots queued after these frames (frame 1's shot is queued before)
    std::uint64_t fim;
  };
  for (const Caso& c : {Caso{"um tiro", {}, 180}, Caso{"dois tiros, 100 quadros entre eles", {100}, 280}}) {
    SCOPED_TRACE(c.nome);
    novo_caso();
    MundoDaFase e = tutorial_com_lider();
    apertar(SDLK_SPACE);
    apertar(SDLK_LEFT);  // to (9, 10): the player has moved since the shot
    std::uint64_t fim = 0;
    roteirizar({0.0});
    PlataformaDeTeste clock(tela_, [&](std::uint64_t q) {
      const CaoZumbi& lider = e.caes.at(0);
      const double d = distancia(lider.x, lider.y, e.player_x, e.player_y);
      if (!fim && e.tutorial_protecao == 0) {
        fim = q;
        EXPECT_GT(d, 6.0) << "o líder não recuou";
        EXPECT_FALSE(lider.alerta);
      } else if (!fim) {
        EXPECT_LE(d, 1.1) << "o líder deixou o jogador no quadro " << q;
      }
      EXPECT_NE((Pos{e.player_x, e.player_y}), (Pos{2, 2})) << q;
      // Each shot is followed by a step, or the protection would hold on.
      if (c.tiros_apos.count(q)) {
        apertar(SDLK_SPACE);
        apertar(SDLK_RIGHT);
      }
      if (q >= c.fim + 1) apertar(SDLK_ESCAPE);
    });
    _rodar_fase(clock, e);
    EXPECT_EQ(fim, c.fim);
    EXPECT_EQ(e.carga().vida, 3);
    EXPECT_EQ(ultima_fala(), RECUARAM);
  }
}

// Once the protection is over, a dog that reaches the player bites as usual.
TEST_F(TutorialTeste, DepoisDaProtecaoOContatoCustaUmaVida) {
  MundoDaFase e = _novo_estado_tutorial();
  e.caes.clear();
  e.player_x = e.player_y = 10;
  apertar(SDLK_SPACE);
  apertar(SDLK_RIGHT);
  int vida_antes = -1;
  rodar(e, 201, [&](std::uint64_t q) {
    if (q == 200) {
      EXPECT_EQ(e.tutorial_protecao, 0);
      vida_antes = e.carga().vida;
      e.caes.emplace_back(e.player_x + 1, e.player_y);
    }
  });
  EXPECT_EQ(vida_antes, 3);
  EXPECT_EQ(e.carga().vida, 2);
  EXPECT_EQ((Pos{e.player_x, e.player_y}), (Pos{2, 2}));
}

// The newcomer of the tutorial: fires once, as coached, misses, and keeps
// still for ten seconds while the dogs the shot called come. The protection
// holds while they keep still: no bite, and the danger report tells them the
// dog stands on their own tile. Their first step then ends the protection
// and the dogs back off.
TEST_F(TutorialTeste, UmTiroEParadoDezSegundosNaoPerdeOTreino) {
  struct Caso {
    const char* nome;
    std::vector<CaoZumbi> caes;  // none: the tutorial's own dog, far away
    bool assistida;
  };
  const std::vector<CaoZumbi> matilha{{6, 2, TipoCao::Comum}, {2, 7, TipoCao::Rapido}, {6, 5, TipoCao::Lider}};
  const std::vector<Caso> casos{
      {"o cão do treino", {}, false},
      {"um cão ao alcance do ruído", {{6, 3, TipoCao::Comum}}, false},
      {"a matilha chamada pelo tiro", matilha, false},
      {"a matilha chamada pelo tiro, assistida", matilha, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    novo_caso();
    MundoDaFase e = _novo_estado_tutorial();
    e.dificuldade = valores_do_preset(c.assistida ? NivelDificuldade::Assistida : NivelDificuldade::Original);
    if (!c.caes.empty()) e.caes = c.caes;
    apertar(SDLK_SPACE);
    bool alcancado = false;
    const Desfecho r = rodar(e, 600, [&](std::uint64_t) {
      EXPECT_EQ((Pos{e.player_x, e.player_y}), (Pos{2, 2}));
      for (const CaoZumbi& cao : e.caes) alcancado = alcancado || distancia(cao.x, cao.y, 2, 2) <= 1.1;
    });
    EXPECT_EQ(r, Desfecho::Voltar);
    EXPECT_GE(e.carga().vida, 2);
    EXPECT_FALSE(ouvida("Você falhou na missão."));
    ouvidas_em_ordem({"Errou. Os cães ouviram."});
    // The missed shot called them all, and they stood on the player.
    EXPECT_TRUE(alcancado);
    EXPECT_EQ(e.carga().vida, 3);
    EXPECT_TRUE(ouvida(c.assistida ? "Cão junto de você." : "Perigo alto, junto de você."));

    // The first step: the dogs back off out of hearing and nobody bites.
    novo_caso();
    apertar(SDLK_RIGHT);
    EXPECT_EQ(rodar(e, 120), Desfecho::Voltar);
    EXPECT_EQ(e.carga().vida, 3);
    EXPECT_EQ(e.tutorial_protecao, 0);
    EXPECT_TRUE(ouvida(RECUARAM));
    for (const CaoZumbi& cao : e.caes) EXPECT_GT(distancia(cao.x, cao.y, e.player_x, e.player_y), 4.0);
  }
}

// A bite in the tutorial sends the player to the start, where the dogs that
// chased them would bite again before the bite's lines were heard: there the
// dogs back off. One bite, then five seconds standing still (the time to hear
// those lines) cost nothing more, even when every draw sends the dogs back.
TEST_F(TutorialTeste, MordidaNoTreinoAfastaOsCaesDaPartida) {
  struct Caso {
    const char* nome;
    std::vector<CaoZumbi> caes;
    bool assistida;
  };
  const std::vector<CaoZumbi> na_partida{{2, 2, TipoCao::Comum}, {2, 2, TipoCao::Rapido}, {3, 2, TipoCao::Lider}};
  const std::vector<Caso> casos{
      {"três cães na partida", na_partida, false},
      {"três cães na partida, assistida", na_partida, true},
      {"um cão ao lado", {{3, 3, TipoCao::Comum}}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    novo_caso();
    MundoDaFase e = _novo_estado_tutorial();
    e.dificuldade = valores_do_preset(c.assistida ? NivelDificuldade::Assistida : NivelDificuldade::Original);
    e.caes = c.caes;
    for (CaoZumbi& cao : e.caes) cao.alerta = true;
    EXPECT_EQ(rodar(e, 300), Desfecho::Voltar);
    EXPECT_EQ(e.carga().vida, 2);
    ouvidas_em_ordem({"Mordida. Vida 2.", "Você voltou ao ponto de partida.",
                      "Os cães zumbis recuaram do ponto de partida."});
  }
}

// Backing off: the dogs near the player, or latched on to them, lose the
// trail and go out of hearing, whichever side of the map the player is on; a
// latched dog still far off is not brought closer; a quiet dog far off stays.
TEST_F(TutorialTeste, CaesRecuamParaLongeSemSeAproximar) {
  struct Caso {
    Pos jogador, cao;
    bool alerta;
    bool recua;  // moved away
    bool perde;  // counted as backing off (loses the trail)
  };
  const std::vector<Caso> casos{
      {{2, 2}, {2, 2}, true, true, true},      {{2, 2}, {3, 2}, false, true, true},
      {{28, 28}, {27, 28}, true, true, true},  {{15, 15}, {15, 15}, true, true, true},
      {{29, 0}, {29, 1}, false, true, true},   {{2, 2}, {25, 25}, true, false, true},
      {{2, 2}, {20, 20}, false, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.cao.x) + "," + std::to_string(c.cao.y));
    MundoDaFase e = _novo_estado_tutorial();
    e.player_x = c.jogador.x;
    e.player_y = c.jogador.y;
    e.caes = {CaoZumbi(c.cao.x, c.cao.y)};
    e.caes[0].alerta = c.alerta;
    const double antes = distancia(c.cao, c.jogador);
    EXPECT_EQ(recuar_caes_do_treino(e), c.perde);
    const CaoZumbi& cao = e.caes[0];
    const double depois = distancia(cao.x, cao.y, c.jogador.x, c.jogador.y);
    EXPECT_FALSE(cao.alerta);
    EXPECT_TRUE(cao.x >= 0 && cao.x < MAP_SIZE && cao.y >= 0 && cao.y < MAP_SIZE);
    if (c.recua) {
      EXPECT_GT(depois, 6.0);
    } else {
      EXPECT_EQ(depois, antes);
    }
  }
}

TEST_F(TutorialTeste, MordidaProtegidaFalaOTreinoComChance035) {
  for (double sorteio : {0.1, 0.34, 0.35, 0.9}) {
    SCOPED_TRACE(sorteio);
    novo_caso();
    MundoDaFase e = tutorial_com_lider();
    apertar(SDLK_SPACE);
    rodar(e, 1, {}, {0.0, sorteio});
    EXPECT_EQ(e.carga().vida, 3);
    EXPECT_FALSE(e.caes.at(0).alerta);
    EXPECT_EQ(ouvida(PROTEGIDO), sorteio < 0.35);
  }
}

// "Detalhe da fala" set to "breve": each stage says its keys and its goal
// without the sentence around them, in fewer seconds in either language, and
// the training's own notes come short too.
TEST_F(TutorialTeste, BreveDizAsTeclasEOObjetivoSemAFrase) {
  const std::vector<std::string> BREVE{
      "Ande com setas ou W A S D.",
      "N localiza o documento.",
      "G coleta o documento ou um item.",
      "Espaço ou Control atira.",
      "Saída no canto inferior direito.",
  };
  auto linha = [&](int estagio, const char* detalhe) {
    novo_caso();
    config().detalhe_fala = std::string(detalhe) == "breve" ? DetalheFala::Breve : DetalheFala::Completo;
    MundoDaFase e;
    e.fase_texto = estagio;
    _falar_tutorial(e);
    return falas().empty() ? std::string() : falas().front();
  };
  for (Idioma idioma : {Idioma::PtBR, Idioma::En}) {
    definir_idioma(idioma);
    for (int estagio = 0; estagio <= 4; ++estagio) {
      SCOPED_TRACE(testing::Message() << chave_do_idioma(idioma) << " " << estagio);
      const std::string completo = linha(estagio, "completo"), breve = linha(estagio, "breve");
      if (idioma == Idioma::PtBR) {
        EXPECT_EQ(completo, LINHAS[static_cast<std::size_t>(estagio)]);
        EXPECT_EQ(breve, BREVE[static_cast<std::size_t>(estagio)]);
      }
      EXPECT_LT(segundos_de_fala(breve, idioma, std::nullopt) + 0.4,
                segundos_de_fala(completo, idioma, std::nullopt))
          << breve << " / " << completo;
    }
  }
  definir_idioma(Idioma::PtBR);
  // A bite the shot protects from: the short note, not the sentence.
  novo_caso();
  config().detalhe_fala = DetalheFala::Breve;
  MundoDaFase e = tutorial_com_lider();
  apertar(SDLK_SPACE);
  rodar(e, 1, {}, {0.0, 0.1});
  EXPECT_TRUE(ouvida("Protegido após o tiro."));
  EXPECT_FALSE(ouvida(PROTEGIDO));
  config().detalhe_fala = DetalheFala::Completo;
}

TEST_F(TutorialTeste, LinhaDaProtecaoUmaVezPorJanela) {
  // The leader stays beside the player and touches every frame; a second shot
  // 100 frames later only lengthens the same window.
  MundoDaFase e = tutorial_com_lider();
  apertar(SDLK_SPACE);
  rodar(e, 200, [](std::uint64_t q) { if (q == 100) apertar(SDLK_SPACE); }, std::vector<double>(2000, 0.0));
  EXPECT_EQ(e.carga().vida, 3);
  EXPECT_EQ(std::count(falas().begin(), falas().end(), PROTEGIDO), 1);
}

TEST_F(TutorialTeste, GatilhoSemMunicaoNaoProtege) {
  MundoDaFase e = _novo_estado_tutorial();
  e.caes.clear();
  e.player_x = e.player_y = 10;
  e.caes.emplace_back(12, 10);
  e.carga().municao["pistola"] = 0;
  apertar(SDLK_SPACE);
  rodar(e, 1);
  EXPECT_EQ(e.tutorial_protecao, 0);
  EXPECT_EQ(e.carga().vida, 2);
}

TEST_F(TutorialTeste, EscapeVoltaAoMenuSemConcluir) {
  apertar(SDLK_ESCAPE);
  roteirizar({0.0});  // opening weather "neblina": nothing said
  PlataformaDeTeste clock(tela_);
  EXPECT_EQ(jogar(clock, dicas_, true), Desfecho::Voltar);
  // The first coaching line, then F1 named, queued behind it.
  EXPECT_EQ(falas(), (std::vector<std::string>{LINHAS[0], texto(M("dica.f1"))}));
  ouvidas_juntas({LINHAS[0], texto(M("dica.f1"))});
  EXPECT_FALSE(config().tutorial_concluido);
  EXPECT_FALSE(std::filesystem::exists(CONFIG_FILE));
}

TEST_F(TutorialTeste, JogadorRoteirizadoTerminaOTutorial) {
  Jogador j;
  j.perguntar_objetivo = true;
  j.primeiros_alvos = {{8, 8}};  // the medical kit, before the document
  PlataformaDeTeste clock(tela_, [&](std::uint64_t q) {
    if (q > 20000) {
      ADD_FAILURE() << "o tutorial não terminou";
      fechar_janela();
      return;
    }
    j.quadro();
  });
  EXPECT_EQ(jogar(clock, dicas_, true), Desfecho::Voltar);
  ouvidas_em_ordem({LINHAS[0], LINHAS[1], LINHAS[2], "Pegou um kit médico.", LINHAS[3],
                    "Todos os documentos coletados. Vá para a saída.", LINHAS[4], CONCLUIDO,
                    "Ao começar a campanha, você escolhe a dificuldade: original, normal ou assistida."});
  EXPECT_FALSE(ouvida("Objetivo principal concluído. Vá para a saída.")) << "the same news twice";
  EXPECT_EQ(ultima_fala(), "Ao começar a campanha, você escolhe a dificuldade: original, normal ou assistida.")
      << "the difficulty was never chosen: the campaign will ask";
  EXPECT_EQ(j.hubs, 0);
  EXPECT_EQ(j.fases, 1);
  EXPECT_TRUE(config().tutorial_concluido);
  auto salvo = nlohmann::json::parse(ler_arquivo(CONFIG_FILE));
  EXPECT_EQ(salvo["tutorial_concluido"], true);
  // The night ambience started before the phase.
  ASSERT_FALSE(diario_de_deixas().empty());
  EXPECT_EQ(diario_de_deixas().front().nome, "night");
  EXPECT_TRUE(diario_de_deixas().front().repetir);
  std::printf("tutorial: %llu quadros\n", static_cast<unsigned long long>(clock.quadros()));
}

}  // namespace
}  // namespace ulvarim::teste
