// Finds, opens and parses the optional map files, then reads each key into the
// game's shapes, refusing any entry of the wrong shape with a message that
// names the file, the key and the entry.
#include "mapa_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "constants.h"
#include "game/conteudo.h"
#include "plataforma.h"
#include "textos.h"

namespace ulvarim {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Coordinates and hit points are kept far from the int limits so that pan and
// distance arithmetic on any accepted value stays defined.
constexpr std::int64_t LIMITE_NUMERO = 1'000'000;

// A refusal reaches the crash log and the map validator: in the player's
// language, rendered as it is thrown.
[[noreturn]] void recusar(const Mensagem& motivo) { throw ErroMapa(texto(motivo)); }

// Where in the file a value sits, for the failure message.
struct Local {
  const std::string& arquivo;
  const char* chave;
  std::optional<std::size_t> indice;

  [[noreturn]] void falha(const Mensagem& motivo) const {
    if (indice)
      recusar(M("leitor_mapa.na_entrada")
                  .lit("arquivo", arquivo)
                  .lit("chave", chave)
                  .num("entrada", static_cast<long long>(*indice))
                  .sub("motivo", motivo));
    recusar(M("leitor_mapa.na_chave").lit("arquivo", arquivo).lit("chave", chave).sub("motivo", motivo));
  }
};

// Names what was found without walking nested values, so even a deeply
// nested entry gets its message.
Mensagem descrever(const json& v) {
  if (v.is_array()) return M("leitor_mapa.uma_lista").num("n", static_cast<long long>(v.size()));
  if (v.is_object()) return M("leitor_mapa.um_objeto");
  std::string s = v.dump(-1, ' ', true, json::error_handler_t::replace);
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return M("leitor_mapa.valor").lit("valor", s);
}

// The name of an entry's part: the file's own key, or a word for a place in a list.
Mensagem nome_do_campo(const char* campo) {
  const std::string c = campo;
  if (c == "tipo") return M("leitor_mapa.campo.tipo");
  if (c == "vida") return M("leitor_mapa.campo.vida");
  if (c == "cenario") return M("leitor_mapa.campo.cenario");
  return M("leitor_mapa.valor").lit("valor", c);
}

int ler_inteiro(const json& v, const Local& onde, const char* campo) {
  std::int64_t n = 0;
  bool ok = false;
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    ok = u <= static_cast<std::uint64_t>(LIMITE_NUMERO);
    n = static_cast<std::int64_t>(u);
  } else if (v.is_number_integer()) {
    n = v.get<std::int64_t>();
    ok = n >= -LIMITE_NUMERO && n <= LIMITE_NUMERO;
  } else if (v.is_number_float()) {
    double d = v.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= static_cast<double>(LIMITE_NUMERO)) {
      n = static_cast<std::int64_t>(d);
      ok = true;
    }
  }
  if (!ok) {
    onde.falha(M("leitor_mapa.inteiro")
                   .sub("campo", nome_do_campo(campo))
                   .num("limite", LIMITE_NUMERO)
                   .sub("achado", descrever(v)));
  }
  return static_cast<int>(n);
}

std::string ler_texto(const json& v, const Local& onde, const char* campo) {
  if (!v.is_string()) onde.falha(M("leitor_mapa.texto").sub("campo", nome_do_campo(campo)).sub("achado", descrever(v)));
  return v.get<std::string>();
}

const json& ler_lista(const json& v, const Local& onde, std::size_t minimo, const Mensagem& forma) {
  if (!v.is_array() || v.size() < minimo) onde.falha(M("leitor_mapa.forma").sub("forma", forma).sub("achado", descrever(v)));
  return v;
}

Pos ler_posicao(const json& v, const Local& onde) {
  const json& a = ler_lista(v, onde, 2, M("leitor_mapa.forma.posicao"));
  return Pos{ler_inteiro(a[0], onde, "x"), ler_inteiro(a[1], onde, "y")};
}

