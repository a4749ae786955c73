// The speech route of a real machine: the client library, the rate and the
// language handed to it, the system's voice, the printed line.
#include "fala_rota.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "config.h"
#include "constants.h"
#include "fala.h"
#include "plataforma.h"

namespace fs = std::filesystem;

namespace ulvarim {

namespace {

void* nvda_dll = nullptr;
// How the last text went out, and the rate last handed to the voice.
ViaDaFala g_ultima_via = ViaDaFala::Texto;
std::optional<int> g_taxa_enviada;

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
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c >> 5) == 0x6) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c >> 4) == 0xE) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c >> 3) == 0x1E) {
      cp = c & 0x07;
      extra = 3;
    } else {
      cp = 0xFFFD;
      extra = 0;
    }
    ++i;
    for (int k = 0; k < extra; ++k, ++i) {
      if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 0x2) {
        cp = 0xFFFD;
        break;
      }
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

// The way out: the screen reader's client, the system's voice, or a printed
// line; notes which route took the text (for the NVDA entry) and returns how
// it was said (for the speech-rate guess).
ViaDaFala entregar(const std::string& texto, bool cancelar) {
  if (config().nvda && nvda_dll) {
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
  if (config().nvda) {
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

ViaDaFala dizer_pela_maquina(const std::string& texto, bool interromper) {
  g_ultima_via = entregar(texto, interromper);
  return g_ultima_via;
}

void avisar_pela_maquina(const std::string& texto) { entregar(texto, false); }

bool voz_da_maquina_ocupada() {
  // The last text went to the system's voice (Windows' SAPI): it says itself
  // whether it still speaks.
  if (g_rota == RotaFala::voz_do_sistema) return voz_do_sistema_ocupada();
  if (!nvda_dll) return false;
  using Ocupada = int (*)();
  const auto ocupada = reinterpret_cast<Ocupada>(simbolo("ulvarim_vozOcupada"));
  return ocupada && ocupada() == 1;
}

ViaDaFala via_da_maquina() { return definir_velocidade_do_cliente() ? ViaDaFala::VozPropria : g_ultima_via; }

RotaFala rota_da_maquina() {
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

}  // namespace ulvarim
