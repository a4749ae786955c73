// Settings store and speech output.
#include "config.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "constants.h"
#include "plataforma.h"


namespace fs = std::filesystem;

namespace ulvarim {

namespace {

Registro g_config;
std::function<void()> g_atualizar_volumes;
std::function<void(const std::string&, bool)> g_ouvinte;
std::function<void(const std::string&, bool)> g_ouvinte_entregue;
constexpr std::size_t TAMANHO_HISTORICO = 30;
std::deque<std::string> g_historico;
// The entry last read by the history's keys; size() when none since the
// newest text arrived.
std::size_t g_cursor_historico = 0;
bool g_fora_do_historico = false;
// The current moment, and the moment of the last text handed out.
std::uint64_t g_momento = 1;
std::uint64_t g_momento_falado = 0;
// The moment at which the speech handed out so far is guessed to end.
std::uint64_t g_fala_ate = 0;
constexpr std::uint64_t MOMENTOS_POR_CARACTERE = 4;

void* nvda_dll = nullptr;

void imprimir_linha(const std::string& linha) {
  // Flushed at once: a player may pipe standard output into a speech program.
  std::fwrite(linha.data(), 1, linha.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

bool verdadeiro(const Registro& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0.0;
  if (v.is_string()) return !v.get<std::string>().empty();
  if (v.is_array() || v.is_object()) return !v.empty();
  return false;
}

std::wstring para_wide(const std::string& s) {
  std::wstring out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if ((c >> 5) == 0x6) { cp = c & 0x1F; extra = 1; }
    else if ((c >> 4) == 0xE) { cp = c & 0x0F; extra = 2; }
    else if ((c >> 3) == 0x1E) { cp = c & 0x07; extra = 3; }
    else { cp = 0xFFFD; extra = 0; }
    ++i;
    for (int k = 0; k < extra; ++k, ++i) {
      if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 0x2) { cp = 0xFFFD; break; }
      cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    if constexpr (sizeof(wchar_t) == 2) {
      if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
        continue;
      }
    }
    out.push_back(static_cast<wchar_t>(cp));
  }
  return out;
}

void* simbolo(const char* nome) { return simbolo_da_biblioteca(nvda_dll, nome); }

// Copying and writing a value recurse once per nesting level, so a file
// nested hundreds of thousands deep would overflow the stack at the merge.
constexpr std::size_t PROFUNDIDADE_MAXIMA = 512;

// Measured without recursion, for the same reason.
std::size_t profundidade(const Registro& raiz) {
  std::size_t maxima = 0;
  std::vector<std::pair<const Registro*, std::size_t>> pilha{{&raiz, 1}};
  while (!pilha.empty()) {
    auto [v, nivel] = pilha.back();
    pilha.pop_back();
    maxima = std::max(maxima, nivel);
    if (maxima > PROFUNDIDADE_MAXIMA) break;
    if (v->is_array() || v->is_object()) {
      for (const auto& filho : *v) pilha.emplace_back(&filho, nivel + 1);
    }
  }
  return maxima;
}

}  // namespace

const Registro& config_padrao() {
  static const Registro padrao = [] {
    Registro r = Registro::object();
    r["nvda"] = true;
    r["volume_musica"] = 0.4;
    r["volume_efeitos"] = 0.85;
    r["player_name"] = "Vigia";
    r["tutorial_concluido"] = false;
    r["menu_music"] = true;
    return r;
  }();
  return padrao;
}

const Registro& config_implicitos() {
  static const Registro implicitos = [] {
    Registro r = Registro::object();
    r["dificuldade"] = "original";
    return r;
  }();
  return implicitos;
}

Registro& config() { return g_config; }

void inicializar_config() { g_config = config_padrao(); }

void carregar() {
  std::error_code ec;
  if (!fs::exists(caminho_de(CONFIG_FILE), ec)) return;
  try {
    std::ifstream in(caminho_de(CONFIG_FILE), std::ios::binary);
    if (!in) throw std::runtime_error("não foi possível abrir " + CONFIG_FILE);
    std::stringstream ss;
    ss << in.rdbuf();
    Registro lido = Registro::parse(ss.str());
    if (!lido.is_object()) throw std::runtime_error("o arquivo não contém um objeto JSON");
    if (profundidade(lido) > PROFUNDIDADE_MAXIMA) throw std::runtime_error("o arquivo aninha valores demais");
    // The merge starts only after the whole file parsed, so a bad file leaves
    // the defaults untouched.
    for (auto& [k, v] : lido.items()) g_config[k] = v;
  } catch (const std::exception& e) {
    imprimir_linha(std::string("Erro ao carregar config: ") + e.what());
  }
}

void salvar() {
  // Written beside the real file and renamed over it, so a failed write never
  // loses the settings the player already had.
  const fs::path destino = caminho_de(CONFIG_FILE);
  fs::path tmp = destino;
  tmp += ".tmp";
  try {
    std::string texto =
        com_quebras_do_sistema(g_config.dump(4, ' ', false, nlohmann::json::error_handler_t::replace));
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      if (!out) throw std::runtime_error("não foi possível abrir " + texto_de(tmp) + " para escrita");
      out.write(texto.data(), static_cast<std::streamsize>(texto.size()));
      out.flush();
      if (!out) throw std::runtime_error("falha ao escrever " + texto_de(tmp));
    }
    fs::rename(tmp, destino);
  } catch (const std::exception& e) {
    std::error_code ec;
    fs::remove(tmp, ec);
    imprimir_linha(std::string("Erro ao salvar config: ") + e.what());
  }
}

