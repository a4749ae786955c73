// Run records: tutorial, campaign, phase set-up from the campaign and the map,
// the objective, what a phase borrows and the carry-over after a success.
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
  // Writes a map file for the phase at zero-based `indice`, named one-based, so index 1 becomes
  // "fase_2.json". The folder is created first, and an existing file of that name is overwritten.
  void escrever(int indice, const std::string& texto) {
    fs::create_directories(MAPAS_DIR);
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the test loads the phase.
    std::ofstream(fs::path(MAPAS_DIR) / ("fase_" + std::to_string(indice + 1) + ".json")) << texto;
  }
};

using Armas = std::vector<std::string>;

TEST_F(Registros, Tutorial) {
  MundoDaFase e = _novo_estado_tutorial();
  EXPECT_TRUE(e.tutorial);
  EXPECT_EQ(e.carga().vida, 3);
  EXPECT_EQ(e.carga().vida_max, 3);
  EXPECT_EQ(e.docs, (std::vector<Pos>{{16, 10}}));
  EXPECT_EQ(e.itens, (std::vector<Item>{{"kit_medico", 8, 8}, {"carne", 12, 7}, {"municao", 17, 11}}));
  EXPECT_EQ(e.saida, (Pos{28, 28}));
  ASSERT_EQ(e.caes.size(), 1u);
  EXPECT_EQ((Pos{e.caes[0].x, e.caes[0].y}), (Pos{22, 8}));
  EXPECT_EQ(linha(e.objetivo_tipo).chave, "documentos");
  EXPECT_EQ(e.carga().armas_liberadas, Armas{"pistola"});
  EXPECT_EQ(e.carga().arma_atual, "pistola");
  EXPECT_EQ(e.carga().municao, (Contagens{{"pistola", 10}, {"escopeta", 4}, {"smg", 18}}));
  EXPECT_EQ(e.carga().reserva, (Contagens{{"pistola", 20}, {"escopeta", 12}, {"smg", 45}}));
  // Every carried item kind starts at zero in the tutorial. The next line pins the kinds at five,
  // so a new kind must be added to both records.
  for (const auto& [k, n] : e.carga().inventario) EXPECT_EQ(n, 0) << k;
  EXPECT_EQ(e.carga().inventario.size(), 5u);
  // The last noise starts on the player's own square, (2, 2).
  EXPECT_EQ(e.ultimo_ruido, (Pos{2, 2}));
  EXPECT_EQ(linha(e.clima_atual).chave, "neblina");
  EXPECT_EQ(linha(e.cenario).chave, "urbano");
  EXPECT_EQ((Pos{e.player_x, e.player_y}), (Pos{2, 2}));
  EXPECT_TRUE(e.paredes.empty() && e.caixas.empty() && e.carros.empty() && e.lojas.empty());
}

TEST_F(Registros, NovaCampanha) {
  Campanha m = _nova_campanha();
  EXPECT_EQ(m.carga.vida, 3);
  EXPECT_EQ(m.carga.vida_max, 3);
  EXPECT_EQ(m.carga.armor, 0);
  EXPECT_EQ(m.carga.inventario,
            (Contagens{{"kit_medico", 1}, {"carne", 1}, {"spray", 1}, {"colete", 0}, {"adrenalina", 0}}));
  EXPECT_EQ(m.carga.armas_liberadas, Armas{"pistola"});
  EXPECT_EQ(m.carga.arma_atual, "pistola");
  EXPECT_EQ(m.carga.municao, (Contagens{{"pistola", 10}, {"escopeta", 4}, {"smg", 18}}));
  // The campaign's pistol reserve is 30, while the tutorial's is 20.
  EXPECT_EQ(m.carga.reserva, (Contagens{{"pistola", 30}, {"escopeta", 12}, {"smg", 45}}));
  EXPECT_EQ(m.suprimentos_zona,
            (std::vector<Item>{{"kit_medico", 4, 9}, {"carne", 7, 10}, {"spray", 10, 9}, {"municao", 13, 10}}));
  EXPECT_TRUE(m.lojas_visitadas.empty());
}

