// The shipped maps pass the validator, carry the content the campaign relies
// on, and the validator itself catches the faults it is there to catch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apoio/apoio.h"
#include "constants.h"
#include "game/conteudo.h"
#include "game/estado.h"
#include "game/passo.h"
#include "mapa_loader.h"
#include "textos.h"
#include "validar_mapas.h"

namespace ulvarim {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;
using namespace validacao;

fs::path pasta_mapas() {
  const char* fonte = std::getenv("ULVARIM_FONTE");
  return fs::path(fonte ? fonte : ULVARIM_FONTE_PADRAO) / "mapas";
}

std::string juntar(const std::vector<std::string>& falhas) {
  std::string s;
  for (const auto& f : falhas) s += "\n  " + f;
  return s;
}

json ler(const fs::path& caminho) {
  std::ifstream in(caminho);
  return json::parse(in);
}

Mapa mapa_fase(int indice) {
  const std::string nome = "fase_" + std::to_string(indice + 1) + ".json";
  return ler_mapa_fase(ler(pasta_mapas() / nome), nome);
}

Mapa mapa_zona() { return ler_zona_segura(ler(pasta_mapas() / "zona_segura.json"), "zona_segura.json"); }

// --- the validator sees what the game sets up ----------------------------

// The game reads the shipped maps from the source tree, with the campaign's
// defaults, exactly as a new campaign would.
class VisaoDoJogo : public teste::AmbienteTeste {
 protected:
  void SetUp() override {
    AmbienteTeste::SetUp();
    MAPAS_DIR = pasta_mapas().string();
  }
};

// For every shipped phase the validator checks the objective, the generator
// and the hostage where the game puts them, from the tile the game starts on.
TEST_F(VisaoDoJogo, CadaFaseComoOJogoAMonta) {
  Campanha campanha = _nova_campanha();
  std::set<Objetivo> vistos;
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE("fase " + std::to_string(i + 1));
    const MundoDaFase e = _novo_estado_fase(i, campanha);
    const ObjetivoDaFase v = objetivo_esperado(mapa_fase(i), i);
    EXPECT_EQ(v.tipo, e.objetivo_tipo);
    EXPECT_EQ(v.gerador, e.gerador);
    EXPECT_EQ(v.refem, e.refem);
    EXPECT_EQ(INICIO_FASE, (Pos{e.player_x, e.player_y}));
    vistos.insert(e.objetivo_tipo);
  }
  // The ten phases go through every kind of objective the table has.
  EXPECT_EQ(vistos.size(), OBJETIVOS.size());
}

// The hub: the gate, the start tile and the supplies the validator checks
// are the ones the game lays out after a won phase.
TEST_F(VisaoDoJogo, ZonaSeguraComoOJogoAMonta) {
  Campanha campanha = _nova_campanha();
  _novo_estado_fase(0, campanha);
  _atualizar_campanha_pos_fase(campanha);
  ZonaSegura z(campanha);
  EXPECT_EQ(z.portao, mapa_zona().saida_zona_segura.value_or(PORTAO_PADRAO));
  EXPECT_EQ((Pos{z.registro.player_x, z.registro.player_y}), INICIO_ZONA);
  std::vector<Pos> suprimentos;
  for (const Item& it : z.registro.itens) suprimentos.push_back({it.x, it.y});
  EXPECT_EQ(suprimentos, SUPRIMENTOS_ZONA());
  // A new campaign's first visit lays out the same tiles but the last.
  std::vector<Pos> primeira;
  for (const Item& it : _nova_campanha().suprimentos_zona) primeira.push_back({it.x, it.y});
  EXPECT_EQ(primeira, std::vector<Pos>(SUPRIMENTOS_ZONA().begin(), SUPRIMENTOS_ZONA().end() - 1));
}

// --- every shipped file passes -------------------------------------------

class ArquivoDeFase : public ::testing::TestWithParam<int> {};

