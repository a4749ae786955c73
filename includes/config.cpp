// The settings store.
#include "config.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "avisos.h"
#include "constants.h"
#include "efeitos.h"
#include "game/dificuldade.h"
#include "plataforma.h"
#include "terminal.h"

namespace fs = std::filesystem;

namespace ulvarim {

namespace {

using C = Configuracoes;

// One setting of the file: its key, how a value of the file becomes the
// field (always some value: the one it reads as), and the field's own
// value in the file (nothing: the key is left out).
struct Campo {
  std::string chave;
  std::function<void(C&, const Registro&)> ler;
  std::function<std::optional<Registro>(const C&)> escrever;
};

Campo sim_nao(std::string chave, bool C::*m) {
  return {std::move(chave), [m](C& c, const Registro& v) { c.*m = v.is_boolean() ? v.get<bool>() : C{}.*m; },
          [m](const C& c) { return std::optional<Registro>(c.*m); }};
}

Campo volume(std::string chave, double C::*m) {
  return {std::move(chave),
          [m](C& c, const Registro& v) {
            double x = v.is_number() ? v.get<double>() : C{}.*m;
            if (std::isnan(x)) x = 0.0;
            c.*m = std::clamp(x, 0.0, 1.0);
          },
          [m](const C& c) { return std::optional<Registro>(c.*m); }};
}

Campo palavras(std::string chave, std::string C::*m) {
  return {std::move(chave),
          [m](C& c, const Registro& v) { c.*m = v.is_string() ? v.get<std::string>() : C{}.*m; },
          [m](const C& c) { return std::optional<Registro>(c.*m); }};
}

// A key left out until set; once in the file, any value makes it set, to
// what it reads as (`ler`, given the value or nothing when unusable).
template <class T>
Campo opcional(std::string chave, std::optional<T> C::*m, std::function<T(const Registro&)> ler,
               std::function<Registro(const T&)> escrever) {
  return {
      std::move(chave), [m, ler](C& c, const Registro& v) { c.*m = ler(v); },
      [m, escrever](const C& c) { return c.*m ? std::optional<Registro>(escrever(*(c.*m))) : std::nullopt; }};
}

// A whole number the rules check themselves; anything else reads as unset.
Campo inteiro(std::string chave, std::optional<int> C::*m) {
  return {std::move(chave),
          [m](C& c, const Registro& v) {
            c.*m = std::nullopt;
            if (v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
                v <= std::numeric_limits<int>::max())
              c.*m = v.get<int>();
          },
          [m](const C& c) { return c.*m ? std::optional<Registro>(*(c.*m)) : std::nullopt; }};
}

// Every setting, the six of a new file first. The keys after them, when a
// file lists none of them yet, go in this order: the knobs before the
// difficulty they belong to, as the menu sets them.
const std::vector<Campo>& campos() {
  static const std::vector<Campo> lista = [] {
    std::vector<Campo> l = {
        sim_nao("nvda", &C::nvda),
        volume("volume_musica", &C::volume_musica),
        volume("volume_efeitos", &C::volume_efeitos),
        palavras("player_name", &C::player_name),
        sim_nao("tutorial_concluido", &C::tutorial_concluido),
        sim_nao("menu_music", &C::menu_music),
    };
    for (auto [chave, m] : {std::pair{"dificuldade_passo_caes", &C::dificuldade_passo_caes},
                            std::pair{"dificuldade_ouvido_caes", &C::dificuldade_ouvido_caes},
                            std::pair{"dificuldade_tregua", &C::dificuldade_tregua},
                            std::pair{"dificuldade_vidas_extras", &C::dificuldade_vidas_extras},
                            std::pair{"dificuldade_diretor", &C::dificuldade_diretor},
                            std::pair{"dificuldade_limite_caes", &C::dificuldade_limite_caes},
                            std::pair{"dificuldade_atordoamento", &C::dificuldade_atordoamento},
                            std::pair{"dificuldade_documentos", &C::dificuldade_documentos},
                            std::pair{"dificuldade_relatos", &C::dificuldade_relatos}})
      l.push_back(inteiro(chave, m));
    l.push_back(opcional<NivelDificuldade>(
        "dificuldade", &C::dificuldade,
        [](const Registro& v) {
          return v.is_string()
                     ? dificuldade_pela_chave(v.get<std::string>()).value_or(NivelDificuldade::Original)
                     : NivelDificuldade::Original;
        },
        [](const NivelDificuldade& n) { return Registro(std::string(chave_da_dificuldade(n))); }));
    l.push_back(opcional<Idioma>(
        "idioma", &C::idioma,
        [](const Registro& v) {
          Idioma i = Idioma::PtBR;
          if (v.is_string()) idioma_da_chave(v.get<std::string>(), i);
          return i;
        },
        [](const Idioma& i) { return Registro(chave_do_idioma(i)); }));
    for (auto [chave, m] : {std::pair{"som_direcional", &C::som_direcional}, std::pair{"farol", &C::farol},
                            std::pair{"sons_paredes", &C::sons_paredes}, std::pair{"som_mono", &C::som_mono}})
      l.push_back(opcional<bool>(
          chave, m, [](const Registro& v) { return v.is_boolean() && v.get<bool>(); },
          [](const bool& b) { return Registro(b); }));
    l.push_back(opcional<DetalheFala>(
        "detalhe_fala", &C::detalhe_fala,
        [](const Registro& v) {
          return v.is_string() && v.get<std::string>() == "breve" ? DetalheFala::Breve
                                                                  : DetalheFala::Completo;
        },
        [](const DetalheFala& d) { return Registro(d == DetalheFala::Breve ? "breve" : "completo"); }));
    l.push_back(inteiro("velocidade_jogo", &C::velocidade_jogo));
    // Any number; a whole one is written as such.
    l.push_back({"velocidade_fala",
                 [](C& c, const Registro& v) {
                   c.velocidade_fala = std::nullopt;
                   if (v.is_number() && !std::isnan(v.get<double>())) c.velocidade_fala = v.get<double>();
                 },
                 [](const C& c) -> std::optional<Registro> {
                   if (!c.velocidade_fala) return std::nullopt;
                   const double x = *c.velocidade_fala;
                   if (x == std::trunc(x) && std::abs(x) < 1e9) return Registro(static_cast<int>(x));
                   return Registro(x);
                 }});
    return l;
  }();
  return lista;
}
constexpr std::size_t SEIS = 6;

const Campo* campo(const std::string& chave) {
  for (const Campo& c : campos())
    if (c.chave == chave) return &c;
  return nullptr;
}

std::string json(const Registro& v) {
  return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
std::string json(const std::optional<Registro>& v) { return v ? json(*v) : std::string(); }

// Only the last reading of a key counts.
void esquecer_lido(C& c, const std::string& chave) {
  std::erase_if(c.como_lidos, [&](const C::ComoLido& l) { return l.chave == chave; });
}

const C::ComoLido* lido(const C& c, const std::string& chave) {
  for (const C::ComoLido& l : c.como_lidos)
    if (l.chave == chave) return &l;
  return nullptr;
}

// What the file gets for a key: the value as read while the setting still
// reads as it did, else the field's own.
std::optional<Registro> valor_no_arquivo(const C& c, const std::string& chave) {
  const Campo* f = campo(chave);
  std::optional<Registro> proprio = f ? f->escrever(c) : std::nullopt;
  if (const C::ComoLido* l = lido(c, chave); l && (!f || json(proprio) == l->como_leu))
    return Registro::parse(l->valor);
  return proprio;
}

}  // namespace

void mesclar_configuracoes(C& c, const Registro& pares) {
  for (const auto& [chave, v] : pares.items()) {
    esquecer_lido(c, chave);
    const Campo* f = campo(chave);
    if (f) f->ler(c, v);
    const std::string como_leu = f ? json(f->escrever(c)) : std::string();
    if (!f || como_leu != json(v)) c.como_lidos.push_back({chave, json(v), como_leu});
    const bool das_seis = f && f < &campos()[SEIS];
    if (!das_seis && std::find(c.ordem.begin(), c.ordem.end(), chave) == c.ordem.end())
      c.ordem.push_back(chave);
  }
}

C configuracoes_do_registro(const Registro& pares) {
  C c;
  mesclar_configuracoes(c, pares);
  return c;
}

Registro registro_das_configuracoes(const C& c) {
  Registro r = Registro::object();
  for (std::size_t i = 0; i < SEIS; ++i) r[campos()[i].chave] = *valor_no_arquivo(c, campos()[i].chave);
  for (const std::string& chave : c.ordem)
    if (auto v = valor_no_arquivo(c, chave)) r[chave] = *v;
  for (std::size_t i = SEIS; i < campos().size(); ++i) {
    const std::string& chave = campos()[i].chave;
    if (r.contains(chave)) continue;
    if (auto v = valor_no_arquivo(c, chave)) r[chave] = *v;
  }
  return r;
}

void inicializar_config() { config() = C{}; }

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
  mesclar_configuracoes(config(), lida.pares);
  if (!lida.dano) return;
  // In the language the file itself chose, when that pair still read.
  imprimir_linha(texto(M("aviso.carregar_config").sub("motivo", *lida.dano)));
  // Kept, never overwritten by the next save, as a damaged campaign is.
  const std::string copia =
      pasta_de_dados_somente_leitura() ? std::string() : por_de_lado(caminho_de(CONFIG_FILE));
  anotar_aviso(copia.empty() ? M("aviso.config_danificada_sem_copia").sub("motivo", *lida.dano)
                             : M("aviso.config_danificada").lit("copia", copia).sub("motivo", *lida.dano));
}

bool salvar() {
  C& c = config();
  // A value kept as read goes once its setting has changed: every change is
  // saved at once, so it never comes back by a change and its undoing.
  std::erase_if(c.como_lidos, [&](const C::ComoLido& l) {
    const Campo* f = campo(l.chave);
    return f && json(f->escrever(c)) != l.como_leu;
  });
  const Registro r = registro_das_configuracoes(c);
  // The file's order from now on: what was set since goes where it was written.
  c.ordem.clear();
  for (auto it = std::next(r.begin(), SEIS); it != r.end(); ++it) c.ordem.push_back(it.key());
  // Start-up said that nothing is kept in a folder that cannot be written.
  if (pasta_de_dados_somente_leitura()) return false;
  const auto falha = escrever_com_seguranca(
      caminho_de(CONFIG_FILE),
      com_quebras_do_sistema(r.dump(4, ' ', false, nlohmann::json::error_handler_t::replace)),
      M("aviso.salvar_config"));
  if (falha)
    anotar_falha(Guardado::Configuracoes, *falha);
  else
    anotar_sucesso(Guardado::Configuracoes);
  return !falha;
}

void ajustar_volume(double C::*volume, double delta) {
  double novo = std::clamp(config().*volume + delta, 0.0, 1.0);
  // Nearest hundredth, ties to even (the default rounding mode), so repeated
  // steps of 0.05 never drift off their multiples.
  novo = std::nearbyint(novo * 100.0) / 100.0;
  config().*volume = novo;
  dizer((volume == &C::volume_musica ? M("volume.musica") : M("volume.efeitos"))
            .num("n", static_cast<int>(std::trunc(novo * 100.0))));
  salvar();
  atualizar_volumes_efeito();
}

bool alternar(bool C::*chave) {
  config().*chave = !(config().*chave);
  salvar();
  return config().*chave;
}

}  // namespace ulvarim
