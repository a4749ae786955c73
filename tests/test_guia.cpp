// The guide: the scan's order, placement and pace, what stops it and its
// count; the beacon's pace by distance; the wall tones on every side.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apoio/apoio.h"
#include "config.h"
#include "game/estado.h"
#include "game/guia.h"
#include "game/passo.h"

namespace ulvarim {
namespace {

class Guia_ : public teste::AmbienteTeste {
 protected:
  // A phase with nothing in it but the player, the exit far away and
  // documents as the objective.
  static MundoDaFase fase_em(int x, int y) {
    MundoDaFase e;
    e.player_x = x;
    e.player_y = y;
    e.objetivo_tipo = teste::objetivo_de("documentos");
    e.objetivo_concluido = false;
    e.docs.clear();
    e.docs_coletados.clear();
    e.itens.clear();
    e.caixas.clear();
    e.caes.clear();
    e.paredes.clear();
    e.paredes_quebraveis.clear();
    e.carros.clear();
    e.lojas.clear();
    e.clima_atual = Clima::Neblina;
    e.saida = {29, 29};
    return e;
  }
};

// A cue placed on the grid: its name and where its source lies.
struct Deixa {
  std::string nome;
  int dx, dy;
  bool operator==(const Deixa&) const = default;
};
void PrintTo(const Deixa& d, std::ostream* os) { *os << d.nome << "(" << d.dx << "," << d.dy << ")"; }

std::vector<Deixa> na_grade(const Efeitos& efeitos) {
  std::vector<Deixa> v;
  for (const Efeito& e : efeitos)
    if (const auto* s = std::get_if<EfeitoSom>(&e); s && s->tipo == EfeitoSom::Tipo::Grade)
      v.push_back({s->nome, s->dx, s->dy});
  return v;
}

std::vector<std::string> ditos(const Efeitos& efeitos) {
  std::vector<std::string> v;
  for (const Efeito& e : efeitos)
    if (const auto* f = std::get_if<EfeitoFala>(&e)) v.push_back(texto(f->mensagem));
  return v;
}

// What the scan plays, in order, from the fixture map of each case.
TEST_F(Guia_, AVarreduraTocaDoMaisPertoAoMaisLongeDeOndeCadaCoisaEsta) {
  struct Caso {
    const char* nome;
    Clima clima;
    Objetivo objetivo;
    bool concluido;
    std::vector<std::pair<Pos, TipoCao>> caes;
    std::vector<Pos> itens;
    std::vector<Pos> docs;
    std::vector<Deixa> esperado;
    const char* contagem;
  };
  const TipoCao comum = TipoCao::Comum, lider = TipoCao::Lider;
  // The player stands at (10, 10).
  const std::vector<Caso> casos{
      {"documentos, neblina",
       Clima::Neblina,
       Objetivo::Documentos,
       false,
       // In hearing: a common dog 3 steps away (radius 5 × 1.05) and a leader
       // 7 (7 × 1.05); out of it: a common dog 6 steps away.
       {{{13, 10}, comum}, {{10, 16}, comum}, {{10, 3}, lider}},
       {{8, 10}, {10, 17}},
       {{14, 13}, {25, 25}},
       {{"scan_item", -2, 0}, {"scan_dog", 3, 0}, {"scan_objective", 4, 3}, {"scan_dog", 0, -7}},
       "2 cães, 1 item."},
      {"a storm dulls the dogs' hearing",
       Clima::Tempestade,
       Objetivo::Documentos,
       false,
       // The leader's 7 × 0.8 is 5.6: out; the common dog's 5 × 0.8 is 4: in.
       {{{13, 10}, comum}, {{10, 3}, lider}, {{14, 10}, comum}},
       {},
       {{10, 20}},
       {{"scan_dog", 3, 0}, {"scan_dog", 4, 0}, {"scan_objective", 0, 10}},
       "2 cães, nenhum item."},
      {"the objective met: the exit; equally near, the dog first",
       Clima::Neblina,
       Objetivo::Gerador,
       true,
       {{{10, 12}, comum}},
       {{12, 10}, {10, 4}},
       {},
       {{"scan_dog", 0, 2}, {"scan_item", 2, 0}, {"scan_item", 0, -6}, {"scan_exit", 19, 19}},
       "1 cão, 2 itens."},
      {"a horde still standing has no place to point at",
       Clima::Neblina,
       Objetivo::Horda,
       false,
       {{{11, 11}, comum}},
       {},
       {},
       {{"scan_dog", 1, 1}},
       "1 cão, nenhum item."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    MundoDaFase e = fase_em(10, 10);
    e.clima_atual = c.clima;
    e.objetivo_tipo = c.objetivo;
    e.objetivo_concluido = c.concluido;
    e.horda_alvo = 5;
    // Held still and silent, so no dog walks up and bites during the scan.
    for (const auto& [p, tipo] : c.caes) {
      e.caes.emplace_back(p.x, p.y, tipo);
      e.caes.back().stun = 100000;
    }
    for (Pos p : c.itens) e.itens.push_back({"kit_medico", p.x, p.y});
    e.docs = c.docs;

    // Played through the phase's step: the first cue answers the key, each
    // next one a quarter of a second (15 frames) later, then the count.
    Partida p(e);
    ordem_partida(p, Ordem{Acao::Varredura});
    std::vector<Deixa> tocadas = na_grade(p.efeitos);
    std::vector<int> quadros(tocadas.size(), 0);
    std::optional<int> quadro_da_contagem;
    std::string contagem;
    for (int q = 1; q <= 15 * static_cast<int>(c.esperado.size()) + 5; ++q) {
      p.efeitos.clear();
      quadro_partida(p);
      for (const Deixa& d : na_grade(p.efeitos)) {
        if (d.nome.rfind("scan_", 0) != 0) continue;
        tocadas.push_back(d);
        quadros.push_back(q);
      }
      for (const std::string& f : ditos(p.efeitos))
        if (f == c.contagem) {
          contagem = f;
          quadro_da_contagem = q;
        }
    }
    EXPECT_EQ(tocadas, c.esperado);
    for (std::size_t i = 0; i < quadros.size(); ++i) EXPECT_EQ(quadros[i], 15 * static_cast<int>(i)) << i;
    EXPECT_EQ(contagem, c.contagem);
    EXPECT_EQ(quadro_da_contagem, 15 * static_cast<int>(c.esperado.size()));
  }
}

// The count speaks each kind in both languages, plural, singular and none.
TEST_F(Guia_, AContagemConcordaComOsNumerosNasDuasLinguas) {
  struct Caso {
    int caes, itens;
    const char *pt, *en;
  };
  const Caso casos[] = {
      {3, 2, "3 cães, 2 itens.", "3 dogs, 2 items."},
      {1, 1, "1 cão, 1 item.", "1 dog, 1 item."},
      {0, 0, "Nenhum cão, nenhum item.", "No dogs, no items."},
      {0, 4, "Nenhum cão, 4 itens.", "No dogs, 4 items."},
  };
  for (const Caso& c : casos) {
    const Mensagem m = M("varredura.contagem")
                           .sub("caes", M("varredura.caes").num("n", c.caes))
                           .sub("itens", M("varredura.itens").num("n", c.itens));
    EXPECT_EQ(texto(m, Idioma::PtBR), c.pt);
    EXPECT_EQ(texto(m, Idioma::En), c.en);
  }
  const Mensagem zona = M("varredura.contagem_zona")
                            .sub("suprimentos", M("varredura.suprimentos").num("n", 0))
                            .sub("sobreviventes", M("varredura.sobreviventes").num("n", 1))
                            .sub("lojas", M("varredura.lojas").num("n", 2));
  EXPECT_EQ(texto(zona, Idioma::PtBR), "Nenhum suprimento, 1 sobrevivente, 2 lojas.");
  EXPECT_EQ(texto(zona, Idioma::En), "No supplies, 1 survivor, 2 shops.");

  // Nothing around at all: the count answers the key at once.
  MundoDaFase e = fase_em(10, 10);
  e.objetivo_tipo = Objetivo::Horda;
  e.horda_alvo = 3;
  Partida p(e);
  ordem_partida(p, Ordem{Acao::Varredura});
  EXPECT_TRUE(na_grade(p.efeitos).empty());
  EXPECT_EQ(ditos(p.efeitos), std::vector<std::string>{"Nenhum cão, nenhum item."});
}

// The key again, a walking key (even into a wall), a bite that moves the
// player and the pause each end a scan without a word.
TEST_F(Guia_, AVarreduraParaComAMesmaTeclaUmPassoUmaMordidaOuAPausa) {
  struct Caso {
    const char* nome;
    std::function<void(Partida&)> interromper;
  };
  const std::vector<Caso> casos{
      {"the scan key again", [](Partida& p) { ordem_partida(p, Ordem{Acao::Varredura}); }},
      {"a step", [](Partida& p) { ordem_partida(p, Ordem{Acao::Leste}); }},
      {"a step into a wall",
       [](Partida& p) {
         p.estado.paredes.insert({9, 10});
         ordem_partida(p, Ordem{Acao::Oeste});
       }},
      {"sent back to the start", [](Partida& p) { p.estado.player_x = 2, p.estado.player_y = 2; }},
      {"the pause", [](Partida& p) { ordem_partida(p, Ordem{Acao::Pausa}); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    MundoDaFase e = fase_em(10, 10);
    e.itens = {{"kit_medico", 11, 10}, {"carne", 13, 10}, {"spray", 10, 14}};
    Partida p(e);
    ordem_partida(p, Ordem{Acao::Varredura});
    EXPECT_EQ(na_grade(p.efeitos), (std::vector<Deixa>{{"scan_item", 1, 0}}));
    for (int q = 0; q < 15; ++q) quadro_partida(p);
    p.efeitos.clear();
    c.interromper(p);
    if (p.pausa.ativa()) {
      quadro_partida(p);
      ordem_partida(p, Ordem{Acao::Pausa});
    }
    p.efeitos.clear();
    for (int q = 0; q < 90; ++q) quadro_partida(p);
    for (const Deixa& d : na_grade(p.efeitos)) EXPECT_NE(d.nome.rfind("scan_", 0), 0u) << d.nome;
    for (const std::string& f : ditos(p.efeitos)) EXPECT_EQ(f.find("item"), std::string::npos) << f;
    EXPECT_FALSE(p.estado.guia.varrendo);
  }
}

// In the hub: supplies within 6 steps, every survivor and shop, and the gate.
TEST_F(Guia_, NaZonaSeguraAVarreduraTocaSuprimentosSobreviventesLojasEOPortao) {
  Mundo hub;
  hub.player_x = 5;
  hub.player_y = 5;
  hub.itens = {{"municao", 6, 5}, {"carne", 20, 20}};
  hub.lojas = {{"Armaria", 5, 9}};
  const std::vector<Npc> npcs{{"Ana", "Oi.", 2, 5}, {"Beto", "Olá.", 5, 25}};
  EXPECT_EQ(_sinais_da_zona(hub, npcs, Pos{12, 5}),
            (std::vector<SinalDaVarredura>{{Sinal::Item, {6, 5}},
                                           {Sinal::Sobrevivente, {2, 5}},
                                           {Sinal::Loja, {5, 9}},
                                           {Sinal::Saida, {12, 5}},
                                           {Sinal::Sobrevivente, {5, 25}}}));
}

// Like a radar: the nearer the target, the quicker the beacon.
TEST_F(Guia_, OFarolFicaMaisRapidoQuantoMaisPerto) {
  EXPECT_EQ(_periodo_do_farol(10), 60) << "about one a second";
  EXPECT_EQ(_periodo_do_farol(1), 15) << "about four a second";
  for (int passos = 2; passos <= 20; ++passos)
    EXPECT_LE(_periodo_do_farol(passos - 1), _periodo_do_farol(passos)) << passos;
  for (int passos = 2; passos <= 16; ++passos)
    EXPECT_LT(_periodo_do_farol(passos - 1), _periodo_do_farol(passos)) << passos;

  // Heard through the phase's step: the frames between two cues at each
  // distance from the document, and none while the player stands on it.
  struct Caso {
    int passos;
    std::optional<int> intervalo;
  };
  const Caso casos[] = {{10, 60}, {6, 40}, {3, 25}, {1, 15}, {0, std::nullopt}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.passos);
    MundoDaFase e = fase_em(10, 10);
    e.docs = {{10 + c.passos, 10}};
    e.guia.farol = true;
    Partida p(e);
    std::vector<int> quadros;
    for (int q = 1; q <= 200; ++q) {
      p.efeitos.clear();
      quadro_partida(p);
      for (const Deixa& d : na_grade(p.efeitos))
        if (d.nome == "beacon") {
          EXPECT_EQ(d, (Deixa{"beacon", c.passos, 0}));
          quadros.push_back(q);
        }
    }
    if (!c.intervalo) {
      EXPECT_TRUE(quadros.empty());
      continue;
    }
    ASSERT_GE(quadros.size(), 2u);
    EXPECT_EQ(quadros[0], *c.intervalo) << "the first cue on the period's own frame";
    for (std::size_t i = 1; i < quadros.size(); ++i) EXPECT_EQ(quadros[i] - quadros[i - 1], *c.intervalo);
  }

  // Off, it is silent; the key switches it and says so, in the hub too.
  MundoDaFase e = fase_em(10, 10);
  e.docs = {{12, 10}};
  Partida p(e);
  for (int q = 0; q < 100; ++q) quadro_partida(p);
  EXPECT_TRUE(na_grade(p.efeitos).empty());
  p.efeitos.clear();
  ordem_partida(p, Ordem{Acao::Farol});
  EXPECT_EQ(ditos(p.efeitos), std::vector<std::string>{"Farol do objetivo: ligado"});
  EXPECT_TRUE(e.guia.farol);
  ordem_partida(p, Ordem{Acao::Farol});
  EXPECT_FALSE(e.guia.farol);
}

// After a step, one tone from each blocked side: walls, fragile walls and
// the map's edge, each side its own sound, placed on its side.
TEST_F(Guia_, TonsDasParedesEmCadaLadoENoLimiteDoMapa) {
  struct Caso {
    const char* nome;
    Pos jogador;
    std::vector<Pos> paredes, frageis;
    std::vector<Deixa> esperado;
  };
  const std::vector<Caso> casos{
      {"open ground", {10, 10}, {}, {}, {}},
      {"every side",
       {10, 10},
       {{10, 9}, {10, 11}, {9, 10}, {11, 10}},
       {},
       {{"wall_north", 0, -1}, {"wall_south", 0, 1}, {"wall_west", -1, 0}, {"wall_east", 1, 0}}},
      {"a corridor running north",
       {10, 10},
       {{9, 10}, {11, 10}},
       {},
       {{"wall_west", -1, 0}, {"wall_east", 1, 0}}},
      {"fragile walls, and a solid one on the same tile",
       {10, 10},
       {{11, 10}},
       {{10, 9}, {10, 11}, {9, 10}, {11, 10}},
       {{"wall_fragile_north", 0, -1},
        {"wall_fragile_south", 0, 1},
        {"wall_fragile_west", -1, 0},
        {"wall_east", 1, 0}}},
      {"the top left corner", {0, 0}, {}, {}, {{"wall_north", 0, -1}, {"wall_west", -1, 0}}},
      {"the bottom right corner",
       {MAP_SIZE - 1, MAP_SIZE - 1},
       {},
       {},
       {{"wall_south", 0, 1}, {"wall_east", 1, 0}}},
      {"diagonals never count", {10, 10}, {{9, 9}, {11, 11}, {9, 11}, {11, 9}}, {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    MundoDaFase e = fase_em(c.jogador.x, c.jogador.y);
    for (Pos p : c.paredes) e.paredes.insert(p);
    for (Pos p : c.frageis) e.paredes_quebraveis.push_back({"madeira", p.x, p.y});
    e.guia.paredes = true;
    Efeitos efeitos;
    {
      ColetaDeEfeitos coleta(efeitos);
      _tons_das_paredes(e);
    }
    EXPECT_EQ(na_grade(efeitos), c.esperado);
    // Off, the same place is silent.
    e.guia.paredes = false;
    efeitos.clear();
    {
      ColetaDeEfeitos coleta(efeitos);
      _tons_das_paredes(e);
    }
    EXPECT_TRUE(efeitos.empty());
  }

  // Played after a step that moves the player, not after a blocked one.
  MundoDaFase e = fase_em(10, 10);
  e.paredes = {{12, 10}, {11, 9}, {9, 10}};
  e.guia.paredes = true;
  Partida p(e);
  ordem_partida(p, Ordem{Acao::Leste});
  std::vector<Deixa> paredes;
  for (const Deixa& d : na_grade(p.efeitos))
    if (d.nome.rfind("wall_", 0) == 0) paredes.push_back(d);
  EXPECT_EQ(paredes, (std::vector<Deixa>{{"wall_north", 0, -1}, {"wall_east", 1, 0}}));
  p.efeitos.clear();
  ordem_partida(p, Ordem{Acao::Leste});
  for (const Deixa& d : na_grade(p.efeitos)) EXPECT_NE(d.nome.rfind("wall_", 0), 0u) << d.nome;
}

// A new settings file has neither key, and both read as off.
TEST_F(Guia_, AsEscolhasDoGuiaComecamDesligadas) {
  inicializar_config();
  for (const char* chave : {"farol", "sons_paredes"}) {
    EXPECT_FALSE(registro_das_configuracoes(config()).contains(chave)) << chave;
  }
  EXPECT_FALSE(config().farol.has_value());
  EXPECT_FALSE(config().sons_paredes.has_value());
  Guia g;
  g.farol = g.paredes = true;
  _ler_escolhas_do_guia(g);
  EXPECT_FALSE(g.farol);
  EXPECT_FALSE(g.paredes);
  config().farol = true;
  config().sons_paredes = true;
  _ler_escolhas_do_guia(g);
  EXPECT_TRUE(g.farol);
  EXPECT_TRUE(g.paredes);
}

}  // namespace
}  // namespace ulvarim
