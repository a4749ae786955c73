// Proximity cues and threat reports: which cue plays, where it is panned, and
// the distances and intervals that decide it.
#include "game/pistas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include "apoio/apoio.h"
#include "config.h"
#include "fala.h"
#include "constants.h"
#include "game/estado.h"

namespace ulvarim {
namespace {

const std::string DICA_CARRO = "Carro abandonado muito perto. Use como referência sonora.";
const std::string DICA_PAREDE = "Parede frágil muito perto. Pressione F para quebrar.";

double pan(int dx) { return (dx + 15) * 1024.0 / 30.0; }

class Pistas : public teste::AmbienteTeste {
 protected:
  MundoDaFase estado_em(int x, int y) {
    MundoDaFase e;
    e.player_x = x;
    e.player_y = y;
    e.objetivo_tipo = teste::objetivo_de("documentos");
    e.objetivo_concluido = false;
    e.docs.clear();
    e.docs_coletados.clear();
    e.itens.clear();
    e.caes.clear();
    e.saida = {29, 29};
    e.gerador = {0, 29};
    e.refem = {29, 0};
    e.perigo_timer = 0;
    return e;
  }
  // The cues as (name, pan) pairs, for one comparison.
  std::vector<std::pair<std::string, double>> com_pan() const {
    std::vector<std::pair<std::string, double>> v;
    for (const auto& d : diario_de_deixas()) v.emplace_back(d.nome, d.pan.value_or(-1));
    return v;
  }
  using Deixas = std::vector<std::pair<std::string, double>>;
};

TEST_F(Pistas, PingDoObjetivoAte5Casas) {
  const std::pair<Pos, bool> casos[] = {
      {{3, 4}, true}, {{5, 0}, true}, {{-4, -3}, true}, {{0, -5}, true}, {{4, 4}, false}, {{0, 6}, false},
  };
  for (const auto& [d, toca] : casos) {
    limpar();
    MundoDaFase e = estado_em(12, 12);
    e.docs = {{12 + d.x, 12 + d.y}};
    _tocar_ping_objetivo(e);
    if (toca)
      EXPECT_EQ(com_pan(), (Deixas{{"objective_ping", pan(d.x)}})) << d.x << "," << d.y;
    else
      EXPECT_TRUE(deixas().empty()) << d.x << "," << d.y;
  }
}

TEST_F(Pistas, AlvoDoPingPorObjetivo) {
  struct Caso {
    const char* nome;
    const char* tipo;
    bool concluido, resgatado;
    std::vector<Pos> docs, coletados;
    Pos saida, gerador, refem;
    std::optional<int> dx;  // offset of the pinged thing, nothing when silent
  };
  // Player at (10, 10).
  const Caso casos[] = {
      {"documento mais próximo", "documentos", false, false, {{14, 10}, {8, 10}}, {}, {29, 29}, {0, 0}, {0, 0}, -2},
      {"empate fica com o primeiro", "documentos", false, false, {{13, 10}, {7, 10}}, {}, {29, 29}, {0, 0}, {0, 0}, 3},
      {"coletado pulado", "documentos", false, false, {{8, 10}, {14, 10}}, {{8, 10}}, {29, 29}, {0, 0}, {0, 0}, 4},
      {"todos coletados", "documentos", false, false, {{8, 10}}, {{8, 10}}, {11, 10}, {0, 0}, {0, 0}, 1},
      {"dois no mesmo lugar", "documentos", false, false, {{8, 10}, {8, 10}}, {{8, 10}}, {12, 10}, {0, 0}, {0, 0}, 2},
      {"gerador mesmo com documento mais perto", "reativar_gerador", false, false, {{10, 11}}, {}, {29, 29},
       {13, 13}, {0, 0}, 3},
      {"gerador longe não toca documento", "reativar_gerador", false, false, {{10, 11}}, {}, {29, 29}, {25, 25},
       {0, 0}, std::nullopt},
      {"refém", "resgatar_refem", false, false, {{10, 11}}, {}, {29, 29}, {0, 0}, {7, 7}, -3},
      {"concluído aponta a saída", "resgatar_refem", true, true, {{10, 11}}, {}, {14, 13}, {0, 0}, {10, 10}, 4},
      {"horda em curso calada", "eliminar_horda", false, false, {{10, 11}}, {}, {10, 12}, {0, 0}, {0, 0},
       std::nullopt},
      {"horda concluída", "eliminar_horda", true, false, {}, {}, {6, 10}, {0, 0}, {0, 0}, -4},
  };
  for (const auto& c : casos) {
    limpar();
    MundoDaFase e = estado_em(10, 10);
    e.objetivo_tipo = teste::objetivo_de(c.tipo);
    e.objetivo_concluido = c.concluido;
    e.refem_resgatado = c.resgatado;
    e.docs = c.docs;
    e.docs_coletados = c.coletados;
    e.saida = c.saida;
    e.gerador = c.gerador;
    e.refem = c.refem;
    _tocar_ping_objetivo(e);
    if (c.dx)
      EXPECT_EQ(com_pan(), (Deixas{{"objective_ping", pan(*c.dx)}})) << c.nome;
    else
      EXPECT_TRUE(deixas().empty()) << c.nome;
  }
}

TEST_F(Pistas, ItemMaisProximoAte6ComConfirmacaoAte2e5) {
  for (int dx = -7; dx <= 7; ++dx)
    for (int dy = -7; dy <= 7; ++dy) {
      limpar();
      MundoDaFase e = estado_em(15, 15);
      e.itens = {Item{"kit_medico", 15 + dx, 15 + dy}};
      _anunciar_item_proximo(e);
      int q = dx * dx + dy * dy;
      Deixas esperado;
      if (q <= 36) esperado.push_back({"pickup", pan(dx)});
      if (q <= 6) esperado.push_back({"item_reach", pan(dx)});
      EXPECT_EQ(com_pan(), esperado) << dx << "," << dy;
    }
}

TEST_F(Pistas, ItemVenceCaixaNoEmpate) {
  MundoDaFase e = estado_em(10, 10);
  e.caixas = {Item{"caixa_muni", 13, 10}};
  e.itens = {Item{"carne", 25, 25}, Item{"spray", 7, 10}};
  _anunciar_item_proximo(e);
  EXPECT_EQ(com_pan(), (Deixas{{"pickup", pan(-3)}}));
  limpar();
  e.itens.clear();
  _anunciar_item_proximo(e);
  EXPECT_EQ(com_pan(), (Deixas{{"pickup", pan(3)}}));
  limpar();
  e.caixas.clear();
  _anunciar_item_proximo(e);
  EXPECT_TRUE(deixas().empty());
}

TEST_F(Pistas, MarcoMaisProximo) {
  struct Caso {
    const char* nome;
    std::vector<Item> caixas;
    std::vector<Loja> lojas;
    std::vector<Pos> carros;
    std::vector<ParedeQuebravel> paredes;
    Deixas sons;
    std::vector<std::string> falas;
  };
  // Player at (10, 10).
  const Caso casos[] = {
      {"parede a dois passos", {}, {}, {}, {{"t", 10, 8, 2}}, {{"metal_rattle", pan(0)}}, {DICA_PAREDE}},
      {"parede em (2, 1)", {}, {}, {}, {{"t", 12, 11, 2}}, {{"metal_rattle", pan(2)}}, {}},
      {"carro em (1, 1)", {}, {}, {{11, 11}}, {}, {{"door_alt", pan(1)}}, {DICA_CARRO}},
      {"carro a 3", {}, {}, {{7, 10}}, {}, {{"door_alt", pan(-3)}}, {}},
      {"loja e carro empatados", {}, {{"Mercado", 8, 10}}, {{12, 10}}, {}, {{"shop_bell", pan(-2)}}, {}},
      {"caixa sem dica", {Item{"caixa_smg", 10, 11}}, {}, {}, {}, {{"crate_near", pan(0)}}, {}},
      {"parede mais perto que o carro", {}, {}, {{10, 14}}, {{"t", 9, 10, 2}}, {{"metal_rattle", pan(-1)}},
       {DICA_PAREDE}},
      {"a seis casas ainda toca", {}, {}, {}, {{"t", 16, 10, 2}}, {{"metal_rattle", pan(6)}}, {}},
      {"longe demais", {Item{"caixa", 17, 10}}, {{"Loja", 10, 17}}, {{4, 14}}, {{"t", 15, 15, 2}}, {}, {}},
      {"nada", {}, {}, {}, {}, {}, {}},
  };
  for (const auto& c : casos) {
    limpar();
    MundoDaFase e = estado_em(10, 10);
    e.caixas = c.caixas;
    e.lojas = c.lojas;
    e.carros = c.carros;
    e.paredes_quebraveis = c.paredes;
    _anunciar_cenario_proximo(e);
    EXPECT_EQ(com_pan(), c.sons) << c.nome;
    EXPECT_EQ(falas(), c.falas) << c.nome;
  }
}

TEST_F(Pistas, RadarDaHorda) {
  struct Caso {
    std::vector<Pos> caes;
    Deixas sons;
  };
  // Player at (10, 10).
  const Caso casos[] = {
      {{{13, 10}}, {{"dog_growl", pan(3)}}},
      {{{12, 12}}, {{"dog_growl", pan(2)}}},
      {{{16, 10}}, {{"enemy_breath", pan(6)}}},
      {{{6, 13}}, {{"enemy_breath", pan(-4)}}},
      {{{14, 15}}, {}},
      {{{20, 20}, {5, 10}, {15, 10}}, {{"enemy_breath", pan(-5)}}},
      {{}, {}},
  };
  for (const auto& c : casos) {
    limpar();
    MundoDaFase e = estado_em(10, 10);
    for (Pos p : c.caes) e.caes.emplace_back(p.x, p.y);
    _radar_horda(e);
    EXPECT_EQ(com_pan(), c.sons);
  }
}

TEST_F(Pistas, NivelDePerigoACada150Quadros) {
  MundoDaFase e = estado_em(10, 10);
  e.caes.emplace_back(29, 29);
  for (int quadro = 1; quadro <= 450; ++quadro) {
    std::size_t antes = falas().size();
    _anunciar_nivel_perigo(e);
    esquecer_fala_em_curso();  // every report heard whole before the next
    bool falou = falas().size() > antes;
    EXPECT_EQ(falou, quadro % 150 == 0) << quadro;
  }
  EXPECT_EQ(falas().size(), 3u);
  EXPECT_EQ(ultima_fala(), "Perigo baixo. Ameaça mais próxima à direita.");
  EXPECT_EQ(e.perigo_timer, 0);
}

// The report on its schedule waits while the game is still speaking, as long
// as the voice is guessed to take, and then comes at once.
TEST_F(Pistas, NivelDePerigoEsperaAFalaTerminar) {
  for (bool assistida : {false, true}) {
    SCOPED_TRACE(assistida ? "assistida" : "original");
    limpar();
    MundoDaFase e = estado_em(10, 10);
    e.dificuldade = valores_do_preset(assistida ? NivelDificuldade::Assistida : NivelDificuldade::Original);
    e.perigo_passos = 0;  // only the periodic report
    e.caes.emplace_back(29, 29);
    const std::string abertura(100, 'a');  // a phase's opening: 6.3 s of speech, 380 frames
    std::vector<int> quando;
    for (int quadro = 1; quadro <= 800; ++quadro) {
      if (quadro == 200) falar(abertura);
      const std::size_t antes = falas().size();
      // The screen tells the step whether speech is still heard.
      Efeitos feitos = teste::coletar([&] { _anunciar_nivel_perigo(e); }, fala_em_curso());
      entregar(feitos);
      if (falas().size() > antes) {
        quando.push_back(quadro);
        esquecer_fala_em_curso();
      }
      novo_momento_fala();  // the frame clock's wait
    }
    // 150 comes before the opening; 300 waits until the opening ends at 580.
    ASSERT_NEAR(segundos_de_fala(abertura) * 60, 380, 1);
    EXPECT_EQ(quando, (std::vector<int>{150, 581, 731}));
  }
}

TEST_F(Pistas, NiveisELados) {
  struct Caso {
    std::vector<Pos> caes;  // offsets from the player
    const char* fala;
  };
  const Caso casos[] = {
      {{{2, 1}}, "Perigo alto. Ameaça mais próxima à direita."},
      {{{-2, -2}}, "Perigo médio. Ameaça mais próxima à esquerda."},
      {{{5, 2}}, "Perigo médio. Ameaça mais próxima à direita."},
      {{{-4, 4}}, "Perigo baixo. Ameaça mais próxima à esquerda."},
      {{{0, -3}}, "Perigo médio. Ameaça mais próxima ao centro."},
      {{{9, 9}, {-3, 0}, {3, 0}}, "Perigo médio. Ameaça mais próxima à esquerda."},
  };
  for (const auto& c : casos) {
    limpar();
    MundoDaFase e = estado_em(10, 10);
    for (Pos d : c.caes) e.caes.emplace_back(10 + d.x, 10 + d.y);
    e.perigo_timer = 149;
    _anunciar_nivel_perigo(e);
    EXPECT_EQ(falas(), std::vector<std::string>{c.fala});
    EXPECT_TRUE(deixas().empty());
  }
}

// "assistida": the report also says how far and above or below, and a dog
// that comes a whole step closer within three steps is reported at once, in
// a short line.
TEST_F(Pistas, AssistidaDizDistanciaEAltura) {
  struct Caso {
    std::vector<Pos> caes;  // offsets from the player
    const char* fala;
  };
  const Caso casos[] = {
      {{{2, 1}}, "Perigo alto. Ameaça mais próxima a 2 passos, à direita e abaixo."},
      {{{-2, -2}}, "Perigo médio. Ameaça mais próxima a 2 passos, à esquerda e acima."},
      {{{0, -3}}, "Perigo médio. Ameaça mais próxima a 3 passos, acima."},
      {{{1, 0}}, "Perigo alto. Ameaça mais próxima a 1 passo, à direita."},
      {{{-9, 0}}, "Perigo baixo. Ameaça mais próxima a 9 passos, à esquerda."},
      {{{9, 9}, {-3, 0}, {3, 0}}, "Perigo médio. Ameaça mais próxima a 3 passos, à esquerda."},
      {{{0, 0}}, "Perigo alto. Ameaça mais próxima junto de você."},
  };
  for (const auto& c : casos) {
    limpar();
    MundoDaFase e = estado_em(10, 10);
    e.dificuldade = valores_do_preset(NivelDificuldade::Assistida);
    for (Pos d : c.caes) e.caes.emplace_back(10 + d.x, 10 + d.y);
    e.perigo_passos = 0;  // no approach to report: only the periodic one
    e.perigo_timer = 149;
    _anunciar_nivel_perigo(e);
    EXPECT_EQ(falas(), std::vector<std::string>{c.fala});
  }
}

TEST_F(Pistas, AlarmeDeAproximacaoSoNaAssistida) {
  // The dog walks in from 6 steps onto the player's tile and back out to 4,
  // one step per frame, far from any periodic report.
  const int passos[] = {6, 5, 4, 3, 2, 1, 0, 2, 3, 2, 4};
  for (bool assistida : {false, true}) {
    SCOPED_TRACE(assistida ? "assistida" : "original");
    limpar();
    MundoDaFase e = estado_em(10, 10);
    e.dificuldade = valores_do_preset(assistida ? NivelDificuldade::Assistida : NivelDificuldade::Original);
    e.caes.emplace_back(10, 10);
    std::vector<std::string> ouvidas;
    for (int n : passos) {
      e.caes[0].x = 10 + n;
      const std::size_t antes = falas().size();
      _anunciar_nivel_perigo(e);
      if (falas().size() > antes) ouvidas.push_back(ultima_fala());
    }
    if (!assistida) {
      EXPECT_TRUE(ouvidas.empty());
      continue;
    }
    EXPECT_EQ(ouvidas, (std::vector<std::string>{
                           "Cão a 3 passos, à direita.",
                           "Cão a 2 passos, à direita.",
                           "Cão a 1 passo, à direita.",
                           "Cão junto de você.",
                           "Cão a 2 passos, à direita.",
                       }));
  }
}

TEST_F(Pistas, SemCaesOPerigoSeCalaEOContadorSegue) {
  MundoDaFase e = estado_em(10, 10);
  for (int i = 0; i < 300; ++i) _anunciar_nivel_perigo(e);
  EXPECT_TRUE(falas().empty());
  EXPECT_EQ(e.perigo_timer, 0);
  _anunciar_nivel_perigo(e);
  EXPECT_EQ(e.perigo_timer, 1);
}

TEST_F(Pistas, SinalDoPortao) {
  struct Caso {
    Pos portao;
    int intervalo;
    const char* som;
  };
  // Player at (10, 10).
  const Caso casos[] = {
      {{13, 10}, 18, "gate_beacon"}, {{12, 10}, 18, "gate_wood"}, {{10, 10}, 18, "gate_wood"},
      {{12, 11}, 18, "gate_wood"},   {{14, 14}, 30, "gate_beacon"}, {{17, 10}, 30, "gate_beacon"},
      {{20, 10}, 45, "gate_beacon"},
  };
  for (const auto& c : casos) {
    limpar();
    MundoDaFase e = estado_em(10, 10);
    int ping = 0;
    std::vector<int> quadros;
    for (int q = 1; q <= 100; ++q) {
      std::size_t antes = diario_de_deixas().size();
      _sinalizar_portao_zona(e, c.portao, ping);
      if (diario_de_deixas().size() > antes) quadros.push_back(q);
    }
    std::vector<int> esperado;
    for (int q = c.intervalo; q <= 100; q += c.intervalo) esperado.push_back(q);
    EXPECT_EQ(quadros, esperado) << c.portao.x << "," << c.portao.y;
    ASSERT_FALSE(diario_de_deixas().empty());
    EXPECT_EQ(diario_de_deixas().back().nome, c.som);
    EXPECT_DOUBLE_EQ(*diario_de_deixas().back().pan, pan(c.portao.x - 10));
  }
}

TEST_F(Pistas, PortaoDisparaAoSeAproximar) {
  MundoDaFase e = estado_em(10, 10);
  Pos portao{20, 10};
  int ping = 0;
  for (int q = 0; q < 25; ++q) _sinalizar_portao_zona(e, portao, ping);
  EXPECT_TRUE(deixas().empty());
  e.player_x = 18;  // two tiles away: the 18-frame band is already passed
  _sinalizar_portao_zona(e, portao, ping);
  EXPECT_EQ(com_pan(), (Deixas{{"gate_wood", pan(2)}}));
  EXPECT_EQ(ping, 0);
}

// A cue still sounding is not started again, so the mixing channels stay
// free for every other cue; its length is counted in frames, so the radar
// is the same at any speed and in a replay.
TEST_F(Pistas, RadarDeixaOSomTerminarAntesDeRepetir) {
  struct Caso {
    Pos cao;
    const char* som;
    int quadros;  // the cue's length
  };
  const Caso casos[] = {{{12, 10}, "dog_growl", 60}, {{15, 10}, "enemy_breath", 69}};
  for (const Caso& c : casos) {
    limpar();
    MundoDaFase e = estado_em(10, 10);
    e.caes.emplace_back(c.cao.x, c.cao.y);
    for (int quadro = 0; quadro < c.quadros; ++quadro) _radar_horda(e);
    EXPECT_EQ(deixas(), std::vector<std::string>{c.som}) << c.som;
    _radar_horda(e);
    EXPECT_EQ(deixas(), (std::vector<std::string>{c.som, c.som})) << c.som;
  }
  // Coming closer, the growl starts at once though the breath still sounds.
  limpar();
  MundoDaFase e = estado_em(10, 10);
  e.caes.emplace_back(15, 10);
  _radar_horda(e);
  e.caes[0].x = 12;
  _radar_horda(e);
  EXPECT_EQ(deixas(), (std::vector<std::string>{"enemy_breath", "dog_growl"}));
}

// Every cue placed on the grid takes where its source lies to the journal
// (and so to the backend): north is a negative dy, south a positive one, and
// the balance keeps the grid rule of dx alone.
TEST_F(Pistas, DeixasNaGradeLevamNorteSulEDistancia) {
  struct Caso {
    const char* som;
    void (*por)(MundoDaFase&, Pos);
    void (*tocar)(MundoDaFase&);
  };
  const Caso casos[] = {
      {"objective_ping", [](MundoDaFase& e, Pos p) { e.docs = {p}; },
       [](MundoDaFase& e) { _tocar_ping_objetivo(e); }},
      {"pickup",
       [](MundoDaFase& e, Pos p) {
         e.itens = {Item{"kit_medico", p.x, p.y}};
       },
       [](MundoDaFase& e) { _anunciar_item_proximo(e); }},
      {"metal_rattle",
       [](MundoDaFase& e, Pos p) {
         e.paredes_quebraveis = {ParedeQuebravel{"t", p.x, p.y, 2}};
       },
       [](MundoDaFase& e) { _anunciar_cenario_proximo(e); }},
      {"dog_growl", [](MundoDaFase& e, Pos p) { e.caes.emplace_back(p.x, p.y); },
       [](MundoDaFase& e) { _radar_horda(e); }},
      {"gate_beacon", [](MundoDaFase&, Pos) {},
       [](MundoDaFase& e) {
         int ping = 100;
         _sinalizar_portao_zona(e, Pos{e.player_x + 1, e.player_y + 3}, ping);
       }},
  };
  const Pos desvios[] = {{1, -2}, {-2, 2}, {0, -1}, {2, 0}};
  for (const Caso& c : casos)
    for (Pos d : desvios) {
      limpar();
      MundoDaFase e = estado_em(10, 10);
      c.por(e, Pos{10 + d.x, 10 + d.y});
      c.tocar(e);
      const bool portao = std::string(c.som) == "gate_beacon";
      const Pos esperado = portao ? Pos{1, 3} : d;
      auto it = std::find_if(diario_de_deixas().begin(), diario_de_deixas().end(),
                             [&](const Deixa& x) { return x.nome == c.som; });
      ASSERT_NE(it, diario_de_deixas().end()) << c.som << " " << d.x << "," << d.y;
      EXPECT_EQ(it->dx, esperado.x) << c.som;
      EXPECT_EQ(it->dy, esperado.y) << c.som << (esperado.y < 0 ? " ao norte" : " ao sul ou na linha");
      EXPECT_DOUBLE_EQ(*it->pan, pan(esperado.x)) << c.som;
    }
}

}  // namespace
}  // namespace ulvarim
