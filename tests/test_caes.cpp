// The zombie dog's update and the noise record.
#include <gtest/gtest.h>

#include "aleatorio.h"
#include "apoio/apoio.h"
#include "saida.h"
#include "game/caes.h"
#include "game/estado.h"

namespace ulvarim {
namespace {

class Caes : public teste::AmbienteTeste {
 protected:
  MundoDaFase estado;
};

TEST_F(Caes, ConstrutorPorTipo) {
  const std::pair<const char*, int> casos[] = {
      {"zumbi_comum", 1}, {"zumbi_rapido", 1}, {"zumbi_blindado", 2}, {"zumbi_lider", 3}, {"gato", 1}};
  for (auto [tipo, vida] : casos) {
    CaoZumbi c(4, 5, tipo_cao_pela_chave(tipo));
    EXPECT_EQ(c.vida, vida) << tipo;
    EXPECT_EQ(vida_do_tipo(tipo_cao_pela_chave(tipo)), vida);
    EXPECT_EQ(c.x, 4);
    EXPECT_EQ(c.y, 5);
    EXPECT_FALSE(c.alerta);
    EXPECT_EQ(c.cooldown + c.stun + c.investigando, 0);
    EXPECT_FALSE(c.alvo_ruido.has_value());
  }
  EXPECT_EQ(CaoZumbi(0, 0).tipo, TipoCao::Comum);
}

// Whole-tile offsets around each threshold, in several weathers. The first
// sound tells which cue the dog gave: a bark when close enough to latch, a
// growl when only within hearing, nothing beyond.
TEST_F(Caes, LimiaresDeRosnadoEAlerta) {
  struct Caso {
    const char* tipo;
    const char* clima;
    int dx, dy;
    const char* deixa;  // "" for silence
    bool alerta;
  };
  const Caso casos[] = {
      // Leader in fog: growl 5.25, alert 3.675.
      {"zumbi_lider", "neblina", 5, 0, "dog_growl", false},
      {"zumbi_lider", "neblina", 5, 2, "", false},  // 5.39
      {"zumbi_lider", "neblina", 4, 3, "dog_growl", false},  // 5.0
      {"zumbi_lider", "neblina", 3, 2, "dog_bark", true},    // 3.61
      {"zumbi_lider", "neblina", 0, 4, "dog_growl", false},  // 4.0
      // Fast dog in a storm: growl 3.2, alert 1.6.
      {"zumbi_rapido", "tempestade", 1, 1, "dog_bark", true},
      {"zumbi_rapido", "tempestade", 2, 0, "dog_growl", false},
      {"zumbi_rapido", "tempestade", 3, 1, "dog_growl", false},  // 3.16
      {"zumbi_rapido", "tempestade", 2, 3, "", false},           // 3.61
      // Common dog in fog: growl 4.2, alert 2.94.
      {"zumbi_comum", "neblina", 2, 2, "dog_bark", true},  // 2.83
      {"zumbi_comum", "neblina", 3, 0, "dog_growl", false},
      {"zumbi_comum", "neblina", 4, 2, "", false},  // 4.47
      // Heavy rain: common growl 3.4, alert 2.38.
      {"zumbi_comum", "chuva_forte", 2, 1, "dog_bark", true},    // 2.24
      {"zumbi_comum", "chuva_forte", 2, 2, "dog_growl", false},  // 2.83
      {"zumbi_comum", "chuva_forte", 3, 1, "dog_growl", false},  // 3.16
      {"zumbi_comum", "chuva_forte", 3, 2, "", false},           // 3.61
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.clima + " " + std::to_string(c.dx) + "," + std::to_string(c.dy));
    limpar();
    estado.clima_atual = teste::clima_de(c.clima);
    CaoZumbi cao(15 + c.dx, 15 + c.dy, tipo_cao_pela_chave(c.tipo));
    roteirizar({0.99});  // no wandering step, if the dog wanders
    cao.atualizar(15, 15, &estado);
    auto d = deixas();
    EXPECT_EQ(d.empty() ? std::string() : d.front(), std::string(c.deixa));
    EXPECT_EQ(cao.alerta, c.alerta);
  }
}

TEST_F(Caes, RosnadoComRespiroPanECooldown) {
  struct Caso {
    const char* tipo;
    std::vector<std::string> deixas;
    int cooldown;  // after the update's own decrement
  };
  const Caso casos[] = {{"zumbi_comum", {"dog_growl"}, 44},
                        {"zumbi_rapido", {"dog_growl"}, 29},
                        {"zumbi_blindado", {"dog_growl", "enemy_breath"}, 44},
                        {"zumbi_lider", {"dog_growl", "enemy_breath"}, 44}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    limpar();
    // Four columns right of the player: within every growl distance, beyond every alert distance.
    CaoZumbi cao(14, 10, tipo_cao_pela_chave(c.tipo));
    roteirizar({0.99});
    cao.atualizar(10, 10, &estado);
    EXPECT_EQ(deixas(), c.deixas);
    for (const auto& d : diario_de_deixas()) EXPECT_DOUBLE_EQ(*d.pan, 19 * 1024.0 / 30);
    EXPECT_EQ(cao.cooldown, c.cooldown);
  }
}

TEST_F(Caes, LatidoTomaOLugarDoRosnadoDePerto) {
  struct Caso {
    const char* tipo;
    int cooldown;
  };
  for (auto c : {Caso{"zumbi_rapido", 39}, Caso{"zumbi_comum", 54}, Caso{"zumbi_lider", 54}}) {
    SCOPED_TRACE(c.tipo);
    limpar();
    CaoZumbi cao(10, 18, tipo_cao_pela_chave(c.tipo));  // 2 tiles below: within every alert distance in fog
    cao.atualizar(10, 16, &estado);
    EXPECT_EQ(deixas(), std::vector<std::string>{"dog_bark"});
    EXPECT_DOUBLE_EQ(*diario_de_deixas().front().pan, 512.0);
    EXPECT_EQ(cao.cooldown, c.cooldown);
  }
}

TEST_F(Caes, CooldownRepeteORosnado) {
  CaoZumbi cao(14, 10);  // common: growls every 45 updates
  int rosnados = 0;
  for (int i = 0; i < 91; ++i) {
    limpar();
    roteirizar({0.99});
    cao.x = 14;
    cao.y = 10;
    cao.atualizar(10, 10, &estado);
    if (!deixas().empty()) {
      EXPECT_EQ(i % 45, 0) << "rosnado na atualização " << i;
      ++rosnados;
    }
  }
  EXPECT_EQ(rosnados, 3);
}

TEST_F(Caes, AtordoadoNaoFazNadaEAgeNa51a) {
  CaoZumbi cao(11, 10);  // orthogonal neighbour
  cao.stun = 50;
  cao.cooldown = 7;
  for (int i = 0; i < 50; ++i) {
    EXPECT_FALSE(cao.atualizar(10, 10, &estado)) << i;
  }
  EXPECT_EQ(cao.stun, 0);
  EXPECT_EQ(cao.cooldown, 7);
  EXPECT_FALSE(cao.alerta);
  EXPECT_TRUE(deixas().empty());
  EXPECT_EQ((Pos{cao.x, cao.y}), (Pos{11, 10}));
  EXPECT_TRUE(cao.atualizar(10, 10, &estado));
  EXPECT_EQ(cao.cooldown, 6);
  EXPECT_TRUE(cao.alerta);
}

// The bite is judged on the dog's tile after it moved.
TEST_F(Caes, MordidaOrtogonalMasNaoDiagonal) {
  struct Caso {
    const char* tipo;
    int dx, dy;
    bool alerta;
    Pos fim;  // relative to the player
    bool morde;
  };
  const Caso casos[] = {
      {"zumbi_comum", 2, 2, true, {1, 1}, false},   // ends diagonal
      {"zumbi_comum", 2, 1, true, {1, 0}, true},    // offset (2, 1) bites at once
      {"zumbi_comum", 0, -2, true, {0, -1}, true},
      {"zumbi_comum", 1, 1, true, {0, 0}, true},
      {"zumbi_rapido", 3, 3, true, {1, 1}, false},  // two steps, still diagonal
      {"zumbi_rapido", -3, 1, true, {-1, 0}, true},
      // Already alert and far: one step only, no bite.
      {"zumbi_blindado", 5, 0, true, {4, 0}, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.dx) + "," + std::to_string(c.dy));
    CaoZumbi cao(15 + c.dx, 15 + c.dy, tipo_cao_pela_chave(c.tipo));
    cao.alerta = c.alerta;
    EXPECT_EQ(cao.atualizar(15, 15, &estado), c.morde);
    EXPECT_EQ((Pos{cao.x - 15, cao.y - 15}), c.fim);
  }
}