// Every phase from a fresh campaign without map files.
TEST_F(Registros, CadaFaseSemMapa) {
  // The objectives cycle through four kinds. Here the horde target is 3 + i / 2 (index 7 gives 6),
  // and the unlocked weapons follow each phase's weapon.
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
  const Campanha nova = _nova_campanha();
  // Each phase starts from its own copy of `nova`, so one phase's changes cannot reach the next.
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE("fase " + std::to_string(i + 1));
    const Fase& f = FASES()[static_cast<size_t>(i)];
    Campanha meta = nova;
    MundoDaFase e = _novo_estado_fase(i, meta);
    // Compares addresses: the phase borrows the campaign's carried record and does not copy it.
    EXPECT_EQ(&e.carga(), &meta.carga) << "a fase usa o que a campanha leva";
    EXPECT_FALSE(e.tutorial);
    EXPECT_EQ(e.carga().vida, f.vida);
    EXPECT_EQ(e.carga().vida_max, f.vida);
    EXPECT_EQ(e.carga().arma_atual, f.arma);
    EXPECT_EQ(e.carga().armas_liberadas, armas[i]);
    EXPECT_EQ(linha(e.objetivo_tipo).chave, objetivos[i]);
    EXPECT_EQ(e.horda_alvo, horda[i]);
    EXPECT_FALSE(e.objetivo_concluido);
    // With no map file, every phase gets the same generator and hostage squares.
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
    // The phase leaves the fresh campaign's inventory and reserves untouched.
    EXPECT_EQ(e.carga().inventario, nova.carga.inventario);
    EXPECT_EQ(e.carga().reserva, nova.carga.reserva);
  }
  Campanha meta = nova;
  // Index 10 is past the ten phases, and the table access throws.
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
  // A carried life below the phase's own is raised to the phase's full life. A higher one stands.
  // The phase's weapon is appended to the unlocked list only if it is absent.
  const Caso casos[] = {
      {3, 1, 3, {"pistola"}, 4, 4, {"pistola", "escopeta"}},  // 1 life after phase 3 → 4 of 4
      {3, 2, 3, {"pistola", "smg"}, 4, 4, {"pistola", "smg", "escopeta"}},
      {0, 5, 6, {"escopeta", "pistola"}, 5, 6, {"escopeta", "pistola"}},  // a higher carried life stands
      {9, 6, 6, {"smg"}, 6, 6, {"smg"}},
  };
  for (const auto& c : casos) {
    Campanha m = _nova_campanha();
    m.carga.vida = c.meta_vida;
    m.carga.vida_max = c.meta_max;
    m.carga.armas_liberadas = c.meta_armas;
    // Set to the pistol so that the check below shows the phase's weapon replacing it.
    m.carga.arma_atual = "pistola";
    MundoDaFase e = _novo_estado_fase(c.indice, m);
    EXPECT_EQ(e.carga().vida, c.vida);
    EXPECT_EQ(e.carga().vida_max, c.vida_max);
    EXPECT_EQ(e.carga().armas_liberadas, c.armas);
    EXPECT_EQ(e.carga().arma_atual, FASES()[static_cast<size_t>(c.indice)].arma);
  }
}

TEST_F(Registros, FaseUsaOQueACampanhaLeva) {
  Campanha m = _nova_campanha();
  m.carga.armor = 1;
  m.carga.municao["pistola"] = 3;
  MundoDaFase e = _novo_estado_fase(0, m);
  EXPECT_TRUE(e.carga_emprestada());
  EXPECT_EQ(e.carga().armor, 1);
  EXPECT_EQ(e.carga().municao["pistola"], 3) << "os pentes não são recarregados entre fases";
  // Each write through the world's record lands in `m.carga`, as the checks below prove.
  e.carga().inventario["kit_medico"] = 9;
  e.carga().armas_liberadas.push_back("smg");
  e.carga().reserva.at("pistola") = 0;
  e.docs.clear();
  e.itens.clear();
  // What the player spends or finds in the phase is the campaign's at once...
  EXPECT_EQ(m.carga.inventario.at("kit_medico"), 9);
  EXPECT_EQ(m.carga.armas_liberadas, (Armas{"pistola", "smg"}));
  EXPECT_EQ(m.carga.reserva.at("pistola"), 0);
  // A copy of the world is a snapshot: it owns a copy of what was carried.
  MundoDaFase copia = e;
  EXPECT_FALSE(copia.carga_emprestada());
  copia.carga().armor = 0;
  EXPECT_EQ(m.carga.armor, 1);
  // A move hands the borrowing on.
  MundoDaFase fase = _novo_estado_fase(0, m);
  // A moved world keeps pointing at the campaign's record.
  MundoDaFase levado = std::move(fase);
  EXPECT_EQ(&levado.carga(), &m.carga);
  // The world itself is the phase's: the table it came from never changes.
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
  // Each key in the map file replaces only its own field, and the rest comes from the table's
  // phase 2. Only the first two numbers of an exit or hostage entry are used. A repeated document
  // square is kept once. A top-level array changes nothing.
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
    // The same file is rewritten for every case, so no case sees an earlier case's keys.
    escrever(1, c.texto);
    Campanha campanha = _nova_campanha();
    MundoDaFase e = _novo_estado_fase(1, campanha);
    EXPECT_EQ(e.docs, c.docs);
    EXPECT_EQ(e.saida, c.saida);
    EXPECT_EQ(e.gerador, c.gerador);
    EXPECT_EQ(e.refem, c.refem);
    EXPECT_EQ(linha(e.cenario).chave, c.cenario);
    EXPECT_EQ(e.paredes.size(), c.paredes);
    EXPECT_EQ(e.itens, f.itens);
    // The map's "caes" key is ignored, and items also always come from the table.
    EXPECT_EQ(e.caes.size(), f.caes.size()) << "os cães vêm sempre da tabela";
  }
}

