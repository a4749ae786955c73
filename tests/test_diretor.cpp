// The pressure director: its period, threshold, clamps and one thing per turn.
#include <gtest/gtest.h>

#include "aleatorio.h"
#include "apoio/apoio.h"
#include "saida.h"
#include "game/diretor.h"
#include "game/estado.h"

namespace ulvarim {
namespace {

class Diretor : public teste::AmbienteTeste {
 protected:
  // A record with `caes` dogs far away and `docs` documents still to collect.
  static MundoDaFase registro(int vida, int caes, int docs, Pos jogador = {15, 15}) {
    MundoDaFase e;
    e.carga().vida = vida;
    e.player_x = jogador.x;
    e.player_y = jogador.y;
    for (int i = 0; i < caes; ++i) e.caes.emplace_back(0, i);
    for (int i = 0; i < docs + 1; ++i) e.docs.push_back({i, 0});
    e.docs_coletados.push_back({0, 0});
    e.diretor_timer = 179;  // the next call takes a turn
    return e;
  }
};

TEST_F(Diretor, TurnoNoQuadro180) {
  MundoDaFase e = registro(1, 9, 0);
  e.diretor_timer = 0;
  roteirizar({0.0, 0.0, 0.0, 0.0});
  for (int i = 0; i < 179; ++i) _aplicar_diretor(e);
  EXPECT_EQ(e.diretor_timer, 179);
  EXPECT_EQ(sorteios_roteirizados_restantes(), 4u);
  _aplicar_diretor(e);
  EXPECT_EQ(e.diretor_timer, 0);
  EXPECT_EQ(e.itens.size(), 1u);
  EXPECT_EQ(sorteios_roteirizados_restantes(), 0u);
}

TEST_F(Diretor, UmaCoisaPorTurno) {
  struct Caso {
    const char* nome;
    int vida, caes, docs;
    std::vector<double> sorteios;
    size_t sobram;          // scripted draws left unused
    std::vector<Item> itens;  // dropped
    std::vector<TipoCao> novos_caes;
    std::vector<std::string> falas;
  };
  const std::string radio = "O rádio da zona segura localizou suprimentos próximos.";
  const std::string matilha = "Um novo cão zumbi se aproxima.";
  const Caso casos[] = {
      {"três vidas, pressão 4: nenhum sorteio", 3, 3, 1, {0.0}, 1, {}, {}, {}},
      {"três vidas, pressão 5: cão", 3, 4, 1, {0.34, 0.0, 0.9, 0.0}, 0, {}, {TipoCao::Comum}, {matilha}},
      {"pressão 5 só com documentos", 5, 0, 5, {0.1, 0.9, 0.0, 0.6}, 0, {}, {TipoCao::Rapido}, {matilha}},
      {"sorteio do cão falha", 3, 4, 1, {0.35}, 0, {}, {}, {}},
      {"duas vidas: suprimento encerra o turno", 2, 4, 1, {0.44, 0.0, 0.9, 0.5, 0.0}, 1,
       {{"municao", 13, 17}}, {}, {radio}},
      {"duas vidas, suprimento falha: cão", 2, 4, 1, {0.45, 0.0, 0.0, 0.99, 0.99}, 0, {}, {TipoCao::Rapido}, {matilha}},
      {"duas vidas, suprimento falha, pressão baixa", 2, 1, 0, {0.45, 0.0}, 1, {}, {}, {}},
      {"uma vida, pressão 0: suprimento", 1, 0, 0, {0.0, 0.9, 0.0, 0.9}, 0, {{"spray", 17, 13}}, {}, {radio}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    limpar();
    MundoDaFase e = registro(c.vida, c.caes, c.docs);
    roteirizar(c.sorteios);
    _aplicar_diretor(e);
    EXPECT_EQ(sorteios_roteirizados_restantes(), c.sobram);
    EXPECT_EQ(e.itens, c.itens);
    ASSERT_EQ(e.caes.size(), static_cast<size_t>(c.caes) + c.novos_caes.size());
    for (size_t i = 0; i < c.novos_caes.size(); ++i) {
      const CaoZumbi& novo = e.caes[static_cast<size_t>(c.caes) + i];
      EXPECT_EQ(novo.tipo, c.novos_caes[i]);
      EXPECT_FALSE(novo.alerta);
      EXPECT_EQ(novo.cooldown + novo.stun + novo.investigando, 0);
    }
    // The news waits for a quiet moment; the dog's alarm sounds at once.
    EXPECT_TRUE(falas().empty());
    std::vector<std::string> avisos;
    for (const Mensagem& m : e.avisos) avisos.push_back(texto(m));
    EXPECT_EQ(avisos, c.falas);
    if (!c.novos_caes.empty()) {
      ASSERT_EQ(diario_de_deixas().size(), 1u);
      EXPECT_EQ(diario_de_deixas()[0].nome, "alarm");
      EXPECT_DOUBLE_EQ(*diario_de_deixas()[0].pan, 512.0);
    } else {
      EXPECT_TRUE(deixas().empty());
    }
  }
}

// The radio tells of a supply once: another dropped while the last one it
// told of still lies on the map is dropped in silence (the coin blip leads
// to it); once that one is picked up, the next is news again.
TEST_F(Diretor, RadioSoAvisaSuprimentoNovo) {
  MundoDaFase e = registro(1, 0, 0);
  auto turno = [&] {
    e.avisos.clear();
    e.diretor_timer = 179;
    roteirizar({0.0, 0.0, 0.0, 0.0});  // a supply, north-west, a medical kit
    _aplicar_diretor(e);
    return e.avisos.size();
  };
  EXPECT_EQ(turno(), 1u) << "the first supply";
  ASSERT_EQ(e.itens.size(), 1u);
  EXPECT_EQ(turno(), 0u) << "the one told of is still there";
  EXPECT_EQ(e.itens.size(), 2u) << "dropped all the same";
  // The player picks up both (each where it lay).
  e.itens.clear();
  EXPECT_EQ(turno(), 1u) << "nothing told of is left: news again";
  // Only the one told of counts: the others may be picked up or not.
  e.itens.erase(e.itens.begin());
  e.itens.push_back(Item{"spray", 1, 1});
  EXPECT_EQ(e.itens.size(), 1u);
  EXPECT_EQ(turno(), 1u) << "the spray was never told of";
}

TEST_F(Diretor, PosicoesPresasNaGrade) {
  struct Caso {
    int vida;
    Pos jogador;
    std::vector<double> sorteios;  // success, x pick, y pick, kind
    Pos esperado;
  };
  const Caso casos[] = {
      {1, {0, 0}, {0.0, 0.0, 0.0, 0.0}, {1, 1}},      // supply −2, −2
      {1, {29, 29}, {0.0, 0.9, 0.9, 0.0}, {28, 28}},  // supply +2, +2
      {1, {15, 3}, {0.0, 0.9, 0.0, 0.0}, {17, 1}},
      {5, {28, 28}, {0.0, 0.9, 0.9, 0.0}, {29, 29}},  // dog +7, +6
      {5, {3, 4}, {0.0, 0.0, 0.0, 0.0}, {0, 0}},      // dog −7, −6
      {5, {10, 10}, {0.0, 0.9, 0.0, 0.0}, {17, 4}},
  };
  for (const auto& c : casos) {
    MundoDaFase e = registro(c.vida, 5, 0, c.jogador);
    roteirizar(c.sorteios);
    _aplicar_diretor(e);
    if (c.vida <= 2) {
      ASSERT_EQ(e.itens.size(), 1u);
      EXPECT_EQ((Pos{e.itens[0].x, e.itens[0].y}), c.esperado);
      EXPECT_EQ(e.itens[0].tipo, "kit_medico");
    } else {
      ASSERT_EQ(e.caes.size(), 6u);
      EXPECT_EQ((Pos{e.caes.back().x, e.caes.back().y}), c.esperado);
    }
  }
}

// "assistida": documents weigh on the pressure only when they are the
// objective, so a generator phase with documents lying about stays calm.
TEST_F(Diretor, AssistidaContaDocumentosSoQuandoSaoOObjetivo) {
  struct Caso {
    bool assistida;
    const char* objetivo;
    int documentos;  // counted towards the pressure
    bool cao;        // 3 dogs + 2 documents left, dog draw 0.0
  };
  const Caso casos[] = {
      {false, "documentos", 2, true},       {false, "reativar_gerador", 2, true},
      {true, "documentos", 2, true},        {true, "reativar_gerador", 0, false},
      {true, "resgatar_refem", 0, false},   {true, "eliminar_horda", 0, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.objetivo) + (c.assistida ? " assistida" : " original"));
    MundoDaFase e = registro(3, 3, 2);
    e.dificuldade = valores_do_preset(c.assistida ? NivelDificuldade::Assistida : NivelDificuldade::Original);
    e.objetivo_tipo = teste::objetivo_de(c.objetivo);
    EXPECT_EQ(_documentos_sob_pressao(e), c.documentos);
    roteirizar({0.0, 0.0, 0.0, 0.0});
    _aplicar_diretor(e);
    EXPECT_EQ(e.caes.size(), c.cao ? 4u : 3u);
    EXPECT_EQ(sorteios_roteirizados_restantes(), c.cao ? 0u : 4u);
    roteirizar({});
  }
}

// "assistida": no new dog while four roam, whatever the pressure; the
// original director has no such bound.
TEST_F(Diretor, AssistidaNaoPassaDeQuatroCaes) {
  struct Caso {
    bool assistida;
    int caes;
    bool cao;
  };
  const Caso casos[] = {{true, 3, true}, {true, 4, false}, {true, 9, false}, {false, 4, true}, {false, 9, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.caes) + (c.assistida ? " cães, assistida" : " cães, original"));
    MundoDaFase e = registro(3, c.caes, 5);
    e.dificuldade = valores_do_preset(c.assistida ? NivelDificuldade::Assistida : NivelDificuldade::Original);
    roteirizar({0.0, 0.0, 0.0, 0.0});
    _aplicar_diretor(e);
    EXPECT_EQ(e.caes.size(), static_cast<std::size_t>(c.caes + (c.cao ? 1 : 0)));
    roteirizar({});
  }
}

}  // namespace
}  // namespace ulvarim