// [kind, x, y, ...]: ground items and crates.
Item ler_item(const json& v, const Local& onde) {
  const json& a = ler_lista(v, onde, 3, M("leitor_mapa.forma.item"));
  return Item{ler_texto(a[0], onde, "tipo"), ler_inteiro(a[1], onde, "x"), ler_inteiro(a[2], onde, "y")};
}

// [kind, x, y, ignored, hit points]; the fourth element is never read.
ParedeQuebravel ler_parede_quebravel(const json& v, const Local& onde) {
  const json& a = ler_lista(v, onde, 3, M("leitor_mapa.forma.parede_quebravel"));
  ParedeQuebravel p{ler_texto(a[0], onde, "tipo"), ler_inteiro(a[1], onde, "x"), ler_inteiro(a[2], onde, "y"), 2};
  if (a.size() > 4) p.vida = ler_inteiro(a[4], onde, "vida");
  return p;
}

const json& membro(const json& obj, const char* nome, const Local& onde) {
  auto it = obj.find(nome);
  if (it == obj.end()) onde.falha(M("leitor_mapa.falta_campo").lit("campo", nome));
  return *it;
}

Loja ler_loja(const json& v, const Local& onde) {
  if (!v.is_object()) onde.falha(M("leitor_mapa.forma.loja").sub("achado", descrever(v)));
  return Loja{ler_texto(membro(v, "nome", onde), onde, "nome"), ler_inteiro(membro(v, "x", onde), onde, "x"),
              ler_inteiro(membro(v, "y", onde), onde, "y")};
}

Npc ler_npc(const json& v, const Local& onde) {
  if (!v.is_object()) onde.falha(M("leitor_mapa.forma.npc").sub("achado", descrever(v)));
  return Npc{ler_texto(membro(v, "nome", onde), onde, "nome"), ler_texto(membro(v, "fala", onde), onde, "fala"),
             ler_inteiro(membro(v, "x", onde), onde, "x"), ler_inteiro(membro(v, "y", onde), onde, "y")};
}

// Reads the object, or nothing for a missing file and for an empty or false
// top level, which count as an empty map.
const json* raiz(const std::optional<json>& conteudo, const std::string& arquivo) {
  if (!conteudo) return nullptr;
  const json& v = *conteudo;
  const bool vazio = v.is_null() || (v.is_boolean() && !v.get<bool>()) ||
                     (v.is_number() && v.get<double>() == 0.0) || (v.is_string() && v.get_ref<const std::string&>().empty()) ||
                     ((v.is_array() || v.is_object()) && v.empty());
  if (vazio) return nullptr;
  if (!v.is_object()) {
    recusar(M("leitor_mapa.raiz").lit("arquivo", arquivo).sub("achado", descrever(v)));
  }
  return &v;
}

template <class F>
auto ler_entradas(const json& obj, const std::string& arquivo, const char* chave, F ler)
    -> std::optional<std::vector<decltype(ler(obj, std::declval<Local>()))>> {
  auto it = obj.find(chave);
  if (it == obj.end()) return std::nullopt;
  if (!it->is_array())
    Local{arquivo, chave, {}}.falha(M("leitor_mapa.forma").sub("forma", M("leitor_mapa.forma.lista")).sub("achado", descrever(*it)));
  std::vector<decltype(ler(obj, std::declval<Local>()))> saida;
  saida.reserve(it->size());
  for (std::size_t i = 0; i < it->size(); ++i) saida.push_back(ler((*it)[i], Local{arquivo, chave, i}));
  return saida;
}

std::optional<Pos> ler_posicao_chave(const json& obj, const std::string& arquivo, const char* chave) {
  auto it = obj.find(chave);
  if (it == obj.end()) return std::nullopt;
  return ler_posicao(*it, Local{arquivo, chave, {}});
}

