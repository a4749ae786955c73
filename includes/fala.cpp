// Speech: the moment rule, the history and the length guess; each text then
// goes out by the platform's speech route (porta.h).
#include "fala.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "constants.h"
#include "plataforma.h"
#include "porta.h"
#include "contexto.h"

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
// The speech clock, in ticks of 1/600 s (a frame is 10 in play, 20 in the
// menus): whole numbers, so every platform and every replay counts alike.
constexpr std::uint64_t TIQUES_POR_SEGUNDO = 600;
std::uint64_t g_agora = 1;
// When the speech handed out so far is guessed to end, and the part of it a
// report waits for (lines said with falar_de_fundo left out).
std::uint64_t g_fala_ate = 0;
std::uint64_t g_fala_retida_ate = 0;
bool g_de_fundo = false;
// Until when a line said with falar_inteira is heard: nothing cuts it off.
std::uint64_t g_inteira_ate = 0;
bool g_inteira = false;

// espeak-ng at 170 words a minute, fitted over the game's own lines (the
// recordings' transcripts and every catalogue text, 527 in Portuguese and
// 483 in English, tools/fala/medir_voz.py): microseconds for the text, for
// each letter heard, each full stop and each comma.
struct ModeloDaVoz {
  std::uint64_t base, por_letra, por_ponto, por_virgula;
};
constexpr ModeloDaVoz VOZ_PT{346000, 59900, 217500, 236800};
constexpr ModeloDaVoz VOZ_EN{363000, 53200, 263700, 299100};

// The words a number is spoken as, counted in letters and spaces.
std::size_t letras_pt(std::uint64_t n) {
  static const char* const unidades[] = {
      "zero", "um",   "dois", "três",  "quatro",  "cinco",  "seis",      "sete",      "oito",    "nove",
      "dez",  "onze", "doze", "treze", "catorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
  static const char* const dezenas[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                                        "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
  static const char* const centenas[] = {
      "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
      "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
  auto letras = [](const char* p) {
    std::size_t k = 0;
    for (; *p; ++p) k += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
    return k;
  };
  constexpr std::size_t E = 3;  // " e "
  if (n < 20) return letras(unidades[n]);
  if (n < 100) return letras(dezenas[n / 10]) + (n % 10 ? E + letras(unidades[n % 10]) : 0);
  if (n == 100) return 3;  // "cem"
  if (n < 1000) return letras(centenas[n / 100]) + (n % 100 ? E + letras_pt(n % 100) : 0);
  if (n < 1000000) {
    const std::size_t milhares = n < 2000 ? 3 : letras_pt(n / 1000) + 4;  // "mil", "dois mil"
    return milhares + (n % 1000 ? E + letras_pt(n % 1000) : 0);
  }
  return letras_pt(n / 1000000) + 8 + (n % 1000000 ? 1 + letras_pt(n % 1000000) : 0);  // " milhões"
}

std::size_t letras_en(std::uint64_t n) {
  static const char* const unidades[] = {"zero",    "one",     "two",       "three",    "four",
                                         "five",    "six",     "seven",     "eight",    "nine",
                                         "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                         "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  static const char* const dezenas[] = {"",      "",      "twenty",  "thirty", "forty",
                                        "fifty", "sixty", "seventy", "eighty", "ninety"};
  auto letras = [](const char* p) { return std::char_traits<char>::length(p); };
  if (n < 20) return letras(unidades[n]);
  if (n < 100) return letras(dezenas[n / 10]) + (n % 10 ? 1 + letras(unidades[n % 10]) : 0);
  if (n < 1000) return letras(unidades[n / 100]) + 8 + (n % 100 ? 1 + letras_en(n % 100) : 0);  // " hundred"
  if (n < 1000000) return letras_en(n / 1000) + 9 + (n % 1000 ? 1 + letras_en(n % 1000) : 0);   // " thousand"
  return letras_en(n / 1000000) + 8 + (n % 1000000 ? 1 + letras_en(n % 1000000) : 0);           // " million"
}

std::uint64_t tiques_de_fala(const std::string& texto, Idioma idioma, std::optional<int> velocidade) {
  const ModeloDaVoz& voz = idioma == Idioma::En ? VOZ_EN : VOZ_PT;
  std::uint64_t pontos = 0, virgulas = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    const bool fim = i + 1 == texto.size() || texto[i + 1] == ' ';
    if ((c == '.' || c == ':' || c == ';' || c == '!' || c == '?') && fim) ++pontos;
    if (c == ',') ++virgulas;
  }
  std::uint64_t micro = voz.base + voz.por_letra * caracteres_falados(texto, idioma) +
                        voz.por_ponto * pontos + voz.por_virgula * virgulas;
  if (velocidade) micro = micro * 100 / static_cast<std::uint64_t>(std::max(*velocidade, 1));
  return micro * TIQUES_POR_SEGUNDO / 1000000;
}

// A cancel the guess thinks cuts nothing (the line before is guessed ended)
// while the voice says it is still speaking: the guess came up short, and the
// new line waits for the voice instead of cutting its last words. Only the
// voice's side changes; what the game decided, the listeners and a replay
// see the guess alone.
bool voz_ainda_diz_o_que_o_palpite_deu_por_dito() {
  if (g_fala_ate > g_agora) return false;
  return config().nvda && plataforma().voz_ocupada();
}

}  // namespace

void definir_ouvinte_fala(std::function<void(const std::string&, bool)> o) { g_ouvinte = std::move(o); }
void definir_ouvinte_fala_entregue(std::function<void(const std::string&, bool)> o) {
  g_ouvinte_entregue = std::move(o);
}
void definir_ouvinte_mensagem(std::function<void(const Mensagem&)> o) { g_ouvinte_mensagem = std::move(o); }
void novo_momento_fala(int quadros_por_segundo) {
  ++g_momento;
  g_agora += std::max<std::uint64_t>(
      1, TIQUES_POR_SEGUNDO / static_cast<std::uint64_t>(std::max(quadros_por_segundo, 1)));
}

std::size_t caracteres_falados(const std::string& texto, Idioma idioma) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < texto.size();) {
    const unsigned char c = static_cast<unsigned char>(texto[i]);
    if (c >= '0' && c <= '9') {
      std::uint64_t numero = 0;
      std::size_t j = i;
      // Past a million the words are a guess anyway; the value stops growing.
      for (; j < texto.size() && texto[j] >= '0' && texto[j] <= '9'; ++j)
        if (numero < 1000000000) numero = numero * 10 + static_cast<std::uint64_t>(texto[j] - '0');
      n += idioma == Idioma::En ? letras_en(numero) : letras_pt(numero);
      i = j;
      continue;
    }
    n += (c & 0xC0) != 0x80;
    ++i;
  }
  return n;
}

