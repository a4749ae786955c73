// The settings store.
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

void adotar_idioma_salvo() {
  try {
    std::error_code ec;
    if (!fs::exists(caminho_de(CONFIG_FILE), ec)) return;
    std::ifstream in(caminho_de(CONFIG_FILE), std::ios::binary);
    if (!in) return;
    const Registro lido = Registro::parse(in, nullptr, false);
    if (!lido.is_object() || profundidade_do_registro(lido) > PROFUNDIDADE_MAXIMA_REGISTRO) return;
    const auto it = lido.find("idioma");
    Idioma idioma = Idioma::PtBR;
    if (it != lido.end() && it->is_string() && idioma_da_chave(it->get<std::string>(), idioma))
      definir_idioma(idioma);
  } catch (const std::exception&) {
    // No data folder, no settings: Portuguese, the default.
  }
}

void carregar() {
  std::error_code ec;
  if (!fs::exists(caminho_de(CONFIG_FILE), ec)) return;
  try {
    std::ifstream in(caminho_de(CONFIG_FILE), std::ios::binary);
    if (!in) throw std::runtime_error(texto(M("progresso.nao_abriu").lit("arquivo", CONFIG_FILE)));
    std::stringstream ss;
    ss << in.rdbuf();
    Registro lido = Registro::parse(ss.str());
    if (!lido.is_object()) throw std::runtime_error(texto(M("progresso.objeto")));
    if (profundidade_do_registro(lido) > PROFUNDIDADE_MAXIMA_REGISTRO)
      throw std::runtime_error(texto(M("progresso.aninhado")));
    // The merge starts only after the whole file parsed, so a bad file leaves
    // the defaults untouched.
    for (auto& [k, v] : lido.items()) g_config[k] = v;
  } catch (const std::exception& e) {
    // Said in Portuguese: a file refused here was refused by
    // adotar_idioma_salvo too, so no language was read from it.
    imprimir_linha(texto(M("aviso.carregar_config").lit("motivo", e.what())));
  }
}

bool escrever_com_seguranca(const fs::path& destino, const std::string& conteudo, const Mensagem& aviso) {
  // Written beside the real file and renamed over it, so a failed write never
  // loses what the player already had.
  fs::path tmp = destino;
  tmp += ".tmp";
  try {
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      if (!out) throw std::runtime_error(texto(M("aviso.abrir_para_escrita").lit("arquivo", texto_de(tmp))));
      out.write(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
      out.flush();
      if (!out) throw std::runtime_error(texto(M("aviso.falha_ao_escrever").lit("arquivo", texto_de(tmp))));
    }
    fs::rename(tmp, destino);
    return true;
  } catch (const std::exception& e) {
    std::error_code ec;
    fs::remove(tmp, ec);
    imprimir_linha(texto(Mensagem(aviso).lit("motivo", e.what())));
    return false;
  }
}

void salvar() {
  escrever_com_seguranca(
      caminho_de(CONFIG_FILE),
      com_quebras_do_sistema(g_config.dump(4, ' ', false, nlohmann::json::error_handler_t::replace)),
      M("aviso.salvar_config"));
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