TEST_F(Registros, MapaRuimInterrompeAFase) {
  // The item entry has only a name and one number, and loading must reject it.
  escrever(4, R"({"itens": [["carne", 1]]})");
  try {
    Campanha campanha = _nova_campanha();
    _novo_estado_fase(4, campanha);
    // Reached only if loading did not throw.
    ADD_FAILURE() << "deveria falhar";
  } catch (const ErroMapa& e) {
    const std::string msg = e.what();
    // The error names the file, the key and the zero-based entry index.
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
  // The generator and hostage squares depend on the player's position when no map gives them. For
  // example, a player at (25, 25) gets (26, 26) and (23, 24).
  const Caso casos[] = {{{2, 2}, {12, 10}, {9, 8}}, {{25, 25}, {26, 26}, {23, 24}}, {{-9, -9}, {4, 4}, {3, 3}}};
  for (const auto& c : casos) {
    MundoDaFase e;
    e.player_x = c.jogador.x;
    e.player_y = c.jogador.y;
    // Stale progress set here must be cleared by the set-up.
    e.abates = 5;
    e.objetivo_concluido = e.refem_resgatado = true;
    // Index 7 with an empty map selects the horde objective with a target of 6.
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
  Campanha meta = _nova_campanha();
  meta.lojas_visitadas.insert("Armaria:4:5");
  // The next hub's world borrows the same carried record the phase played on.
  Mundo hub(meta.carga);

  MundoDaFase e = _novo_estado_fase(3, meta);
  // A life of 0 is carried on as 1.
  e.carga().vida = 0;
  e.carga().vida_max = 4;
  e.carga().armor = 1;
  e.carga().arma_atual = "smg";
  e.carga().inventario["colete"] = 2;
  e.carga().armas_liberadas.push_back("smg");
  e.carga().municao["escopeta"] = 1;
  e.carga().reserva.at("escopeta") = 7;
  // Copies nothing back from `e`: the phase already wrote into `meta.carga`. This call adds a zone
  // supply and clamps the life.
  _atualizar_campanha_pos_fase(meta);

  EXPECT_EQ(meta.carga.vida, 1) << "a vida levada nunca é menor que 1";
  EXPECT_EQ(meta.carga.vida_max, 4);
  EXPECT_EQ(meta.carga.armor, 1);
  EXPECT_EQ(meta.carga.arma_atual, "smg");
  EXPECT_EQ(meta.carga.inventario.at("colete"), 2);
  EXPECT_EQ(meta.carga.armas_liberadas, (Armas{"pistola", "escopeta", "smg"}));
  EXPECT_EQ(meta.carga.municao["escopeta"], 1);
  EXPECT_EQ(meta.carga.reserva.at("escopeta"), 7);
  // Phase index 3 adds one supply to the four the campaign started with.
  EXPECT_EQ(meta.suprimentos_zona.size(), 5u);
  EXPECT_EQ(meta.suprimentos_zona.back(), (Item{"adrenalina", 15, 9}));
  EXPECT_EQ(meta.lojas_visitadas, (std::set<std::string>{"Armaria:4:5"}));
  // The hub sees the campaign's.
  EXPECT_EQ(hub.carga(), meta.carga);
  EXPECT_EQ(hub.carga().armas_liberadas.size(), 3u);
  // The next phase starts at its own full life.
  EXPECT_EQ(_novo_estado_fase(4, meta).carga().vida, 4);
  EXPECT_EQ(meta.carga.vida, 4);
}

// A world built without a campaign owns what its player carries; its copies
// own copies of it.
TEST_F(Registros, MundoSemCampanhaTemCargaPropria) {
  MundoDaFase e = _novo_estado_tutorial();
  EXPECT_FALSE(e.carga_emprestada());
  MundoDaFase copia = e;
  EXPECT_FALSE(copia.carga_emprestada());
  // The copy holds a separate record, so changes to it do not reach the original.
  EXPECT_NE(&copia.carga(), &e.carga());
  copia.carga().vida = 1;
  copia.carga().armas_liberadas.push_back("smg");
  EXPECT_EQ(e.carga().vida, 3);
  EXPECT_EQ(e.carga().armas_liberadas, Armas{"pistola"});
  MundoDaFase atribuido;
  // Copy assignment also gives `atribuido` its own record, so the change below leaves `copia` at
  // 1.
  atribuido = copia;
  atribuido.carga().vida = 2;
  EXPECT_EQ(copia.carga().vida, 1);
}

}  // namespace
}  // namespace ulvarim
