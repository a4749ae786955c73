// Weapons: ranges, damage per dog kind, the shotgun's two targets, the miss
// pass with its leader reinforcement, reloading, cycling and slots.
#include "game/armas.h"

#include <gtest/gtest.h>

#include "aleatorio.h"
#include "apoio/apoio.h"
#include "config.h"
#include "saida.h"
#include "game/caes.h"
#include "game/estado.h"

namespace ulvarim {
namespace {

// The game's speech lines are compared word for word: ERRO after a miss, REFORCO when a leader
// calls a new dog, NAO_CAIU when a hit leaves the dog standing.
const std::string ERRO = "Errou. Os cães ouviram.";
const std::string REFORCO = "O líder chamou reforço pelo barulho do tiro.";
const std::string NAO_CAIU = "Acertou. O cão segue de pé.";

class Armas : public teste::AmbienteTeste {
 protected:
  // The player at (10, 10) holding `arma` with a full magazine.
  MundoDaFase estado_com(const std::string& arma) {
    MundoDaFase e;
    e.player_x = 10;
    e.player_y = 10;
    e.carga().armas_liberadas = {"pistola", "escopeta", "smg"};
    e.carga().arma_atual = arma;
    e.carga().municao = {{"pistola", 10}, {"escopeta", 4}, {"smg", 18}};
    e.carga().reserva = {{"pistola", 20}, {"escopeta", 12}, {"smg", 45}};
    // Zeroing the noise timer and the kill count and emptying the dog list gives every test a
    // known start, so checks such as a timer of 70 or a count of 1 come from the shot alone.
    e.ruido_timer = 0;
    e.abates = 0;
    e.caes.clear();
    return e;
  }
  // Offsets are from the player at (10, 10), so cao(e, 9, 9) puts a dog at (19, 19), the x of 19
  // checked in EscopetaMataUmEFereOutro.
  void cao(MundoDaFase& e, int dx, int dy, TipoCao tipo = TipoCao::Comum) {
    e.caes.emplace_back(e.player_x + dx, e.player_y + dy, tipo);
  }
};

// Each weapon gets offsets on both sides of its reach. With the pistol, (3, 0) and (2, 2) are hit,
// while (2, 3) and (-1, -3) miss. A miss leaves the dog alert and says ERRO.
TEST_F(Armas, AlcanceInclusivoEmCasasInteiras) {
  struct Caso {
    const char* arma;
    int dx, dy;
    bool acerta;
  };
  const Caso casos[] = {
      {"pistola", 3, 0, true},   {"pistola", 2, 2, true},   {"pistola", 2, 3, false}, {"pistola", -1, -3, false},
      {"smg", 3, 1, true},       {"smg", -2, 2, true},      {"smg", 3, 2, false},
      {"escopeta", 4, 2, true},  {"escopeta", 3, -3, true}, {"escopeta", 4, 3, false},
  };
  for (const auto& c : casos) {
    // Clearing the transcript for each case makes ultima_fala the line of this case's shot only.
    limpar();
    MundoDaFase e = estado_com(c.arma);
    cao(e, c.dx, c.dy);
    _atirar(e);
    if (c.acerta) {
      EXPECT_TRUE(e.caes.empty()) << c.arma << " " << c.dx << "," << c.dy;
      EXPECT_EQ(e.abates, 1);
      EXPECT_EQ(ultima_fala(), "Acertou. 1 cão caiu.");
    } else {
      ASSERT_EQ(e.caes.size(), 1u) << c.arma << " " << c.dx << "," << c.dy;
      EXPECT_TRUE(e.caes[0].alerta);
      EXPECT_EQ(e.abates, 0);
      EXPECT_EQ(ultima_fala(), ERRO);
    }
  }
}

// Shows how many shots each kind takes. A pistol needs 1 for Comum and Rapido, 2 for Blindado and
// 3 for Lider, while the shotgun drops a Blindado in 1 and a Lider in 2. Every shot that leaves
// the dog standing must say NAO_CAIU and alert it.
TEST_F(Armas, TirosParaAbaterCadaTipo) {
  struct Caso {
    const char* arma;
    TipoCao tipo;
    int tiros;
  };
  const Caso casos[] = {
      {"pistola", TipoCao::Comum, 1},   {"pistola", TipoCao::Rapido, 1},  {"pistola", TipoCao::Blindado, 2},
      {"pistola", TipoCao::Lider, 3},   {"smg", TipoCao::Comum, 1},       {"smg", TipoCao::Rapido, 1},
      {"smg", TipoCao::Blindado, 2},    {"smg", TipoCao::Lider, 3},       {"escopeta", TipoCao::Comum, 1},
      {"escopeta", TipoCao::Rapido, 1}, {"escopeta", TipoCao::Blindado, 1}, {"escopeta", TipoCao::Lider, 2},
  };
  for (const auto& c : casos) {
    MundoDaFase e = estado_com(c.arma);
    // Ten rounds and a cap of ten shots end the loop even if a dog never falls; that case then
    // fails on the shot count instead of hanging.
    e.carga().municao[c.arma] = 10;
    cao(e, 1, 0, c.tipo);
    int tiros = 0;
    while (!e.caes.empty() && tiros < 10) {
      limpar();
      _atirar(e);
      ++tiros;
      if (!e.caes.empty()) {
        EXPECT_EQ(ultima_fala(), NAO_CAIU);
        EXPECT_TRUE(e.caes[0].alerta);
      }
    }
    EXPECT_EQ(tiros, c.tiros) << c.arma << " " << linha(c.tipo).chave;
    EXPECT_EQ(e.abates, 1);
  }
}

// "assistida": a dog hit but still standing staggers for 40 frames; the
// original game leaves it free to move.
TEST_F(Armas, AssistidaAcertoSemAbateAtordoa) {
  // stun_antes is the stun the dog already has. The last case shows a hit only raises the stun: 50
  // stays 50 rather than dropping to 40.
  struct Caso {
    bool assistida;
    TipoCao tipo;
    int stun_antes;
    int stun_depois;
  };
  const Caso casos[] = {
      {false, TipoCao::Blindado, 0, 0}, {true, TipoCao::Blindado, 0, 40}, {true, TipoCao::Lider, 0, 40},
      {true, TipoCao::Blindado, 50, 50},  // a longer stun (spray) is kept
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(linha(c.tipo).chave) + (c.assistida ? " assistida" : " original"));
    MundoDaFase e = estado_com("pistola");
    // Only the Assistida preset stuns. Under Original the Blindado keeps a stun of 0 after the
    // hit.
    e.dificuldade = valores_do_preset(c.assistida ? NivelDificuldade::Assistida : NivelDificuldade::Original);
    cao(e, 2, 0, c.tipo);
    e.caes[0].stun = c.stun_antes;
    _atirar(e);
    ASSERT_EQ(e.caes.size(), 1u);
    EXPECT_EQ(e.caes[0].stun, c.stun_depois);
    EXPECT_TRUE(e.caes[0].alerta);
  }
  // A dog that falls leaves nothing to stun.
  MundoDaFase e = estado_com("pistola");
  e.dificuldade = valores_do_preset(NivelDificuldade::Assistida);
  cao(e, 2, 0);
  _atirar(e);
  EXPECT_TRUE(e.caes.empty());
}

// For every weapon, one shot spends one round and plays the weapon's own cue with no pan. It also
// sets ruido_timer to 70 even under "tempestade", marks the player's tile (10, 10) as the last
// noise, and gives no tutorial protection outside the tutorial.
TEST_F(Armas, TiroGastaBalaFazRuidoETocaSom) {
  const std::pair<const char*, const char*> casos[] = {
      {"pistola", "pistol_shot"}, {"escopeta", "shotgun_blast"}, {"smg", "smg_burst"}};
  for (const auto& [arma, som] : casos) {
    limpar();
    MundoDaFase e = estado_com(arma);
    e.clima_atual = teste::clima_de("tempestade");
    int antes = e.carga().municao[arma];
    _atirar(e);
    EXPECT_EQ(e.carga().municao[arma], antes - 1);
    EXPECT_EQ(deixas(), std::vector<std::string>{som});
    EXPECT_FALSE(diario_de_deixas()[0].pan.has_value());
    EXPECT_EQ(e.ruido_timer, 70);
    EXPECT_EQ(e.ultimo_ruido, (Pos{10, 10}));
    EXPECT_EQ(e.tutorial_protecao, 0);
  }
}

// In the tutorial, a shot sets tutorial_protecao to 180 whether a dog at (1, 1) is there to hit or
// no dog exists at all.
TEST_F(Armas, ProtecaoDoTutorialComAcertoOuErro) {
  for (bool com_cao : {false, true}) {
    MundoDaFase e = estado_com("pistola");
    e.tutorial = true;
    if (com_cao) cao(e, 1, 1);
    _atirar(e);
    EXPECT_EQ(e.tutorial_protecao, 180);
  }
}

// An empty magazine only clicks. No dog is alerted, no noise or protection is set, the round count
// stays at 0, and all four scripted draws remain, so the miss pass never runs.
TEST_F(Armas, PenteVazioSoEstala) {
  MundoDaFase e = estado_com("pistola");
  e.tutorial = true;
  e.carga().municao["pistola"] = 0;
  cao(e, 1, 0);
  cao(e, 20, 0, TipoCao::Lider);
  roteirizar({0.0, 0.0, 0.0, 0.0});
  _atirar(e);
  EXPECT_EQ(deixas(), std::vector<std::string>{"empty_click"});
  EXPECT_EQ(falas(), std::vector<std::string>{"Sem munição. R recarrega."});
  // "Detalhe da fala": "breve" says the news without the coaching.
  config().detalhe_fala = DetalheFala::Breve;
  limpar();
  _atirar(e);
  EXPECT_EQ(falas(), std::vector<std::string>{"Sem munição."});
  // The detail level goes back to Completo so the checks and cases after this one hear the full
  // lines.
  config().detalhe_fala = DetalheFala::Completo;
  EXPECT_EQ(e.caes.size(), 2u);
  EXPECT_FALSE(e.caes[0].alerta);
  EXPECT_FALSE(e.caes[1].alerta);
  EXPECT_EQ(e.ruido_timer, 0);
  EXPECT_EQ(e.tutorial_protecao, 0);
  EXPECT_EQ(e.carga().municao["pistola"], 0);
  EXPECT_EQ(sorteios_roteirizados_restantes(), 4u);
}

// Two weak dogs, at distances 1 and 2, both fall to one blast, and the line uses the plural count.
TEST_F(Armas, EscopetaAbateDoisFracos) {
  MundoDaFase e = estado_com("escopeta");
  cao(e, 1, 0);
  cao(e, 0, 2, TipoCao::Rapido);
  _atirar(e);
  EXPECT_TRUE(e.caes.empty());
  EXPECT_EQ(e.abates, 2);
  EXPECT_EQ(falas(), std::vector<std::string>{"Acertou. 2 cães caíram."});
}

TEST_F(Armas, EscopetaAtingeOsDoisMaisProximosComEmpateNaOrdemDaLista) {
  MundoDaFase e = estado_com("escopeta");
  cao(e, 3, 0, TipoCao::Lider);   // distance 3
  cao(e, 0, 2, TipoCao::Lider);   // distance 2, listed before the other 2
  cao(e, 2, 0, TipoCao::Lider);   // distance 2
  cao(e, -1, 0, TipoCao::Lider);  // distance 1, the nearest
  // Kills start at 4, so a count still at 4 afterwards proves no dog fell. Each hit Lider drops
  // from 3 to 1 life, and only the two hit dogs become alert.
  e.abates = 4;
  _atirar(e);
  ASSERT_EQ(e.caes.size(), 4u);
  EXPECT_EQ(e.caes[0].vida, 3);
  EXPECT_EQ(e.caes[1].vida, 1);
  EXPECT_EQ(e.caes[2].vida, 3);
  EXPECT_EQ(e.caes[3].vida, 1);
  EXPECT_FALSE(e.caes[0].alerta);
  EXPECT_TRUE(e.caes[1].alerta);
  EXPECT_FALSE(e.caes[2].alerta);
  EXPECT_TRUE(e.caes[3].alerta);
  EXPECT_EQ(e.abates, 4);
  EXPECT_EQ(ultima_fala(), NAO_CAIU);
}

// The two nearest are hit: the Comum falls and the Lider drops to 1 life. The dog at (19, 19) is
// neither hit nor alerted, and the line counts only the dog that fell.
TEST_F(Armas, EscopetaMataUmEFereOutro) {
  MundoDaFase e = estado_com("escopeta");
  cao(e, 1, 0, TipoCao::Lider);
  cao(e, 2, 0, TipoCao::Comum);
  cao(e, 9, 9, TipoCao::Comum);
  _atirar(e);
  ASSERT_EQ(e.caes.size(), 2u);
  EXPECT_EQ(e.caes[0].tipo, TipoCao::Lider);
  EXPECT_EQ(e.caes[0].vida, 1);
  EXPECT_EQ(e.caes[1].x, 19);
  EXPECT_FALSE(e.caes[1].alerta);
  EXPECT_EQ(e.abates, 1);
  EXPECT_EQ(ultima_fala(), "Acertou. 1 cão caiu.");
}

// The dogs are at distances 3, 2 and 2. The pistol hits the first listed of the two at 2 (index
// 1), taking it from 2 to 1 life.
TEST_F(Armas, PistolaAtingeOPrimeiroDosIgualmenteProximos) {
  MundoDaFase e = estado_com("pistola");
  cao(e, 3, 0, TipoCao::Blindado);
  cao(e, 0, -2, TipoCao::Blindado);
  cao(e, -2, 0, TipoCao::Blindado);
  _atirar(e);
  EXPECT_EQ(e.caes[0].vida, 2);
  EXPECT_EQ(e.caes[1].vida, 1);
  EXPECT_EQ(e.caes[2].vida, 2);
}

// A hit takes no scripted draw, since all four remain, and it alerts only the dog hit.
TEST_F(Armas, AcertoNoLiderSoAlertaOLiderESemReforco) {
  MundoDaFase e = estado_com("pistola");
  cao(e, 1, 0, TipoCao::Lider);
  cao(e, 9, 0);
  roteirizar({0.0, 0.0, 0.0, 0.0});
  _atirar(e);
  ASSERT_EQ(e.caes.size(), 2u);
  EXPECT_TRUE(e.caes[0].alerta);
  EXPECT_EQ(e.caes[0].vida, 2);
  EXPECT_FALSE(e.caes[1].alerta);
  EXPECT_EQ(sorteios_roteirizados_restantes(), 4u);
  EXPECT_EQ(falas(), std::vector<std::string>{NAO_CAIU});
}

// Every dog is out of pistol reach, so the shot misses and alerts all three. With no leader, the
// single scripted value is never drawn.
TEST_F(Armas, ErroSemLiderAlertaTodos) {
  MundoDaFase e = estado_com("pistola");
  cao(e, 10, 0);
  cao(e, -9, 5, TipoCao::Rapido);
  cao(e, 0, 15, TipoCao::Blindado);
  roteirizar({0.0});
  _atirar(e);
  for (const auto& c : e.caes) EXPECT_TRUE(c.alerta);
  EXPECT_EQ(e.caes.size(), 3u);
  EXPECT_EQ(sorteios_roteirizados_restantes(), 1u);
  EXPECT_EQ(falas(), std::vector<std::string>{ERRO});
}

// The miss pass alerts dogs in list order. The leader at index 1 draws 0.34 and wins, which ends
// the pass, so indexes 2 and 3 stay calm. The new dog lands 6 tiles along x and 5 along y from (2,
// 2). The signs come from 0.9 (plus) and 0.0 (minus), and y is held at 0, giving (8, 0). The kind
// draw of 0.9 gives Rapido.
TEST_F(Armas, PrimeiroLiderVenceOSorteioEEncerraAPassada) {
  MundoDaFase e = estado_com("pistola");
  e.player_x = 2;
  e.player_y = 2;
  e.caes.emplace_back(20, 20, TipoCao::Comum);
  e.caes.emplace_back(21, 20, TipoCao::Lider);
  e.caes.emplace_back(22, 20, TipoCao::Comum);
  e.caes.emplace_back(23, 20, TipoCao::Lider);
  // Leader's draw, then x sign, y sign and kind.
  roteirizar({0.34, 0.9, 0.0, 0.9});
  _atirar(e);
  EXPECT_EQ(sorteios_roteirizados_restantes(), 0u);
  ASSERT_EQ(e.caes.size(), 5u);
  EXPECT_TRUE(e.caes[0].alerta);
  EXPECT_TRUE(e.caes[1].alerta);
  EXPECT_FALSE(e.caes[2].alerta);
  EXPECT_FALSE(e.caes[3].alerta);
  const CaoZumbi& novo = e.caes[4];
  EXPECT_EQ(novo.x, 8);
  EXPECT_EQ(novo.y, 0);
  EXPECT_EQ(novo.tipo, TipoCao::Rapido);
  EXPECT_FALSE(novo.alerta);
  EXPECT_EQ(novo.vida, 1);
  EXPECT_EQ(falas().front(), REFORCO);
  EXPECT_EQ(ultima_fala(), ERRO);
  // The miss line waits behind the warning instead of cutting it off.
  EXPECT_EQ(falas_com_modo(), (std::vector<std::string>{"!" + REFORCO, ERRO}));
}

// The first leader draws 0.35 and loses; the second draws 0.2 and wins. Both leaders are alerted
// and the Comum after them is not. The signs 0.0 and 0.0 put the new dog at (10 - 6, 10 - 5) = (4,
// 5), and a kind draw of 0.0 gives Comum.
TEST_F(Armas, LiderQuePerdeOSorteioDeixaOProximoTentar) {
  MundoDaFase e = estado_com("pistola");
  e.caes.emplace_back(25, 25, TipoCao::Lider);
  e.caes.emplace_back(26, 25, TipoCao::Lider);
  e.caes.emplace_back(27, 25, TipoCao::Comum);
  roteirizar({0.35, 0.2, 0.0, 0.0, 0.0});
  _atirar(e);
  EXPECT_EQ(sorteios_roteirizados_restantes(), 0u);
  ASSERT_EQ(e.caes.size(), 4u);
  EXPECT_TRUE(e.caes[0].alerta);
  EXPECT_TRUE(e.caes[1].alerta);
  EXPECT_FALSE(e.caes[2].alerta);
  EXPECT_EQ(e.caes[3].x, 4);
  EXPECT_EQ(e.caes[3].y, 5);
  EXPECT_EQ(e.caes[3].tipo, TipoCao::Comum);
}

// The only leader draws 0.5 and loses. With no winner the pass goes on, alerts the Comum after it
// and adds no dog.
TEST_F(Armas, NenhumLiderVenceSemReforco) {
  MundoDaFase e = estado_com("pistola");
  e.caes.emplace_back(25, 25, TipoCao::Lider);
  e.caes.emplace_back(26, 25, TipoCao::Comum);
  roteirizar({0.5});
  _atirar(e);
  EXPECT_EQ(e.caes.size(), 2u);
  EXPECT_TRUE(e.caes[1].alerta);
  EXPECT_EQ(falas(), std::vector<std::string>{ERRO});
}

TEST_F(Armas, ReforcoPresoNaGrade) {
  struct Caso {
    double sx, sy;
    int x, y;
  };
  // From the player at (2, 2), minus signs would give (-4, -3), which is held at (0, 0). Plus
  // signs give 2 + 6 = 8 and 2 + 5 = 7.
  const Caso casos[] = {{0.0, 0.0, 0, 0}, {0.0, 0.9, 0, 7}, {0.9, 0.0, 8, 0}, {0.9, 0.9, 8, 7}};
  for (const auto& c : casos) {
    MundoDaFase e = estado_com("pistola");
    e.player_x = 2;
    e.player_y = 2;
    e.caes.emplace_back(28, 28, TipoCao::Lider);
    roteirizar({0.0, c.sx, c.sy, 0.0});
    _atirar(e);
    ASSERT_EQ(e.caes.size(), 2u);
    EXPECT_EQ(e.caes[1].x, c.x);
    EXPECT_EQ(e.caes[1].y, c.y);
  }
}

TEST_F(Armas, Recarga) {
  struct Caso {
    const char* arma;
    int pente, reserva;
    int pente_depois, reserva_depois;
    std::string fala;
    std::vector<std::string> sons;
  };
  // Reloading moves rounds from reserve up to the magazine size: 10 for the pistol, 4 for the
  // shotgun and 18 for the smg. With 3 + 20, 7 rounds move, leaving 10 and 13. With 7 + 2, only 2
  // can move, leaving 9 and 0. A full magazine plays no cue, and an empty reserve clicks.
  const Caso casos[] = {
      {"pistola", 10, 0, 10, 0, "Pente cheio.", {}},
      {"pistola", 7, 2, 9, 0, "Pistola recarregada.", {"reload"}},
      {"pistola", 3, 20, 10, 13, "Pistola recarregada.", {"reload"}},
      {"escopeta", 0, 12, 4, 8, "Escopeta recarregada.", {"reload"}},
      {"smg", 5, 45, 18, 32, "Submetralhadora recarregada.", {"reload"}},
      {"smg", 5, 0, 5, 0, "Sem munição de reserva.", {"empty_click"}},
  };
  for (const auto& c : casos) {
    limpar();
    MundoDaFase e = estado_com(c.arma);
    e.carga().municao[c.arma] = c.pente;
    e.carga().reserva[c.arma] = c.reserva;
    _recarregar(e);
    EXPECT_EQ(e.carga().municao[c.arma], c.pente_depois) << c.arma << c.pente;
    EXPECT_EQ(e.carga().reserva.at(c.arma), c.reserva_depois) << c.arma << c.pente;
    EXPECT_EQ(falas(), std::vector<std::string>{c.fala});
    EXPECT_EQ(deixas(), c.sons);
  }
}

// Every magazine starts empty, yet only the smg's fills. The other reserves stay at 20 and 12.
TEST_F(Armas, RecargaMexeSoNaArmaAtual) {
  MundoDaFase e = estado_com("smg");
  e.carga().municao = {{"pistola", 0}, {"escopeta", 0}, {"smg", 0}};
  _recarregar(e);
  EXPECT_EQ(e.carga().municao["smg"], 18);
  EXPECT_EQ(e.carga().municao["pistola"], 0);
  EXPECT_EQ(e.carga().reserva.at("pistola"), 20);
  EXPECT_EQ(e.carga().reserva.at("escopeta"), 12);
}

class TrocaDeArma : public Armas {
 protected:
  void SetUp() override {
    Armas::SetUp();
    e_ = estado_com("pistola");
    // This unlock order differs from estado_com's, so cycling follows this list while slot numbers
    // do not.
    e_.carga().armas_liberadas = {"pistola", "smg", "escopeta"};
  }
  MundoDaFase e_;
};

TEST_F(TrocaDeArma, CicloSegueAOrdemDeLiberacao) {
  struct Caso {
    const char* de;
    int direcao;
    const char* para;
    const char* fala;
  };
  // Cycling wraps around the unlock list in both directions, for example from escopeta forward to
  // pistola.
  const Caso casos[] = {
      {"pistola", 1, "smg", "Arma atual: submetralhadora."},
      {"pistola", -1, "escopeta", "Arma atual: escopeta."},
      {"smg", 1, "escopeta", "Arma atual: escopeta."},
      {"escopeta", 1, "pistola", "Arma atual: pistola."},
      {"escopeta", -1, "smg", "Arma atual: submetralhadora."},
  };
  for (const auto& c : casos) {
    e_.carga().arma_atual = c.de;
    _trocar_arma(e_, c.direcao);
    EXPECT_EQ(e_.carga().arma_atual, c.para) << c.de << c.direcao;
    EXPECT_EQ(ultima_fala(), c.fala);
  }
}

// With a single weapon, cycling either way keeps it and still announces it.
TEST_F(TrocaDeArma, ComUmaSoArmaAnunciaAMesma) {
  e_.carga().armas_liberadas = {"pistola"};
  for (int d : {-1, 1}) {
    limpar();
    _trocar_arma(e_, d);
    EXPECT_EQ(e_.carga().arma_atual, "pistola");
    EXPECT_EQ(falas(), std::vector<std::string>{"Arma atual: pistola."});
  }
}

TEST_F(TrocaDeArma, Slots) {
  struct Caso {
    int slot;
    const char* arma;
    const char* fala;
  };
  // Slots 1, 2 and 3 give pistol, shotgun and smg, and slot 0 also gives the shotgun. Slots 4, 9
  // and -1 keep the pistol and say no weapon has that number.
  const Caso casos[] = {
      {0, "escopeta", "Arma atual: escopeta."},  {1, "pistola", "Arma atual: pistola."},
      {2, "escopeta", "Arma atual: escopeta."},  {3, "smg", "Arma atual: submetralhadora."},
      {4, "pistola", "Nenhuma arma nesse número."},     {9, "pistola", "Nenhuma arma nesse número."},
      {-1, "pistola", "Nenhuma arma nesse número."},
  };
  for (const auto& c : casos) {
    e_.carga().arma_atual = "pistola";
    limpar();
    _selecionar_arma_por_slot(e_, c.slot);
    EXPECT_EQ(e_.carga().arma_atual, c.arma) << c.slot;
    EXPECT_EQ(falas(), std::vector<std::string>{c.fala});
  }
}

TEST_F(TrocaDeArma, SlotBloqueadoNaoMuda) {
  e_.carga().armas_liberadas = {"pistola", "smg"};
  e_.carga().arma_atual = "smg";
  // Slot 2 names the shotgun, which is locked here, so the smg stays.
  _selecionar_arma_por_slot(e_, 2);
  EXPECT_EQ(e_.carga().arma_atual, "smg");
  EXPECT_EQ(falas(), std::vector<std::string>{"Essa arma ainda não está liberada."});
  limpar();
  // With the shotgun locked, slot 0 keeps the current smg and announces it rather than reporting a
  // locked weapon.
  _selecionar_arma_por_slot(e_, 0);
  EXPECT_EQ(e_.carga().arma_atual, "smg");
  EXPECT_EQ(falas(), std::vector<std::string>{"Arma atual: submetralhadora."});
}

}  // namespace
}  // namespace ulvarim