namespace {
// The stored value of a key, or null when the record lacks it.
const Registro* valor(const Registro& r, const std::string& chave) {
  auto it = r.find(chave);
  return it == r.end() ? nullptr : &*it;
}
}  // namespace

double config_volume(const std::string& chave) {
  const Registro* v = valor(g_config, chave);
  const Registro* padrao = valor(config_padrao(), chave);
  double x = v && v->is_number() ? v->get<double>() : (padrao ? padrao->get<double>() : 0.5);
  if (std::isnan(x)) x = 0.0;
  return std::clamp(x, 0.0, 1.0);
}

bool config_bool(const std::string& chave) {
  if (const Registro* v = valor(g_config, chave); v && v->is_boolean()) return v->get<bool>();
  const Registro* padrao = valor(config_padrao(), chave);
  return padrao && padrao->is_boolean() ? padrao->get<bool>() : false;
}

std::string config_texto(const std::string& chave) {
  if (const Registro* v = valor(g_config, chave); v && v->is_string()) return v->get<std::string>();
  const Registro* padrao = valor(config_padrao(), chave);
  if (!padrao) padrao = valor(config_implicitos(), chave);
  return padrao && padrao->is_string() ? padrao->get<std::string>() : std::string();
}

void ajustar_volume(const std::string& chave, double delta) {
  double atual = 0.5;
  if (g_config.contains(chave) && g_config[chave].is_number())
    atual = g_config[chave].get<double>();
  else if (config_padrao().contains(chave))
    atual = config_padrao()[chave].get<double>();
  double novo = std::clamp(atual + delta, 0.0, 1.0);
  // Nearest hundredth, ties to even (the default rounding mode), so repeated
  // steps of 0.05 never drift off their multiples.
  novo = std::nearbyint(novo * 100.0) / 100.0;
  g_config[chave] = novo;
  std::string nome = chave;
  for (char& c : nome)
    if (c == '_') c = ' ';
  falar(nome + " em " + std::to_string(static_cast<int>(std::trunc(novo * 100.0))) + " por cento");
  salvar();
  try {
    if (g_atualizar_volumes) g_atualizar_volumes();
  } catch (...) {
  }
}

bool alternar(const std::string& chave) {
  bool atual = g_config.contains(chave) && verdadeiro(g_config[chave]);
  g_config[chave] = !atual;
  salvar();
  return !atual;
}

void definir_atualizador_volumes(std::function<void()> f) { g_atualizar_volumes = std::move(f); }
void definir_ouvinte_fala(std::function<void(const std::string&, bool)> o) { g_ouvinte = std::move(o); }
void definir_ouvinte_fala_entregue(std::function<void(const std::string&, bool)> o) {
  g_ouvinte_entregue = std::move(o);
}
void novo_momento_fala() { ++g_momento; }

