// The campaign's saved progress: its file format, its strict reader and the
// store in the data folder.
#include "progresso.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "avisos.h"
#include "constants.h"
#include "game/conteudo.h"
#include "game/dificuldade.h"
#include "game/tabelas.h"
#include "plataforma.h"
#include "registro.h"
#include "terminal.h"

namespace fs = std::filesystem;

namespace ulvarim {

namespace {

// Upper bound for every count the reader accepts: inventory, ammunition and reserve entries, and
// the bites, kills and items of each phase summary.
constexpr std::int64_t MAXIMO_CONTAGEM = 9999;
// Bound for vida_max only; vida is then bounded by the vida_max read from the same file.
constexpr std::int64_t MAXIMO_VIDA = 99;
// A century of play at 60 frames a second is far below this.
constexpr std::int64_t MAXIMO_QUADROS = std::int64_t{1} << 40;
// Longest supply list, shop list and shop name the reader accepts; anything longer makes it refuse
// the whole file.
constexpr std::size_t MAXIMO_SUPRIMENTOS = 100;
constexpr std::size_t MAXIMO_LOJAS = 100;
constexpr std::size_t MAXIMO_NOME_LOJA = 200;

// The game's own list, as the keys a saved inventory holds.
const std::vector<std::string>& itens_carregados() {
  // Built once from ITENS_CARREGADOS; the reader demands exactly these keys in "inventario", and
  // the writer emits them in this order.
  static const std::vector<std::string> tipos(ITENS_CARREGADOS.begin(), ITENS_CARREGADOS.end());
  return tipos;
}

// Kept as a message, so it is said in the language of the moment it is said.
std::optional<Mensagem> aviso_pendente;
// A damaged file that could be neither moved nor removed: told once.
bool g_danificado_preso = false;

// The reason is printed and kept with the recording: in the player's language.
[[noreturn]] void recusar(const Mensagem& motivo) { throw ErroProgresso(ulvarim::texto(motivo)); }

// The named field, or a refusal naming it when the record lacks it.
const Registro& campo(const Registro& r, const char* nome) {
  auto it = r.find(nome);
  if (it == r.end()) recusar(M("progresso.falta_campo").lit("campo", nome));
  return *it;
}

// An unsigned value is checked against maximo before the cast, so a number above the int64 range
// cannot wrap into a negative that passes. Anything not an integer (float, string, bool, null)
// leaves ok false and is refused. Example: -1 for a count with minimo 0 gives n = -1 < 0, refused.
std::int64_t inteiro(const Registro& v, const std::string& nome, std::int64_t minimo, std::int64_t maximo) {
  bool ok = false;
  std::int64_t n = 0;
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    ok = u <= static_cast<std::uint64_t>(maximo);
    n = static_cast<std::int64_t>(u);
  } else if (v.is_number_integer()) {
    n = v.get<std::int64_t>();
    ok = true;
  }
  if (!ok || n < minimo || n > maximo)
    recusar(M("progresso.inteiro").lit("campo", nome).num("minimo", minimo).num("maximo", maximo));
  return n;
}

// The narrowing to int keeps the value because each caller's range here lies within int.
int pequeno(const Registro& v, const std::string& nome, std::int64_t minimo, std::int64_t maximo) {
  return static_cast<int>(inteiro(v, nome, minimo, maximo));
}

// No encoding check here: the whole text was already checked by utf8_valido before parsing.
std::string texto(const Registro& v, const std::string& nome) {
  if (!v.is_string()) recusar(M("progresso.texto").lit("campo", nome));
  return v.get<std::string>();
}

// Counts keyed by exactly these names, each in range.
Contagens contagens(const Registro& v, const std::string& nome, const std::vector<std::string>& chaves) {
  // Equal size plus every key found means no key is missing and no other key is present. Example:
  // an inventory with one extra key fails the size test and is refused before any key is read.
  if (!v.is_object() || v.size() != chaves.size()) recusar(M("progresso.chaves").lit("campo", nome));
  Contagens c;
  for (const std::string& k : chaves) {
    auto it = v.find(k);
    if (it == v.end()) recusar(M("progresso.falta_chave").lit("chave", k).lit("campo", nome));
    c[k] = pequeno(*it, nome + "." + k, 0, MAXIMO_CONTAGEM);
  }
  return c;
}

// The weapon keys in WEAPONS() order, used both to check ammunition and reserve keys and to write
// them.
std::vector<std::string> armas_conhecidas() {
  std::vector<std::string> a;
  for (const auto& [k, _] : WEAPONS()) a.push_back(k);
  return a;
}

// Every top-level key the file may hold; any other key is refused, and campo still requires each
// one to be present.
const std::vector<std::string>& chaves_do_arquivo() {
  static const std::vector<std::string> chaves{
      "versao",          "fase",    "dificuldade", "vida",
      "vida_max",        "armor",   "inventario",  "armas_liberadas",
      "arma_atual",      "municao", "reserva",     "suprimentos_zona",
      "lojas_visitadas", "fases"};
  return chaves;
}

// Only text the player's system can read back: valid UTF-8 without the
// replacement character. A recording carries the file's text with invalid
// bytes replaced by that character, so both read as the same damage.
bool utf8_valido(const std::string& s) {
  // Lead bytes 110xxxxx, 1110xxxx and 11110xxx take 1, 2 or 3 continuation bytes; a stray
  // continuation byte or a lead of 0xF8 and up fails at once.
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c >> 5) == 0x6) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c >> 4) == 0xE) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c >> 3) == 0x1E) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= n; ++k) {
      // A sequence cut off by the end of the text is refused.
      if (i + k >= s.size()) return false;
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b >> 6) != 0x2) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below 0x80), surrogates, values past U+10FFFF
    // and the replacement character itself.
    const char32_t menor[] = {0, 0x80, 0x800, 0x10000};
    if (cp < menor[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFD) return false;
    i += n + 1;
  }
  return true;
}

