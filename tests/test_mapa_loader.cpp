// Map files: finding and parsing them, reading each key, and the clear failure
// for files that cannot be read or hold entries of the wrong shape.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "apoio/apoio.h"
#include "constants.h"
#include "mapa_loader.h"
#include "textos.h"

namespace ulvarim {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Writes map files into MAPAS_DIR, and checks both the load step (carregar_*) and the parse step
// (ler_*).
class MapaLoader : public teste::AmbienteTeste {
 protected:
  // Creates MAPAS_DIR as needed and writes in binary mode, so the bytes land unchanged (the
  // "\xff\xfe" case depends on this).
  void escrever(const std::string& nome, const std::string& texto) {
    fs::create_directories(MAPAS_DIR);
    std::ofstream(fs::path(MAPAS_DIR) / nome, std::ios::binary) << texto;
  }
  // The failure message of reading `texto` as a phase file, or "" when it reads.
  std::string falha_fase(const std::string& texto, bool zona = false) {
    // Phase files are zero-indexed: carregar_mapa_fase(2) reads fase_3.json, as 0 reads
    // fase_1.json and 9 reads fase_10.json.
    const std::string nome = zona ? "zona_segura.json" : "fase_3.json";
    escrever(nome, texto);
    try {
      if (zona) {
        ler_zona_segura(carregar_zona_segura(), nome);
      } else {
        ler_mapa_fase(carregar_mapa_fase(2), nome);
      }
    } catch (const ErroMapa& e) {
      return e.what();
    }
    return "";
  }
};

// A missing folder or file is not an error: loading gives nullopt, and parsing nullopt gives a map
// with every optional unset and every list empty.
TEST_F(MapaLoader, SemPastaOuSemArquivoNaoHaMapa) {
  EXPECT_FALSE(carregar_mapa_fase(0).has_value());
  EXPECT_FALSE(carregar_zona_segura().has_value());
  fs::create_directories(MAPAS_DIR);
  EXPECT_FALSE(_carregar_json("fase_1.json").has_value());
  Mapa m = ler_mapa_fase(std::nullopt, "fase_1.json");
  EXPECT_FALSE(m.documentos || m.itens || m.saida || m.cenario || m.gerador || m.refem);
  EXPECT_TRUE(m.paredes.empty() && m.caixas.empty() && m.carros.empty() && m.lojas.empty());
  Mapa z = ler_zona_segura(std::nullopt, "zona_segura.json");
  EXPECT_TRUE(z.npcs.empty());
  EXPECT_FALSE(z.saida_zona_segura);
}

// Rewriting the file between two loads shows that each call reads it again.
TEST_F(MapaLoader, NomesDosArquivosEReleitura) {
  escrever("fase_10.json", R"({"cenario": "serra_congelada"})");
  EXPECT_EQ((*carregar_mapa_fase(9))["cenario"], "serra_congelada");
  escrever("fase_10.json", R"({"cenario": "urbano"})");
  EXPECT_EQ((*carregar_mapa_fase(9))["cenario"], "urbano") << "nada fica guardado entre leituras";
  escrever("zona_segura.json", R"({"npcs": []})");
  EXPECT_TRUE(carregar_zona_segura()->contains("npcs"));
}

// An empty or false top level (null, false, 0, "", [] or {}) reads as an empty map in both the
// phase and the hub. Non-empty non-objects such as [1, 2] or 7 are refused below.
TEST_F(MapaLoader, TopoVazioOuFalsoEhMapaVazio) {
  for (const char* texto : {"null", "false", "0", "0.0", "\"\"", "[]", "{}", " {} \n"}) {
    SCOPED_TRACE(texto);
    escrever("fase_1.json", texto);
    auto conteudo = carregar_mapa_fase(0);
    ASSERT_TRUE(conteudo.has_value());
    Mapa m = ler_mapa_fase(conteudo, "fase_1.json");
    EXPECT_FALSE(m.documentos || m.itens || m.saida || m.cenario);
    EXPECT_TRUE(ler_zona_segura(conteudo, "zona_segura.json").npcs.empty());
  }
}

// Extra elements are ignored (a third coordinate, "extra", "estoque"), and 10.0 reads as 10.
// Duplicate walls collapse in the set. A breakable wall without a fifth element gets life 2.
// Hub-only keys such as npcs are ignored in a phase.
TEST_F(MapaLoader, LeTodasAsChavesDaFase) {
  escrever("fase_1.json", R"({
    "documentos": [[3, 4], [5, 6, 0], [3, 4]],
    "itens": [["carne", 1, 2], ["spray", 3, 4, "extra"]],
    "saida": [20, 5, 0],
    "caixas": [["caixa_smg", 7, 7]],
    "carros": [[9, 9], [10.0, 11]],
    "lojas": [{"nome": "Armaria", "x": 4, "y": 5, "estoque": 9}],
    "paredes": [[1, 1], [1, 2], [1, 1]],
    "paredes_quebraveis": [["madeira", 2, 3, 0], ["metal", 4, 5, 0, 3]],
    "cenario": "porto_inundado",
    "gerador": [20, 5],
    "npcs": "ignorado numa fase",
    "caes": [[1, 1, "zumbi_lider"]]
  })");
  Mapa m = ler_mapa_fase(carregar_mapa_fase(0), "fase_1.json");
  // Two documents on one tile could never both be collected: the first stays.
  EXPECT_EQ(*m.documentos, (std::vector<Pos>{{3, 4}, {5, 6}}));
  EXPECT_EQ(*m.itens, (std::vector<Item>{{"carne", 1, 2}, {"spray", 3, 4}}));
  EXPECT_EQ(*m.saida, (Pos{20, 5}));
  EXPECT_EQ(m.caixas, (std::vector<Item>{{"caixa_smg", 7, 7}}));
  EXPECT_EQ(m.carros, (std::vector<Pos>{{9, 9}, {10, 11}}));
  EXPECT_EQ(m.lojas, (std::vector<Loja>{{"Armaria", 4, 5}}));
  EXPECT_EQ(m.paredes, (std::set<Pos>{{1, 1}, {1, 2}}));
  EXPECT_EQ(m.paredes_quebraveis, (std::vector<ParedeQuebravel>{{"madeira", 2, 3, 2}, {"metal", 4, 5, 3}}));
  EXPECT_EQ(*m.cenario, "porto_inundado");
  EXPECT_EQ(*m.gerador, (Pos{20, 5}));
  EXPECT_FALSE(m.refem);
  EXPECT_TRUE(m.npcs.empty());
}