TEST_F(Caes, RaioDeRuido) {
  struct Caso {
    const char* tipo;
    const char* clima;
    int dx, dy;  // dog's offset from the noise tile
    bool ouve;
  };
  const Caso casos[] = {
      {"zumbi_lider", "neblina", 7, 2, true},   // 7.28 ≤ 7.35
      {"zumbi_lider", "neblina", 7, 3, false},  // 7.62
      {"zumbi_comum", "neblina", 5, 0, true},   // 5 ≤ 5.25
      {"zumbi_comum", "neblina", 5, 2, false},  // 5.39
      {"zumbi_comum", "tempestade", 4, 0, true},   // 4 ≤ 4.0
      {"zumbi_comum", "tempestade", 4, 1, false},  // 4.12
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.clima + " " + std::to_string(c.dx) + "," + std::to_string(c.dy));
    estado.clima_atual = teste::clima_de(c.clima);
    estado.ultimo_ruido = {10, 10};
    estado.ruido_timer = 5;
    CaoZumbi cao(10 + c.dx, 10 + c.dy, tipo_cao_pela_chave(c.tipo));
    roteirizar({0.99});
    cao.atualizar(0, 29, &estado);  // player far away
    EXPECT_EQ(cao.investigando, c.ouve ? 44 : 0);
    EXPECT_EQ(cao.alvo_ruido.has_value(), c.ouve);
    if (c.ouve) {
      EXPECT_EQ(*cao.alvo_ruido, (Pos{10, 10}));
      EXPECT_EQ((Pos{cao.x, cao.y}), (Pos{10 + c.dx - 1, 10 + c.dy - (c.dy > 0)}));
    }
  }
}

