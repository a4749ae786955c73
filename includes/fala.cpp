// Speech output: the moment rule, the history and the way out to the player.
#include "fala.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "config.h"
#include "constants.h"
#include "plataforma.h"

namespace fs = std::filesystem;

namespace ulvarim {

namespace {

std::function<void(const std::string&, bool)> g_ouvinte;
std::function<void(const std::string&, bool)> g_ouvinte_entregue;
std::function<void(const Mensagem&)> g_ouvinte_mensagem;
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
// How the last text went out, and the rate last handed to the voice.
ViaDaFala g_ultima_via = ViaDaFala::Texto;
std::optional<int> g_taxa_enviada;

bool g_so_texto = false;

// The way the last text went out while speech was on; unknown before the first.
std::optional<RotaFala> g_rota;
// How long the game waits, once, for the Linux client to learn whether
// speech-dispatcher answers (it may be starting it); later questions only
// look, so a daemon that never answers cannot slow every frame.
constexpr int ESPERA_PELA_VOZ_MS = 3000;
bool g_esperou_pela_voz = false;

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

// The project's own client (speech-dispatcher) has a rate to set; a screen
// reader's client has not.
using DefinirVelocidade = int (*)(int);
DefinirVelocidade definir_velocidade_do_cliente() {
  return nvda_dll ? reinterpret_cast<DefinirVelocidade>(simbolo("ulvarim_definirVelocidade")) : nullptr;
}

// The project's own client also takes the game's language, with the note to
// print when speech-dispatcher has no voice for it.
using DefinirIdioma = int (*)(const char*, const wchar_t*);
std::optional<Idioma> g_idioma_do_cliente;
std::optional<Idioma> g_idioma_do_sistema;
std::vector<Idioma> g_avisados_sem_voz;

void aplicar_idioma_ao_cliente() {
  const auto definir = reinterpret_cast<DefinirIdioma>(simbolo("ulvarim_definirIdioma"));
  const Idioma idioma = idioma_atual();
  if (!definir || g_idioma_do_cliente == idioma) return;
  g_idioma_do_cliente = idioma;
  definir(chave_do_idioma(idioma).c_str(), para_wide(texto(M("aviso.sem_voz_do_idioma"), idioma)).c_str());
}

void aplicar_idioma_ao_sistema() {
  const Idioma idioma = idioma_atual();
  if (g_idioma_do_sistema == idioma) return;
  g_idioma_do_sistema = idioma;
  definir_idioma_do_sistema(chave_do_idioma(idioma));
}

// Once per language and run: the system has no voice that speaks it.
void avisar_se_faltou_voz_no_sistema() {
  if (!faltou_voz_do_idioma_no_sistema()) return;
  const Idioma idioma = idioma_atual();
  if (std::find(g_avisados_sem_voz.begin(), g_avisados_sem_voz.end(), idioma) != g_avisados_sem_voz.end())
    return;
  g_avisados_sem_voz.push_back(idioma);
  imprimir_linha(texto(M("aviso.sem_voz_do_idioma"), idioma));
}

// Hands the setting to the voice when it changed since last time.
void aplicar_velocidade(DefinirVelocidade definir) {
  const std::optional<int> v = velocidade_fala();
  if (!v || v == g_taxa_enviada) return;
  g_taxa_enviada = v;
  if (definir) definir(taxa_speech_dispatcher(*v));
  definir_velocidade_do_sistema(taxa_sapi(*v));
}

// Out to the screen reader's client, the system's voice or a printed line.
// The way out: the screen reader's client, the system's voice, or a printed
// line; notes which route took the text (for the NVDA entry) and returns how
// it was said (for the speech-rate guess).
ViaDaFala entregar(const std::string& texto, bool cancelar) {
  if (g_so_texto) {
    imprimir_linha(texto);
    return ViaDaFala::Texto;
  }
  if (config_bool("nvda") && nvda_dll) {
    using Cancelar = int (*)();
    using Falar = int (*)(const wchar_t*);
    const DefinirVelocidade definir = definir_velocidade_do_cliente();
    if (definir) aplicar_velocidade(definir);
    aplicar_idioma_ao_cliente();
    bool ok = true;
    if (cancelar) {
      auto cancelar_fala = reinterpret_cast<Cancelar>(simbolo("nvdaController_cancelSpeech"));
      if (cancelar_fala)
        cancelar_fala();
      else
        ok = false;
    }
    if (ok) {
      auto fala = reinterpret_cast<Falar>(simbolo("nvdaController_speakText"));
      if (fala) {
        std::wstring w = para_wide(texto);
        const int status = fala(w.c_str());
        if (cliente_aceitou(status)) {
          // Linux's client takes every text, and answers 1 for those it could
          // only print.
          g_rota = status == 0 ? RotaFala::leitor : RotaFala::terminal;
          return definir ? ViaDaFala::VozPropria : ViaDaFala::LeitorDeTela;
        }
      }
    }
  }
  // The client is missing or refused the text (on Windows, no screen reader
  // running): the system's own voice, if there is one, before plain text.
  if (config_bool("nvda")) {
    aplicar_velocidade(nullptr);
    aplicar_idioma_ao_sistema();
    if (falar_no_sistema(texto, cancelar)) {
      avisar_se_faltou_voz_no_sistema();
      g_rota = RotaFala::voz_do_sistema;
      return ViaDaFala::VozPropria;
    }
    g_rota = RotaFala::terminal;
  }
  imprimir_linha(texto);
  return ViaDaFala::Texto;
}

}  // namespace

void falar_so_em_texto(bool sim) { g_so_texto = sim; }

void definir_ouvinte_fala(std::function<void(const std::string&, bool)> o) { g_ouvinte = std::move(o); }
void definir_ouvinte_fala_entregue(std::function<void(const std::string&, bool)> o) {
  g_ouvinte_entregue = std::move(o);
}
void definir_ouvinte_mensagem(std::function<void(const Mensagem&)> o) { g_ouvinte_mensagem = std::move(o); }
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

void falar_fora_do_historico(const Mensagem& mensagem, bool interromper) {
  g_fora_do_historico = true;
  falar(mensagem, interromper);
  g_fora_do_historico = false;
}

void repetir_ultima_fala() {
  if (g_historico.empty()) return falar_fora_do_historico(M("historico.vazio"));
  g_cursor_historico = g_historico.size() - 1;
  falar_fora_do_historico(g_historico.back());
}

void fala_anterior_do_historico() {
  if (g_historico.empty()) return falar_fora_do_historico(M("historico.vazio"));
  if (g_cursor_historico == 0) return falar_fora_do_historico(M("historico.inicio"));
  g_cursor_historico -= 1;
  falar_fora_do_historico(g_historico[g_cursor_historico]);
}

void fala_seguinte_do_historico() {
  if (g_historico.empty()) return falar_fora_do_historico(M("historico.vazio"));
  if (g_cursor_historico + 1 >= g_historico.size()) return falar_fora_do_historico(M("historico.fim"));
  g_cursor_historico += 1;
  falar_fora_do_historico(g_historico[g_cursor_historico]);
}

void inicializar_nvda() {
  // Looked for afresh: a library no longer there is not used (tests load
  // more than one in a run; the game calls this once).
  nvda_dll = nullptr;
  g_rota.reset();
  g_idioma_do_cliente.reset();
  g_esperou_pela_voz = false;
  const std::string nome = "nvdaControllerClient64.dll";
  fs::path caminho = caminho_de(pasta_do_executavel()) / "library" / nome;
  std::error_code ec;
  if (!fs::exists(caminho, ec)) caminho = caminho_de(LIBRARY_DIR) / nome;
  if (!fs::exists(caminho, ec)) return;
  std::string erro;
  nvda_dll = abrir_biblioteca(caminho, erro);
  // Before the settings are read: in the language adotar_idioma_salvo found.
  if (!nvda_dll) imprimir_linha(texto(M("aviso.nvda").lit("motivo", erro)));
}

void falar(const Mensagem& mensagem, bool interromper) {
  if (g_ouvinte_mensagem) g_ouvinte_mensagem(mensagem);
  falar(texto(mensagem), interromper);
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
  if (!g_fora_do_historico && (g_historico.empty() || g_historico.back() != texto)) {
    g_historico.push_back(texto);
    if (g_historico.size() > TAMANHO_HISTORICO) g_historico.pop_front();
  }
  if (!g_fora_do_historico) g_cursor_historico = g_historico.size();
  if (g_ouvinte_entregue) g_ouvinte_entregue(texto, cancelar);
  g_ultima_via = entregar(texto, cancelar);
  // The game's own voice at another rate takes proportionally less or more.
  std::uint64_t duracao = caracteres * MOMENTOS_POR_CARACTERE;
  if (const auto v = velocidade_fala(); v && g_ultima_via == ViaDaFala::VozPropria)
    duracao = duracao * 100 / static_cast<std::uint64_t>(*v);
  g_fala_ate = (cancelar ? g_momento : std::max(g_momento, g_fala_ate)) + duracao;
}

std::optional<int> velocidade_fala() {
  const auto it = config().find("velocidade_fala");
  if (it == config().end() || !it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  if (std::isnan(v)) return std::nullopt;
  const double passos = std::round(
      std::clamp(v, double{VELOCIDADE_FALA_MINIMA}, double{VELOCIDADE_FALA_MAXIMA}) / VELOCIDADE_FALA_PASSO);
  return static_cast<int>(passos) * VELOCIDADE_FALA_PASSO;
}

ViaDaFala via_da_fala() {
  if (g_so_texto || !config_bool("nvda")) return ViaDaFala::Texto;
  if (definir_velocidade_do_cliente()) return ViaDaFala::VozPropria;
  return g_ultima_via;
}

int taxa_speech_dispatcher(int porcento) {
  // espeak-ng under speech-dispatcher: 80, 170 and 390 words a minute at
  // -100, 0 and +100, linear in between.
  const double m = porcento / 100.0;
  const double taxa =
      m >= 1.0 ? (m - 1.0) / (390.0 / 170.0 - 1.0) * 100.0 : (m - 1.0) / (1.0 - 80.0 / 170.0) * 100.0;
  return static_cast<int>(std::lround(std::clamp(taxa, -100.0, 100.0)));
}

int taxa_sapi(int porcento) {
  // Each step of SAPI's scale is the tenth root of 3.
  const double taxa = 10.0 * std::log(std::max(porcento, 1) / 100.0) / std::log(3.0);
  return static_cast<int>(std::lround(std::clamp(taxa, -10.0, 10.0)));
}

RotaFala rota_da_fala() {
  if (!config_bool("nvda")) return RotaFala::desligada;
  if (g_so_texto) return RotaFala::terminal;
  RotaFala rota = g_rota.value_or(nvda_dll ? RotaFala::leitor : RotaFala::terminal);
  // Linux's client answers before it knows whether speech-dispatcher is
  // there; it says so when asked: 0 speaking, 1 printing, 2 still trying.
  using Estado = int (*)(int espera_ms);
  if (rota == RotaFala::leitor && nvda_dll)
    if (auto estado = reinterpret_cast<Estado>(simbolo("ulvarim_estadoDaFala"))) {
      const int espera = g_esperou_pela_voz ? 0 : ESPERA_PELA_VOZ_MS;
      g_esperou_pela_voz = true;
      if (estado(espera) == 1) rota = RotaFala::terminal;
    }
  return rota;
}

void avisar_rota_da_fala() {
  // A word about this machine rather than the session: it stays out of the
  // history, the listeners and a replay's transcript, since a replay cannot
  // know which voice the recorded run had and must say exactly what it said.
  if (g_so_texto || rota_da_fala() == RotaFala::leitor) return;
  entregar(descrever_rota_da_fala(), false);
}

void avisar_sobre_a_maquina(const std::string& texto) {
  if (g_so_texto) return;
  const RotaFala rota = rota_da_fala();
  if (rota == RotaFala::terminal || rota == RotaFala::desligada) return;
  entregar(texto, false);
}

std::string descrever_rota_da_fala() {
  switch (rota_da_fala()) {
    case RotaFala::leitor: {
      const std::string via = via_do_leitor();
      return texto(via.empty() ? M("rota.leitor") : M("rota.leitor_usando").lit("via", via));
    }
    case RotaFala::voz_do_sistema: return texto(M("rota.voz_do_windows"));
    case RotaFala::terminal: return texto(M("rota.terminal"));
    case RotaFala::desligada: break;
  }
  return texto(M("rota.desligada"));
}

}  // namespace ulvarim
