// Run records: tutorial, campaign, phase set-up from the campaign and the map,
// the objective, and the carry-over after a success.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "apoio/apoio.h"
#include "constants.h"
#include "game/conteudo.h"
#include "game/estado.h"
#include "mapa_loader.h"

namespace ulvarim {
namespace {

namespace fs = std::filesystem;

class Registros : public teste::AmbienteTeste {
 protected:
  void escrever(int indice, const std::string& texto) {
    fs::create_directories(MAPAS_DIR);
    std::ofstream(fs::path(MAPAS_DIR) / ("fase_" + std::to_string(indice + 1) + ".json")) << texto;
  }
};

using Armas = std::vector<std::string>;

TEST_F(Registros, Tutorial) {
  Estado e = _novo_estado_tutorial();
  EXPECT_TRUE(e.tutorial);
  EXPECT_EQ(e.vida, 3);
  EXPECT_EQ(e.vida_max, 3);
  EXPECT_EQ(e.docs, (std::vector<Pos>{{16, 10}}));
  EXPECT_EQ(e.itens, (std::vector<Item>{{"kit_medico", 8, 8}, {"carne", 12, 7}, {"municao", 17, 11}}));
  EXPECT_EQ(e.saida, (Pos{28, 28}));
  ASSERT_EQ(e.caes.size(), 1u);
  EXPECT_EQ((Pos{e.caes[0].x, e.caes[0].y}), (Pos{22, 8}));
  EXPECT_EQ(linha(e.objetivo_tipo).chave, "documentos");
  EXPECT_EQ(*e.armas_liberadas, Armas{"pistola"});
  EXPECT_EQ(e.arma_atual, "pistola");
  EXPECT_EQ(e.municao, (Contagens{{"pistola", 10}, {"escopeta", 4}, {"smg", 18}}));
  EXPECT_EQ(*e.reserva, (Contagens{{"pistola", 20}, {"escopeta", 12}, {"smg", 45}}));
  for (const auto& [k, n] : *e.inventario) EXPECT_EQ(n, 0) << k;
  EXPECT_EQ(e.inventario->size(), 5u);
  EXPECT_EQ(e.ultimo_ruido, (Pos{2, 2}));
  EXPECT_EQ(linha(e.clima_atual).chave, "neblina");
  EXPECT_EQ(linha(e.cenario).chave, "urbano");
  EXPECT_EQ((Pos{e.player_x, e.player_y}), (Pos{2, 2}));
  EXPECT_TRUE(e.paredes.empty() && e.caixas.empty() && e.carros.empty() && e.lojas.empty());
}

TEST_F(Registros, NovaCampanha) {
  Meta m = _novo_meta_campanha();
  EXPECT_EQ(m.vida, 3);
  EXPECT_EQ(m.vida_max, 3);
  EXPECT_EQ(m.armor, 0);
  EXPECT_EQ(*m.inventario,
            (Contagens{{"kit_medico", 1}, {"carne", 1}, {"spray", 1}, {"colete", 0}, {"adrenalina", 0}}));
  EXPECT_EQ(*m.armas_liberadas, Armas{"pistola"});
  EXPECT_EQ(m.arma_atual, "pistola");
  EXPECT_EQ(m.municao, (Contagens{{"pistola", 10}, {"escopeta", 4}, {"smg", 18}}));
  EXPECT_EQ(*m.reserva, (Contagens{{"pistola", 30}, {"escopeta", 12}, {"smg", 45}}));
  EXPECT_EQ(m.suprimentos_zona,
            (std::vector<Item>{{"kit_medico", 4, 9}, {"carne", 7, 10}, {"spray", 10, 9}, {"municao", 13, 10}}));
  EXPECT_TRUE(m.lojas_visitadas.empty());
}

// Every phase from a fresh campaign without map files.
TEST_F(Registros, CadaFaseSemMapa) {
  const char* objetivos[] = {"documentos",     "reativar_gerador", "resgatar_refem", "eliminar_horda",
                             "documentos",     "reativar_gerador", "resgatar_refem", "eliminar_horda",
                             "documentos",     "reativar_gerador"};
  const int horda[] = {3, 3, 4, 4, 5, 5, 6, 6, 7, 7};
  const Armas armas[] = {{"pistola"},
                         {"pistola"},
                         {"pistola"},
                         {"pistola", "escopeta"},
                         {"pistola", "escopeta"},
                         {"pistola", "smg"},
                         {"pistola", "smg"},
                         {"pistola", "smg"},
                         {"pistola", "smg"},
                         {"pistola", "smg"}};
  const Meta meta = _novo_meta_campanha();
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE("fase " + std::to_string(i + 1));
    const Fase& f = FASES()[static_cast<size_t>(i)];
    Estado e = _novo_estado_fase(i, meta);
    EXPECT_FALSE(e.tutorial);
    EXPECT_EQ(e.vida, f.vida);
    EXPECT_EQ(e.vida_max, f.vida);
    EXPECT_EQ(e.arma_atual, f.arma);
    EXPECT_EQ(*e.armas_liberadas, armas[i]);
    EXPECT_EQ(linha(e.objetivo_tipo).chave, objetivos[i]);
    EXPECT_EQ(e.horda_alvo, horda[i]);
    EXPECT_FALSE(e.objetivo_concluido);
    EXPECT_EQ(e.gerador, (Pos{12, 10}));
    EXPECT_EQ(e.refem, (Pos{9, 8}));
    EXPECT_EQ(e.docs, f.docs);
    EXPECT_EQ(e.itens, f.itens);
    EXPECT_EQ(e.saida, f.saida);
    EXPECT_EQ(linha(e.cenario).chave, "urbano");
    ASSERT_EQ(e.caes.size(), f.caes.size());
    for (size_t k = 0; k < f.caes.size(); ++k) {
      EXPECT_EQ(e.caes[k].tipo, f.caes[k].tipo);
      EXPECT_EQ(e.caes[k].vida, vida_do_tipo(f.caes[k].tipo));
      EXPECT_EQ((Pos{e.caes[k].x, e.caes[k].y}), (Pos{f.caes[k].x, f.caes[k].y}));
    }
    EXPECT_EQ(*e.inventario, *meta.inventario);
    EXPECT_EQ(*e.reserva, *meta.reserva);
  }
  EXPECT_THROW(_novo_estado_fase(10, meta), std::out_of_range);
}

TEST_F(Registros, VidaDaFaseEArmas) {
  struct Caso {
    int indice;
    int meta_vida, meta_max;
    Armas meta_armas;
    int vida, vida_max;
    Armas armas;
  };
  const Caso casos[] = {
      {3, 1, 3, {"pistola"}, 4, 4, {"pistola", "escopeta"}},  // 1 life after phase 3 → 4 of 4
      {3, 2, 3, {"pistola", "smg"}, 4, 4, {"pistola", "smg", "escopeta"}},
      {0, 5, 6, {"escopeta", "pistola"}, 5, 6, {"escopeta", "pistola"}},  // a higher carried life stands
      {9, 6, 6, {"smg"}, 6, 6, {"smg"}},
  };
  for (const auto& c : casos) {
    Meta m = _novo_meta_campanha();
    m.vida = c.meta_vida;
    m.vida_max = c.meta_max;
    *m.armas_liberadas = c.meta_armas;
    m.arma_atual = "pistola";
    Estado e = _novo_estado_fase(c.indice, m);
    EXPECT_EQ(e.vida, c.vida);
    EXPECT_EQ(e.vida_max, c.vida_max);
    EXPECT_EQ(*e.armas_liberadas, c.armas);
    EXPECT_EQ(e.arma_atual, FASES()[static_cast<size_t>(c.indice)].arma);
  }
}

TEST_F(Registros, FaseCopiaNaoPartilha) {
  Meta m = _novo_meta_campanha();
  m.armor = 1;
  m.municao["pistola"] = 3;
  Estado e = _novo_estado_fase(0, m);
  EXPECT_EQ(e.armor, 1);
  EXPECT_EQ(e.municao["pistola"], 3) << "os pentes não são recarregados entre fases";
  (*e.inventario)["kit_medico"] = 9;
  e.armas_liberadas->push_back("smg");
  e.reserva->at("pistola") = 0;
  e.docs.clear();
  e.itens.clear();
  EXPECT_EQ(m.inventario->at("kit_medico"), 1);
  EXPECT_EQ(*m.armas_liberadas, Armas{"pistola"});
  EXPECT_EQ(m.reserva->at("pistola"), 30);
  EXPECT_FALSE(e.inventario.mesmo_objeto_que(m.inventario));
  EXPECT_EQ(FASES()[0].docs.size(), 1u) << "a tabela nunca muda";
  EXPECT_EQ(FASES()[0].itens.size(), 4u);
  EXPECT_EQ(_novo_estado_fase(0, m).docs, FASES()[0].docs);
}

TEST_F(Registros, MapaDaFase) {
  struct Caso {
    std::string texto;
    std::vector<Pos> docs;
    Pos saida, gerador, refem;
    std::string cenario;
    size_t paredes;
  };
  const auto& f = FASES()[1];
  const Caso casos[] = {
      {R"({"paredes": [[5, 5], [5, 6]]})", f.docs, f.saida, {12, 10}, {9, 8}, "urbano", 2},
      {R"({"saida": [20, 5, 0], "documentos": []})", {}, {20, 5}, {12, 10}, {9, 8}, "urbano", 0},
      {R"({"gerador": [20, 5], "cenario": "porto_inundado"})", f.docs, f.saida, {20, 5}, {9, 8}, "porto_inundado", 0},
      {R"({"gerador": [20, 5], "refem": [1, 2, 0]})", f.docs, f.saida, {20, 5}, {1, 2}, "urbano", 0},
      {R"({"caes": [[1, 1, "zumbi_lider"]], "documentos": [[1, 1], [1, 1]]})", {{1, 1}}, f.saida, {12, 10}, {9, 8},
       "urbano", 0},
      {"[]", f.docs, f.saida, {12, 10}, {9, 8}, "urbano", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    escrever(1, c.texto);
    Estado e = _novo_estado_fase(1, _novo_meta_campanha());
    EXPECT_EQ(e.docs, c.docs);
    EXPECT_EQ(e.saida, c.saida);
    EXPECT_EQ(e.gerador, c.gerador);
    EXPECT_EQ(e.refem, c.refem);
    EXPECT_EQ(linha(e.cenario).chave, c.cenario);
    EXPECT_EQ(e.paredes.size(), c.paredes);
    EXPECT_EQ(e.itens, f.itens);
    EXPECT_EQ(e.caes.size(), f.caes.size()) << "os cães vêm sempre da tabela";
  }
}

TEST_F(Registros, MapaRuimInterrompeAFase) {
  escrever(4, R"({"itens": [["carne", 1]]})");
  try {
    _novo_estado_fase(4, _novo_meta_campanha());
    ADD_FAILURE() << "deveria falhar";
  } catch (const ErroMapa& e) {
    const std::string msg = e.what();
    EXPECT_NE(msg.find("fase_5.json"), std::string::npos) << msg;
    EXPECT_NE(msg.find("\"itens\""), std::string::npos) << msg;
    EXPECT_NE(msg.find("entrada 0"), std::string::npos) << msg;
  }
}

TEST_F(Registros, ObjetivoSegueAPosicaoDoJogador) {
  struct Caso {
    Pos jogador;
    Pos gerador, refem;
  };
  const Caso casos[] = {{{2, 2}, {12, 10}, {9, 8}}, {{25, 25}, {26, 26}, {23, 24}}, {{-9, -9}, {4, 4}, {3, 3}}};
  for (const auto& c : casos) {
    Estado e;
    e.player_x = c.jogador.x;
    e.player_y = c.jogador.y;
    e.abates = 5;
    e.objetivo_concluido = e.refem_resgatado = true;
    _configurar_objetivo_fase(e, 7, Mapa{});
    EXPECT_EQ(e.gerador, c.gerador);
    EXPECT_EQ(e.refem, c.refem);
    EXPECT_EQ(linha(e.objetivo_tipo).chave, "eliminar_horda");
    EXPECT_EQ(e.horda_alvo, 6);
    EXPECT_EQ(e.abates, 0);
    EXPECT_FALSE(e.objetivo_concluido || e.refem_resgatado);
  }
}

TEST_F(Registros, PassagemParaACampanha) {
  Meta meta = _novo_meta_campanha();
  meta.lojas_visitadas.insert("Armaria:4:5");
  // The hub holds the campaign's own containers; the carry-over must keep them shared.
  Estado hub;
  hub.inventario.partilhar_com(meta.inventario);
  hub.armas_liberadas.partilhar_com(meta.armas_liberadas);
  hub.reserva.partilhar_com(meta.reserva);

  Estado e = _novo_estado_fase(3, meta);
  e.vida = 0;
  e.vida_max = 4;
  e.armor = 1;
  e.arma_atual = "smg";
  (*e.inventario)["colete"] = 2;
  e.armas_liberadas->push_back("smg");
  e.municao["escopeta"] = 1;
  e.reserva->at("escopeta") = 7;
  _atualizar_meta_pos_fase(meta, e);

  EXPECT_EQ(meta.vida, 1) << "a vida levada nunca é menor que 1";
  EXPECT_EQ(meta.vida_max, 4);
  EXPECT_EQ(meta.armor, 1);
  EXPECT_EQ(meta.arma_atual, "smg");
  EXPECT_EQ(meta.inventario->at("colete"), 2);
  EXPECT_EQ(*meta.armas_liberadas, (Armas{"pistola", "escopeta", "smg"}));
  EXPECT_EQ(meta.municao["escopeta"], 1);
  EXPECT_EQ(meta.reserva->at("escopeta"), 7);
  EXPECT_EQ(meta.suprimentos_zona.size(), 5u);
  EXPECT_EQ(meta.suprimentos_zona.back(), (Item{"adrenalina", 15, 9}));
  EXPECT_EQ(meta.lojas_visitadas, (std::set<std::string>{"Armaria:4:5"}));
  // Copies, not the phase's containers...
  e.reserva->at("escopeta") = 99;
  EXPECT_EQ(meta.reserva->at("escopeta"), 7);
  // ...and the hub still sees the campaign's.
  EXPECT_TRUE(hub.inventario.mesmo_objeto_que(meta.inventario));
  EXPECT_TRUE(hub.reserva.mesmo_objeto_que(meta.reserva));
  EXPECT_EQ(hub.armas_liberadas->size(), 3u);
  // The next phase starts at its own full life.
  EXPECT_EQ(_novo_estado_fase(4, meta).vida, 4);
}

}  // namespace
}  // namespace ulvarim
