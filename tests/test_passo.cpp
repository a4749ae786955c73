// The frame step without SDL: the phase and the hub driven by keys and frames
// straight through their step functions, as the screens, the listener bot
// and replays drive them.
#include <gtest/gtest.h>

#include <algorithm>

#include "apoio/apoio.h"
#include "fala.h"
#include "game/caes.h"
#include "game/passo.h"

namespace ulvarim {
namespace {

class Passo : public teste::AmbienteTeste {};

Ordem ordem(Acao a, bool shift = false) { return Ordem{a, shift}; }

// The last message a step left in its effects, in words.
std::string dito(const Efeitos& efeitos) {
  for (auto it = efeitos.rbegin(); it != efeitos.rend(); ++it)
    if (const auto* f = std::get_if<EfeitoFala>(&*it)) return texto(f->mensagem);
  return {};
}

TEST_F(Passo, APhaseEndsByItsWordsAndWaitsWholeWhilePaused) {
  MundoDaFase estado = _novo_estado_tutorial();
  Partida p(estado);
  iniciar_partida(p);

  // Paused, no counter moves however many frames pass; keys that only report
  // still answer.
  ASSERT_EQ(ordem_partida(p, ordem(Acao::Pausa)), std::nullopt);
  const int perigo = estado.perigo_timer, clima = estado.clima_timer;
  for (int q = 0; q < 300; ++q) EXPECT_EQ(quadro_partida(p), std::nullopt);
  EXPECT_EQ(estado.perigo_timer, perigo);
  EXPECT_EQ(estado.clima_timer, clima);
  limpar();
  p.efeitos.clear();
  ordem_partida(p, ordem(Acao::Coordenadas));
  // The step says nothing itself: its answer is in the list it hands back,
  // spoken only when the screen delivers it.
  EXPECT_TRUE(falas().empty());
  EXPECT_EQ(dito(p.efeitos), "Coordenadas: X 2, Y 2.");
  entregar(p.efeitos);
  EXPECT_TRUE(p.efeitos.empty());
  EXPECT_EQ(ultima_fala(), "Coordenadas: X 2, Y 2.");
  // The pause answers the same way.
  ordem_partida(p, ordem(Acao::Pausa));
  EXPECT_EQ(ultima_fala(), "Coordenadas: X 2, Y 2.");
  EXPECT_EQ(dito(p.efeitos), "Jogo retomado.");
  entregar(p.efeitos);
  EXPECT_EQ(ultima_fala(), "Jogo retomado.");
  // Resumed, the quiet after "Jogo retomado." is counted again.
  esquecer_fala_em_curso();
  EXPECT_EQ(quadro_partida(p), std::nullopt);
  EXPECT_EQ(estado.perigo_timer, 1);

  EXPECT_EQ(ordem_partida(p, ordem(Acao::Sair)), Desfecho::Voltar);

  // The objective met beside the exit: the frame's last test wins the phase.
  estado.tutorial = false;
  estado.caes.clear();
  estado.objetivo_tipo = teste::objetivo_de("reativar_gerador");
  estado.objetivo_concluido = true;
  estado.player_x = estado.saida.x - 1;
  estado.player_y = estado.saida.y;
  EXPECT_EQ(quadro_partida(p), Desfecho::Vitoria);
}

// "Velocidade do jogo": at 50 % the world steps on every other frame, so an
// alert dog's beat and the timers take twice the frames; a key is answered
// on its own frame whatever the speed.
TEST_F(Passo, GameSpeedSlowsTheWorldStepNotTheKeys) {
  struct Caso {
    int velocidade;
    int entre_passos;  // frames between two moves of an alert common dog ("assistida": 45)
    int perigo;        // the danger report's counter after 100 frames
  };
  const Caso casos[] = {{100, 45, 100}, {50, 90, 50}, {70, 65, 70}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.velocidade) + " %");
    MundoDaFase estado = _novo_estado_tutorial();
    estado.tutorial = false;
    estado.dificuldade = valores_do_preset(NivelDificuldade::Assistida);
    estado.velocidade = c.velocidade;
    estado.caes.clear();
    estado.caes.emplace_back(28, 2);
    estado.caes[0].alerta = true;
    Partida p(estado);
    std::vector<int> movimentos;
    for (int q = 1; q <= 300 && movimentos.size() < 3; ++q) {
      const int antes = estado.caes[0].x;
      ASSERT_EQ(quadro_partida(p), std::nullopt);
      p.efeitos.clear();  // delivered, as the screen does each frame
      if (q == 100) {
        EXPECT_EQ(estado.perigo_timer, c.perigo);
      }
      if (estado.caes[0].x != antes) movimentos.push_back(q);
    }
    ASSERT_EQ(movimentos.size(), 3u);
    // At 70 % the steps fall on 7 frames of 10, so a beat of 45 steps takes
    // 64 or 65 frames.
    EXPECT_NEAR(movimentos[2] - movimentos[1], c.entre_passos, 1);
    EXPECT_EQ(estado.quadros_jogados, static_cast<std::uint64_t>(movimentos.back()))
        << "every frame counts as played";
    p.efeitos.clear();
    ordem_partida(p, ordem(Acao::Coordenadas));
    EXPECT_EQ(dito(p.efeitos), "Coordenadas: X 2, Y 2.");
  }
}

TEST_F(Passo, AFatalBiteEndsThePhaseInItsFrame) {
  MundoDaFase estado = _novo_estado_tutorial();
  estado.tutorial = false;
  estado.carga().vida = 1;
  estado.carga().armor = 0;
  estado.caes.clear();
  estado.caes.emplace_back(estado.player_x, estado.player_y);
  estado.caes[0].alerta = true;
  Partida p(estado);
  Resultado fim;
  for (int q = 0; q < 120 && !fim; ++q) fim = quadro_partida(p);
  EXPECT_EQ(fim, Desfecho::Derrota);
  EXPECT_EQ(dito(p.efeitos), "Você falhou na missão.");
  // The lost mission's sound comes before the line, in the order the bite
  // made them.
  EfeitoSom falhou;
  falhou.nome = "mission_failed";
  const auto alarme = std::find(p.efeitos.begin(), p.efeitos.end(), Efeito{falhou});
  ASSERT_NE(alarme, p.efeitos.end());
  EXPECT_LT(alarme - p.efeitos.begin(), static_cast<std::ptrdiff_t>(p.efeitos.size()) - 1);
}

TEST_F(Passo, TheHubOpensItsGateOnlyWithShiftEnterCloseBy) {
  Campanha meta = _nova_campanha();
  ZonaSegura zona(meta);
  // The hub shares the campaign's own weapons list.
  EXPECT_EQ(&zona.registro.carga(), &meta.carga);
  EXPECT_EQ(ordem_zona_segura(zona, ordem(Acao::Interagir, true)), std::nullopt);
  EXPECT_EQ(dito(zona.efeitos), "Você ainda não chegou ao portão da zona segura.");
  zona.registro.player_x = zona.portao.x;
  zona.registro.player_y = zona.portao.y - 2;
  quadro_zona_segura(zona);
  EXPECT_EQ(ordem_zona_segura(zona, ordem(Acao::Interagir, true)), Desfecho::Portao);
  EXPECT_EQ(dito(zona.efeitos), "Portão aberto. Saindo da zona segura.");
  EXPECT_EQ(ordem_zona_segura(zona, ordem(Acao::Sair)), Desfecho::Voltar);
}

}  // namespace
}  // namespace ulvarim