TEST_P(ArquivoDeFase, PassaNoValidador) {
  const int indice = GetParam();
  const fs::path caminho = pasta_mapas() / ("fase_" + std::to_string(indice + 1) + ".json");
  ASSERT_TRUE(fs::exists(caminho)) << caminho;
  const auto falhas = validar_arquivo_fase(caminho, indice);
  EXPECT_TRUE(falhas.empty()) << caminho.filename() << ":" << juntar(falhas);
}

INSTANTIATE_TEST_SUITE_P(DezFases, ArquivoDeFase, ::testing::Range(0, 10));

TEST(ArquivoDaZonaSegura, PassaNoValidador) {
  const fs::path caminho = pasta_mapas() / "zona_segura.json";
  ASSERT_TRUE(fs::exists(caminho)) << caminho;
  const auto falhas = validar_arquivo_zona(caminho);
  EXPECT_TRUE(falhas.empty()) << "zona_segura.json:" << juntar(falhas);
}

// --- what the campaign expects of the content ------------------------------

bool tem_caixa(const Mapa& m, const std::string& tipo) {
  return std::any_of(m.caixas.begin(), m.caixas.end(), [&](const Item& c) { return c.tipo == tipo; });
}

TEST(ConteudoDosMapas, ArmasAparecemAntesDaFaseQueAsEntrega) {
  // The shotgun is handed out in phase 4 and the SMG in phase 6: a careful
  // player can find each one or two phases earlier.
  const int fase_da_escopeta = 3, fase_da_smg = 5;
  ASSERT_EQ(FASES()[fase_da_escopeta].arma, "escopeta");
  ASSERT_EQ(FASES()[fase_da_smg].arma, "smg");
  EXPECT_TRUE(tem_caixa(mapa_fase(1), "caixa_escopeta") || tem_caixa(mapa_fase(2), "caixa_escopeta"));
  EXPECT_TRUE(tem_caixa(mapa_fase(3), "caixa_smg") || tem_caixa(mapa_fase(4), "caixa_smg"));
}

TEST(ConteudoDosMapas, CadaFaseTemSeuCenarioMunicaoELojasNoFim) {
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE("fase " + std::to_string(i + 1));
    const Mapa m = mapa_fase(i);
    EXPECT_TRUE(tem_caixa(m, "caixa_muni"));
    EXPECT_FALSE(m.paredes.empty());
    EXPECT_FALSE(m.paredes_quebraveis.empty());
    EXPECT_FALSE(m.carros.empty());
    EXPECT_EQ(!m.lojas.empty(), i >= 5) << "lojas só nas fases finais";
    const std::string esperado = i == 8 ? "porto_inundado" : i == 9 ? "serra_congelada" : "urbano";
    EXPECT_EQ(m.cenario.value_or("urbano"), esperado);
    // Generator and hostage phases place their objective themselves.
    EXPECT_EQ(m.gerador.has_value(), i % 4 == 1);
    EXPECT_EQ(m.refem.has_value(), i % 4 == 2);
  }
}

TEST(ConteudoDosMapas, NenhumMapaPoeCaes) {
  for (int i = 0; i < 10; ++i) {
    const json j = ler(pasta_mapas() / ("fase_" + std::to_string(i + 1) + ".json"));
    EXPECT_FALSE(j.contains("caes")) << "fase " << i + 1;
  }
}

TEST(ConteudoDosMapas, ZonaSeguraTemOsSobreviventesLojasCaixaDeArmaEPortao) {
  const Mapa m = mapa_zona();
  EXPECT_EQ(m.npcs, NPCS_ZONA_SEGURA());
  EXPECT_GE(m.lojas.size(), 1u);
  EXPECT_LE(m.lojas.size(), 2u);
  EXPECT_TRUE(tem_caixa(m, "caixa_pistola") || tem_caixa(m, "caixa_escopeta") || tem_caixa(m, "caixa_smg"));
  EXPECT_GE(m.paredes_quebraveis.size(), 2u);
  ASSERT_TRUE(m.saida_zona_segura.has_value());
}

