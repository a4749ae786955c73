// Playability check of the map files. Walks the grid from the start tile with
// four-neighbour steps and tests each thing's reach from the tiles walked.
#include "validar_mapas.h"

#include <algorithm>
#include <array>
#include <deque>
#include <fstream>
#include <set>
#include <sstream>

#include "constants.h"
#include "game/conteudo.h"
#include "textos.h"

namespace ulvarim::validacao {
namespace {

using json = nlohmann::json;

// Distance tests are inclusive; the margin keeps 2.5 = sqrt(6.25) exact.
constexpr double FOLGA = 1e-9;

// GCC 12 at -O3 warns that this concatenation's copies may overlap; they
// cannot. A known false positive: GCC bug 105329.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
// Formats a tile as "(x, y)" for the fault lines; for example {3, -1} gives "(3, -1)".
std::string tile(Pos p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Uses the stream's default formatting, so 2.5 prints as "2.5" and 2.0 as "2", which keeps reach
// values short in the messages.
std::string numero(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Both axes run from 0 to MAP_SIZE - 1, and every index into a Grade is guarded by this test
// first.
bool na_grade(Pos p) { return p.x >= 0 && p.x < MAP_SIZE && p.y >= 0 && p.y < MAP_SIZE; }

// Tiles walkable from `inicio`. Solid walls always block; breakable walls
// block only when `quebrando` is false.
using Grade = std::array<std::array<bool, MAP_SIZE>, MAP_SIZE>;

// Breadth-first flood fill over a [y][x] grid. Off-grid walls are dropped instead of indexed, so a
// bad wall entry cannot write outside the arrays; verificar reports those entries separately.
Grade alcancaveis(const Mapa& m, Pos inicio, bool quebrando) {
  Grade bloqueada{}, visto{};
  for (const Pos& p : m.paredes) {
    if (na_grade(p)) bloqueada[p.y][p.x] = true;
  }
  if (!quebrando) {
    for (const auto& q : m.paredes_quebraveis) {
      if (na_grade({q.x, q.y})) bloqueada[q.y][q.x] = true;
    }
  }
  // An off-grid or walled start gives an all-false grid, so every later reach test on it fails.
  if (!na_grade(inicio) || bloqueada[inicio.y][inicio.x]) return visto;
  std::deque<Pos> fila{inicio};
  // Tiles are marked on enqueue, not on dequeue, so each tile enters the queue at most once.
  visto[inicio.y][inicio.x] = true;
  while (!fila.empty()) {
    Pos p = fila.front();
    fila.pop_front();
    // Only the four orthogonal steps; diagonal moves never count as walking.
    for (Pos d : {Pos{1, 0}, Pos{-1, 0}, Pos{0, 1}, Pos{0, -1}}) {
      Pos n{p.x + d.x, p.y + d.y};
      if (na_grade(n) && !bloqueada[n.y][n.x] && !visto[n.y][n.x]) {
        visto[n.y][n.x] = true;
        fila.push_back(n);
      }
    }
  }
  return visto;
}

// Whether some walked tile lies within `alcance` of `alvo` (and, when given,
// farther than `longe` from every tile of `evitar`).
bool ao_alcance(const Grade& g, Pos alvo, double alcance, const std::vector<Pos>& evitar = {}, double longe = 0) {
  // Scans every walked tile, so the cost is MAP_SIZE squared times the size of `evitar`. With
  // `evitar` empty, none_of is true and the first walked tile within `alcance` answers.
  for (int y = 0; y < MAP_SIZE; ++y) {
    for (int x = 0; x < MAP_SIZE; ++x) {
      if (!g[y][x] || distancia(Pos{x, y}, alvo) > alcance + FOLGA) continue;
      // A tile is free only if it is farther than `longe` from every avoided tile; a tile exactly
      // at `longe` counts as too near, because the test is inclusive with FOLGA.
      bool livre = std::none_of(evitar.begin(), evitar.end(),
                                [&](Pos e) { return distancia(Pos{x, y}, e) <= longe + FOLGA; });
      if (livre) return true;
    }
  }
  return false;
}

// One thing the player must get near: its label for the messages, its tile, how close the player
// must stand, and whether a path that breaks walls is still acceptable.
struct Alvo {
  Mensagem nome;
  Pos pos;
  double alcance;
  bool sem_quebrar;  // must be reachable without breaking any wall
};

// Faults shared by both kinds of map: the grid, the start and the targets.
void verificar(const Mapa& m, Pos inicio, const Mensagem& nome_inicio, std::vector<Alvo> alvos,
               std::vector<std::string>& falhas) {
  // Reports each off-grid position. Off-grid targets are skipped again further down, so each one
  // gets only this one fault.
  auto fora = [&](const Mensagem& o_que, Pos p) {
    if (!na_grade(p))
      falhas.push_back(texto(M("validador.fora_da_grade").sub("o_que", o_que).lit("casa", tile(p)).num("lado", MAP_SIZE)));
  };
  for (const Pos& p : m.paredes) fora(M("validador.parede"), p);
  for (const auto& q : m.paredes_quebraveis) fora(M("validador.parede_quebravel").lit("tipo", q.tipo), {q.x, q.y});
  for (const Pos& p : m.carros) fora(M("validador.carro"), p);
  for (const auto& a : alvos) fora(a.nome, a.pos);

  // `paredes` supports count, while the breakable walls are a list of entries with their own x and
  // y, hence the linear search.
  const bool inicio_solido = m.paredes.count(inicio) > 0;
  const bool inicio_quebravel = std::any_of(m.paredes_quebraveis.begin(), m.paredes_quebraveis.end(),
                                            [&](const ParedeQuebravel& q) { return Pos{q.x, q.y} == inicio; });
  if (inicio_solido || inicio_quebravel) {
    falhas.push_back(texto(M("validador.inicio_bloqueado").sub("inicio", nome_inicio).lit("casa", tile(inicio))));
    return;  // nothing is reachable from a walled start; one line says it all
  }

  // Two fills: one treating breakable walls as open, one treating them as solid. Each target gets
  // at most one fault. It is "unreachable" when even breaking fails, else "only by breaking" when
  // the target demands an unbroken path and the on-foot fill misses it.
  const Grade quebrando = alcancaveis(m, inicio, true);
  const Grade a_pe = alcancaveis(m, inicio, false);
  for (const auto& a : alvos) {
    if (!na_grade(a.pos)) continue;
    if (!ao_alcance(quebrando, a.pos, a.alcance)) {
      falhas.push_back(texto(M("validador.inalcancavel")
                                 .sub("alvo", a.nome)
                                 .lit("casa", tile(a.pos))
                                 .lit("alcance", numero(a.alcance))));
    } else if (a.sem_quebrar && !ao_alcance(a_pe, a.pos, a.alcance)) {
      falhas.push_back(texto(M("validador.so_quebrando").sub("alvo", a.nome).lit("casa", tile(a.pos))));
    }
  }
}

// Crates need the breaking reach and shops the shop reach; neither demands an unbroken path. Crate
// labels are numbered from 1 in list order.
void alvos_comuns(const Mapa& m, std::vector<Alvo>& alvos) {
  for (std::size_t i = 0; i < m.caixas.size(); ++i) {
    const Item& c = m.caixas[i];
    alvos.push_back({M("validador.caixa").num("n", static_cast<long long>(i + 1)).lit("tipo", c.tipo), {c.x, c.y},
                     ALCANCE_QUEBRA, false});
  }
  for (const Loja& l : m.lojas) alvos.push_back({M("validador.loja").lit("nome", l.nome), {l.x, l.y}, ALCANCE_LOJA, false});
}

// Content that is not an object yields no faults here, leaving the game's reader to refuse it.
// Each top-level key outside `conhecidas` adds one fault.
std::vector<std::string> chaves_desconhecidas(const json& conteudo, const std::set<std::string>& conhecidas) {
  std::vector<std::string> falhas;
  if (!conteudo.is_object()) return falhas;
  for (const auto& [chave, valor] : conteudo.items()) {
    (void)valor;
    if (!conhecidas.count(chave)) falhas.push_back(texto(M("validador.chave_desconhecida").lit("chave", chave)));
  }
  return falhas;
}

// Reads the whole file in binary and then parses it. A file that will not open, or a
// json::exception from the parser, adds one fault and gives nullopt. Other exceptions pass
// through.
std::optional<json> ler_arquivo(const std::filesystem::path& caminho, std::vector<std::string>& falhas) {
  std::ifstream in(caminho, std::ios::binary);
  if (!in) {
    falhas.push_back(texto(M("validador.nao_abriu").lit("arquivo", caminho.string())));
    return std::nullopt;
  }
  std::ostringstream conteudo;
  conteudo << in.rdbuf();
  try {
    return json::parse(conteudo.str());
  } catch (const json::exception& e) {
    falhas.push_back(texto(M("validador.json").lit("arquivo", caminho.string()).lit("motivo", e.what())));
    return std::nullopt;
  }
}

}  // namespace

// Built once, on the first call, from the campaign's lists: the initial supplies in order,
// followed by the single supply that a won phase adds.
const std::vector<Pos>& SUPRIMENTOS_ZONA() {
  static const std::vector<Pos> s = [] {
    std::vector<Pos> p;
    for (const Item& it : SUPRIMENTOS_INICIAIS()) p.push_back({it.x, it.y});
    p.push_back({SUPRIMENTO_APOS_FASE().x, SUPRIMENTO_APOS_FASE().y});
    return p;
  }();
  return s;
}

// A tile set in the map wins over the computed one. value_or evaluates its argument anyway, so
// both calculado functions run on every call.
ObjetivoDaFase objetivo_esperado(const Mapa& m, int indice) {
  return {objetivo_da_fase(indice), m.gerador.value_or(gerador_calculado(INICIO_FASE)),
          m.refem.value_or(refem_calculado(INICIO_FASE))};
}

// Map fields override the phase's defaults for documents, items and exit. The exit must always be
// reachable without breaking walls; documents need that only when the objective is collecting
// them.
std::vector<std::string> validar_fase(const Mapa& m, int indice) {
  const Fase& fase = FASES().at(static_cast<std::size_t>(indice));
  const std::vector<Pos> docs = m.documentos.value_or(fase.docs);
  const std::vector<Item> itens = m.itens.value_or(fase.itens);
  const Pos saida = m.saida.value_or(fase.saida);
  const ObjetivoDaFase esperado = objetivo_esperado(m, indice);
  const Objetivo objetivo = esperado.tipo;

  std::vector<std::string> falhas;
  std::vector<Alvo> alvos;
  alvos.push_back({M("validador.saida"), saida, ALCANCE_SAIDA, true});
  for (std::size_t i = 0; i < docs.size(); ++i) {
    alvos.push_back({M("validador.documento").num("n", static_cast<long long>(i + 1)), docs[i], ALCANCE_COLETA,
                     objetivo == Objetivo::Documentos});
    // Pairwise check with j < i, so three documents on one tile give three faults: (1,2), (1,3)
    // and (2,3).
    for (std::size_t j = 0; j < i; ++j) {
      if (docs[j] == docs[i]) {
        falhas.push_back(texto(M("validador.documentos_na_mesma_casa")
                                   .num("a", static_cast<long long>(j + 1))
                                   .num("b", static_cast<long long>(i + 1))
                                   .lit("casa", tile(docs[i]))));
      }
    }
  }
  for (std::size_t i = 0; i < itens.size(); ++i) {
    const Item& it = itens[i];
    const auto n = static_cast<long long>(i + 1);
    alvos.push_back({M("validador.item").num("n", n).lit("tipo", it.tipo), {it.x, it.y}, ALCANCE_COLETA, false});
    // An unknown item type is reported but still checked for reach as a target.
    if (!item_do_chao(it.tipo))
      falhas.push_back(texto(M("validador.item_desconhecido").num("n", n).lit("tipo", it.tipo)));
  }
  alvos_comuns(m, alvos);

  // The objective's own tile: the map's, else where the set-up computes it
  // for a player standing on the start tile.
  if (objetivo == Objetivo::Gerador || m.gerador) {
    // Checked whenever the objective is the generator or the map places one. An unbroken path is
    // demanded only when it is the objective. The same holds for the hostage below.
    alvos.push_back({M("validador.gerador"), esperado.gerador, ALCANCE_GERADOR, objetivo == Objetivo::Gerador});
  }
  if (objetivo == Objetivo::Refem || m.refem) {
    alvos.push_back({M("validador.refem"), esperado.refem, ALCANCE_REFEM, objetivo == Objetivo::Refem});
  }
  // A scenery the game does not know plays as the city: say so, the author
  // likely mistyped it.
  if (m.cenario && !pela_chave(CENARIOS, *m.cenario)) {
    falhas.push_back(texto(M("validador.cenario_desconhecido").lit("cenario", *m.cenario)));
  }
  // `alvos` is not used after this call, hence the move.
  verificar(m, INICIO_FASE, M("validador.inicio_fase"), std::move(alvos), falhas);
  return falhas;
}

// The gate must be reachable without breaking. Each campaign supply is a target and is also
// reported if a solid or breakable wall sits on its tile.
std::vector<std::string> validar_zona_segura(const Mapa& m) {
  std::vector<std::string> falhas;
  std::vector<Alvo> alvos;
  const Pos portao = m.saida_zona_segura.value_or(PORTAO_PADRAO);
  alvos.push_back({M("validador.portao"), portao, ALCANCE_PORTAO, true});
  // Breakable wall tiles gathered as a set for quick lookups.
  std::set<Pos> quebraveis;
  for (const auto& q : m.paredes_quebraveis) quebraveis.insert({q.x, q.y});
  for (const Pos& s : SUPRIMENTOS_ZONA()) {
    alvos.push_back({M("validador.suprimento"), s, ALCANCE_COLETA, false});
    if (m.paredes.count(s) || quebraveis.count(s))
      falhas.push_back(texto(M("validador.suprimento_sob_parede").lit("casa", tile(s))));
  }
  alvos_comuns(m, alvos);
  for (const Npc& n : m.npcs)
    alvos.push_back({M("validador.sobrevivente").lit("nome", n.nome), {n.x, n.y}, ALCANCE_LOJA, false});
  verificar(m, INICIO_ZONA, M("validador.inicio_zona"), alvos, falhas);

  // Enter answers a shop before a survivor, so each survivor needs a tile
  // of its own where no shop is within reach.
  if (m.paredes.count(INICIO_ZONA) || quebraveis.count(INICIO_ZONA)) return falhas;
  // Shop tiles are gathered as the tiles to keep away from.
  std::vector<Pos> lojas;
  for (const Loja& l : m.lojas) lojas.push_back({l.x, l.y});
  // Recomputed because verificar keeps its grids local; this check only runs when the start is
  // open, matching verificar's own early return.
  const Grade quebrando = alcancaveis(m, INICIO_ZONA, true);
  for (const Npc& n : m.npcs) {
    Pos p{n.x, n.y};
    // Only survivors that can be reached at all are checked, since verificar already reported the
    // others. The fault fires when every walked tile within shop reach of the survivor is also
    // within shop reach of some shop.
    if (na_grade(p) && ao_alcance(quebrando, p, ALCANCE_LOJA) && !ao_alcance(quebrando, p, ALCANCE_LOJA, lojas, ALCANCE_LOJA)) {
      falhas.push_back(texto(M("validador.sobrevivente_atras_da_loja").lit("nome", n.nome).lit("casa", tile(p))));
    }
  }
  return falhas;
}

// Unknown keys and repeated documents are checked on the raw JSON before the reader runs, since
// the reader keeps only one document per tile. Faults come in that order, followed by
// validar_fase's. Only ErroMapa from the reader is turned into a fault.
std::vector<std::string> validar_json_fase(const json& conteudo, int indice, const std::string& arquivo) {
  std::vector<std::string> falhas = chaves_desconhecidas(
      conteudo, {"documentos", "itens", "saida", "caixas", "carros", "lojas", "paredes", "paredes_quebraveis",
                 "cenario", "gerador", "refem"});
  // The reader keeps only the first document of a tile, so a repeat in the
  // file is a document the author meant and the player never sees.
  if (conteudo.is_object() && conteudo.contains("documentos") && conteudo["documentos"].is_array()) {
    const json& d = conteudo["documentos"];
    for (std::size_t i = 0; i < d.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        // Compares only the first two elements of each entry. Entries that are not arrays, or have
        // fewer than two elements, are skipped and left to the reader.
        if (d[i].is_array() && d[j].is_array() && d[i].size() >= 2 && d[j].size() >= 2 && d[i][0] == d[j][0] &&
            d[i][1] == d[j][1]) {
          falhas.push_back(texto(M("validador.documentos_repetidos")
                                     .num("a", static_cast<long long>(j + 1))
                                     .num("b", static_cast<long long>(i + 1))));
        }
      }
    }
  }
  try {
    auto resto = validar_fase(ler_mapa_fase(conteudo, arquivo), indice);
    falhas.insert(falhas.end(), resto.begin(), resto.end());
  } catch (const ErroMapa& e) {
    falhas.push_back(texto(M("validador.leitor_recusa").lit("motivo", e.what())));
  }
  return falhas;
}

// Same flow as the phase version, minus the repeated-document check and with the hub's key set.
std::vector<std::string> validar_json_zona(const json& conteudo, const std::string& arquivo) {
  std::vector<std::string> falhas = chaves_desconhecidas(
      conteudo, {"npcs", "lojas", "saida_zona_segura", "caixas", "carros", "paredes", "paredes_quebraveis"});
  try {
    auto resto = validar_zona_segura(ler_zona_segura(conteudo, arquivo));
    falhas.insert(falhas.end(), resto.begin(), resto.end());
  } catch (const ErroMapa& e) {
    falhas.push_back(texto(M("validador.leitor_recusa").lit("motivo", e.what())));
  }
  return falhas;
}

// Only the file name, not the full path, is handed on as `arquivo`. The faults returned are either
// the read faults or the validation faults, never both.
std::vector<std::string> validar_arquivo_fase(const std::filesystem::path& caminho, int indice) {
  std::vector<std::string> falhas;
  if (auto conteudo = ler_arquivo(caminho, falhas)) return validar_json_fase(*conteudo, indice, caminho.filename().string());
  return falhas;
}

std::vector<std::string> validar_arquivo_zona(const std::filesystem::path& caminho) {
  std::vector<std::string> falhas;
  if (auto conteudo = ler_arquivo(caminho, falhas)) return validar_json_zona(*conteudo, caminho.filename().string());
  return falhas;
}

}  // namespace ulvarim::validacao