// The hub keeps nome, fala, x and y for each NPC and drops extra fields like humor. Phase-only
// keys are ignored even when their values have the wrong shape.
TEST_F(MapaLoader, LeAsChavesDaZonaSegura) {
  escrever("zona_segura.json", R"({
    "npcs": [{"nome": "Lia", "fala": "Oi.", "x": 5, "y": 5, "humor": 1}],
    "lojas": [{"nome": "Farmácia", "x": 8, "y": 3}],
    "saida_zona_segura": [2, 16],
    "paredes": [[0, 0]],
    "documentos": "ignorado na zona segura",
    "saida": "ignorado"
  })");
  Mapa z = ler_zona_segura(carregar_zona_segura(), "zona_segura.json");
  EXPECT_EQ(z.npcs, (std::vector<Npc>{{"Lia", "Oi.", 5, 5}}));
  EXPECT_EQ(z.lojas, (std::vector<Loja>{{"Farmácia", 8, 3}}));
  EXPECT_EQ(*z.saida_zona_segura, (Pos{2, 16}));
  EXPECT_EQ(z.paredes, (std::set<Pos>{{0, 0}}));
  EXPECT_FALSE(z.documentos || z.saida);
}

// Every bad shape fails with the file, the key and, for a list, the entry.
TEST_F(MapaLoader, EntradasMalFormadasDaoFalhaClara) {
  struct Caso {
    std::string texto;
    std::vector<std::string> trechos;
    bool zona = false;
  };
  // The nesting is used twice: 5000 levels inside a wall entry must fail at that entry, and 100000
  // levels as the whole file must fail as a non-object.
  const std::string fundo(100000, '[');
  // Coordinates must be integers that fit an int: 1e10, 2147483648, the 64-bit minimum, a number
  // past 64 bits and 1.5 are all refused.
  const Caso casos[] = {
      {R"({"paredes": [[1, 2], [3]]})", {"fase_3.json", "\"paredes\"", "entrada 1"}},
      {R"({"documentos": [[1, "a"]]})", {"\"documentos\"", "entrada 0", "y"}},
      {R"({"itens": [["carne", 1]]})", {"\"itens\"", "entrada 0"}},
      {R"({"itens": [[5, 1, 2]]})", {"\"itens\"", "tipo"}},
      {R"({"carros": [[0, 0], [1e10, 2]]})", {"\"carros\"", "entrada 1", "x"}},
      {R"({"carros": [[2147483648, 2]]})", {"\"carros\"", "entrada 0"}},
      {R"({"carros": [[-9223372036854775808, 2]]})", {"\"carros\"", "entrada 0"}},
      {R"({"carros": [[99999999999999999999999, 2]]})", {"\"carros\"", "entrada 0"}},
      {R"({"carros": [[1.5, 2]]})", {"\"carros\"", "x"}},
      {R"({"paredes": [[true, 2]]})", {"\"paredes\"", "x"}},
      {R"({"paredes": [null]})", {"\"paredes\"", "entrada 0"}},
      {R"({"paredes": {"a": 1}})", {"\"paredes\"", "lista"}},
      {R"({"caixas": "abc"})", {"\"caixas\"", "lista"}},
      {R"({"saida": 5})", {"\"saida\""}},
      {R"({"gerador": [1]})", {"\"gerador\""}},
      {R"({"refem": ["a", "b"]})", {"\"refem\""}},
      {R"({"cenario": 3})", {"\"cenario\""}},
      {R"({"lojas": [{"nome": "A", "x": 1}]})", {"\"lojas\"", "entrada 0", "\"y\""}},
      {R"({"lojas": [[1, 2]]})", {"\"lojas\"", "objeto"}},
      {R"({"paredes_quebraveis": [["m", 1, 2, 0, "x"]]})", {"\"paredes_quebraveis\"", "vida"}},
      {R"({"paredes_quebraveis": [["m", 1, 2, 0, -5000000]]})", {"\"paredes_quebraveis\"", "vida"}},
      {R"({"paredes": [)" + fundo.substr(0, 5000) + std::string(5000, ']') + "]}", {"\"paredes\"", "entrada 0"}},
      {R"({"npcs": [{"nome": "A", "x": 1, "y": 2}]})", {"zona_segura.json", "\"npcs\"", "\"fala\""}, true},
      {R"({"saida_zona_segura": [2]})", {"\"saida_zona_segura\""}, true},
      {"[1, 2]", {"fase_3.json", "objeto"}},
      {"7", {"objeto"}},
      {"\"texto\"", {"objeto"}},
      {"true", {"objeto"}},
      {fundo + std::string(100000, ']'), {"objeto"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto.substr(0, 60));
    const std::string msg = falha_fase(c.texto, c.zona);
    ASSERT_FALSE(msg.empty()) << "deveria falhar";
    for (const auto& t : c.trechos) EXPECT_NE(msg.find(t), std::string::npos) << msg << " sem " << t;
    // A player who chose English reads the same refusal in English, the
    // file and the key as they are written in it.
    definir_idioma(Idioma::En);
    const std::string en = falha_fase(c.texto, c.zona);
    // The language is reset before the next case, so each Portuguese message is read in
    // Portuguese.
    definir_idioma(Idioma::PtBR);
    EXPECT_NE(en, msg);
    // The file's name is the game's own ("fase_3.json"), not a word said.
    std::string sem_nome = en;
    for (const char* nome : {"fase_3.json", "zona_segura.json"})
      if (auto p = sem_nome.find(nome); p != std::string::npos) sem_nome.erase(p, std::string(nome).size());
    EXPECT_EQ(teste::linhas_em_portugues(sem_nome), std::vector<std::string>{});
    // Only fragments that are quoted keys or file names must appear verbatim in English; words
    // such as "entrada", "lista" and "objeto" are translated.
    for (const auto& t : c.trechos) {
      if (t.front() == '"' || t.find(".json") != std::string::npos) {
        EXPECT_NE(en.find(t), std::string::npos) << en << " sem " << t;
      }
    }
  }
}

TEST_F(MapaLoader, ArquivoIlegivelDaFalhaComONome) {
  // These are an unclosed object, an empty file, invalid UTF-8, two top-level values, single
  // quotes and 200000 unclosed brackets. Each fails in carregar_mapa_fase itself, before any parse
  // step.
  const std::string casos[] = {"{", "", "{\"cenario\": \"\xff\xfe\"}", "{} {}", "{'a': 1}",
                               std::string(200000, '[')};
  for (const auto& texto : casos) {
    SCOPED_TRACE(texto.substr(0, 30));
    escrever("fase_2.json", texto);
    try {
      carregar_mapa_fase(1);
      ADD_FAILURE() << "deveria falhar";
    } catch (const ErroMapa& e) {
      EXPECT_NE(std::string(e.what()).find("fase_2.json"), std::string::npos) << e.what();
    }
    definir_idioma(Idioma::En);
    try {
      carregar_mapa_fase(1);
    } catch (const ErroMapa& e) {
      std::string sem_nome = e.what();
      // 11 is the length of "fase_2.json".
      sem_nome.erase(sem_nome.find("fase_2.json"), 11);
      EXPECT_EQ(teste::linhas_em_portugues(sem_nome), std::vector<std::string>{});
    }
    definir_idioma(Idioma::PtBR);
  }
  // A folder where the file should be cannot be read either.
  fs::remove(fs::path(MAPAS_DIR) / "fase_2.json");
  // A directory with the file's name stands where the file should be, and it must also raise
  // ErroMapa instead of reading as missing.
  fs::create_directories(fs::path(MAPAS_DIR) / "fase_2.json");
  EXPECT_THROW(carregar_mapa_fase(1), ErroMapa);
}

}  // namespace
}  // namespace ulvarim