// --- the validator catches faults ------------------------------------------

// A closed ring of walls around a rectangle, as a "paredes" value.
json anel(int x1, int y1, int x2, int y2) {
  json a = json::array();
  for (int x = x1; x <= x2; ++x) a.push_back({x, y1}), a.push_back({x, y2});
  for (int y = y1 + 1; y < y2; ++y) a.push_back({x1, y}), a.push_back({x2, y});
  return a;
}

struct Caso {
  const char* nome;
  bool zona;
  int indice;
  json conteudo;
  const char* espera;  // a piece of the expected fault; empty means no fault
};

std::vector<Caso> casos() {
  // A ring 4 tiles out from (16, 10): no walkable tile within 2.5 of it.
  json fechado = {{"documentos", {{16, 10}}}, {"paredes", anel(12, 6, 20, 14)}};
  // The same ring with a breakable wall in the middle of its south side.
  json so_quebrando = fechado;
  json& aneis = so_quebrando["paredes"];
  aneis.erase(std::find(aneis.begin(), aneis.end(), json{16, 14}));
  so_quebrando["paredes_quebraveis"] = {{"tapume", 16, 14, 0, 2}};
  // Items may lie behind breakable walls: they are extras.
  json item_guardado = so_quebrando;
  item_guardado["documentos"] = {{3, 3}};
  item_guardado["itens"] = {{"carne", 16, 10}};
  json saida_fechada = {{"paredes", anel(26, 26, 29, 29)}};  // FASES exit of phase 1 is (28, 28)
  json gerador_fechado = {{"gerador", {20, 20}}, {"paredes", anel(16, 16, 24, 24)}};
  json portao_fechado = {{"saida_zona_segura", {2, 15}}, {"paredes", anel(0, 12, 5, 18)}};
  json loja_sobre_npc = {{"npcs", {{{"nome", "Lia"}, {"fala", "Oi."}, {"x", 5}, {"y", 5}}}},
                         {"lojas", {{{"nome", "Venda"}, {"x", 5}, {"y", 5}}}}};
  return {
      {"fase sem arquivo passa", false, 0, json::object(), ""},
      {"zona sem arquivo passa", true, 0, json::object(), ""},
      {"documento emparedado", false, 0, fechado, "documento 1 em (16, 10) não tem casa alcançável"},
      {"documento só atrás de parede frágil", false, 0, so_quebrando, "documento 1 em (16, 10) só se alcança quebrando"},
      {"item atrás de parede frágil é permitido", false, 0, item_guardado, ""},
      {"saída emparedada", false, 0, saida_fechada, "saída em (28, 28)"},
      {"gerador emparedado na fase do gerador", false, 1, gerador_fechado, "gerador em (20, 20)"},
      {"refém calculado emparedado", false, 2, json{{"paredes", anel(6, 5, 12, 11)}}, "refém em (9, 8)"},
      {"posição fora da grade", false, 0, json{{"saida", {30, 5}}}, "saída em (30, 5) está fora da grade"},
      {"parede fora da grade", false, 0, json{{"paredes", {{-1, 4}}}}, "parede em (-1, 4) está fora da grade"},
      {"início bloqueado", false, 0, json{{"paredes", {{2, 2}}}}, "início da fase (2, 2) está bloqueado"},
      {"início atrás de parede frágil", false, 0, json{{"paredes_quebraveis", {{"tapume", 2, 2, 0, 2}}}}, "início da fase (2, 2) está bloqueado"},
      {"documentos repetidos", false, 0, json{{"documentos", {{16, 10}, {16, 10}}}}, "documentos 1 e 2 na mesma casa"},
      {"caixa longe demais", false, 0, json{{"caixas", {{"caixa_muni", 16, 10}}}, {"paredes", anel(14, 8, 18, 12)}}, "caixa 1 \"caixa_muni\""},
      {"loja emparedada", false, 5, json{{"lojas", {{{"nome", "Venda"}, {"x", 16}, {"y", 10}}}}, {"paredes", anel(13, 7, 19, 13)}}, "loja \"Venda\""},
      {"tipo de item desconhecido", false, 0, json{{"itens", {{"granada", 5, 5}}}}, "tipo desconhecido \"granada\""},
      {"cenário desconhecido", false, 0, json{{"cenario", "deserto"}}, "cenário desconhecido \"deserto\""},
      {"cenário conhecido passa", false, 9, json{{"cenario", "serra_congelada"}}, ""},
      {"chave que põe cães", false, 0, json{{"caes", {{5, 5, "zumbi_comum"}}}}, "chave desconhecida \"caes\""},
      {"entrada que o leitor recusa", false, 0, json{{"itens", {{"kit_medico", 3}}}}, "o leitor do jogo recusa"},
      {"início da zona bloqueado", true, 0, json{{"paredes", {{3, 8}}}}, "início da zona segura (3, 8) está bloqueado"},
      {"portão emparedado", true, 0, portao_fechado, "portão em (2, 15)"},
      {"suprimento sob parede", true, 0, json{{"paredes", {{13, 10}}}}, "suprimento em (13, 10) está sob uma parede"},
      {"sobrevivente coberto por loja", true, 0, loja_sobre_npc, "sobrevivente \"Lia\""},
  };
}

