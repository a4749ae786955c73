// Key F: wall hit points, falls and drops, crates and what they give, reach.
#include "game/quebrar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "aleatorio.h"
#include "apoio/apoio.h"
#include "saida.h"
#include "constants.h"
#include "game/estado.h"

namespace ulvarim {
namespace {

// Expected spoken lines: CEDEU when a hit leaves a wall standing, CAIU when it falls with nothing
// dropped, CAIU_COM when it falls and drops a supply, and NENHUMA when F finds no crate within
// reach.
const std::string CEDEU = "A parede rachou, mas ainda está de pé.";
const std::string CAIU = "Parede quebrada. Passagem liberada.";
const std::string CAIU_COM = "Parede quebrada. Passagem liberada, e um suprimento caiu no chão.";
const std::string NENHUMA = "Nenhuma caixa quebrável perto de você.";

// The fixture gives every test the same start, so each test can check exact changes.
class Quebrar : public teste::AmbienteTeste {
 protected:
  // Puts the player on the given cell with no items, crates or breakable walls. Only the pistol is
  // unlocked and equipped, with reserves of 20 pistol, 12 shotgun and 45 smg rounds, so a test can
  // check exact reserve changes such as 12 to 18.
  Mundo estado_em(int x, int y) {
    Mundo e;
    e.player_x = x;
    e.player_y = y;
    e.itens.clear();
    e.caixas.clear();
    e.paredes_quebraveis.clear();
    e.carga().armas_liberadas = {"pistola"};
    e.carga().arma_atual = "pistola";
    e.carga().reserva = {{"pistola", 20}, {"escopeta", 12}, {"smg", 45}};
    return e;
  }
};

// Walks every offset in the 5x5 square around the player. A target counts as in reach exactly when
// dx*dx+dy*dy <= 2: the player's own cell and the eight neighbours. For example (1,1) gives 2 and
// is in reach, while (2,0) gives 4 and is out.
TEST_F(Quebrar, AlcanceDoGolpeEmCasasInteiras) {
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy) {
      bool esperado = dx * dx + dy * dy <= 2;
      // Cleared before each case so falas() holds only this iteration's output.
      limpar();
      Mundo e = estado_em(10, 10);
      e.paredes_quebraveis = {ParedeQuebravel{"tijolo", 10 + dx, 10 + dy, 2}};
      EXPECT_EQ(_quebrar_parede(e), esperado) << dx << "," << dy;
      // A hit in reach takes one point from a 2-point wall and leaves it in the list. A miss
      // leaves it untouched.
      EXPECT_EQ(e.paredes_quebraveis[0].vida, esperado ? 1 : 2);
      if (!esperado) {
        EXPECT_TRUE(falas().empty());
      }

      limpar();
      Mundo c = estado_em(10, 10);
      c.caixas = {Item{"caixa_muni", 10 + dx, 10 + dy}};
      EXPECT_EQ(_quebrar_caixa_avancada(c), esperado) << dx << "," << dy;
      EXPECT_EQ(c.caixas.empty(), esperado);
      // A miss on a crate still speaks NENHUMA. A miss on a wall stays silent.
      EXPECT_EQ(ultima_fala(), esperado ? "Caixa quebrada. Um suprimento caiu no chão." : NENHUMA);
    }
}

// Only one scripted draw is used. After the first hit it is still pending, so a hit that leaves
// the wall standing draws nothing. The second hit uses 0.45 and drops nothing, while 0.449 does
// drop in SuprimentoNaCasaDaParede.
TEST_F(Quebrar, ParedeComDoisPontosCaiNoSegundoGolpe) {
  Mundo e = estado_em(5, 5);
  e.paredes_quebraveis = {ParedeQuebravel{"tijolo", 6, 5, 2}};
  roteirizar({0.45});
  EXPECT_TRUE(_quebrar_parede(e));
  EXPECT_EQ(ultima_fala(), CEDEU);
  EXPECT_EQ(e.paredes_quebraveis.size(), 1u);
  EXPECT_EQ(sorteios_roteirizados_restantes(), 1u);
  EXPECT_TRUE(_quebrar_parede(e));
  EXPECT_EQ(ultima_fala(), CAIU);
  EXPECT_TRUE(e.paredes_quebraveis.empty());
  EXPECT_TRUE(e.itens.empty());
  // Nothing left to hit: silent, so the crate check can speak.
  limpar();
  EXPECT_FALSE(_quebrar_parede(e));
  EXPECT_TRUE(falas().empty());
  // With no wall left, no hit sound plays either.
  EXPECT_TRUE(deixas().empty());
}

TEST_F(Quebrar, ParedeFracaCaiNoPrimeiroGolpe) {
  // Any hit points at or below 1, including zero and negative values, make the wall fall on the
  // first hit.
  for (int vida : {1, 0, -3}) {
    Mundo e = estado_em(5, 5);
    e.paredes_quebraveis = {ParedeQuebravel{"tijolo", 4, 4, vida}};
    roteirizar({0.9});
    EXPECT_TRUE(_quebrar_parede(e));
    EXPECT_TRUE(e.paredes_quebraveis.empty()) << vida;
    EXPECT_EQ(ultima_fala(), CAIU);
  }
}

TEST_F(Quebrar, SuprimentoNaCasaDaParede) {
  // The second draw picks the drop: 0.0 gives ammo, 0.5 a medical kit and 0.99 adrenaline. The
  // first draw, 0.449, is the one that allows a drop at all.
  const std::pair<double, const char*> casos[] = {{0.0, "municao"}, {0.5, "kit_medico"}, {0.99, "adrenalina"}};
  for (const auto& [sorteio, tipo] : casos) {
    Mundo e = estado_em(5, 5);
    e.itens = {Item{"carne", 0, 0}};
    e.paredes_quebraveis = {ParedeQuebravel{"tijolo", 6, 6, 1}};
    roteirizar({0.449, sorteio});
    EXPECT_TRUE(_quebrar_parede(e));
    // The drop is appended after the items already there, on the wall's own cell (6,6), a diagonal
    // neighbour.
    EXPECT_EQ(e.itens, (std::vector<Item>{Item{"carne", 0, 0}, Item{tipo, 6, 6}}));
    EXPECT_EQ(ultima_fala(), CAIU_COM);
  }
}

// Wall a is out of reach, and b and c are both one step away. The hit goes to the first wall in
// the list that is in reach, not to a nearer one: b takes both hits and falls, then c goes from 2
// to 1.
TEST_F(Quebrar, DuasParedesAoAlcanceAPrimeiraDaLista) {
  Mundo e = estado_em(5, 5);
  e.paredes_quebraveis = {ParedeQuebravel{"a", 20, 20, 2}, ParedeQuebravel{"b", 5, 4, 2},
                          ParedeQuebravel{"c", 5, 6, 2}};
  roteirizar({0.9});
  _quebrar_parede(e);
  _quebrar_parede(e);
  ASSERT_EQ(e.paredes_quebraveis.size(), 2u);
  EXPECT_EQ(e.paredes_quebraveis[1].tipo, "c");
  EXPECT_EQ(e.paredes_quebraveis[1].vida, 2);
  _quebrar_parede(e);
  EXPECT_EQ(e.paredes_quebraveis[1].vida, 1);
}

// The crate sits on the player's own cell and the wall is next to it. The first F fells the wall
// and spares the crate. The second F finds no wall, which is silent, then breaks the crate and
// equips the new smg.
TEST_F(Quebrar, ParedeProtegeACaixa) {
  Mundo e = estado_em(5, 5);
  e.paredes_quebraveis = {ParedeQuebravel{"tijolo", 6, 5, 1}};
  e.caixas = {Item{"caixa_smg", 5, 5}};
  roteirizar({0.9});
  // The order F is handled in: the crate only when no wall took the hit.
  auto golpe = [&] { return _quebrar_parede(e) || _quebrar_caixa_avancada(e); };
  EXPECT_TRUE(golpe());
  EXPECT_EQ(e.caixas.size(), 1u);
  EXPECT_EQ(ultima_fala(), CAIU);
  EXPECT_TRUE(golpe());
  EXPECT_TRUE(e.caixas.empty());
  EXPECT_EQ(e.carga().arma_atual, "smg");
}

// A weapon crate adds its reserve rounds whether or not the weapon is new: shotgun 12 to 18, smg
// 45 to 65, pistol 20 to 32. Only a weapon not yet unlocked is appended to the list and equipped.
// The magazine is untouched and nothing drops on the floor.
TEST_F(Quebrar, CaixasDeArma) {
  struct Caso {
    const char* nome;
    std::vector<std::string> liberadas;
    const char* atual;
    const char* caixa;
    std::vector<std::string> liberadas_depois;
    const char* atual_depois;
    Contagens reserva;
    const char* fala;
  };
  const Caso casos[] = {
      {"escopeta nova", {"pistola"}, "pistola", "caixa_escopeta", {"pistola", "escopeta"}, "escopeta",
       {{"pistola", 20}, {"escopeta", 18}, {"smg", 45}}, "Caixa quebrada. Escopeta encontrada e equipada."},
      {"escopeta repetida", {"pistola", "escopeta"}, "pistola", "caixa_escopeta", {"pistola", "escopeta"},
       "pistola", {{"pistola", 20}, {"escopeta", 18}, {"smg", 45}}, "Caixa quebrada. Munição extra para a escopeta."},
      {"smg já liberada", {"pistola", "smg"}, "pistola", "caixa_smg", {"pistola", "smg"}, "pistola",
       {{"pistola", 20}, {"escopeta", 12}, {"smg", 65}}, "Caixa quebrada. Munição extra para a submetralhadora."},
      {"smg nova", {"pistola", "escopeta"}, "escopeta", "caixa_smg", {"pistola", "escopeta", "smg"}, "smg",
       {{"pistola", 20}, {"escopeta", 12}, {"smg", 65}}, "Caixa quebrada. Submetralhadora encontrada e equipada."},
      {"pistola", {"pistola", "smg"}, "smg", "caixa_pistola", {"pistola", "smg"}, "smg",
       {{"pistola", 32}, {"escopeta", 12}, {"smg", 45}}, "Caixa quebrada. Munição extra para a pistola."},
  };
  for (const auto& c : casos) {
    limpar();
    Mundo e = estado_em(5, 5);
    e.carga().armas_liberadas = c.liberadas;
    e.carga().arma_atual = c.atual;
    e.caixas = {Item{c.caixa, 6, 4}};
    // Snapshot of the magazine counts, to show that the crate changes only the reserve.
    auto pentes = e.carga().municao;
    EXPECT_TRUE(_quebrar_caixa_avancada(e));
    EXPECT_TRUE(e.caixas.empty());
    EXPECT_EQ(e.carga().armas_liberadas, c.liberadas_depois) << c.nome;
    EXPECT_EQ(e.carga().arma_atual, c.atual_depois) << c.nome;
    EXPECT_EQ(e.carga().reserva, c.reserva) << c.nome;
    EXPECT_EQ(e.carga().municao, pentes) << c.nome;
    EXPECT_TRUE(e.itens.empty()) << c.nome;
    // A weapon crate plays the wood hit, then the pickup sound, and says one line.
    EXPECT_EQ(deixas(), (std::vector<std::string>{"wood_hit", "pickup_confirm"})) << c.nome;
    EXPECT_EQ(falas(), std::vector<std::string>{c.fala}) << c.nome;
  }
}

// Supply crates turn into an item on their own cell. caixa_muni always gives ammo without a draw.
// caixa_velha gives ammo at 0.1 and a kit at 0.4. caixa_rara gives adrenaline at 0.7.
TEST_F(Quebrar, CaixaDeSuprimentos) {
  struct Caso {
    const char* caixa;
    std::vector<double> sorteios;
    const char* item;
  };
  const Caso casos[] = {
      {"caixa_muni", {}, "municao"},
      {"caixa_velha", {0.1}, "municao"},
      {"caixa_velha", {0.4}, "kit_medico"},
      {"caixa_rara", {0.7}, "adrenalina"},
  };
  for (const auto& c : casos) {
    limpar();
    Mundo e = estado_em(5, 5);
    e.itens = {Item{"spray", 1, 1}};
    // The crate at (4,6) breaks even though caixa_smg lies on the player's own cell later in the
    // list, so the first crate in reach wins. The other crates keep their order.
    e.caixas = {Item{"caixa_pistola", 20, 20}, Item{c.caixa, 4, 6}, Item{"caixa_smg", 5, 5}};
    roteirizar(c.sorteios);
    EXPECT_TRUE(_quebrar_caixa_avancada(e));
    // Each case uses exactly the draws it scripted, no more and no fewer.
    EXPECT_EQ(sorteios_roteirizados_restantes(), 0u);
    EXPECT_EQ(e.caixas, (std::vector<Item>{Item{"caixa_pistola", 20, 20}, Item{"caixa_smg", 5, 5}}));
    EXPECT_EQ(e.itens, (std::vector<Item>{Item{"spray", 1, 1}, Item{c.item, 4, 6}})) << c.caixa;
    // A supply crate plays only the wood hit, with no pickup sound, and unlocks no weapon.
    EXPECT_EQ(deixas(), std::vector<std::string>{"wood_hit"});
    EXPECT_EQ(falas(), std::vector<std::string>{"Caixa quebrada. Um suprimento caiu no chão."});
    EXPECT_EQ(e.carga().armas_liberadas, std::vector<std::string>{"pistola"});
  }
}

// The asserts read meta.carga and not zona, which shows that the new shotgun and its +6 reserve
// land in the campaign's own loadout.
TEST_F(Quebrar, ArmaDaCaixaNaZonaFicaNaCampanha) {
  Campanha meta;
  meta.carga = estado_em(0, 0).carga();
  // The hub's world borrows what the campaign carries.
  Mundo zona(meta.carga);
  zona.player_x = zona.player_y = 5;
  zona.caixas = {Item{"caixa_escopeta", 5, 6}};
  EXPECT_TRUE(_quebrar_caixa_avancada(zona));
  EXPECT_EQ(meta.carga.armas_liberadas, (std::vector<std::string>{"pistola", "escopeta"}));
  EXPECT_EQ(meta.carga.reserva.at("escopeta"), 18);
}

// Which hit sound plays depends on what the bank holds.
TEST_F(Quebrar, SomDoGolpeSegundoOBanco) {
  // Cases: an empty bank plays nothing, a bank with only wood_hit plays it, and a bank that also
  // holds wall_break plays that one instead. This happens even here, where the 2-point wall
  // survives the hit.
  struct Caso {
    std::set<std::string> banco;
    std::vector<std::string> esperado;
  };
  const Caso casos[] = {
      {{}, {}},
      {{"wood_hit"}, {"wood_hit"}},
      {{"wood_hit", "wall_break"}, {"wall_break"}},
  };
  for (const Caso& c : casos) {
    // A new SomDeTeste with the case's bank is built before the hit in each iteration.
    teste::SomDeTeste som(c.banco);
    limpar();
    Mundo e = estado_em(5, 5);
    e.paredes_quebraveis = {ParedeQuebravel{"tijolo", 5, 6, 2}};
    _quebrar_parede(e);
    EXPECT_EQ(deixas(), c.esperado);
  }
}

}  // namespace
}  // namespace ulvarim
