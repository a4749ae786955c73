// Spoken reports: bearing words, step texts, objective, gate, compass,
// coordinates and the status line.
#include "game/relatos.h"

#include <gtest/gtest.h>

#include "apoio/apoio.h"
#include "saida.h"
#include "game/estado.h"

namespace ulvarim {
namespace {

// The fixture builds a phase world with an unfinished documents objective and no documents. The
// exit is at (28,28), the generator at (15,15) and the hostage at (14,14), not yet rescued. The
// horde target and kills are both zero.
class Relatos : public teste::AmbienteTeste {
 protected:
  MundoDaFase estado_em(int x, int y) {
    MundoDaFase e;
    e.player_x = x;
    e.player_y = y;
    e.objetivo_tipo = teste::objetivo_de("documentos");
    e.objetivo_concluido = false;
    e.docs.clear();
    e.docs_coletados.clear();
    e.saida = {28, 28};
    e.gerador = {15, 15};
    e.refem = {14, 14};
    e.refem_resgatado = false;
    e.horda_alvo = 0;
    e.abates = 0;
    return e;
  }
};

TEST_F(Relatos, DirecaoCardeal) {
  struct Caso {
    int dx, dy;
    const char* palavra;
  };
  // When both offsets are at most 1 in size, the result is "bem perto", even on a diagonal.
  // Negative dy is north. A pure axis offset gives a cardinal word, and any offset with both parts
  // nonzero gives a diagonal: (5,-1) is northeast, not east.
  const Caso casos[] = {
      {1, 1, "bem perto"},       {-1, 0, "bem perto"},      {0, 0, "bem perto"},       {-1, -1, "bem perto"},
      {0, -2, "ao norte"},       {0, 2, "ao sul"},          {2, 0, "a leste"},        {-2, 0, "a oeste"},
      {-2, 1, "a sudoeste"},    {1, 2, "a sudeste"},      {1, 4, "a sudeste"},      {2, 1, "a sudeste"},
      {-3, -7, "a noroeste"},   {5, -1, "a nordeste"},    {-1, -2, "a noroeste"},   {2, -1, "a nordeste"},
      {-2, 2, "a sudoeste"},
  };
  for (const auto& c : casos) EXPECT_EQ(texto(_direcao_cardeal(c.dx, c.dy)), c.palavra) << c.dx << "," << c.dy;
}

TEST_F(Relatos, TextoDosPassos) {
  struct Caso {
    int dx, dy;
    const char* texto;
  };
  // The vertical part comes first, then " e " and the horizontal part. Negative dy reads "acima"
  // and negative dx "à esquerda". A count of 1 uses the singular "passo". A zero offset gives the
  // gate's on-the-spot text.
  const Caso casos[] = {
      {0, 0, "você está em cima do portão"},
      {0, -1, "1 passo acima"},
      {-3, 0, "3 passos à esquerda"},
      {14, 8, "8 passos abaixo e 14 passos à direita"},
      {1, -2, "2 passos acima e 1 passo à direita"},
      {-4, 5, "5 passos abaixo e 4 passos à esquerda"},
  };
  for (const auto& c : casos) EXPECT_EQ(texto(_texto_direcao_passos(c.dx, c.dy)), c.texto) << c.dx << "," << c.dy;
}

TEST_F(Relatos, ObjetivoPorTipo) {
  struct Caso {
    const char* nome;
    const char* tipo;
    bool concluido;
    bool resgatado;
    std::vector<Pos> docs, coletados;
    int horda, abates;
    const char* fala;
  };
  // Player at (2, 2); exit (28, 28), generator (15, 15), hostage (14, 14).
  const Caso casos[] = {
      {"documento mais próximo", "documentos", false, false, {{20, 20}, {16, 10}, {2, 16}}, {}, 0, 0,
       "documento a 14 passos. 14 passos abaixo."},
      {"exemplo", "documentos", false, false, {{16, 10}}, {}, 0, 0,
       "documento a 16 passos. 8 passos abaixo e 14 passos à direita."},
      {"empate na ordem", "documentos", false, false, {{2, 5}, {5, 2}}, {}, 0, 0,
       "documento a 3 passos. 3 passos abaixo."},
      {"já coletado pulado", "documentos", false, false, {{2, 5}, {5, 2}}, {{2, 5}}, 0, 0,
       "documento a 3 passos. 3 passos à direita."},
      {"todos coletados", "documentos", false, false, {{2, 5}}, {{2, 5}}, 0, 0,
       "saída a 36 passos. 26 passos abaixo e 26 passos à direita."},
      {"gerador", "reativar_gerador", false, false, {{3, 3}}, {}, 0, 0,
       "gerador a 18 passos. 13 passos abaixo e 13 passos à direita."},
      {"gerador religado", "reativar_gerador", true, false, {}, {}, 0, 0,
       "saída a 36 passos. 26 passos abaixo e 26 passos à direita."},
      {"refém", "resgatar_refem", false, false, {}, {}, 0, 0,
       "refém a 16 passos. 12 passos abaixo e 12 passos à direita."},
      {"horda incompleta", "eliminar_horda", false, false, {{3, 3}}, {}, 5, 2,
       "Elimine a horda. Faltam 3 alvos."},
      {"horda a um alvo", "eliminar_horda", false, false, {}, {}, 5, 4, "Elimine a horda. Falta 1 alvo."},
      {"horda completa antes da marca", "eliminar_horda", false, false, {}, {}, 5, 6,
       "saída a 36 passos. 26 passos abaixo e 26 passos à direita."},
  };
  for (const auto& c : casos) {
    limpar();
    MundoDaFase e = estado_em(2, 2);
    e.objetivo_tipo = teste::objetivo_de(c.tipo);
    e.objetivo_concluido = c.concluido;
    e.refem_resgatado = c.resgatado;
    e.docs = c.docs;
    e.docs_coletados = c.coletados;
    e.horda_alvo = c.horda;
    e.abates = c.abates;
    _anunciar_objetivo(e);
    EXPECT_EQ(falas(), std::vector<std::string>{c.fala}) << c.nome;
  }
}

// The first part sets generator, hostage, exit and document all on the player's cell. The second
// part checks truncation: (13,13) to (15,15) is about 2.83 and is said as 2.
TEST_F(Relatos, EmCimaDoAlvoEDistanciaTruncada) {
  // Standing on the target names the target, never the hub's gate.
  struct Caso {
    const char* tipo;
    bool concluido;
    const char* fala;
  };
  const Caso casos[] = {
      {"reativar_gerador", false, "gerador a 0 passos. você está junto ao gerador."},
      {"resgatar_refem", false, "refém a 0 passos. você está junto ao refém."},
      {"documentos", false, "documento a 0 passos. você está em cima do documento."},
      {"documentos", true, "saída a 0 passos. você está na saída."},
  };
  for (const Caso& c : casos) {
    // Each target type uses its own on-the-spot phrase in place of the gate's.
    MundoDaFase alvo = estado_em(15, 15);
    alvo.objetivo_tipo = teste::objetivo_de(c.tipo);
    alvo.objetivo_concluido = c.concluido;
    alvo.gerador = alvo.refem = alvo.saida = {15, 15};
    alvo.docs = {{15, 15}};
    _anunciar_objetivo(alvo);
    EXPECT_EQ(ultima_fala(), c.fala) << c.tipo;
  }
  MundoDaFase e = estado_em(15, 15);
  e.objetivo_tipo = teste::objetivo_de("reativar_gerador");
  e.player_x = 13;
  e.player_y = 13;
  _anunciar_objetivo(e);
  EXPECT_EQ(ultima_fala(), "gerador a 2 passos. 2 passos abaixo e 2 passos à direita.");
}

// From (10,10) to (10,3) is 7 steps straight up. Standing on the gate gives the zero-offset text.
TEST_F(Relatos, PortaoDaZona) {
  MundoDaFase e = estado_em(10, 10);
  _anunciar_portao_zona(e, Pos{10, 3});
  EXPECT_EQ(ultima_fala(), "Portão da zona de segurança está a 7 passos. 7 passos acima.");
  _anunciar_portao_zona(e, Pos{10, 10});
  EXPECT_EQ(ultima_fala(), "Portão da zona de segurança está a 0 passos. você está em cima do portão.");
}

// The compass names the target "objetivo" for documents and "saída" for the exit. The generator
// and hostage are named by type, and the direction word comes from _direcao_cardeal.
TEST_F(Relatos, BussolaPorTipo) {
  struct Caso {
    const char* nome;
    const char* tipo;
    bool concluido;
    bool resgatado;
    std::vector<Pos> docs, coletados;
    const char* fala;
  };
  // Player at (10, 10); exit (28, 28), generator (15, 15), hostage (14, 14).
  const Caso casos[] = {
      {"documento", "documentos", false, false, {{20, 2}, {10, 4}}, {}, "Bússola: objetivo ao norte."},
      {"documentos coletados", "documentos", false, false, {{10, 4}}, {{10, 4}}, "Bússola: saída a sudeste."},
      {"gerador", "reativar_gerador", false, false, {{10, 4}}, {}, "Bússola: gerador a sudeste."},
      {"gerador religado", "reativar_gerador", true, false, {{10, 4}}, {}, "Bússola: saída a sudeste."},
      {"refém", "resgatar_refem", false, false, {{3, 10}}, {}, "Bússola: refém a sudeste."},
      {"refém resgatado", "resgatar_refem", true, true, {{3, 10}}, {}, "Bússola: saída a sudeste."},
      {"horda aponta documentos", "eliminar_horda", false, false, {{3, 10}}, {}, "Bússola: objetivo a oeste."},
      {"horda sem documentos", "eliminar_horda", false, false, {}, {}, "Bússola: saída a sudeste."},
      // The hub shows its gate as the exit of a done documents objective.
      {"zona", "documentos", true, false, {}, {}, "Bússola: saída a sudeste."},
  };
  for (const auto& c : casos) {
    limpar();
    MundoDaFase e = estado_em(10, 10);
    e.objetivo_tipo = teste::objetivo_de(c.tipo);
    e.objetivo_concluido = c.concluido;
    e.refem_resgatado = c.resgatado;
    e.docs = c.docs;
    e.docs_coletados = c.coletados;
    _anunciar_bussola(e);
    EXPECT_EQ(falas(), std::vector<std::string>{c.fala}) << c.nome;
  }
}

// The hub's compass points at its gate, named as the way out, whatever the
// world's own objective fields hold.
TEST_F(Relatos, BussolaDaZonaApontaOPortao) {
  struct Caso {
    Pos jogador, portao;
    const char* fala;
  };
  // (3,8) to (2,15) is (-1,7), so one column of difference makes it southwest. (2,14) to (2,15) is
  // within one step, so "bem perto".
  const Caso casos[] = {
      {{2, 8}, {2, 15}, "Bússola: saída ao sul."},       {{3, 8}, {2, 15}, "Bússola: saída a sudoeste."},
      {{10, 10}, {2, 2}, "Bússola: saída a noroeste."}, {{2, 2}, {20, 2}, "Bússola: saída a leste."},
      {{2, 14}, {2, 15}, "Bússola: saída bem perto."},
  };
  for (const auto& c : casos) {
    limpar();
    MundoDaFase hub = estado_em(c.jogador.x, c.jogador.y);
    // Objective fields that would send the phase's compass elsewhere.
    hub.objetivo_tipo = teste::objetivo_de("reativar_gerador");
    // A document straight north of the player, which the gate compass must not follow.
    hub.docs = {{c.jogador.x, 0}};
    _anunciar_bussola_portao(hub, c.portao);
    EXPECT_EQ(falas(), std::vector<std::string>{c.fala}) << c.portao.x << "," << c.portao.y;
  }
}

TEST_F(Relatos, Coordenadas) {
  MundoDaFase e = estado_em(7, 23);
  _anunciar_coordenadas(e);
  EXPECT_EQ(falas(), std::vector<std::string>{"Coordenadas: X 7, Y 23."});
}

// Order of the status line: lives, then "com colete" because armor is above zero, then collected
// of total documents, objective, weather, and the current weapon's magazine and reserve only.
// Items follow in plural forms, joined by commas and a final "e", then the position. Status plays
// no sound.
TEST_F(Relatos, Status) {
  MundoDaFase e = estado_em(4, 9);
  e.carga().vida = 3;
  e.carga().armor = 1;
  e.docs = {{1, 1}, {2, 2}, {3, 3}};
  e.docs_coletados = {{2, 2}};
  e.objetivo_tipo = teste::objetivo_de("resgatar_refem");
  e.clima_atual = teste::clima_de("neblina");
  e.carga().arma_atual = "escopeta";
  e.carga().municao = {{"pistola", 10}, {"escopeta", 3}, {"smg", 18}};
  e.carga().reserva = {{"pistola", 20}, {"escopeta", 7}, {"smg", 45}};
  e.carga().inventario = {{"kit_medico", 1}, {"carne", 2}, {"spray", 3}, {"colete", 4}, {"adrenalina", 5}};
  _status(e);
  ASSERT_EQ(falas().size(), 1u);
  EXPECT_EQ(ultima_fala(),
            "Vida: 3, com colete. Documentos: 1 de 3. Objetivo: resgatar o refém. Clima: neblina fria. Arma: "
            "escopeta, 3 no pente, 7 na reserva. Itens: 1 kit médico, 2 carnes, 3 sprays, 4 coletes e 5 "
            "adrenalinas. Posição: X 4, Y 9.");
  EXPECT_TRUE(deixas().empty());
}

// What the player has none of is left out, or said in words: no "0" is read
// out but the coordinates, and one document is "o documento".
TEST_F(Relatos, StatusSemZeros) {
  // Each case is checked in both languages with the same world. No documents drops the documents
  // part and the objective becomes reaching the exit. An empty magazine and reserve are said in
  // words. Items with a zero count, and an empty inventory, are left out.
  struct Caso {
    const char* nome;
    std::vector<Pos> docs;
    int pente, reserva;
    Contagens inventario;
    const char* pt;
    const char* en;
  };
  const Caso casos[] = {
      {"nada", {}, 0, 0, {},
       "Vida: 2. Objetivo: alcançar a saída. Clima: neblina fria. Arma: pistola, pente vazio, sem reserva. "
       "Posição: X 0, Y 0.",
       "Lives: 2. Objective: reach the exit. Weather: cold fog. Weapon: pistol, magazine empty, no spare "
       "rounds. Position: X 0, Y 0."},
      {"um documento, um de cada", {{5, 5}}, 1, 1, {{"kit_medico", 1}, {"carne", 0}},
       "Vida: 2. Documentos: 0 de 1. Objetivo: coletar o documento. Clima: neblina fria. Arma: pistola, 1 no "
       "pente, 1 na reserva. Itens: 1 kit médico. Posição: X 0, Y 0.",
       "Lives: 2. Documents: 0 of 1. Objective: collect the document. Weather: cold fog. Weapon: pistol, 1 in "
       "the magazine, 1 spare. Items: 1 medical kit. Position: X 0, Y 0."},
  };
  for (const Caso& c : casos) {
    // Labels any failure inside the loop with the case name.
    SCOPED_TRACE(c.nome);
    MundoDaFase e = estado_em(0, 0);
    e.carga().vida = 2;
    e.carga().armor = 0;
    e.docs = c.docs;
    e.docs_coletados.clear();
    e.objetivo_tipo = teste::objetivo_de("documentos");
    e.clima_atual = teste::clima_de("neblina");
    e.carga().arma_atual = "pistola";
    e.carga().municao = {{"pistola", c.pente}};
    e.carga().reserva = {{"pistola", c.reserva}};
    e.carga().inventario = c.inventario;
    for (Idioma idioma : {Idioma::PtBR, Idioma::En}) {
      definir_idioma(idioma);
      limpar();
      _status(e);
      EXPECT_EQ(ultima_fala(), idioma == Idioma::En ? c.en : c.pt);
    }
    // Switches back to Portuguese so the next case and later tests start in PtBR.
    definir_idioma(Idioma::PtBR);
  }
}

}  // namespace
}  // namespace ulvarim