TEST(Validador, ApontaCadaFalha) {
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.nome);
    const auto falhas = c.zona ? validar_json_zona(c.conteudo, "teste.json") : validar_json_fase(c.conteudo, c.indice, "teste.json");
    if (std::string(c.espera).empty()) {
      EXPECT_TRUE(falhas.empty()) << juntar(falhas);
      continue;
    }
    const bool achou = std::any_of(falhas.begin(), falhas.end(),
                                   [&](const std::string& f) { return f.find(c.espera) != std::string::npos; });
    EXPECT_TRUE(achou) << "esperava \"" << c.espera << "\", veio:" << juntar(falhas);
  }
}

// A map's author who chose English reads the same faults in English.
TEST(Validador, EmInglesAsMesmasFalhasEmIngles) {
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.nome);
    const auto validar = [&] {
      return c.zona ? validar_json_zona(c.conteudo, "teste.json") : validar_json_fase(c.conteudo, c.indice, "teste.json");
    };
    const auto pt = validar();
    definir_idioma(Idioma::En);
    const auto en = validar();
    definir_idioma(Idioma::PtBR);
    ASSERT_EQ(en.size(), pt.size()) << juntar(en);
    for (std::size_t i = 0; i < en.size(); ++i) EXPECT_NE(en[i], pt[i]);
    EXPECT_EQ(teste::em_portugues(en), std::vector<std::string>{});
  }
}

TEST(Validador, AlcanceIncluiOLimite) {
  // The generator at (20, 20) walled so the nearest walkable tile is (22, 21):
  // 2.236 away, out of the generator's 2.2 but inside the hostage's 2.3.
  Mapa m;
  for (int x = 17; x <= 23; ++x) {
    for (int y = 17; y <= 23; ++y) {
      if (!(x == 22 && y == 21) && !(x == 23 && y == 21)) m.paredes.insert({x, y});
    }
  }
  for (int y = 16; y <= 24; ++y) m.paredes.insert({24, y});
  m.paredes.erase({24, 21});
  m.gerador = Pos{20, 20};
  m.refem = Pos{20, 20};
  const auto falhas = validar_fase(m, 1);
  const auto tem = [&](const std::string& s) {
    return std::any_of(falhas.begin(), falhas.end(), [&](const std::string& f) { return f.find(s) != std::string::npos; });
  };
  EXPECT_TRUE(tem("gerador em (20, 20)")) << juntar(falhas);
  EXPECT_FALSE(tem("refém")) << juntar(falhas);
}

}  // namespace
}  // namespace ulvarim