bool fala_em_curso() { return g_fala_ate > g_momento; }
void esquecer_fala_em_curso() { g_fala_ate = 0; }

const std::deque<std::string>& historico_falas() { return g_historico; }

void limpar_historico_falas() {
  g_historico.clear();
  g_cursor_historico = 0;
}

void falar_fora_do_historico(const std::string& texto, bool interromper) {
  g_fora_do_historico = true;
  falar(texto, interromper);
  g_fora_do_historico = false;
}

void repetir_ultima_fala() {
  if (g_historico.empty()) return falar_fora_do_historico("Nenhuma mensagem no histórico.");
  g_cursor_historico = g_historico.size() - 1;
  falar_fora_do_historico(g_historico.back());
}

void fala_anterior_do_historico() {
  if (g_historico.empty()) return falar_fora_do_historico("Nenhuma mensagem no histórico.");
  if (g_cursor_historico == 0) return falar_fora_do_historico("Início do histórico.");
  g_cursor_historico -= 1;
  falar_fora_do_historico(g_historico[g_cursor_historico]);
}

void fala_seguinte_do_historico() {
  if (g_historico.empty()) return falar_fora_do_historico("Nenhuma mensagem no histórico.");
  if (g_cursor_historico + 1 >= g_historico.size()) return falar_fora_do_historico("Fim do histórico.");
  g_cursor_historico += 1;
  falar_fora_do_historico(g_historico[g_cursor_historico]);
}

void inicializar_nvda() {
  const std::string nome = "nvdaControllerClient64.dll";
  fs::path caminho = caminho_de(pasta_do_executavel()) / "library" / nome;
  std::error_code ec;
  if (!fs::exists(caminho, ec)) caminho = caminho_de(LIBRARY_DIR) / nome;
  if (!fs::exists(caminho, ec)) return;
  std::string erro;
  nvda_dll = abrir_biblioteca(caminho, erro);
  if (!nvda_dll) imprimir_linha("Aviso NVDA: " + erro);
}

void falar(const std::string& texto, bool interromper) {
  if (g_ouvinte) g_ouvinte(texto, interromper);
  // A burst of lines from one moment (a bite, a phase's opening, a message
  // followed by the next screen's greeting) would otherwise keep only its
  // last line: the first text of a moment cuts off older speech, the rest
  // queue behind it.
  const bool cancelar = interromper && g_momento_falado != g_momento;
  g_momento_falado = g_momento;
  std::uint64_t caracteres = 0;
  for (unsigned char c : texto) caracteres += (c & 0xC0) != 0x80;
  g_fala_ate = (cancelar ? g_momento : std::max(g_momento, g_fala_ate)) + caracteres * MOMENTOS_POR_CARACTERE;
  if (!g_fora_do_historico && (g_historico.empty() || g_historico.back() != texto)) {
    g_historico.push_back(texto);
    if (g_historico.size() > TAMANHO_HISTORICO) g_historico.pop_front();
  }
  if (!g_fora_do_historico) g_cursor_historico = g_historico.size();
  if (g_ouvinte_entregue) g_ouvinte_entregue(texto, cancelar);
  if (config_bool("nvda") && nvda_dll) {
    using Cancelar = int (*)();
    using Falar = int (*)(const wchar_t*);
    bool ok = true;
    if (cancelar) {
      auto cancelar = reinterpret_cast<Cancelar>(simbolo("nvdaController_cancelSpeech"));
      if (cancelar) cancelar(); else ok = false;
    }
    if (ok) {
      auto fala = reinterpret_cast<Falar>(simbolo("nvdaController_speakText"));
      if (fala) {
        std::wstring w = para_wide(texto);
        if (cliente_aceitou(fala(w.c_str()))) return;
      }
    }
  }
  // The client is missing or refused the text (on Windows, no screen reader
  // running): the system's own voice, if there is one, before plain text.
  if (config_bool("nvda") && falar_no_sistema(texto, cancelar)) return;
  imprimir_linha(texto);
}

}  // namespace ulvarim
