// Walking: the walking keys' actions, the grid's edges, walls, the hint counter
// and step noise.
#include "game/movimento.h"

#include <gtest/gtest.h>

#include "apoio/apoio.h"
#include "atalhos.h"
#include "config.h"
#include "saida.h"
#include "game/estado.h"

namespace ulvarim {
namespace {

const std::string DICA_FASE = "Passagem bloqueada.";

// What a key orders on a play screen, as the screen hands it on.
Acao andar(Tecla t) { return ordem_da_tecla(Contexto::Partida, EventoTecla{t}).acao; }

// Fixture over teste::AmbienteTeste, whose limpar(), deixas(), diario_de_deixas() and falas() the
// tests read to see which sound cues and speech a move produced.
class Movimento : public teste::AmbienteTeste {
 protected:
  // Starts ruido_timer at 0 and ultimo_ruido at {2, 2}, so any change proves a step made noise;
  // neblina gives the 18 that the key and edge tests expect.
  Mundo estado_em(int x, int y) {
    Mundo e;
    e.player_x = x;
    e.player_y = y;
    e.clima_atual = teste::clima_de("neblina");
    e.ruido_timer = 0;
    e.ultimo_ruido = {2, 2};
    return e;
  }
};

// Each key in the table, from (10, 10), returns true and moves one cell. It plays one "step_1",
// puts the noise on the new cell with the neblina timer of 18, and says nothing.
TEST_F(Movimento, CadaTeclaDaTabelaMoveUmaCasa) {
  struct Caso {
    Tecla tecla;
    int dx, dy;
  };
  const Caso casos[] = {
      {Tecla::Esquerda, -1, 0}, {Tecla::A, -1, 0}, {Tecla::Direita, 1, 0}, {Tecla::D, 1, 0},
      {Tecla::Cima, 0, -1},     {Tecla::W, 0, -1}, {Tecla::Baixo, 0, 1},   {Tecla::S, 0, 1},
  };
  for (const auto& c : casos) {
    // Clears the recorded cues, so deixas() must equal exactly the one cue of this case.
    limpar();
    Mundo e = estado_em(10, 10);
    EXPECT_TRUE(_processar_movimento(e, andar(c.tecla)));
    EXPECT_EQ(e.player_x, 10 + c.dx);
    EXPECT_EQ(e.player_y, 10 + c.dy);
    EXPECT_EQ(deixas(), std::vector<std::string>{"step_1"});
    EXPECT_EQ(e.ultimo_ruido, (Pos{10 + c.dx, 10 + c.dy}));
    EXPECT_EQ(e.ruido_timer, 18);
    EXPECT_TRUE(falas().empty());
  }
}

// Keys outside the walking table return false and leave position and noise alone. Cues and speech
// are checked once after the loop, since no call may add any.
TEST_F(Movimento, TeclaForaDaTabelaNadaFaz) {
  for (Tecla t : {Tecla::Outra, Tecla::F, Tecla::Espaco, Tecla::Enter, Tecla::D1}) {
    Mundo e = estado_em(5, 5);
    EXPECT_FALSE(_processar_movimento(e, andar(t)));
    EXPECT_EQ(e.player_x, 5);
    EXPECT_EQ(e.player_y, 5);
    EXPECT_EQ(e.ruido_timer, 0);
  }
  EXPECT_TRUE(deixas().empty());
  EXPECT_TRUE(falas().empty());
}

// From cells 0 and 29 on either axis, walking outward returns false and the player stays put. It
// still plays "step_1" and sets noise on the current cell with timer 18, then says "Limite do
// mapa.".
TEST_F(Movimento, BordaDaGradeFazPassoERuidoDizOLimiteMasNaoMuda) {
  struct Caso {
    int x, y;
    Acao acao;
  };
  const Caso casos[] = {{0, 7, Acao::Oeste}, {29, 7, Acao::Leste}, {7, 0, Acao::Norte}, {7, 29, Acao::Sul}};
  for (const auto& c : casos) {
    limpar();
    Mundo e = estado_em(c.x, c.y);
    EXPECT_FALSE(_processar_movimento(e, c.acao));
    EXPECT_EQ(e.player_x, c.x);
    EXPECT_EQ(e.player_y, c.y);
    EXPECT_EQ(deixas(), std::vector<std::string>{"step_1"});
    EXPECT_EQ(e.ultimo_ruido, (Pos{c.x, c.y}));
    EXPECT_EQ(e.ruido_timer, 18);
    EXPECT_EQ(falas(), std::vector<std::string>{"Limite do mapa."});
  }
}

TEST_F(Movimento, LimiteDoMapaDitoNoRitmoDaDicaDeBloqueio) {
  // Pressing into the edge again and again: said on the 1st, 21st and 41st
  // press, as the blocked-step hint is, so it never floods.
  Mundo e = estado_em(0, 5);
  std::vector<int> faladas;
  for (int tentativa = 1; tentativa <= 41; ++tentativa) {
    const std::size_t antes = falas().size();
    _processar_movimento(e, Acao::Oeste);
    // A call that grew falas() spoke, so its attempt number is recorded.
    if (falas().size() > antes) faladas.push_back(tentativa);
  }
  EXPECT_EQ(faladas, (std::vector<int>{1, 21, 41}));
}

// A solid wall returns false and plays only "blocked_step", with pan 512.0, the centre in the
// test's name. The noise stays at the {2, 2} and 0 set by estado_em, and the phase hint is spoken.
TEST_F(Movimento, ParedeSolidaChocalhaNoCentroSemPassoNemRuido) {
  Mundo e = estado_em(5, 5);
  e.paredes = {{6, 5}};
  EXPECT_FALSE(_processar_movimento(e, Acao::Leste));
  EXPECT_EQ(e.player_x, 5);
  // ASSERT stops the test before [0] is read from an empty log.
  ASSERT_EQ(diario_de_deixas().size(), 1u);
  EXPECT_EQ(diario_de_deixas()[0].nome, "blocked_step");
  ASSERT_TRUE(diario_de_deixas()[0].pan.has_value());
  EXPECT_DOUBLE_EQ(*diario_de_deixas()[0].pan, 512.0);
  EXPECT_EQ(e.ruido_timer, 0);
  EXPECT_EQ(e.ultimo_ruido, (Pos{2, 2}));
  EXPECT_EQ(falas(), std::vector<std::string>{DICA_FASE});
}

TEST_F(Movimento, ContextoDaZonaSeguraNaDica) {
  // The place is named with its article, and F only for a wall that breaks.
  struct Caso {
    const char* contexto;
    bool quebravel;
    const char* fala;
  };
  const Caso casos[] = {
      {"zona segura", false, "Passagem bloqueada."},
      {"zona segura", true, "Parede frágil, F quebra."},
      {"fase", true, "Parede frágil, F quebra."},
  };
  for (const Caso& c : casos) {
    Mundo e = estado_em(5, 5);
    if (c.quebravel)
      e.paredes_quebraveis = {ParedeQuebravel{"madeira", 5, 4, 2}};
    else
      e.paredes = {{5, 4}};
    _processar_movimento(e, Acao::Norte, c.contexto);
    // On failure the message names the context and the wall kind of the case.
    EXPECT_EQ(ultima_fala(), c.fala) << c.contexto << (c.quebravel ? ", breakable" : ", solid");
  }
}

// "Detalhe da fala": "breve" names the fragile wall without the key breaks it.
TEST_F(Movimento, BreveSemDicaDeTecla) {
  // Sets the shared config to brief speech; only the fragile-wall text loses its key hint, and the
  // solid-wall text stays "Passagem bloqueada.".
  config().detalhe_fala = DetalheFala::Breve;
  for (const char* contexto : {"zona segura", "fase"}) {
    Mundo e = estado_em(5, 5);
    e.paredes_quebraveis = {ParedeQuebravel{"madeira", 5, 4, 2}};
    _processar_movimento(e, Acao::Norte, contexto);
    EXPECT_EQ(ultima_fala(), "Parede frágil.") << contexto;
  }
  Mundo e = estado_em(5, 5);
  e.paredes = {{5, 4}};
  _processar_movimento(e, Acao::Norte, "fase");
  EXPECT_EQ(ultima_fala(), "Passagem bloqueada.");
}

TEST_F(Movimento, DicaNaPrimeiraENaVigesimaPrimeiraTentativa) {
  Mundo e = estado_em(5, 5);
  e.paredes = {{6, 5}};
  std::vector<int> faladas;
  for (int tentativa = 1; tentativa <= 41; ++tentativa) {
    std::size_t antes = falas().size();
    _processar_movimento(e, Acao::Leste);
    if (falas().size() > antes) faladas.push_back(tentativa);
    // A step in between does not reset the count.
    if (tentativa == 10) {
      // Stepping south then north returns to (5, 5), so the wall at (6, 5) is again adjacent for
      // the next attempt.
      EXPECT_TRUE(_processar_movimento(e, Acao::Sul));
      EXPECT_TRUE(_processar_movimento(e, Acao::Norte));
    }
  }
  EXPECT_EQ(faladas, (std::vector<int>{1, 21, 41}));
  int chocalhos = 0;
  // Each of the 41 attempts rattles, even the 38 that say no hint.
  for (const auto& n : deixas()) chocalhos += n == "blocked_step";
  EXPECT_EQ(chocalhos, 41);
}

// A breakable wall blocks like a solid one while it is listed. Erasing index 1 removes the one at
// (5, 6), leaves the one at (9, 9), and lets the step through.
TEST_F(Movimento, ParedeQuebravelBloqueiaAteSairDaLista) {
  Mundo e = estado_em(5, 5);
  e.paredes_quebraveis = {ParedeQuebravel{"madeira", 9, 9, 2}, ParedeQuebravel{"madeira", 5, 6, 2}};
  EXPECT_TRUE(_posicao_bloqueada(e, 5, 6));
  EXPECT_FALSE(_processar_movimento(e, Acao::Sul));
  EXPECT_EQ(e.player_y, 5);
  e.paredes_quebraveis.erase(e.paredes_quebraveis.begin() + 1);
  EXPECT_FALSE(_posicao_bloqueada(e, 5, 6));
  EXPECT_TRUE(_processar_movimento(e, Acao::Sul));
  EXPECT_EQ(e.player_y, 6);
}

TEST_F(Movimento, SoParedesBloqueiam) {
  // MundoDaFase is used because it has the saida field this test needs.
  MundoDaFase e;  // a phase's, for its exit
  e.paredes = {{1, 1}};
  e.itens = {Item{"kit_medico", 6, 5}};
  e.caixas = {Item{"caixa_muni", 4, 5}};
  e.lojas = {Loja{"Mercado", 5, 6}};
  e.carros = {{5, 4}};
  e.caes.emplace_back(7, 5);
  e.saida = {8, 5};
  // Only the wall at (1, 1) blocks; items, boxes, shops, cars, dogs and the exit are all walkable.
  EXPECT_TRUE(_posicao_bloqueada(e, 1, 1));
  for (Pos p : {Pos{6, 5}, Pos{4, 5}, Pos{5, 6}, Pos{5, 4}, Pos{7, 5}, Pos{8, 5}})
    EXPECT_FALSE(_posicao_bloqueada(e, p.x, p.y)) << p.x << "," << p.y;
}

// An empty world gives an empty set, and the two walls at (3, 4) collapse into one entry.
TEST_F(Movimento, PosicoesDasParedesQuebraveis) {
  Mundo e;
  EXPECT_TRUE(_posicoes_paredes_quebraveis(e).empty());
  e.paredes_quebraveis = {ParedeQuebravel{"a", 3, 4, 2}, ParedeQuebravel{"b", 7, 1, 1},
                          ParedeQuebravel{"c", 3, 4, 1}};
  EXPECT_EQ(_posicoes_paredes_quebraveis(e), (std::set<Pos>{{3, 4}, {7, 1}}));
}

// The step-noise timer depends on weather, from 11 in tempestade up to 18 in neblina.
TEST_F(Movimento, RuidoDoPassoPorClima) {
  const std::pair<const char*, int> casos[] = {
      {"tempestade", 11}, {"chuva_forte", 12}, {"garoa", 14}, {"nevasca", 13}, {"neblina", 18},
  };
  // Each case starts from a fresh estado_em and swaps in the weather before one eastward step.
  for (const auto& [clima, ruido] : casos) {
    Mundo e = estado_em(5, 5);
    e.clima_atual = teste::clima_de(clima);
    _processar_movimento(e, Acao::Leste);
    EXPECT_EQ(e.ruido_timer, ruido) << clima;
  }
}

}  // namespace
}  // namespace ulvarim