// The file as read, or nothing when there is none. Damage is set aside here.
std::optional<Progresso> ler_e_conferir(std::optional<Registro>* cabecalho,
                                        std::optional<Registro>* danificada) {
  const fs::path p = caminho_de(arquivo_progresso());
  std::error_code ec;
  // A path whose existence cannot be checked reads as no file, and a file already found stuck is
  // skipped for the rest of the run.
  if (g_danificado_preso || !fs::exists(p, ec)) return std::nullopt;
  try {
    std::ifstream in(p, std::ios::binary);
    if (!in) recusar(M("progresso.nao_abriu").lit("arquivo", ARQUIVO_PROGRESSO));
    std::stringstream ss;
    ss << in.rdbuf();
    Progresso lido = progresso_de_texto(ss.str());
    // The header is the parsed progress written back as a record, not the raw text, so a replay
    // meets the normalized form.
    if (cabecalho) *cabecalho = registro_do_progresso(lido);
    return lido;
  } catch (const std::exception& e) {
    // Every refusal is an ErroProgresso and lands here, as does a failed read.
    imprimir_linha(texto(M("aviso.carregar_campanha").lit("motivo", e.what())));
    // In a read-only folder no move is tried; an empty copy path means nothing was set aside.
    const std::string copia = pasta_de_dados_somente_leitura() ? std::string() : por_de_lado(p);
    if (copia.empty()) {
      // Cannot be moved: removed instead, so the menu does not trip over it
      // again; the notice says it could not be kept. In a folder that cannot
      // be written it stays, and is passed over for the rest of the run.
      if (pasta_de_dados_somente_leitura() || !fs::remove(p, ec)) g_danificado_preso = true;
    }
    // With an empty copy path the notice says the campaign was lost rather than kept.
    aviso_pendente = aviso_progresso_danificado(copia);
    // Kept for the recording; aplicar_inicio_progresso reads "copia" back to restore the same
    // notice.
    if (danificada) {
      Registro d = Registro::object();
      d["copia"] = copia;
      d["motivo"] = e.what();
      *danificada = d;
    }
    return std::nullopt;
  }
}

}  // namespace

// Checks run cheapest first: size, encoding, syntax (parse with exceptions off yields a discarded
// value), nesting depth, then the fields.
Progresso progresso_de_texto(const std::string& conteudo) {
  if (conteudo.size() > TAMANHO_MAXIMO_PROGRESSO) recusar(M("progresso.grande_demais"));
  if (!utf8_valido(conteudo)) recusar(M("progresso.utf8"));
  Registro r = Registro::parse(conteudo, nullptr, false);
  if (r.is_discarded()) recusar(M("progresso.json"));
  if (profundidade_do_registro(r) > PROFUNDIDADE_MAXIMA_REGISTRO) recusar(M("progresso.aninhado"));
  return progresso_de_registro(r);
}

