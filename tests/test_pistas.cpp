// Proximity cues and threat reports: which cue plays, where it is panned, and
// the distances and intervals that decide it.
#include "game/pistas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>

#include "apoio/apoio.h"
#include "config.h"
#include "fala.h"
#include "constants.h"
#include "game/estado.h"

namespace ulvarim {
namespace {

const std::string DICA_CARRO = "Carro abandonado perto.";
const std::string DICA_PAREDE = "Parede frágil, F quebra.";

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

// A landmark's hint is said once as the player comes near it, not on every
// step; walked away and back, it is said again. "breve" names it only.
TEST_F(Pistas, DicaDoMarcoUmaVezAoChegar) {
  for (bool breve : {false, true}) {
    SCOPED_TRACE(breve ? "breve" : "completo");
    limpar();
    config().detalhe_fala = breve ? DetalheFala::Breve : DetalheFala::Completo;
    MundoDaFase e = estado_em(10, 10);
    e.paredes_quebraveis = {{"t", 10, 8, 2}};
    e.carros = {{20, 8}};
    // The wall 2 away, then 1, 2, 3 (out of the hint's reach), 4, 2 again;
    // then the car 1 away.
    const Pos passos[] = {{10, 10}, {10, 9}, {10, 10}, {10, 11}, {10, 12}, {10, 10}, {19, 8}, {20, 9}};
    std::vector<std::string> dicas;
    for (Pos p : passos) {
      const std::size_t n = falas().size();
      e.player_x = p.x;
      e.player_y = p.y;
      _anunciar_cenario_proximo(e);
      dicas.push_back(falas().size() > n ? ultima_fala() : "");
    }
    const std::string parede = breve ? "Parede frágil." : DICA_PAREDE, carro = breve ? "Carro." : DICA_CARRO;
    EXPECT_EQ(dicas, (std::vector<std::string>{parede, "", "", "", "", parede, carro, ""}));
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

// The frames on which each danger report began and ended, on the game's own
// guess of a line's length; `antes` runs before each frame's report (a line
// the player asked for, a dog's step).
struct Linha {
  int inicio, fim;
  std::string texto;
};
class Cadencia : public Pistas {
 protected:
  static void falar_se(bool sim, const std::string& linha) {
    if (sim) falar(linha);
  }
  std::vector<Linha> ouvir(MundoDaFase& e, int quadros, const std::function<void(int)>& antes = {}) {
    std::vector<Linha> linhas;
    for (int q = 1; q <= quadros; ++q) {
      if (antes) antes(q);
      const std::size_t n = falas().size();
      // The screen tells the step whether speech is still heard.
      Efeitos feitos = teste::coletar([&] { _anunciar_nivel_perigo(e); }, fala_em_curso());
      entregar(feitos);
      if (falas().size() > n) linhas.push_back({q, 0, ultima_fala()});
      novo_momento_fala();  // the frame clock's wait
      if (!linhas.empty() && linhas.back().fim == 0 && !fala_em_curso()) linhas.back().fim = q;
    }
    return linhas;
  }
};

// Nothing new: the first report after a breath of quiet, then the same news
// only after five seconds of quiet each time, so most of the time is silent.
TEST_F(Cadencia, SemNovidadeEsperaCincoSegundosDeSilencio) {
  for (bool assistida : {false, true}) {
    SCOPED_TRACE(assistida ? "assistida" : "original");
    limpar();
    MundoDaFase e = estado_em(10, 10);
    e.dificuldade = valores_do_preset(assistida ? NivelDificuldade::Assistida : NivelDificuldade::Original);
    e.caes.emplace_back(29, 29);
    const auto linhas = ouvir(e, 3600);
    ASSERT_GE(linhas.size(), 5u);
    EXPECT_EQ(linhas[0].inicio, 91) << "after 90 quiet frames";
    int falado = 0;
    for (std::size_t k = 0; k < linhas.size(); ++k) {
      falado += (linhas[k].fim ? linhas[k].fim : 3600) - linhas[k].inicio;
      if (k > 0) {
        EXPECT_EQ(linhas[k].inicio - linhas[k - 1].fim, 301) << k;
      }
    }
    EXPECT_LE(falado * 2, 3600) << "spoken " << falado << " of 3600 frames";
  }
}

// A change the player needs (another band of distance, a new nearest dog, a
// kill) comes after 1.5 s of quiet instead of five; a new nearest dog the
// report would tell in the same words as the last waits the five.
TEST_F(Cadencia, NovidadeFalaDepoisDeUmFolego) {
  struct Caso {
    const char* nome;
    std::function<void(MundoDaFase&)> mudar;
  };
  const Caso casos[] = {
      {"outra faixa", [](MundoDaFase& e) { e.caes[0] = CaoZumbi(14, 10); }},
      {"outro cão mais perto", [](MundoDaFase& e) { e.caes.emplace_back(10, 20); }},
      {"o mais próximo abatido", [](MundoDaFase& e) { e.caes.erase(e.caes.begin()); }},
      {"o cão anda na mesma faixa", [](MundoDaFase& e) { e.caes[0].x -= 1; }},
      {"outro cão nas mesmas palavras", [](MundoDaFase& e) { e.caes.emplace_back(2, 27); }},
      // Past ten steps and within them the level is the same, "baixo".
      {"a 9 passos, ainda baixo", [](MundoDaFase& e) { e.caes[1] = CaoZumbi(1, 14); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    limpar();
    MundoDaFase e = estado_em(10, 10);
    e.caes.emplace_back(29, 29);
    e.caes.emplace_back(0, 29);
    // Changed as soon as the first report has been heard.
    bool ouviu = false, mudou = false;
    const auto linhas = ouvir(e, 1200, [&](int) {
      if (fala_em_curso()) {
        ouviu = true;
      } else if (ouviu && !mudou) {
        mudou = true;
        c.mudar(e);
      }
    });
    ASSERT_GE(linhas.size(), 2u);
    const std::string nome = c.nome;
    const bool mesma_noticia = nome == "o cão anda na mesma faixa" ||
                               nome == "outro cão nas mesmas palavras" || nome == "a 9 passos, ainda baixo";
    const int espera = mesma_noticia ? 301 : 91;
    EXPECT_EQ(linhas[1].inicio - linhas[0].fim, espera);
  }
}

// The report never speaks over a line, the player's own least of all: it
// counts its quiet from that line's end.
TEST_F(Cadencia, NuncaFalaPorCimaDeUmaLinha) {
  for (bool assistida : {false, true}) {
    SCOPED_TRACE(assistida ? "assistida" : "original");
    limpar();
    MundoDaFase e = estado_em(10, 10);
    e.dificuldade = valores_do_preset(assistida ? NivelDificuldade::Assistida : NivelDificuldade::Original);
    e.caes.emplace_back(29, 29);
    const std::string status(100, 'a');  // 400 frames of speech
    int fim_do_status = 0;
    const auto linhas = ouvir(e, 900, [&](int q) {
      if (q == 60) falar(status);
      if (q > 60 && fim_do_status == 0 && !fala_em_curso()) fim_do_status = q;
    });
    ASSERT_FALSE(linhas.empty());
    EXPECT_GT(fim_do_status, 60 + 200) << "a long line, on the game's guess";
    EXPECT_EQ(linhas[0].inicio, fim_do_status + 90) << "90 frames of quiet, counted from the status' end";
  }
}

// "breve": reports only on change; nothing new, nothing said again.
TEST_F(Cadencia, BreveSoFalaQuandoMuda) {
  config().detalhe_fala = DetalheFala::Breve;
  MundoDaFase e = estado_em(10, 10);
  e.caes.emplace_back(29, 29);
  const auto linhas = ouvir(e, 1800, [&](int q) {
    if (q == 1000) e.caes[0] = CaoZumbi(13, 10);
  });
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].inicio, 91);
  EXPECT_EQ(linhas[0].texto, "Baixo, à direita.");
  EXPECT_EQ(linhas[1].inicio, 1000) << "long quiet already: at once";
  EXPECT_EQ(linhas[1].texto, "Médio, à direita.");
}

// Where a dog is, in every difficulty: the side, then above or below; in the
// player's column only above or below; on the player's tile "junto de você".
TEST_F(Pistas, PalavrasDeDirecao) {
  struct Caso {
    int dx, dy;
    const char* original;
    const char* assistida;
    const char* breve;
  };
  const Caso casos[] = {
      {0, 0, "junto de você", "junto de você", "junto de você"},
      {0, -3, "acima", "3, acima", "3, acima"},
      {0, 1, "abaixo", "1, abaixo", "1, abaixo"},
      {-9, 0, "à esquerda", "9, à esquerda", "9, à esquerda"},
      {2, 1, "à direita", "2, direita abaixo", "2, direita abaixo"},
      {-2, -2, "à esquerda", "2, esquerda acima", "2, esquerda acima"},
      {7, -7, "à direita", "9, direita acima", "9, direita acima"},
      // Past ten steps only the band: the count would change with no news.
      {0, 11, "abaixo", "longe, abaixo", "longe, abaixo"},
      {-8, 7, "à esquerda", "longe, esquerda abaixo", "longe, esquerda abaixo"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    EXPECT_EQ(texto(_lado_do_cao(c.dx, c.dy)), c.original);
    EXPECT_EQ(texto(_onde_ameaca(c.dx, c.dy)), c.assistida);
    EXPECT_EQ(texto(_onde_ameaca(c.dx, c.dy, true)), c.breve);
  }
  EXPECT_EQ(texto(_onde_ameaca(-2, -2), Idioma::En), "2 steps, up-left");
  EXPECT_EQ(texto(_onde_ameaca(0, 1), Idioma::En), "1 step, down");
  EXPECT_EQ(texto(_onde_ameaca(-2, -2, true), Idioma::En), "2, up-left");
  EXPECT_EQ(texto(_onde_ameaca(8, 7), Idioma::En), "far, down-right");
  EXPECT_EQ(texto(_lado_do_cao(0, 0), Idioma::En), "on you");
}

// The reports in both detail levels and both difficulties, each short enough
// to be heard between two of a dog's steps: at most 2.5 s at the game's
// guess of 15 characters a second, in either language, at their longest.
TEST_F(Pistas, RelatosCurtos) {
  struct Caso {
    bool assistida, breve;
    Pos cao;  // offset from the player
    const char* pt;
    const char* en;
  };
  const Caso casos[] = {
      {false, false, {2, 1}, "Perigo alto, à direita.", "Danger high, right."},
      {false, false, {0, -3}, "Perigo médio, acima.", "Danger medium, up."},
      {false, false, {0, 0}, "Perigo alto, junto de você.", "Danger high, on you."},
      {false, true, {-4, 4}, "Baixo, à esquerda.", "Low, left."},
      {true, false, {-12, 12}, "Cão longe, esquerda abaixo.", "Dog far, down-left."},
      {true, false, {-3, 3}, "Cão 4, esquerda abaixo.", "Dog 4 steps, down-left."},
      {true, false, {0, 0}, "Cão junto de você.", "Dog on you."},
      {true, true, {-12, 12}, "Longe, esquerda abaixo.", "Far, down-left."},
      {true, true, {-3, 3}, "4, esquerda abaixo.", "4, down-left."},
      {true, true, {0, 0}, "Junto de você.", "On you."},
  };
  for (const Caso& c : casos) {
    for (Idioma idioma : {Idioma::PtBR, Idioma::En}) {
      limpar();
      definir_idioma(idioma);
      config().detalhe_fala = c.breve ? DetalheFala::Breve : DetalheFala::Completo;
      MundoDaFase e = estado_em(15, 15);
      e.dificuldade = valores_do_preset(c.assistida ? NivelDificuldade::Assistida : NivelDificuldade::Original);
      e.caes.emplace_back(15 + c.cao.x, 15 + c.cao.y);
      e.perigo_timer = 90;
      _anunciar_nivel_perigo(e);
      const std::string esperado = idioma == Idioma::En ? c.en : c.pt;
      EXPECT_EQ(falas(), std::vector<std::string>{esperado});
      EXPECT_LE(esperado.size(), 38u) << esperado;
    }
  }
  definir_idioma(Idioma::PtBR);
}

// "assistida": a dog that steps closer within reach of the weapon in hand is
// told at once by the alarm's sound, from the dog's place, on every such
// step; its words never cut a line: they wait for the voice and then say
// where the dog is, once, however many steps it took meanwhile. The reach is
// the weapon's: the shotgun's from four steps, the pistol's and the
// submachine gun's from three. "original" has no alarm: its reports wait for
// the quiet.
TEST_F(Cadencia, AlarmeSoaNaHoraEAsPalavrasEsperamAVoz) {
  struct Caso {
    bool assistida;
    const char* arma;
    std::vector<std::string> ditas;
    std::vector<int> inicios;
    std::vector<std::pair<int, double>> alertas;  // frame, pan
  };
  const Caso casos[] = {
      {false, "pistola", {"Perigo médio, à direita.", "Perigo alto, junto de você."}, {}, {}},
      {true,
       "pistola",
       {"Cão 4, à direita.", "Cão 1.", "Cão junto de você."},
       {91, 218, 277},
       {{120, pan(3)}, {160, pan(2)}, {200, pan(1)}, {240, pan(0)}}},
      {true,
       "smg",
       {"Cão 4, à direita.", "Cão 1.", "Cão junto de você."},
       {91, 218, 277},
       {{120, pan(3)}, {160, pan(2)}, {200, pan(1)}, {240, pan(0)}}},
      {true,
       "escopeta",
       {"Cão 4.", "Cão 3.", "Cão 1.", "Cão junto de você."},
       {80, 154, 221, 280},
       {{80, pan(4)}, {120, pan(3)}, {160, pan(2)}, {200, pan(1)}, {240, pan(0)}}},
  };
  for (const Caso& c : casos) {
    const bool assistida = c.assistida;
    SCOPED_TRACE(testing::Message() << (assistida ? "assistida " : "original ") << c.arma);
    limpar();
    MundoDaFase e = estado_em(10, 10);
    e.carga().arma_atual = c.arma;
    e.dificuldade = valores_do_preset(assistida ? NivelDificuldade::Assistida : NivelDificuldade::Original);
    e.caes.emplace_back(16, 10);
    e.perigo_cao = 0;
    e.perigo_caes = 1;
    e.perigo_faixa = 2;  // already reported at 6 steps
    // One step closer every 40 frames, from 6 steps onto the player's tile.
    std::vector<std::pair<int, double>> alertas;
    std::size_t vistas = 0;
    const auto linhas = ouvir(e, 400, [&](int q) {
      const auto& d = diario_de_deixas();
      for (; vistas < d.size(); ++vistas)
        if (d[vistas].nome == "dog_alert") alertas.emplace_back(q - 1, d[vistas].pan.value_or(-1));
      if (q % 40 == 0 && e.caes[0].x > 10) e.caes[0].x -= 1;
    });
    std::vector<std::string> ditas;
    for (const Linha& l : linhas) ditas.push_back(l.texto);
    EXPECT_EQ(ditas, c.ditas);
    EXPECT_EQ(alertas, c.alertas);
    for (std::size_t k = 1; k < linhas.size(); ++k) EXPECT_GT(linhas[k].inicio, linhas[k - 1].fim) << k << ": cut";
    std::vector<int> inicios;
    for (const Linha& l : linhas) inicios.push_back(l.inicio);
    if (assistida) {
      EXPECT_EQ(inicios, c.inicios);
    }
  }
}

// A bite's line is never cut: the alarm's words wait for it, and the alarm's
// sound still comes at once.
TEST_F(Cadencia, AlarmeNaoCortaAMordida) {
  MundoDaFase e = estado_em(10, 10);
  e.dificuldade = valores_do_preset(NivelDificuldade::Assistida);
  e.caes.emplace_back(13, 10);
  e.perigo_cao = 0;
  e.perigo_caes = 1;
  e.perigo_faixa = 1;
  e.perigo_passos = 3;  // already said at 3 steps
  int fim_da_mordida = 0;
  const auto linhas = ouvir(e, 300, [&](int q) {
    if (q == 10) falar("Mordida. Vida 2.");
    if (q > 10 && fim_da_mordida == 0 && !fala_em_curso()) fim_da_mordida = q;
    if (q == 20) e.caes[0].x = 12;
    if (q == 40) e.caes[0].x = 11;
  });
  EXPECT_EQ(deixas(), (std::vector<std::string>{"dog_alert", "dog_alert"}));
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0].texto, "Cão 1.") << "where the dog is once the bite was heard";
  EXPECT_EQ(linhas[0].inicio, fim_da_mordida);
  EXPECT_EQ(falas(), (std::vector<std::string>{"Mordida. Vida 2.", "Cão 1."}));
}

// The weather's and the director's news never cut a line: each waits for a
// breath of quiet after the line in progress, one at a time, ahead of the
// next danger report; news of one kind said twice meanwhile is said once, the
// newest.
TEST_F(Cadencia, AvisosEsperamOSilencio) {
  MundoDaFase e = estado_em(10, 10);
  e.caes.emplace_back(29, 29);
  int fim_da_linha = 0;
  const auto linhas = ouvir(e, 900, [&](int q) {
    if (q == 10) falar(std::string(50, 'a'));  // about 3 s of speech
    if (q > 10 && fim_da_linha == 0 && !fala_em_curso()) fim_da_linha = q;
    if (q == 20) avisar(e, M("clima.atual").sub("clima", M("clima.garoa")));
    if (q == 30) avisar(e, M("diretor.matilha").num("n", 1));
    if (q == 40) avisar(e, M("clima.atual").sub("clima", M("clima.nevasca")));
  });
  ASSERT_GE(linhas.size(), 3u);
  EXPECT_EQ(linhas[0].texto, "Um novo cão zumbi se aproxima.");
  EXPECT_EQ(linhas[0].inicio, fim_da_linha + 90);
  EXPECT_EQ(linhas[1].texto, "Clima atual: nevasca.");
  EXPECT_NEAR(linhas[1].inicio, linhas[0].fim + 90, 1);
  EXPECT_EQ(linhas[2].texto, "Perigo baixo, à direita.");
  EXPECT_NEAR(linhas[2].inicio, linhas[1].fim + 90, 1);
  EXPECT_TRUE(e.avisos.empty());

  // The hub has no danger report: its own frame gives the news its turn.
  limpar();
  Mundo hub;
  avisar(hub, M("clima.atual").sub("clima", M("clima.garoa")));
  int quando = 0, fim = 0;
  for (int q = 1; q <= 600 && quando == 0; ++q) {
    falar_se(q == 1, "Portão a 3 passos.");
    if (q > 1 && fim == 0 && !fala_em_curso()) fim = q;
    const std::size_t n = falas().size();
    Efeitos feitos = teste::coletar([&] { _dar_avisos(hub); }, fala_em_curso());
    entregar(feitos);
    if (falas().size() > n) quando = q;
    novo_momento_fala();
  }
  EXPECT_EQ(ultima_fala(), "Clima atual: garoa fina.");
  EXPECT_GE(quando, fim + 90) << "a breath of quiet after the line";
}

TEST_F(Pistas, SemCaesOPerigoSeCalaEOContadorSegue) {
  MundoDaFase e = estado_em(10, 10);
  for (int i = 0; i < 300; ++i) _anunciar_nivel_perigo(e);
  EXPECT_TRUE(falas().empty());
  EXPECT_EQ(e.perigo_timer, 300);
  falar("Coordenadas atuais.");
  Efeitos feitos = teste::coletar([&] { _anunciar_nivel_perigo(e); }, fala_em_curso());
  EXPECT_EQ(e.perigo_timer, 0) << "counted again from the end of a line";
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