// Keys both kinds of file share: crates, cars, shops and walls.
void ler_obstaculos(Mapa& m, const json& obj) {
  const std::string& a = m.arquivo;
  if (auto v = ler_entradas(obj, a, "caixas", ler_item)) m.caixas = std::move(*v);
  if (auto v = ler_entradas(obj, a, "carros", ler_posicao)) m.carros = std::move(*v);
  if (auto v = ler_entradas(obj, a, "lojas", ler_loja)) m.lojas = std::move(*v);
  if (auto v = ler_entradas(obj, a, "paredes", ler_posicao)) m.paredes = std::set<Pos>(v->begin(), v->end());
  if (auto v = ler_entradas(obj, a, "paredes_quebraveis", ler_parede_quebravel)) m.paredes_quebraveis = std::move(*v);
}

}  // namespace

std::optional<json> _carregar_json(const std::string& nome_arquivo) {
  const fs::path caminho = caminho_de(MAPAS_DIR) / caminho_de(nome_arquivo);
  std::error_code ec;
  if (!fs::exists(caminho, ec)) return std::nullopt;
  std::ifstream in(caminho, std::ios::binary);
  std::ostringstream texto;
  if (!in || !(texto << in.rdbuf()) || fs::is_directory(caminho, ec)) {
    recusar(M("leitor_mapa.ilegivel").lit("arquivo", nome_arquivo));
  }
  try {
    // The parser also refuses text that is not valid UTF-8.
    return json::parse(texto.str());
  } catch (const json::exception& e) {
    recusar(M("leitor_mapa.json").lit("arquivo", nome_arquivo).lit("motivo", e.what()));
  }
}

std::optional<json> carregar_mapa_fase(int indice) {
  return _carregar_json("fase_" + std::to_string(indice + 1) + ".json");
}

std::optional<json> carregar_zona_segura() { return _carregar_json("zona_segura.json"); }

std::vector<std::string> mapas_ausentes() {
  std::vector<std::string> nomes;
  for (std::size_t n = 1; n <= FASES().size(); ++n) nomes.push_back("fase_" + std::to_string(n) + ".json");
  nomes.push_back("zona_segura.json");
  std::vector<std::string> ausentes;
  for (const std::string& nome : nomes) {
    std::error_code ec;
    if (!fs::exists(caminho_de(MAPAS_DIR) / nome, ec)) ausentes.push_back(nome);
  }
  return ausentes;
}

Mapa ler_mapa_fase(const std::optional<json>& conteudo, const std::string& arquivo) {
  Mapa m;
  m.arquivo = arquivo;
  const json* obj = raiz(conteudo, arquivo);
  if (!obj) return m;

  if (auto v = ler_entradas(*obj, arquivo, "documentos", ler_posicao)) {
    // A document counts as collected by its tile, so two on one tile could
    // never both be collected: keep the first of each tile.
    std::vector<Pos> unicos;
    for (const Pos& p : *v) {
      if (std::find(unicos.begin(), unicos.end(), p) == unicos.end()) unicos.push_back(p);
    }
    m.documentos = std::move(unicos);
  }
  m.itens = ler_entradas(*obj, arquivo, "itens", ler_item);
  m.saida = ler_posicao_chave(*obj, arquivo, "saida");
  ler_obstaculos(m, *obj);
  if (auto it = obj->find("cenario"); it != obj->end()) m.cenario = ler_texto(*it, Local{arquivo, "cenario", {}}, "cenario");
  m.gerador = ler_posicao_chave(*obj, arquivo, "gerador");
  m.refem = ler_posicao_chave(*obj, arquivo, "refem");
  return m;
}

Mapa ler_zona_segura(const std::optional<json>& conteudo, const std::string& arquivo) {
  Mapa m;
  m.arquivo = arquivo;
  const json* obj = raiz(conteudo, arquivo);
  if (!obj) return m;

  if (auto v = ler_entradas(*obj, arquivo, "npcs", ler_npc)) m.npcs = std::move(*v);
  m.saida_zona_segura = ler_posicao_chave(*obj, arquivo, "saida_zona_segura");
  ler_obstaculos(m, *obj);
  return m;
}

}  // namespace ulvarim