// Unknown keys are refused before any field is read.
Progresso progresso_de_registro(const Registro& r) {
  if (!r.is_object()) recusar(M("progresso.objeto"));
  for (const auto& [k, _] : r.items()) {
    const auto& ch = chaves_do_arquivo();
    if (std::find(ch.begin(), ch.end(), k) == ch.end())
      recusar(M("progresso.campo_desconhecido").lit("campo", k));
  }
  const Registro& versao = campo(r, "versao");
  // A newer version gets its own message; inteiro then demands exactly VERSAO_PROGRESSO, so older
  // or non-integer versions get the general range message.
  if (versao.is_number_integer() && versao.get<std::int64_t>() > VERSAO_PROGRESSO)
    recusar(M("progresso.versao_nova"));
  inteiro(versao, "versao", VERSAO_PROGRESSO, VERSAO_PROGRESSO);

  Progresso p;
  const auto total_fases = static_cast<std::int64_t>(FASES().size());
  // The phase is 1-based, from 1 to the number of phases.
  p.fase = pequeno(campo(r, "fase"), "fase", 1, total_fases);
  p.dificuldade = texto(campo(r, "dificuldade"), "dificuldade");
  if (!dificuldade_pela_chave(p.dificuldade)) recusar(M("progresso.dificuldade"));

  Campanha& m = p.campanha;
  // Starts from a fresh campaign, so anything the file does not hold keeps its defaults.
  m = _nova_campanha();
  m.carga.vida_max = pequeno(campo(r, "vida_max"), "vida_max", 1, MAXIMO_VIDA);
  // vida is read after vida_max so its bound is the file's own maximum: vida_max 5 with vida 6 is
  // refused.
  m.carga.vida = pequeno(campo(r, "vida"), "vida", 1, m.carga.vida_max);
  m.carga.armor = pequeno(campo(r, "armor"), "armor", 0, 1);
  m.carga.inventario = contagens(campo(r, "inventario"), "inventario", itens_carregados());

  const std::vector<std::string> armas = armas_conhecidas();
  const Registro& liberadas = campo(r, "armas_liberadas");
  // With duplicates refused below, the list is a non-empty subset of the known weapons.
  if (!liberadas.is_array() || liberadas.empty() || liberadas.size() > armas.size())
    recusar(M("progresso.armas_liberadas"));
  std::vector<std::string> lista;
  for (const Registro& a : liberadas) {
    const std::string nome = texto(a, "armas_liberadas");
    if (std::find(armas.begin(), armas.end(), nome) == armas.end())
      recusar(M("progresso.arma_desconhecida").lit("arma", nome));
    if (std::find(lista.begin(), lista.end(), nome) != lista.end())
      recusar(M("progresso.arma_repetida").lit("arma", nome));
    lista.push_back(nome);
  }
  m.carga.armas_liberadas = lista;
  m.carga.arma_atual = texto(campo(r, "arma_atual"), "arma_atual");
  // The current weapon must be one of the unlocked ones.
  if (std::find(lista.begin(), lista.end(), m.carga.arma_atual) == lista.end())
    recusar(M("progresso.arma_atual"));
  // Ammunition and reserve are keyed by every known weapon, unlocked or not.
  m.carga.municao = contagens(campo(r, "municao"), "municao", armas);
  m.carga.reserva = contagens(campo(r, "reserva"), "reserva", armas);

  const Registro& sup = campo(r, "suprimentos_zona");
  if (!sup.is_array() || sup.size() > MAXIMO_SUPRIMENTOS) recusar(M("progresso.suprimentos"));
  m.suprimentos_zona.clear();
  for (const Registro& s : sup) {
    if (!s.is_array() || s.size() != 3) recusar(M("progresso.suprimento"));
    // Each supply is [type, x, y] with both coordinates on the map, 0 to MAP_SIZE - 1.
    Item it{texto(s[0], "suprimentos_zona"), pequeno(s[1], "suprimentos_zona.x", 0, MAP_SIZE - 1),
            pequeno(s[2], "suprimentos_zona.y", 0, MAP_SIZE - 1)};
    if (!item_do_chao(it.tipo)) recusar(M("progresso.suprimento_desconhecido").lit("tipo", it.tipo));
    m.suprimentos_zona.push_back(it);
  }

  const Registro& lojas = campo(r, "lojas_visitadas");
  // Shop names go into a set, so a repeated name collapses into one.
  if (!lojas.is_array() || lojas.size() > MAXIMO_LOJAS) recusar(M("progresso.lojas"));
  m.lojas_visitadas.clear();
  for (const Registro& l : lojas) {
    std::string nome = texto(l, "lojas_visitadas");
    if (nome.size() > MAXIMO_NOME_LOJA) recusar(M("progresso.nome_de_loja"));
    m.lojas_visitadas.insert(std::move(nome));
  }

  const Registro& fases = campo(r, "fases");
  // One summary per finished phase: phase 3 needs exactly 2 entries.
  if (!fases.is_array() || fases.size() != static_cast<std::size_t>(p.fase - 1))
    recusar(M("progresso.fases").num("n", p.fase - 1));
  for (const Registro& f : fases) {
    // Four fields, and campo finds all four names, so no other field can be present.
    if (!f.is_object() || f.size() != 4) recusar(M("progresso.resumo"));
    ResumoFase rf;
    // Read through the int64 path with the 2^40 bound, then stored unsigned.
    rf.quadros = static_cast<std::uint64_t>(inteiro(campo(f, "quadros"), "quadros", 0, MAXIMO_QUADROS));
    rf.mordidas = pequeno(campo(f, "mordidas"), "mordidas", 0, MAXIMO_CONTAGEM);
    rf.abates = pequeno(campo(f, "abates"), "abates", 0, MAXIMO_CONTAGEM);
    rf.itens = pequeno(campo(f, "itens"), "itens", 0, MAXIMO_CONTAGEM);
    p.resumos.push_back(rf);
  }
  return p;
}

