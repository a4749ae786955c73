// The settings store.
#include "config.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include "avisos.h"
#include "constants.h"
#include "efeitos.h"
#include "plataforma.h"
#include "terminal.h"

namespace fs = std::filesystem;

namespace ulvarim {

namespace {

Registro g_config;
bool verdadeiro(const Registro& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0.0;
  if (v.is_string()) return !v.get<std::string>().empty();
  if (v.is_array() || v.is_object()) return !v.empty();
  return false;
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
    r["idioma"] = "pt-BR";
    r["som_direcional"] = false;
    r["farol"] = false;
    r["sons_paredes"] = false;
    r["som_mono"] = false;
    return r;
  }();
  return implicitos;
}

// Measured without recursion (see config.h).
std::size_t profundidade_do_registro(const Registro& raiz) {
  std::size_t maxima = 0;
  std::vector<std::pair<const Registro*, std::size_t>> pilha{{&raiz, 1}};
  while (!pilha.empty()) {
    auto [v, nivel] = pilha.back();
    pilha.pop_back();
    maxima = std::max(maxima, nivel);
    if (maxima > PROFUNDIDADE_MAXIMA_REGISTRO) break;
    if (v->is_array() || v->is_object()) {
      for (const auto& filho : *v) pilha.emplace_back(&filho, nivel + 1);
    }
  }
  return maxima;
}

Registro& config() { return g_config; }

void inicializar_config() { g_config = config_padrao(); }

namespace {

// The settings file as read: every pair it holds, or for a damaged file the
// pairs of its lines that still read (the file is written one pair a line),
// with the reason it is damaged.
struct ConfigLida {
  Registro pares = Registro::object();
  std::optional<Mensagem> dano;
};

// One "key": value line of the file, with or without its comma.
std::optional<std::pair<std::string, Registro>> par_da_linha(std::string linha) {
  while (!linha.empty() &&
         (linha.back() == '\r' || linha.back() == ' ' || linha.back() == '\t' || linha.back() == ','))
    linha.pop_back();
  const std::size_t inicio = linha.find_first_not_of(" \t");
  if (inicio == std::string::npos || linha[inicio] != '"') return std::nullopt;
  // Built in steps: GCC 12 warns falsely on "{" + a temporary.
  std::string objeto = "{";
  objeto.append(linha, inicio);
  objeto += '}';
  Registro r = Registro::parse(objeto, nullptr, false);
  if (r.is_discarded() || !r.is_object() || r.size() != 1 ||
      profundidade_do_registro(r) > PROFUNDIDADE_MAXIMA_REGISTRO)
    return std::nullopt;
  return std::pair{r.begin().key(), r.begin().value()};
}

ConfigLida ler_config_salva() {
  ConfigLida lida;
  std::ifstream in(caminho_de(CONFIG_FILE), std::ios::binary);
  std::stringstream ss;
  if (!in || !(ss << in.rdbuf())) {
    lida.dano = M("progresso.nao_abriu").lit("arquivo", "config.json");
    return lida;
  }
  const std::string conteudo = ss.str();
  Registro r = Registro::parse(conteudo, nullptr, false);
  if (!r.is_discarded() && r.is_object() && profundidade_do_registro(r) <= PROFUNDIDADE_MAXIMA_REGISTRO) {
    lida.pares = std::move(r);
    return lida;
  }
  lida.dano = r.is_discarded() ? M("progresso.json")
                               : (r.is_object() ? M("progresso.aninhado") : M("progresso.objeto"));
  if (r.is_discarded()) {
    std::istringstream linhas(conteudo);
    for (std::string linha; std::getline(linhas, linha);)
      if (auto par = par_da_linha(linha)) lida.pares[par->first] = par->second;
  }
  return lida;
}

bool existe_config() {
  std::error_code ec;
  return fs::exists(caminho_de(CONFIG_FILE), ec);
}

}  // namespace

void adotar_idioma_salvo() {
  try {
    if (!existe_config()) return;
    const ConfigLida lida = ler_config_salva();
    const auto it = lida.pares.find("idioma");
    Idioma idioma = Idioma::PtBR;
    if (it != lida.pares.end() && it->is_string() && idioma_da_chave(it->get<std::string>(), idioma))
      definir_idioma(idioma);
  } catch (const std::exception&) {
    // No data folder, no settings: Portuguese, the default.
  }
}

void carregar() {
  if (!existe_config()) return;
  ConfigLida lida;
  try {
    lida = ler_config_salva();
  } catch (const std::exception&) {
    lida = ConfigLida{Registro::object(), M("progresso.nao_abriu").lit("arquivo", "config.json")};
  }
  // Only pairs that read are merged: a damaged file keeps what it still says.
  for (auto& [k, v] : lida.pares.items()) g_config[k] = v;
  if (!lida.dano) return;
  // In the language the file itself chose, when that pair still read.
  imprimir_linha(texto(M("aviso.carregar_config").sub("motivo", *lida.dano)));
  // Kept, never overwritten by the next save, as a damaged campaign is.
  const std::string copia =
      pasta_de_dados_somente_leitura() ? std::string() : por_de_lado(caminho_de(CONFIG_FILE));
  anotar_aviso(copia.empty() ? M("aviso.config_danificada_sem_copia").sub("motivo", *lida.dano)
                             : M("aviso.config_danificada").lit("copia", copia).sub("motivo", *lida.dano));
}

std::string por_de_lado(const fs::path& arquivo) {
  std::error_code ec;
  // No last number: with every name up to some count taken, the next copy
  // would otherwise be left where the next save overwrites it. The folder's
  // own entries end the count.
  for (std::uint64_t n = 1;; ++n) {
    fs::path copia = arquivo;
    copia += SUFIXO_DANIFICADO;
    // Two appends, not "." + number: GCC 12 warns falsely on that sum.
    if (n > 1) {
      copia += ".";
      copia += std::to_string(n);
    }
    if (fs::exists(fs::symlink_status(copia, ec))) continue;
    fs::rename(arquivo, copia, ec);
    return ec ? std::string() : texto_de(copia.filename());
  }
}

std::optional<FalhaDeEscrita> escrever_com_seguranca(const fs::path& destino, const std::string& conteudo,
                                                     const Mensagem& aviso) {
  std::optional<FalhaDeEscrita> falha;
  try {
    falha = gravar_arquivo_inteiro(destino, conteudo);
  } catch (const std::exception& e) {
    falha = FalhaDeEscrita{FalhaDeEscrita::Tipo::Outra, e.what()};
  }
  if (falha) imprimir_linha(texto(Mensagem(aviso).sub("motivo", motivo_da_falha(*falha))));
  return falha;
}

bool salvar() {
  // Start-up said that nothing is kept in a folder that cannot be written.
  if (pasta_de_dados_somente_leitura()) return false;
  const auto falha = escrever_com_seguranca(
      caminho_de(CONFIG_FILE),
      com_quebras_do_sistema(g_config.dump(4, ' ', false, nlohmann::json::error_handler_t::replace)),
      M("aviso.salvar_config"));
  if (falha)
    anotar_falha(Guardado::Configuracoes, *falha);
  else
    anotar_sucesso(Guardado::Configuracoes);
  return !falha;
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
  if (!padrao) padrao = valor(config_implicitos(), chave);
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
  dizer((chave == "volume_musica" ? M("volume.musica") : M("volume.efeitos"))
            .num("n", static_cast<int>(std::trunc(novo * 100.0))));
  salvar();
  atualizar_volumes_efeito();
}

bool alternar(const std::string& chave) {
  bool atual = g_config.contains(chave) && verdadeiro(g_config[chave]);
  g_config[chave] = !atual;
  salvar();
  return !atual;
}

}  // namespace ulvarim