double segundos_de_fala(const std::string& texto, Idioma idioma, std::optional<int> velocidade) {
  return static_cast<double>(tiques_de_fala(texto, idioma, velocidade)) / TIQUES_POR_SEGUNDO;
}

double segundos_de_fala(const std::string& texto) {
  return segundos_de_fala(texto, idioma_atual(), velocidade_fala());
}

bool fala_em_curso() { return g_fala_retida_ate > g_agora; }
double segundos_de_silencio() {
  return g_fala_retida_ate >= g_agora ? 0.0
                                      : static_cast<double>(g_agora - g_fala_retida_ate) / TIQUES_POR_SEGUNDO;
}
double segundos_ate_calar() {
  return g_fala_ate <= g_agora ? 0.0 : static_cast<double>(g_fala_ate - g_agora) / TIQUES_POR_SEGUNDO;
}
double agora_da_fala() { return static_cast<double>(g_agora) / TIQUES_POR_SEGUNDO; }
double segundos_ate_comecar() { return g_momento_falado == g_momento ? segundos_ate_calar() : 0.0; }
void esquecer_fala_em_curso() { g_fala_ate = g_fala_retida_ate = g_inteira_ate = 0; }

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

void falar_de_fundo(const Mensagem& mensagem) {
  g_de_fundo = true;
  falar(mensagem, false);
  g_de_fundo = false;
}

void falar_inteira(const Mensagem& mensagem) {
  g_inteira = true;
  falar(mensagem, true);
  g_inteira = false;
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
  // A line to be heard whole is not cut off: what comes after it queues,
  // unless it is the next such line (a second bite's says the lives left
  // now, and the first is no longer worth the wait).
  const bool cancelar =
      interromper && g_momento_falado != g_momento && (g_inteira || g_inteira_ate <= g_agora);
  g_momento_falado = g_momento;
  if (!g_fora_do_historico && (g_historico.empty() || g_historico.back() != texto)) {
    g_historico.push_back(texto);
    if (g_historico.size() > TAMANHO_HISTORICO) g_historico.pop_front();
  }
  if (!g_fora_do_historico) g_cursor_historico = g_historico.size();
  if (g_ouvinte_entregue) g_ouvinte_entregue(texto, cancelar);
  plataforma().dizer(texto, cancelar && !voz_ainda_diz_o_que_o_palpite_deu_por_dito());
  // The rate follows the setting whichever way the text went: the setting is
  // in a recording, the voice that answered is not, and a replay must guess
  // as the run did. (With a screen reader the setting stays absent.)
  const std::uint64_t duracao = texto.empty() ? 0 : tiques_de_fala(texto, idioma_atual(), velocidade_fala());
  if (cancelar) g_fala_retida_ate = g_agora;
  g_fala_ate = (cancelar ? g_agora : std::max(g_agora, g_fala_ate)) + duracao;
  // A line in the background is not waited for; one after it waits for it.
  if (!g_de_fundo) g_fala_retida_ate = g_fala_ate;
  if (g_inteira) g_inteira_ate = g_fala_ate;
}

std::optional<int> velocidade_fala() {
  if (!config().velocidade_fala) return std::nullopt;
  const double v = *config().velocidade_fala;
  const double passos = std::round(
      std::clamp(v, double{VELOCIDADE_FALA_MINIMA}, double{VELOCIDADE_FALA_MAXIMA}) / VELOCIDADE_FALA_PASSO);
  return static_cast<int>(passos) * VELOCIDADE_FALA_PASSO;
}

ViaDaFala via_da_fala() { return config().nvda ? plataforma().via() : ViaDaFala::Texto; }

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

RotaFala rota_da_fala() { return config().nvda ? plataforma().rota() : RotaFala::desligada; }

void avisar_rota_da_fala() {
  // A word about this machine rather than the session: it stays out of the
  // history, the listeners and a replay's transcript, since a replay cannot
  // know which voice the recorded run had and must say exactly what it said.
  if (rota_da_fala() == RotaFala::leitor) return;
  plataforma().avisar(descrever_rota_da_fala());
}

void avisar_sobre_a_maquina(const std::string& texto) {
  const RotaFala rota = rota_da_fala();
  if (rota == RotaFala::terminal || rota == RotaFala::desligada) return;
  plataforma().avisar(texto);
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