// Counts missing from the campaign's maps are written as 0, so the reader's exact-key check passes
// on the result.
Registro registro_do_progresso(const Progresso& p) {
  const Campanha& m = p.campanha;
  Registro r = Registro::object();
  r["versao"] = VERSAO_PROGRESSO;
  r["fase"] = p.fase;
  r["dificuldade"] = p.dificuldade;
  r["vida"] = m.carga.vida;
  r["vida_max"] = m.carga.vida_max;
  r["armor"] = m.carga.armor;
  r["inventario"] = Registro::object();
  for (const std::string& k : itens_carregados()) {
    auto it = m.carga.inventario.find(k);
    r["inventario"][k] = it == m.carga.inventario.end() ? 0 : it->second;
  }
  r["armas_liberadas"] = m.carga.armas_liberadas;
  r["arma_atual"] = m.carga.arma_atual;
  r["municao"] = Registro::object();
  r["reserva"] = Registro::object();
  for (const std::string& k : armas_conhecidas()) {
    auto a = m.carga.municao.find(k);
    auto b = m.carga.reserva.find(k);
    r["municao"][k] = a == m.carga.municao.end() ? 0 : a->second;
    r["reserva"][k] = b == m.carga.reserva.end() ? 0 : b->second;
  }
  r["suprimentos_zona"] = Registro::array();
  for (const Item& it : m.suprimentos_zona)
    r["suprimentos_zona"].push_back(Registro::array({it.tipo, it.x, it.y}));
  r["lojas_visitadas"] = Registro::array();
  for (const std::string& l : m.lojas_visitadas) r["lojas_visitadas"].push_back(l);
  r["fases"] = Registro::array();
  for (const ResumoFase& f : p.resumos) {
    Registro rf = Registro::object();
    rf["quadros"] = f.quadros;
    rf["mordidas"] = f.mordidas;
    rf["abates"] = f.abates;
    rf["itens"] = f.itens;
    r["fases"].push_back(rf);
  }
  return r;
}