TEST_F(Caes, SemRuidoOuSemEstadoNaoOuve) {
  estado.ultimo_ruido = {10, 10};
  estado.ruido_timer = 0;
  CaoZumbi a(11, 10);
  roteirizar({0.99});
  a.atualizar(0, 29, &estado);
  EXPECT_EQ(a.investigando, 0);

  // Without a record the weather is fog: growl distance 4.2.
  CaoZumbi b(4, 0);
  roteirizar({0.99});
  b.atualizar(0, 0, nullptr);
  EXPECT_EQ(deixas(), std::vector<std::string>{"dog_growl"});
  EXPECT_EQ(b.investigando, 0);
}

TEST_F(Caes, AlertaIgnoraRuidoNaMesmaAtualizacao) {
  estado.ultimo_ruido = {16, 15};
  estado.ruido_timer = 30;
  CaoZumbi cao(17, 15);
  cao.atualizar(15, 15, &estado);
  EXPECT_TRUE(cao.alerta);
  EXPECT_EQ(cao.investigando, 0);
  EXPECT_FALSE(cao.alvo_ruido.has_value());
}

TEST_F(Caes, InvestigacaoRetomaDepoisDoAlerta) {
  CaoZumbi cao(5, 5);
  cao.investigando = 10;
  cao.alvo_ruido = Pos{8, 5};
  cao.alerta = false;  // cleared by a bite
  cao.atualizar(29, 29, &estado);
  EXPECT_EQ((Pos{cao.x, cao.y}), (Pos{6, 5}));
  EXPECT_EQ(cao.investigando, 9);
  // On the noise tile it waits until the time runs out, drawing nothing.
  cao.x = 8;
  roteirizar({});
  for (int i = 0; i < 9; ++i) cao.atualizar(29, 29, &estado);
  EXPECT_EQ((Pos{cao.x, cao.y}), (Pos{8, 5}));
  EXPECT_EQ(cao.investigando, 0);
}

TEST_F(Caes, PerambularUsaOsSorteiosEFicaNaGrade) {
  struct Caso {
    const char* tipo;
    Pos inicio;
    std::vector<double> sorteios;
    Pos fim;
  };
  const Caso casos[] = {
      {"zumbi_comum", {0, 10}, {0.0, 0.0, 0.5}, {0, 10}},     // −1 on column 0 stays
      {"zumbi_comum", {29, 29}, {0.1, 0.9, 0.9}, {29, 29}},   // +1 at the far edge stays
      {"zumbi_comum", {10, 10}, {0.17, 0.9, 0.0}, {11, 9}},   // 0.17 < 0.18
      {"zumbi_comum", {10, 10}, {0.18}, {10, 10}},            // not below: stays, no pick
      {"zumbi_rapido", {10, 10}, {0.27, 0.5, 0.9}, {10, 11}},  // 0.27 < 0.28
  };
  for (const auto& c : casos) {
    CaoZumbi cao(c.inicio.x, c.inicio.y, tipo_cao_pela_chave(c.tipo));
    roteirizar(c.sorteios);
    cao.atualizar(c.inicio.x < 15 ? 29 : 0, 0, &estado);  // player far away
    EXPECT_EQ((Pos{cao.x, cao.y}), c.fim);
    EXPECT_EQ(sorteios_roteirizados_restantes(), 0u);
  }
}

