// The layers of the house, read from the sources' own #include lines: no
// module includes one that includes it back, and no include runs from a
// lower layer to a higher one. A new file is placed in CAMADAS below, and the
// check says where it may reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "apoio/apoio.h"

namespace ulvarim {
namespace {

namespace fs = std::filesystem;

using Grafo = std::map<std::string, std::set<std::string>>;

// From the bottom up. A module may include its own layer and the ones below.
//   nucleo: chance, the catalogue, the session's record, paths, the effects
//     as data, the action table, the sound tables: what everything stands on.
//   regras: the world's rules and what they play on (the map files, the
//     listener's aids); the rules' tests run on these two alone.
//   dados: the player's files (settings, saved campaign, recordings) and the
//     campaign's way through its hubs and phases, which keeps it.
//   borda: the platform's edge: speech, sound, the effects' delivery, the
//     clock, the window and its fonts, the crash log.
//   telas: the screen stack, the menus and the play screens.
//   programa: start-up, the replay, the entry points.
const std::vector<std::pair<std::string, std::vector<std::string>>> CAMADAS = {
    {"nucleo",
     {"aleatorio", "atalhos", "avisos", "constants", "contexto", "efeitos", "encerramento",
      "falhas_simuladas", "plataforma", "porta", "quadro", "registro", "som_direcional", "sons_do_jogo", "teclas",
      "terminal", "textos"}},
    {"regras", {"game/*", "escuta", "mapa_loader"}},
    {"dados", {"config", "gravacao", "progresso", "percurso"}},
    {"borda",
     {"audio", "crash", "crash_plataforma", "efeitos_entrega", "fala", "fala_rota", "fonte", "limites_som", "maquina",
      "porta_nula", "porta_sdl", "relogio", "saida", "tela"}},
    {"telas", {"pilha", "jogo", "menu", "menu_config", "menu_dificuldade", "menu_sons"}},
    {"programa", {"main", "sessao", "repeticao", "zambrel", "repetir", "lancador_windows"}},
};

// Sources that implement another module's header: they are that module.
const std::map<std::string, std::string> IMPLEMENTAM = {
    {"textos_pt", "textos"},
    {"textos_en", "textos"},
    {"plataforma_posix", "plataforma"},
    {"plataforma_windows", "plataforma"},
    {"crash_posix", "crash"},
    {"crash_windows", "crash"},
    {"fonte_gdi", "fonte"},
    {"fonte_fontconfig", "fonte"},
    {"telas_jogo", "jogo"},
    {"tutorial", "jogo"},
    {"campanha", "jogo"},
};

std::string modulo_de(const std::string& caminho_sem_extensao) {
  auto it = IMPLEMENTAM.find(caminho_sem_extensao);
  return it == IMPLEMENTAM.end() ? caminho_sem_extensao : it->second;
}

// The layer's place from the bottom, or nothing for a module in none.
std::optional<std::size_t> camada_de(const std::string& modulo) {
  for (std::size_t i = 0; i < CAMADAS.size(); ++i)
    for (const std::string& m : CAMADAS[i].second) {
      if (m == modulo) return i;
      if (m.ends_with("/*") && modulo.starts_with(m.substr(0, m.size() - 1))) return i;
    }
  return std::nullopt;
}

// Each module (a header with its sources, named by its path under includes/
// without the extension; the entry points beside includes/ by their name)
// and the modules its files include.
Grafo modulos_e_includes(const fs::path& fonte) {
  static const std::regex inclui(R"re(^\s*#\s*include\s*"([^"]+)")re");
  const fs::path includes = fonte / "includes";
  std::vector<std::pair<fs::path, std::string>> arquivos;
  for (const auto& arq : fs::recursive_directory_iterator(includes)) {
    const auto ext = arq.path().extension();
    if (ext == ".cpp" || ext == ".h")
      arquivos.emplace_back(arq.path(),
                            fs::relative(arq.path(), includes).replace_extension().generic_string());
  }
  for (const auto& arq : fs::directory_iterator(fonte))
    if (arq.path().extension() == ".cpp") arquivos.emplace_back(arq.path(), arq.path().stem().string());
  Grafo grafo;
  for (const auto& [arquivo, nome] : arquivos) {
    const std::string modulo = modulo_de(nome);
    auto& destinos = grafo[modulo];
    std::smatch m;
    for (const std::string& linha : teste::ler_linhas(arquivo)) {
      if (!std::regex_search(linha, m, inclui)) continue;
      const std::string outro = modulo_de(fs::path(m[1].str()).replace_extension().generic_string());
      if (outro != modulo) destinos.insert(outro);
    }
  }
  return grafo;
}

// Every cycle found by a depth-first walk, each as "a -> b -> a".
std::vector<std::string> ciclos(const Grafo& grafo) {
  enum class Cor { Branca, Cinza, Preta };
  std::map<std::string, Cor> cor;
  std::vector<std::string> caminho, achados;
  std::function<void(const std::string&)> visitar = [&](const std::string& v) {
    cor[v] = Cor::Cinza;
    caminho.push_back(v);
    if (auto it = grafo.find(v); it != grafo.end()) {
      for (const std::string& w : it->second) {
        if (cor[w] == Cor::Cinza) {
          std::string ciclo;
          for (auto p = std::find(caminho.begin(), caminho.end(), w); p != caminho.end(); ++p)
            ciclo += *p + " -> ";
          achados.push_back(ciclo + w);
        } else if (cor[w] == Cor::Branca) {
          visitar(w);
        }
      }
    }
    caminho.pop_back();
    cor[v] = Cor::Preta;
  };
  for (const auto& [v, _] : grafo)
    if (cor[v] == Cor::Branca) visitar(v);
  return achados;
}

// Every include that climbs ("config (dados) -> fala (borda)"), and every
// module placed in no layer ("novo: in no layer").
std::vector<std::string> subidas(const Grafo& grafo) {
  std::vector<std::string> achadas;
  for (const auto& [de, destinos] : grafo) {
    const auto baixo = camada_de(de);
    if (!baixo) {
      achadas.push_back(de + ": in no layer");
      continue;
    }
    for (const std::string& para : destinos) {
      const auto alto = camada_de(para);
      if (alto && *alto > *baixo)
        achadas.push_back(de + " (" + CAMADAS[*baixo].first + ") -> " + para + " (" + CAMADAS[*alto].first +
                          ")");
    }
  }
  return achadas;
}

fs::path fonte() {
  const char* f = std::getenv("ULVARIM_FONTE");
  return f ? f : ULVARIM_FONTE_PADRAO;
}

// No module includes, through any chain, one that includes it back: a
// header's sources count as the header, so config.cpp including textos.h
// while a source of the catalogue included config.h would be a loop too.
TEST(Camadas, NenhumIncludeFazCiclo) {
  const Grafo grafo = modulos_e_includes(fonte());
  EXPECT_GT(grafo.size(), 60u);
  EXPECT_TRUE(grafo.at("game/fase").count("game/passo"));
  EXPECT_TRUE(grafo.at("jogo").count("config")) << "the campaign's source is the play screens' module";
  EXPECT_EQ(ciclos(grafo), std::vector<std::string>{});
}

// Every module sits in a layer, and reaches only its own and the ones below.
TEST(Camadas, NenhumIncludeSobeDeCamada) {
  const Grafo grafo = modulos_e_includes(fonte());
  EXPECT_TRUE(grafo.at("zambrel").count("main")) << "the entry points are read too";
  EXPECT_EQ(subidas(grafo), std::vector<std::string>{});
}

// The walk finds a loop of two, a longer one, and none in a tree; the
// layers catch a climb, let a fall and a step within a layer pass, and
// name a module no layer holds.
TEST(Camadas, OsCiclosEAsSubidasSaoAchados) {
  EXPECT_EQ(ciclos(Grafo{{"config", {"textos"}}, {"textos", {"config"}}}),
            (std::vector<std::string>{"config -> textos -> config"}));
  EXPECT_EQ(ciclos(Grafo{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}),
            (std::vector<std::string>{"a -> b -> c -> a"}));
  EXPECT_EQ(ciclos(Grafo{{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}), std::vector<std::string>{});

  EXPECT_EQ(subidas(Grafo{{"config", {"fala", "textos", "progresso"}},
                          {"game/caes", {"efeitos", "game/estado", "menu"}},
                          {"menu", {"fala", "config", "menu_config"}},
                          {"novo", {"textos"}}}),
            (std::vector<std::string>{"config (dados) -> fala (borda)", "game/caes (regras) -> menu (telas)",
                                      "novo: in no layer"}));
  EXPECT_EQ(modulo_de("textos_pt"), "textos");
  EXPECT_EQ(modulo_de("efeitos_entrega"), "efeitos_entrega");
}

}  // namespace
}  // namespace ulvarim