std::string texto_do_progresso(const Progresso& p) {
  // Indent of 4; invalid UTF-8 in a string becomes U+FFFD, which the reader refuses, so such a
  // save would not load. Line breaks follow the system.
  return com_quebras_do_sistema(
      registro_do_progresso(p).dump(4, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string arquivo_progresso() { return texto_de(caminho_de(APPDATA) / ARQUIVO_PROGRESSO); }

std::optional<Progresso> progresso_salvo() { return ler_e_conferir(nullptr, nullptr); }

bool salvar_progresso(const Progresso& p) {
  // Start-up said that nothing is kept in a folder that cannot be written.
  if (pasta_de_dados_somente_leitura()) return false;
  // The outcome is noted under Guardado::Campanha either way; the return is true only on success.
  const auto falha = escrever_com_seguranca(caminho_de(arquivo_progresso()), texto_do_progresso(p),
                                            M("aviso.salvar_campanha"));
  if (falha)
    anotar_falha(Guardado::Campanha, *falha);
  else
    anotar_sucesso(Guardado::Campanha);
  return !falha;
}

void apagar_progresso() {
  if (pasta_de_dados_somente_leitura()) return;
  std::error_code ec;
  // A missing file is no error here; only a real failure to remove is reported.
  fs::remove(caminho_de(arquivo_progresso()), ec);
  if (ec) {
    // A finished campaign that stays saved would be offered again.
    const FalhaDeEscrita falha = falha_de_codigo(ec);
    imprimir_linha(texto(M("aviso.salvar_campanha").sub("motivo", motivo_da_falha(falha))));
    anotar_falha(Guardado::Campanha, falha);
  }
}

// Takes the pending notice and clears it, so each notice is said once; empty when none is pending.
std::string tomar_aviso_progresso() {
  const std::optional<Mensagem> aviso = std::exchange(aviso_pendente, std::nullopt);
  return aviso ? texto(*aviso) : std::string();
}
void esquecer_aviso_progresso() { aviso_pendente.reset(); }

Mensagem aviso_progresso_danificado(const std::string& copia) {
  if (copia.empty()) return M("aviso.campanha_perdida");
  return M("aviso.campanha_danificada").lit("copia", copia);
}

// Fills the header and the damage record; the Progresso read is dropped here.
InicioProgresso iniciar_progresso() {
  InicioProgresso inicio;
  ler_e_conferir(&inicio.campanha, &inicio.danificada);
  return inicio;
}

// Replays a recorded start: the stale notice goes first, then the recorded campaign is checked
// again by the strict reader and saved, or the file is removed when none was recorded.
void aplicar_inicio_progresso(const InicioProgresso& inicio) {
  esquecer_aviso_progresso();
  if (inicio.campanha) {
    salvar_progresso(progresso_de_registro(*inicio.campanha));
  } else {
    apagar_progresso();
  }
  if (inicio.danificada) {
    const Registro& d = *inicio.danificada;
    auto it = d.is_object() ? d.find("copia") : d.end();
    // A damage record without a string "copia" is refused.
    if (it == d.end() || !it->is_string()) recusar(M("progresso.aviso_ilegivel"));
    aviso_pendente = aviso_progresso_danificado(it->get<std::string>());
  }
}

// Frames become whole seconds at 60 per second; zero parts are left out. Example: 223500 frames is
// 3725 s, giving 1 hour, 2 minutes, 5 seconds; under 60 frames gives "less than a second".
Mensagem duracao_falada(std::uint64_t quadros) {
  const long long total = static_cast<long long>(quadros / 60);
  const long long h = total / 3600, min = total / 60 % 60, s = total % 60;
  std::vector<Mensagem> partes;
  if (h > 0) partes.push_back(M("tempo.horas").num("n", h));
  if (min > 0) partes.push_back(M("tempo.minutos").num("n", min));
  if (s > 0) partes.push_back(M("tempo.segundos").num("n", s));
  if (partes.empty()) return M("tempo.menos_de_um_segundo");
  return lista(partes);
}

// The three counts, each a counted phrase, fill one summary message.
Mensagem contagens_faladas(int mordidas, int abates, int itens) {
  return M("resumo.contagens")
      .sub("mordidas", M("resumo.mordidas").num("n", mordidas))
      .sub("abates", M("resumo.abates").num("n", abates))
      .sub("itens", M("resumo.itens").num("n", itens));
}

}  // namespace ulvarim
