// The built-in tables: invariants that catch a slip in the transcription.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/caes.h"
#include "game/conteudo.h"
#include "game/estado.h"
#include "game/tabelas.h"
#include "mapa_loader.h"

namespace ulvarim {
namespace {

bool na_grade(int x, int y) { return x >= 0 && x < 30 && y >= 0 && y < 30; }

std::string nome(std::size_t i) { return texto(nome_da_fase(static_cast<int>(i))); }
std::string intro(std::size_t i) { return texto(intro_da_fase(static_cast<int>(i))); }

TEST(Conteudo, ArmasTemOsTresRegistros) {
  struct Caso {
    const char* chave;
    const char* nome;
    const char* falado;
    double alcance;
    const char* som;
    int dano, mag;
  };
  const Caso casos[] = {{"pistola", "Pistola", "pistola", 3.0, "pistol_shot", 1, 10},
                        {"escopeta", "Escopeta", "escopeta", 4.5, "shotgun_blast", 2, 4},
                        {"smg", "SMG", "submetralhadora", 3.5, "smg_burst", 1, 18}};
  ASSERT_EQ(WEAPONS().size(), 3u);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    const Arma& a = WEAPONS().at(c.chave);
    EXPECT_EQ(a.nome, c.nome);
    EXPECT_DOUBLE_EQ(a.alcance, c.alcance);
    EXPECT_EQ(a.som, c.som);
    EXPECT_EQ(a.dano, c.dano);
    EXPECT_EQ(a.mag, c.mag);
    EXPECT_EQ(texto(nome_arma(c.chave)), c.falado);
  }
  EXPECT_EQ(texto(nome_arma("bazuca")), "bazuca");
}

TEST(Conteudo, FasesContagensPorFase) {
  // (documents, items, dogs, life, weapon, exit) for phases 1..10.
  struct Caso {
    size_t docs, itens, caes;
    int vida;
    const char* arma;
    Pos saida;
  };
  const Caso casos[] = {{1, 4, 1, 3, "pistola", {28, 28}},  {2, 4, 2, 3, "pistola", {27, 27}},
                        {3, 5, 3, 3, "pistola", {28, 26}},  {3, 6, 4, 4, "escopeta", {28, 24}},
                        {4, 7, 5, 4, "escopeta", {28, 28}}, {4, 6, 5, 4, "smg", {28, 27}},
                        {5, 7, 6, 5, "smg", {28, 28}},      {6, 8, 7, 5, "smg", {28, 28}},
                        {5, 5, 6, 5, "smg", {28, 27}},      {6, 6, 7, 6, "smg", {28, 28}}};
  ASSERT_EQ(FASES().size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE("fase " + std::to_string(i + 1));
    const Fase& f = FASES()[i];
    EXPECT_EQ(f.docs.size(), casos[i].docs);
    EXPECT_EQ(f.itens.size(), casos[i].itens);
    EXPECT_EQ(f.caes.size(), casos[i].caes);
    EXPECT_EQ(f.vida, casos[i].vida);
    EXPECT_EQ(f.arma, casos[i].arma);
    EXPECT_EQ(f.saida, casos[i].saida);
    EXPECT_EQ(nome(i).rfind("Fase " + std::to_string(i + 1) + ". ", 0), 0u) << nome(i);
  }
}

TEST(Conteudo, FasesInvariantes) {
  const std::set<std::string> itens_validos{"kit_medico", "carne", "spray", "colete", "adrenalina", "municao"};
  const std::set<TipoCao> caes_validos{TipoCao::Comum, TipoCao::Rapido, TipoCao::Blindado, TipoCao::Lider};
  std::set<std::string> intros;
  int vida_anterior = 0;
  for (size_t i = 0; i < FASES().size(); ++i) {
    SCOPED_TRACE("fase " + std::to_string(i + 1));
    const Fase& f = FASES()[i];
    EXPECT_GE(f.vida, vida_anterior) << "as vidas nunca diminuem de uma fase para a seguinte";
    vida_anterior = f.vida;
    EXPECT_TRUE(WEAPONS().count(f.arma));
    EXPECT_TRUE(intros.insert(intro(i)).second) << "introdução repetida";
    EXPECT_EQ(intro(i).back(), '.');
    EXPECT_TRUE(na_grade(f.saida.x, f.saida.y));
    std::set<Pos> docs(f.docs.begin(), f.docs.end());
    EXPECT_EQ(docs.size(), f.docs.size()) << "documentos na mesma casa";
    for (const Pos& p : f.docs) EXPECT_TRUE(na_grade(p.x, p.y));
    for (const Item& it : f.itens) {
      EXPECT_TRUE(itens_validos.count(it.tipo)) << it.tipo;
      EXPECT_TRUE(na_grade(it.x, it.y));
    }
    EXPECT_TRUE(std::any_of(f.itens.begin(), f.itens.end(), [](const Item& it) { return it.tipo == "municao"; }));
    for (const CaoInicial& c : f.caes) {
      EXPECT_TRUE(caes_validos.count(c.tipo)) << static_cast<int>(c.tipo);
      EXPECT_TRUE(na_grade(c.x, c.y));
    }
  }
  // The leader first appears in phase 5; phase 1 is the lone common dog.
  EXPECT_EQ(FASES()[0].caes[0].tipo, TipoCao::Comum);
  EXPECT_EQ(FASES()[4].caes.back().tipo, TipoCao::Lider);
}

TEST(Conteudo, TextosComAcentos) {
  EXPECT_EQ(nome(2), "Fase 3. Pátio de carga");
  // The name says the number: the story does not say it again.
  EXPECT_EQ(intro(9), "Vento gelado, baixa visibilidade e cães zumbis em caça total.");
  EXPECT_EQ(intro(0), "Saia da zona segura, pegue um documento, recolha suprimentos e escape dos cães zumbis.");
}

// An introduction asks for what the phase's objective asks, after its story.
TEST(Conteudo, IntroducaoConcordaComOObjetivo) {
  const std::pair<std::size_t, const char*> reescritas[] = {
      {1, "O beco está mais apertado. Reative o gerador e escape."},
      {2, "Os cães zumbis já patrulham em dupla. Resgate o refém."},
      {3, "O galpão ecoa rosnados. Elimine a horda e alcance a saída."},
      {6, "A rua virou carnificina. Resgate o refém e abra caminho."},
  };
  for (const auto& [i, texto_esperado] : reescritas) EXPECT_EQ(intro(i), texto_esperado) << i + 1;
  for (std::size_t i = 0; i < FASES().size(); ++i) {
    MundoDaFase e;
    _configurar_objetivo_fase(e, static_cast<int>(i), Mapa{});
    if (e.objetivo_tipo == Objetivo::Documentos) continue;
    const std::string t = intro(i);
    for (const char* palavra : {"documento", " dados ", "Recupere"})
      EXPECT_EQ(t.find(palavra), std::string::npos) << "fase " << i + 1 << " (" << linha(e.objetivo_tipo).chave << "): " << t;
  }
}

TEST(Conteudo, RosterDeSobreviventes) {
  const auto& npcs = NPCS_ZONA_SEGURA();
  ASSERT_EQ(npcs.size(), 4u);
  const char* nomes[] = {"Lia", "Jonas", "Marta", "Caio"};
  const Pos pos[] = {{5, 5}, {9, 4}, {12, 7}, {15, 5}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(npcs[i].nome, nomes[i]);
    EXPECT_EQ((Pos{npcs[i].x, npcs[i].y}), pos[i]);
    EXPECT_FALSE(npcs[i].fala.empty());
  }
}

// Every kind is found by the name its row gives it, and a name no row has
// falls back as the game means it to: a scenery to the city, a dog to the
// common one, a weather or an objective to nothing at all.
TEST(Conteudo, TabelasDeTipos) {
  for (const LinhaObjetivo& l : OBJETIVOS) EXPECT_EQ(objetivo_pela_chave(l.chave), l.tipo) << l.chave;
  for (const LinhaClima& l : CLIMAS) EXPECT_EQ(clima_pela_chave(l.chave), l.clima) << l.chave;
  for (const LinhaCenario& l : CENARIOS) EXPECT_EQ(cenario_pela_chave(l.chave), l.cenario) << l.chave;
  for (const LinhaCao& l : CAES) EXPECT_EQ(tipo_cao_pela_chave(l.chave), l.tipo) << l.chave;
  EXPECT_EQ(cenario_pela_chave("deserto"), Cenario::Urbano);
  EXPECT_EQ(cenario_pela_chave(""), Cenario::Urbano);
  EXPECT_EQ(tipo_cao_pela_chave("gato"), TipoCao::Comum);
  EXPECT_FALSE(clima_pela_chave("sol").has_value());
  EXPECT_FALSE(objetivo_pela_chave("zona").has_value());
  // Names are looked up whole: a prefix is not a kind.
  EXPECT_FALSE(clima_pela_chave("chuva").has_value());
  EXPECT_EQ(tipo_cao_pela_chave("zumbi_lide"), TipoCao::Comum);

  // A scenery's draw names each weather once and its weights add up to 1.
  for (const LinhaCenario& c : CENARIOS) {
    SCOPED_TRACE(std::string(c.chave));
    ASSERT_LE(c.n_pesos, c.pesos.size());
    double total = 0;
    std::set<Clima> climas;
    for (std::size_t j = 0; j < c.n_pesos; ++j) {
      total += c.pesos[j].peso;
      climas.insert(c.pesos[j].clima);
    }
    EXPECT_NEAR(total, 1.0, 1e-12);
    EXPECT_EQ(climas.size(), c.n_pesos);
  }
  // Only an objective done by an act at its tile has a reach for that act;
  // only the horde's briefing counts anything.
  for (const LinhaObjetivo& l : OBJETIVOS) {
    EXPECT_EQ(l.alcance > 0, l.conclusao == Conclusao::AcaoNoLocal) << l.chave;
    EXPECT_EQ(l.briefing_com_alvo, l.conclusao == Conclusao::Abates) << l.chave;
  }
}

}  // namespace
}  // namespace ulvarim