TEST_F(Caes, RegistrarRuido) {
  struct Caso {
    int timer_antes, intensidade, timer_depois;
  };
  const Caso casos[] = {{0, 18, 18}, {70, 18, 70}, {5, 11, 11}, {11, 11, 11}};
  for (const auto& c : casos) {
    estado.ultimo_ruido = {1, 1};
    estado.ruido_timer = c.timer_antes;
    _registrar_ruido(estado, 7, 8, c.intensidade);
    EXPECT_EQ(estado.ultimo_ruido, (Pos{7, 8})) << "a posição sempre muda";
    EXPECT_EQ(estado.ruido_timer, c.timer_depois);
  }
  // A step right after a shot: the step's tile, the shot's remainder.
  estado.ruido_timer = 0;
  _registrar_ruido(estado, 3, 3, 70);
  _registrar_ruido(estado, 4, 3, 18);
  EXPECT_EQ(estado.ultimo_ruido, (Pos{4, 3}));
  EXPECT_EQ(estado.ruido_timer, 70);
}

// "assistida": a dog moves one tile on its own beat (45 frames, fast kinds
// 33), while the original dog moves on every update, fast kinds two tiles.
TEST_F(Caes, AssistidaMoveNoSeuRitmo) {
  struct Caso {
    const char* tipo;
    bool assistida;
    int atualizacoes;
    int x_depois;
  };
  const Caso casos[] = {
      {"zumbi_comum", false, 1, 1},   {"zumbi_rapido", false, 1, 2},  {"zumbi_lider", false, 3, 6},
      {"zumbi_comum", true, 44, 0},   {"zumbi_comum", true, 45, 1},   {"zumbi_comum", true, 90, 2},
      {"zumbi_blindado", true, 45, 1}, {"zumbi_rapido", true, 32, 0}, {"zumbi_rapido", true, 33, 1},
      {"zumbi_lider", true, 66, 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + (c.assistida ? " assistida " : " original ") +
                 std::to_string(c.atualizacoes));
    MundoDaFase e;
    e.dificuldade = valores_do_preset(c.assistida ? NivelDificuldade::Assistida : NivelDificuldade::Original);
    CaoZumbi cao(0, 10, tipo_cao_pela_chave(c.tipo));
    cao.alerta = true;  // chasing a player far to the right
    for (int i = 0; i < c.atualizacoes; ++i) EXPECT_FALSE(cao.atualizar(20, 10, &e));
    EXPECT_EQ(cao.x, c.x_depois);
    EXPECT_EQ(cao.y, 10);
  }
  const Dificuldade& assistida = valores_do_preset(NivelDificuldade::Assistida);
  EXPECT_EQ(periodo_do_passo(assistida, tipo_cao_pela_chave("zumbi_comum")), 45);
  EXPECT_EQ(periodo_do_passo(assistida, tipo_cao_pela_chave("gato")), 45);
  EXPECT_EQ(periodo_do_passo(assistida, tipo_cao_pela_chave("zumbi_rapido")), 33);
}

// The beat slows the walk only: the growl keeps its own cooldown, and an
// adjacent dog bites between its moves.
TEST_F(Caes, AssistidaRosnaEMordeNoTempoDeSempre) {
  MundoDaFase e;
  e.dificuldade = valores_do_preset(NivelDificuldade::Assistida);
  CaoZumbi longe(10, 13);  // 3 tiles: growls, not alert
  int rosnados = 0;
  for (int i = 0; i < 46; ++i) {
    limpar_diario_de_deixas();
    longe.atualizar(10, 10, &e);
    for (const auto& d : diario_de_deixas()) rosnados += d.nome == "dog_growl";
    if (i == 44) {
      EXPECT_EQ(rosnados, 1);
    }
  }
  EXPECT_EQ(rosnados, 2);
  CaoZumbi junto(11, 10);
  EXPECT_TRUE(junto.atualizar(10, 10, &e));
  EXPECT_EQ(junto.passo_timer, 1);
}

}  // namespace
}  // namespace ulvarim
