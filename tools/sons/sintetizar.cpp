// Builds the game's sound pack: synthesises the project's own sounds and
// music, converts recordings from the installed Freedoom and Lugaru data,
// matches levels per group, encodes WAV/Ogg/MP3 and writes the credits.
//
// uso: sintetizar <saida> <temporaria> <freedoom.wad> <pasta de sons do lugaru> <cabecalho CREDITOS>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>

#include "dsp.h"

namespace fs = std::filesystem;
using namespace sons;

namespace {

enum class Grupo { DEIXA, FUNDO, MUSICA };

// Loudness aims of each group; the pack's check holds the files to them.
double alvo(Grupo g) {
  switch (g) {
    case Grupo::DEIXA: return -20.0;
    case Grupo::FUNDO: return -24.0;
    default: return -20.0;
  }
}

struct Arquivo {
  std::string nome;   // e.g. "dog-barking.ogg"
  std::string pasta;  // "game", "passos" or "ambientes"
  Grupo grupo;
  bool laco;          // loops: seam must be continuous
  std::string fonte;  // for the credits
  std::function<Audio()> gerar;
};

fs::path g_tmp;
std::string g_wad, g_lugaru;

std::string aspas(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

void rodar(const std::string& cmd) {
  if (std::system(cmd.c_str()) != 0) throw std::runtime_error("falhou: " + cmd);
}

// Any file sox can read, as mono (or as is) float at 44100 Hz.
Audio via_sox(const std::string& entrada, bool mono = true) {
  static int k = 0;
  fs::path saida = g_tmp / ("entrada_" + std::to_string(k++) + ".wav");
  rodar("sox -q -V1 " + aspas(entrada) + " -e floating-point -b 32 " + aspas(saida.string()) +
        (mono ? " channels 1" : "") + " gain -3 rate -v 44100");
  return ler_wav(saida.string());
}

// Decodes a finished file as it is, to read its true peak.
Audio via_sox_bruto(const std::string& entrada) {
  fs::path saida = g_tmp / "verificacao.wav";
  rodar("sox -q -V1 " + aspas(entrada) + " -e floating-point -b 32 " + aspas(saida.string()));
  return ler_wav(saida.string());
}

std::vector<float> lugaru(const std::string& nome) {
  return via_sox((fs::path(g_lugaru) / (nome + ".ogg")).string()).c[0];
}

// Doom-format sound lump from the WAD directory: header (format 3, rate,
// sample count), then unsigned 8-bit mono samples with 16 padding bytes on
// each side, counted in the sample count.
std::vector<float> freedoom(const std::string& lump) {
  static std::vector<char> wad;
  if (wad.empty()) {
    std::ifstream f(g_wad, std::ios::binary);
    wad.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    if (wad.size() < 12) throw std::runtime_error("WAD ilegível: " + g_wad);
  }
  auto u32 = [&](size_t p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(wad[p + static_cast<size_t>(i)]);
    return v;
  };
  uint32_t n = u32(4), dir = u32(8);
  for (uint32_t i = 0; i < n; ++i) {
    size_t e = dir + 16ull * i;
    if (e + 16 > wad.size()) break;
    std::string nome(wad.data() + e + 8, strnlen(wad.data() + e + 8, 8));
    if (nome != lump) continue;
    size_t pos = u32(e), tam = u32(e + 4);
    if (tam < 8 + 32 || pos + tam > wad.size()) break;
    uint32_t formato = u32(pos) & 0xFFFF, taxa = u32(pos) >> 16, conta = u32(pos + 4);
    if (formato != 3 || conta < 32 || 8 + conta > tam) break;
    std::vector<float> v(conta - 32);
    for (size_t k = 0; k < v.size(); ++k) v[k] = (static_cast<uint8_t>(wad[pos + 8 + 16 + k]) - 128) / 128.0f;
    fs::path bruto = g_tmp / (lump + ".wav");
    escrever_wav(bruto.string(), Audio(v), static_cast<int>(taxa));
    return via_sox(bruto.string()).c[0];
  }
  throw std::runtime_error("som " + lump + " não encontrado em " + g_wad);
}

// ---------------------------------------------------------------- synthesis

double seno(double fase) { return std::sin(2 * PI * fase); }

// Band-limited tone from a few harmonics with amplitudes 1/k^inclinacao.
struct Timbre {
  std::vector<std::pair<int, double>> h;
  Timbre(int harm, double inclinacao, bool impares = false) {
    double norm = 0;
    for (int k = 1; k <= harm; ++k) {
      if (impares && k % 2 == 0) continue;
      h.push_back({k, 1.0 / std::pow(k, inclinacao)});
      norm += h.back().second;
    }
    for (auto& p : h) p.second /= norm;
  }
  double operator()(double fase) const {
    fase -= std::floor(fase);
    double s = 0;
    for (auto [k, a] : h) s += a * seno(fase * k);
    return s;
  }
};

// A short pitched blip with a fast attack and exponential decay.
std::vector<float> blip(double f0, double f1, double dur, double tau, int harm, double incl) {
  size_t n = amostras(dur);
  std::vector<float> v(n);
  const Timbre tb(harm, incl, true);
  double fase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    double f = f0 + (f1 - f0) * std::min(1.0, t / dur);
    fase += f / TAXA;
    double env = std::min(1.0, t / 0.003) * std::exp(-t / tau);
    v[i] = static_cast<float>(env * tb(fase));
  }
  return v;
}

Audio menu_move() { return Audio(blip(900, 820, 0.07, 0.025, 3, 2.0)); }

Audio menu_confirm() {
  std::vector<float> v(amostras(0.17), 0.0f);
  somar(v, blip(660, 660, 0.07, 0.03, 3, 2.0), 0);
  somar(v, blip(990, 990, 0.11, 0.04, 3, 2.0), amostras(0.055));
  return Audio(v);
}

Audio pickup_coin() {
  std::vector<float> v(amostras(0.28), 0.0f);
  somar(v, blip(988, 988, 0.075, 0.2, 5, 1.0), 0, 0.8);
  somar(v, blip(1319, 1319, 0.2, 0.07, 5, 1.0), amostras(0.07));
  return Audio(v);
}

// A dry-fire click: the trigger's light tick, then the hammer snapping on
// an empty chamber, each a short metal ring over a tick of filtered noise.
Audio empty_click() {
  Rng r(11);
  size_t n = amostras(0.13);
  std::vector<float> v(n, 0.0f);
  const double tempos[] = {0.0, 0.045}, forcas[] = {0.45, 1.0}, tons[] = {3100, 2300};
  for (int k = 0; k < 2; ++k) {
    Biquad bp(Biquad::PF, 3200, 1.2);
    std::vector<float> g(amostras(0.08));
    for (size_t i = 0; i < g.size(); ++i) {
      double t = static_cast<double>(i) / TAXA;
      double tick = bp(r.b()) * std::exp(-t / 0.005) * 2.0;
      double ping = (seno(tons[k] * t) + 0.5 * seno(tons[k] * 1.47 * t)) * std::exp(-t / 0.02) * 0.4;
      double thump = seno(170 * t) * std::exp(-t / 0.025) * 0.35;
      g[i] = static_cast<float>((tick + ping + thump) * forcas[k]);
    }
    somar(v, g, amostras(tempos[k]));
  }
  return Audio(v);
}

// The objective's sonar ping: one clear high tone gliding a little down,
// with a soft echo, nothing like the menu's two blips.
Audio objective_ping() {
  size_t n = amostras(0.55);
  std::vector<float> v(n, 0.0f);
  std::vector<float> g(amostras(0.3));
  double fase = 0;
  for (size_t i = 0; i < g.size(); ++i) {
    double t = static_cast<double>(i) / TAXA;
    fase += (1480 - 120 * std::min(1.0, t / 0.3)) / TAXA;
    double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.07);
    g[i] = static_cast<float>(env * (seno(fase) + 0.12 * seno(2 * fase)));
  }
  somar(v, g, 0);
  somar(v, g, amostras(0.19), 0.35);
  return Audio(v);
}

// The hub's gate from afar: one low, round bell stroke.
Audio gate_beacon() {
  std::vector<float> v(amostras(0.75), 0.0f);
  size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.2) * std::min(1.0, (0.75 - t) / 0.1);
    double mod = 1.1 * std::exp(-t / 0.15) * seno(294 * 2.0 * t);
    v[i] = static_cast<float>(env * (std::sin(2 * PI * 294 * t + mod) + 0.3 * seno(147 * t)));
  }
  return Audio(v);
}

// An item within reach of G: three quick rising sparkles, far above the coin.
Audio item_reach() {
  std::vector<float> v(amostras(0.22), 0.0f);
  const double f[] = {1760, 2217, 2637};
  for (int k = 0; k < 3; ++k) somar(v, blip(f[k], f[k], 0.06, 0.015, 3, 1.5), amostras(0.045 * k), 0.8 + 0.1 * k);
  return Audio(v);
}

// Something taken: a warm plucked major chord, strummed upward, in the middle
// register where no alarm or cue lives.
Audio pickup_confirm() {
  std::vector<float> v(amostras(0.45), 0.0f);
  const double f[] = {392, 494, 587, 784};
  for (int k = 0; k < 4; ++k) {
    std::vector<float> g(amostras(0.4));
    const Timbre tb(6, 1.6);
    double fase = 0;
    for (size_t i = 0; i < g.size(); ++i) {
      double t = static_cast<double>(i) / TAXA;
      fase += f[k] / TAXA;
      g[i] = static_cast<float>(tb(fase) * std::min(1.0, t / 0.003) * std::exp(-t / 0.12));
    }
    somar(v, g, amostras(0.025 * k), 0.5);
  }
  return Audio(v);
}

// A step into something solid: a dull thump of the body, no ring. Its
// knock sits around 200 Hz to 1 kHz so that laptop speakers, which lose the
// low body, still give it.
Audio blocked_step() {
  Rng r(83);
  size_t n = amostras(0.2);
  std::vector<float> v(n);
  Biquad pb(Biquad::PB, 1000, 0.7), bp(Biquad::PF, 450, 1.2);
  double fase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    fase += (90 + 90 * std::exp(-t / 0.02)) / TAXA;
    double corpo = (seno(fase) + 0.5 * seno(2.3 * fase)) * std::exp(-t / 0.045);
    double x = r.b();
    double batida = (pb(x) * 0.8 + bp(x) * 1.6) * std::exp(-t / 0.018);
    v[i] = static_cast<float>((corpo + batida) * std::min(1.0, t / 0.001));
  }
  return Audio(v);
}

// A shop's door bell: two bright metallic strokes, "ding-ding".
Audio shop_bell() {
  std::vector<float> v(amostras(0.65), 0.0f);
  auto toque = [](double f) {
    std::vector<float> g(amostras(0.5));
    for (size_t i = 0; i < g.size(); ++i) {
      double t = static_cast<double>(i) / TAXA;
      double mod = 2.0 * std::exp(-t / 0.05) * seno(f * 2.76 * t);
      g[i] = static_cast<float>(std::sin(2 * PI * f * t + mod) * std::min(1.0, t / 0.001) * std::exp(-t / 0.11));
    }
    return g;
  };
  somar(v, toque(2093), 0);
  somar(v, toque(1661), amostras(0.13), 0.9);
  return Audio(v);
}

// A survivor humming "hm-hm" through closed lips: a voice, not a breath.
Audio survivor_hum() {
  size_t n = amostras(0.62);
  std::vector<float> v(n, 0.0f);
  const Timbre voz(24, 1.0);
  Biquad nasal(Biquad::PF, 260, 1.5), f2(Biquad::PF, 1000, 4), pb(Biquad::PB, 1800, 0.7);
  double fase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    bool segunda = t >= 0.3;
    double u = segunda ? t - 0.3 : t;
    double dur = segunda ? 0.32 : 0.24;
    double f = segunda ? 165 - 25 * std::min(1.0, u / dur) : 140 + 10 * std::min(1.0, u / dur);
    fase += f * (1 + 0.01 * std::sin(2 * PI * 5.5 * t)) / TAXA;
    double env = u < dur ? std::pow(std::sin(PI * u / dur), 0.6) : 0.0;
    double x = voz(fase);
    v[i] = static_cast<float>(pb(nasal(x) * 1.0 + f2(x) * 0.25) * env);
  }
  return Audio(v);
}

// G with nothing in reach: two soft low notes falling, a gentle "no".
Audio nothing_here() {
  std::vector<float> v(amostras(0.3), 0.0f);
  somar(v, blip(330, 320, 0.12, 0.05, 2, 2.0), 0);
  somar(v, blip(247, 240, 0.15, 0.06, 2, 2.0), amostras(0.13));
  return Audio(v);
}

// The spray can: a sharp high hiss.
Audio spray_hiss() {
  Rng r(89);
  size_t n = amostras(0.5);
  std::vector<float> v(n);
  Biquad pa(Biquad::PA, 3500, 0.7), pb(Biquad::PB, 9000, 0.7);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    double env = std::min({1.0, t / 0.02, (0.5 - t) / 0.12});
    v[i] = static_cast<float>(pb(pa(r.b())) * env);
  }
  return Audio(v);
}

// Meat thrown: a whoosh through the air, then a wet thud where it lands.
Audio meat_toss() {
  Rng r(97);
  size_t n = amostras(0.6);
  std::vector<float> v(n, 0.0f);
  Biquad bp, pb(Biquad::PB, 500, 0.7);
  double fase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    if (t < 0.3) {
      if (i % 32 == 0) bp.ajustar(Biquad::PF, 700 + 1600 * t / 0.3, 2.0);
      v[i] = static_cast<float>(bp(r.b()) * std::pow(std::sin(PI * t / 0.3), 2) * 1.5);
    } else {
      double u = t - 0.32;
      if (u < 0) continue;
      fase += (60 + 50 * std::exp(-u / 0.02)) / TAXA;
      v[i] = static_cast<float>((seno(fase) * 0.8 + pb(r.b()) * 1.2) * std::exp(-u / 0.05) * std::min(1.0, u / 0.002));
    }
  }
  return Audio(v);
}

// The generator coming back to life: an engine chugging faster and higher.
Audio generator_on() {
  size_t n = amostras(1.4);
  std::vector<float> v(n);
  const Timbre serra(12, 1.0);
  Biquad pb(Biquad::PB, 700, 0.8);
  double fase = 0, fase_chug = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    double u = std::min(1.0, t / 1.0);
    fase += (45 + 45 * u) / TAXA;
    fase_chug += (5 + 20 * u) / TAXA;
    double chug = 0.55 + 0.45 * std::pow(0.5 + 0.5 * seno(fase_chug), 3);
    double env = std::min({1.0, t / 0.05, (1.4 - t) / 0.2}) * (0.5 + 0.5 * u);
    v[i] = static_cast<float>(pb(serra(fase)) * chug * env);
  }
  return Audio(v);
}

// A dog just came within a shot's reach: two hard snaps, each a click of
// noise over a rough tone falling from 900 to 380 Hz, 0.11 s apart. Short, so
// it is over before the dog's next step and leaves the growl and the steps
// heard; falling and rough, so it is neither the director's two-tone alarm
// nor any of the rising cues that guide a step.
Audio dog_alert() {
  std::vector<float> v(amostras(0.3), 0.0f);
  Rng r(29);
  for (int k = 0; k < 2; ++k) {
    std::vector<float> g(amostras(0.16));
    const Timbre aspero(9, 0.8);
    double fase = 0;
    for (size_t i = 0; i < g.size(); ++i) {
      const double t = static_cast<double>(i) / TAXA;
      fase += (380 + 520 * std::exp(-t / 0.035)) / TAXA;
      const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.045);
      const double estalo = std::exp(-t / 0.006) * r.b();
      g[i] = static_cast<float>(env * aspero(fase) + 0.8 * estalo);
    }
    somar(v, g, amostras(0.11 * k), k == 0 ? 1.0 : 0.85);
  }
  filtrar(v, Biquad(Biquad::PB, 5000, 0.707));
  return Audio(v);
}

// Two-tone warning, four rounds.
Audio alarm() {
  size_t n = amostras(1.2);
  std::vector<float> v(n);
  const Timbre quadrada(7, 1.0, true);
  double fase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    int seg = static_cast<int>(t / 0.15);
    double f = seg % 2 == 0 ? 960 : 770;
    fase += f / TAXA;
    double dentro = t - seg * 0.15;
    double env = std::min({1.0, dentro / 0.006, (0.15 - dentro) / 0.006});
    v[i] = static_cast<float>(env * quadrada(fase));
  }
  filtrar(v, Biquad(Biquad::PB, 4000, 0.707));
  return Audio(v);
}

// The mission lost: three slow falling notes of a muted horn, the last held
// and fading, low where no warning of the phase lives. It says the end, not
// a danger to act on, so it has none of the alarm's urgency.
Audio mission_failed() {
  std::vector<float> v(amostras(1.7), 0.0f);
  const double f[] = {330, 277, 220};
  const double ini[] = {0.0, 0.32, 0.64};
  const double dur[] = {0.3, 0.3, 1.0};
  const Timbre trompa(6, 1.6);
  for (int k = 0; k < 3; ++k) {
    std::vector<float> g(amostras(dur[k]));
    double fase = 0;
    for (size_t i = 0; i < g.size(); ++i) {
      double t = static_cast<double>(i) / TAXA;
      fase += f[k] * (1 - 0.03 * t / dur[k]) / TAXA;
      double env = std::min({1.0, t / 0.03, (dur[k] - t) / 0.06}) * (k == 2 ? std::exp(-t / 0.45) : 1.0);
      g[i] = static_cast<float>(env * trompa(fase));
    }
    filtrar(g, Biquad(Biquad::PB, 1200, 0.707));
    somar(v, g, amostras(ini[k]));
  }
  return Audio(v);
}

// A crate near the player: two hollow woodblock taps, a high one and a lower
// one, bright and short, unlike the gate's dull knocks or the crate's crack
// when it breaks.
Audio crate_near() {
  std::vector<float> v(amostras(0.3), 0.0f);
  const double f[] = {880, 660};
  for (int k = 0; k < 2; ++k) {
    std::vector<float> g(amostras(0.12));
    for (size_t i = 0; i < g.size(); ++i) {
      double t = static_cast<double>(i) / TAXA;
      double ataque = std::min(1.0, t / 0.0008);
      g[i] = static_cast<float>(ataque * (std::exp(-t / 0.03) * seno(f[k] * t) +
                                          0.45 * std::exp(-t / 0.012) * seno(f[k] * 2.41 * t) +
                                          0.2 * std::exp(-t / 0.006) * seno(f[k] * 4.1 * t)));
    }
    somar(v, g, amostras(0.14 * k), k == 0 ? 1.0 : 0.85);
  }
  return Audio(v);
}

// "Som mono": with both ears hearing the same mix, the side a placed cue
// comes from is told by a short mark at its start. The right's is a high,
// bright tick, the left's a low, dull tock: low on the left and high on the
// right as on a keyboard, two and a half octaves apart so one ear tells them
// at once, and short enough to end before most cues have risen.
Audio marca_de_lado(bool direita) {
  const double f = direita ? 2800 : 520, tau = 0.011, dur = direita ? 0.04 : 0.045;
  std::vector<float> v(amostras(dur));
  for (size_t i = 0; i < v.size(); ++i) {
    double t = static_cast<double>(i) / TAXA;
    v[i] = static_cast<float>(std::exp(-t / tau) * (seno(f * t) + 0.35 * seno(f * 1.5 * t)));
  }
  Audio a(v);
  bordas(a, 0.0005, 0.004);
  return a;
}

// A wailing siren: one rise and fall.
Audio siren() {
  size_t n = amostras(2.0);
  std::vector<float> v(n);
  const Timbre tb(6, 1.3);
  double fase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    double f = 620 + 680 * std::pow(std::sin(PI * t / 2.0), 2);
    fase += f / TAXA;
    double env = std::min({1.0, t / 0.08, (2.0 - t) / 0.3});
    v[i] = static_cast<float>(env * tb(fase));
  }
  filtrar(v, Biquad(Biquad::PB, 3500, 0.707));
  return Audio(v);
}

// A rasping breath through a throat: inhale, then a longer growled exhale.
Audio enemy_breath() {
  Rng r(17);
  size_t n = amostras(1.15);
  std::vector<float> v(n);
  Biquad f1(Biquad::PF, 520, 3), f2(Biquad::PF, 1400, 4), f3(Biquad::PF, 2600, 5), pa(Biquad::PA, 180, 0.7);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    double env = 0, rasp = 0;
    if (t < 0.42) {
      env = 0.55 * std::pow(std::sin(PI * t / 0.42), 2);
    } else if (t > 0.5) {
      double u = (t - 0.5) / 0.65;
      env = std::pow(std::sin(PI * std::min(1.0, u)), 1.5);
      rasp = 0.6 + 0.4 * std::sin(2 * PI * 38 * t);
    }
    double x = r.b();
    double s = f1(x) * 1.0 + f2(x) * 0.7 + f3(x) * 0.4;
    s = pa(s);
    if (rasp > 0) s *= rasp;
    v[i] = static_cast<float>(s * env);
  }
  return Audio(v);
}

// Water drops in an empty depot: a rising ping each, with a short echo.
Audio depot_drip() {
  size_t n = amostras(1.4);
  std::vector<float> v(n, 0.0f);
  const double tempos[] = {0.0, 0.38, 0.86};
  const double freqs[] = {820, 980, 760};
  for (int k = 0; k < 3; ++k) {
    std::vector<float> g(amostras(0.12));
    double fase = 0;
    for (size_t i = 0; i < g.size(); ++i) {
      double t = static_cast<double>(i) / TAXA;
      double f = freqs[k] * (1 + 0.9 * std::min(1.0, t / 0.03));
      fase += f / TAXA;
      g[i] = static_cast<float>(seno(fase) * std::min(1.0, t / 0.001) * std::exp(-t / 0.025));
    }
    somar(v, g, amostras(tempos[k]), k == 1 ? 0.7 : 1.0);
  }
  // The depot's echo.
  std::vector<float> eco = v;
  size_t atraso = amostras(0.11);
  for (size_t i = atraso; i < n; ++i) eco[i] += 0.35f * eco[i - atraso];
  return Audio(eco);
}

// Wind through a band-pass whose centre wanders, as a shaped gust.
std::vector<float> vento(size_t n, uint64_t semente, double centro, double largura, double q,
                         const std::function<double(double)>& env) {
  Rng r(semente);
  Rosa rosa;
  Biquad bp, bp2;
  std::vector<float> v(n);
  double lfo1 = r.u(), lfo2 = r.u();
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    if (i % 32 == 0) {
      double m = 0.6 * std::sin(2 * PI * (0.13 * t + lfo1)) + 0.4 * std::sin(2 * PI * (0.31 * t + lfo2));
      bp.ajustar(Biquad::PF, centro * std::pow(largura, m), q);
      bp2.ajustar(Biquad::PF, centro * 2.1 * std::pow(largura, -m * 0.7), q * 1.5);
    }
    double x = rosa(r);
    v[i] = static_cast<float>((bp(x) + 0.4 * bp2(x)) * env(t));
  }
  return v;
}

Audio weather_wind() {
  double d = 3.6;
  return Audio(vento(amostras(d), 23, 520, 1.8, 2.0, [d](double t) {
    return std::pow(std::sin(PI * t / d), 2) * (0.8 + 0.2 * std::sin(2 * PI * 1.3 * t));
  }));
}

// A crack, then a rolling rumble that dies away.
Audio weather_thunder() {
  Rng r(29);
  Marrom m;
  size_t n = amostras(4.2);
  std::vector<float> v(n);
  Biquad pb(Biquad::PB, 240, 0.8), pa(Biquad::PA, 1500, 0.7), pb2(Biquad::PB, 5000, 0.7);
  // Bursts of rumble at irregular moments.
  std::vector<std::pair<double, double>> rolos;
  for (double t = 0.05; t < 3.2; t += r.entre(0.12, 0.45)) rolos.push_back({t, r.entre(0.4, 1.0) * std::exp(-t / 1.6)});
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    double amp = 0;
    for (auto [t0, a] : rolos)
      if (t >= t0) amp += a * std::exp(-(t - t0) / 0.35) * std::min(1.0, (t - t0) / 0.04);
    double rumble = pb(m(r)) * 6 * amp;
    double crack = pb2(pa(r.b())) * std::exp(-t / 0.06) * std::min(1.0, t / 0.002) * 0.9;
    double fim = std::min(1.0, (4.2 - t) / 1.0);
    v[i] = static_cast<float>((rumble + crack) * fim);
  }
  return Audio(v);
}

// A bed rendered `dur` plus `cruz` seconds, whose overhang is crossfaded
// (equal power) into its head, so the wrap is seamless.
Audio laco_cruzado(std::vector<std::vector<float>> canais, double dur, double cruz) {
  size_t n = amostras(dur), f = amostras(cruz);
  Audio a(static_cast<int>(canais.size()), n);
  for (size_t c = 0; c < canais.size(); ++c) {
    auto& x = canais[c];
    for (size_t i = 0; i < n; ++i) a.c[c][i] = x[i];
    for (size_t i = 0; i < f; ++i) {
      double th = static_cast<double>(i) / f * PI / 2;
      a.c[c][i] = static_cast<float>(x[i] * std::sin(th) + x[n + i] * std::cos(th));
    }
  }
  return a;
}

// Rain: a hiss plus individual drops. `densidade` drops per second.
std::vector<float> chuva(size_t n, uint64_t semente, double densidade, double chiado, double grave) {
  Rng r(semente);
  Rosa rosa;
  Marrom m;
  Biquad pa(Biquad::PA, 900, 0.7), pb(Biquad::PB, 9000, 0.7), baixo(Biquad::PB, 400, 0.7);
  std::vector<float> v(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    double mod = 1 + 0.15 * std::sin(2 * PI * 0.21 * t) * std::sin(2 * PI * 0.07 * t + 1);
    v[i] = static_cast<float>(pb(pa(rosa(r))) * chiado * mod + baixo(m(r)) * grave);
  }
  // Each drop: a tiny resonant tick of its own pitch.
  size_t gotas = static_cast<size_t>(densidade * static_cast<double>(n) / TAXA);
  for (size_t k = 0; k < gotas; ++k) {
    size_t em = static_cast<size_t>(r.u() * static_cast<double>(n));
    double f = r.entre(1800, 6500), a = std::pow(r.u(), 2.0) * 0.6, tau = r.entre(0.002, 0.008);
    for (size_t i = 0; i < amostras(0.03) && em + i < n; ++i) {
      double t = static_cast<double>(i) / TAXA;
      v[em + i] += static_cast<float>(a * seno(f * t) * std::exp(-t / tau));
    }
  }
  return v;
}

constexpr double BED = 12.0, CRUZ = 1.5;

Audio clima_chuva() { return laco_cruzado({chuva(amostras(BED + CRUZ), 31, 90, 0.5, 0.0)}, BED, CRUZ); }

Audio clima_chuva_forte() {
  return laco_cruzado({chuva(amostras(BED + CRUZ), 37, 420, 1.4, 1.2)}, BED, CRUZ);
}

Audio clima_nevasca() {
  size_t n = amostras(BED + CRUZ);
  auto v = vento(n, 41, 380, 2.2, 1.2, [](double t) { return 0.75 + 0.25 * std::sin(2 * PI * 0.19 * t); });
  auto v2 = vento(n, 43, 900, 1.6, 1.6, [](double t) { return 0.6 + 0.4 * std::sin(2 * PI * 0.11 * t + 2); });
  Rng r(47);
  Biquad pa(Biquad::PA, 4000, 0.7);
  for (size_t i = 0; i < n; ++i) v[i] += static_cast<float>(0.6 * v2[i] + 0.08 * pa(r.b()));  // driven snow
  return laco_cruzado({v}, BED, CRUZ);
}

// Icy wind: a thin whistle gliding over a low, soft blow.
Audio clima_vento_gelado() {
  size_t n = amostras(BED + CRUZ);
  auto baixo = vento(n, 53, 260, 1.5, 1.0, [](double) { return 0.5; });
  auto assobio = vento(n, 59, 1100, 1.35, 14.0, [](double t) { return 0.7 + 0.3 * std::sin(2 * PI * 0.17 * t); });
  for (size_t i = 0; i < n; ++i) baixo[i] += 1.6f * assobio[i];
  return laco_cruzado({baixo}, BED, CRUZ);
}

// Night: two channels of crickets over soft air, loopable.
Audio cricket_ambience() {
  const double dur = 20.0, cruz = 2.0;
  size_t n = amostras(dur + cruz);
  std::vector<std::vector<float>> ch(2, std::vector<float>(n, 0.0f));
  Rng r(61);
  for (int c = 0; c < 2; ++c) {
    Rosa rosa;
    Biquad pb(Biquad::PB, 700, 0.7);
    for (size_t i = 0; i < n; ++i) ch[c][i] = static_cast<float>(pb(rosa(r)) * 0.08);
  }
  // Five cricket voices at their own pitch, rhythm and place.
  for (int voz = 0; voz < 5; ++voz) {
    double f = r.entre(3900, 5000), periodo = r.entre(0.55, 0.95), pulsos = 3 + static_cast<int>(r.u() * 3);
    double esq = r.u(), amp = r.entre(0.35, 1.0);
    for (double t0 = r.entre(0, periodo); t0 < dur + cruz; t0 += periodo * r.entre(0.9, 1.15)) {
      if (r.u() < 0.12) continue;  // a missed chirp keeps it alive
      for (int p = 0; p < pulsos; ++p) {
        size_t em = amostras(t0 + p * 0.032);
        for (size_t i = 0; i < amostras(0.02) && em + i < n; ++i) {
          double t = static_cast<double>(i) / TAXA;
          double s = seno(f * t) * std::pow(std::sin(PI * t / 0.02), 2) * amp * 0.25;
          ch[0][em + i] += static_cast<float>(s * (1 - 0.6 * esq));
          ch[1][em + i] += static_cast<float>(s * (0.4 + 0.6 * esq));
        }
      }
    }
  }
  return laco_cruzado(ch, dur, cruz);
}

// ------------------------------------------------------- the guide's cues
// Short (under a fifth of a second, so a scan's quarter-second steps never
// overlap) and each unlike every other cue of the game. The bank plays the
// beacon and the wall tones quieter still.

// A short linear fade over the last `s` seconds, so a note that stops while
// still sounding makes no click.
std::vector<float> com_saida(std::vector<float> v, double s) {
  const size_t f = std::min(v.size(), amostras(s));
  for (size_t i = 0; i < f; ++i) v[v.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / f);
  return v;
}

// The scan's dog: a short low snarl, a rough buzz that says danger in a
// sixth of the growl's time.
Audio scan_dog() {
  const double dur = 0.16;
  size_t n = amostras(dur);
  std::vector<float> v(n);
  const Timbre serra(16, 1.0);
  Biquad pb(Biquad::PB, 1400, 0.7);
  double fase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    fase += (150 - 30 * t / dur) / TAXA;
    double aspero = 0.6 + 0.4 * std::sin(2 * PI * 32 * t);
    double env = std::min({1.0, t / 0.004, (dur - t) / 0.03}) * std::exp(-t / 0.12);
    v[i] = static_cast<float>(pb(serra(fase)) * aspero * env);
  }
  return Audio(v);
}

// The scan's item: one glassy ping, far above the coin's two notes.
Audio scan_item() {
  std::vector<float> v(amostras(0.12), 0.0f);
  somar(v, blip(2349, 2349, 0.12, 0.025, 3, 2.0), 0);
  return Audio(v);
}

// The scan's objective: a clear tone sweeping up, "here".
Audio scan_objective() {
  const double dur = 0.16;
  size_t n = amostras(dur);
  std::vector<float> v(n);
  double fase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    fase += (660 + 330 * t / dur) / TAXA;
    double env = std::min({1.0, t / 0.005, (dur - t) / 0.03});
    v[i] = static_cast<float>(env * (seno(fase) + 0.15 * seno(2 * fase)));
  }
  return Audio(v);
}

// The scan's exit (or the hub's gate): two round notes a fourth apart, the
// way out opening.
Audio scan_exit() {
  std::vector<float> v(amostras(0.18), 0.0f);
  somar(v, com_saida(blip(440, 440, 0.085, 0.04, 3, 2.5), 0.015), 0);
  somar(v, com_saida(blip(587, 587, 0.095, 0.045, 3, 2.5), 0.02), amostras(0.085));
  return Audio(v);
}

// The scan's survivor: a short hummed "mm", a voice like the hub's hum.
Audio scan_survivor() {
  const double dur = 0.17;
  size_t n = amostras(dur);
  std::vector<float> v(n);
  const Timbre voz(20, 1.0);
  Biquad nasal(Biquad::PF, 300, 1.5), f2(Biquad::PF, 1100, 4), pb(Biquad::PB, 2000, 0.7);
  double fase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    fase += (200 + 20 * t / dur) / TAXA;
    double env = std::pow(std::sin(PI * t / dur), 0.6);
    double x = voz(fase);
    v[i] = static_cast<float>(pb(nasal(x) + 0.3 * f2(x)) * env);
  }
  return Audio(v);
}

// The scan's shop: one tiny high bell stroke.
Audio scan_shop() {
  const double dur = 0.16;
  size_t n = amostras(dur);
  std::vector<float> v(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    double mod = 1.1 * std::exp(-t / 0.03) * seno(3136 * 1.41 * t);
    double env = std::min({1.0, t / 0.001, (dur - t) / 0.02}) * std::exp(-t / 0.04);
    v[i] = static_cast<float>(std::sin(2 * PI * 3136 * t + mod) * env);
  }
  return Audio(v);
}

// The objective's beacon: a soft rising "bloop", round and low enough to sit
// under the dogs, unlike the ping's bright glide.
Audio beacon() {
  const double dur = 0.09;
  size_t n = amostras(dur);
  std::vector<float> v(n);
  double fase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    fase += (500 + 300 * t / dur) / TAXA;
    double env = std::pow(std::sin(PI * t / dur), 2);
    v[i] = static_cast<float>(env * seno(fase));
  }
  return Audio(v);
}

// A wall beside the player: one short woody tock at the side's own pitch.
std::vector<float> toque_de_parede(double f) {
  std::vector<float> g(amostras(0.07));
  for (size_t i = 0; i < g.size(); ++i) {
    double t = static_cast<double>(i) / TAXA;
    double ataque = std::min(1.0, t / 0.001);
    g[i] = static_cast<float>(ataque * (std::exp(-t / 0.02) * seno(f * t) +
                                        0.3 * std::exp(-t / 0.008) * seno(f * 2.3 * t)));
  }
  return com_saida(g, 0.015);
}

Audio parede(double f) { return Audio(toque_de_parede(f)); }

// A fragile wall: the same pitch, rattling in three quick taps over a
// breath of grit.
Audio parede_fragil(double f, uint64_t semente) {
  Rng r(semente);
  std::vector<float> v(amostras(0.11), 0.0f);
  const std::vector<float> toque = toque_de_parede(f);
  for (int k = 0; k < 3; ++k) somar(v, toque, amostras(0.022 * k), k == 0 ? 1.0 : 0.6);
  Biquad bp(Biquad::PF, 2500, 1.0), pb(Biquad::PB, 5000, 0.7);
  for (size_t i = 0; i < v.size(); ++i) {
    double t = static_cast<double>(i) / TAXA;
    v[i] += static_cast<float>(0.35 * pb(bp(r.b())) * std::exp(-t / 0.03));
  }
  return Audio(com_saida(v, 0.015));
}

// Each side its own pitch, a fifth apart: south lowest, then west, east and
// north highest, so a corridor's two walls make a chord and a dead end three.
constexpr double PAREDE_SUL = 294, PAREDE_OESTE = 440, PAREDE_LESTE = 660, PAREDE_NORTE = 990;

// ------------------------------------------------------------------- music

// A loop being composed: notes are written at their start time and any tail
// that runs past the end is folded back onto the head, exactly as it would
// sound when the loop repeats.
struct Laco {
  size_t n;
  std::array<std::vector<float>, 2> seco, envio;  // dry bus and reverb send
  explicit Laco(double dur) : n(amostras(dur)) {
    for (auto* b : {&seco, &envio})
      for (auto& v : *b) v.assign(n, 0.0f);
  }
  // pan 0 = left, 1 = right.
  void por(const std::vector<float>& som, double inicio, double g, double pan, double rev) {
    size_t em = amostras(inicio) % n;
    double gl = g * std::cos(pan * PI / 2), gr = g * std::sin(pan * PI / 2);
    for (size_t i = 0; i < som.size(); ++i) {
      size_t k = (em + i) % n;
      seco[0][k] += static_cast<float>(som[i] * gl);
      seco[1][k] += static_cast<float>(som[i] * gr);
      envio[0][k] += static_cast<float>(som[i] * gl * rev);
      envio[1][k] += static_cast<float>(som[i] * gr * rev);
    }
  }
  // The reverb runs over two passes so that its state at the head already
  // holds the tail of the previous pass.
  Audio mixar(double sala, double amort, double molhado) {
    Audio a(2, n);
    for (int c = 0; c < 2; ++c) {
      Reverb rv(sala, amort, c * 23);
      for (size_t i = 0; i < n; ++i) rv(envio[c][i]);
      for (size_t i = 0; i < n; ++i) a.c[c][i] = static_cast<float>(seco[c][i] + molhado * rv(envio[c][i]));
    }
    return a;
  }
};

double nota(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Soft pulsing bass: a filtered saw with a plucked envelope.
std::vector<float> baixo(double f, double dur) {
  size_t n = amostras(dur + 0.05);
  std::vector<float> v(n);
  Biquad pb;
  const Timbre serra(10, 1.0);
  double fase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    if (i % 16 == 0) pb.ajustar(Biquad::PB, 180 + 900 * std::exp(-t / 0.06), 1.1);
    fase += f / TAXA;
    double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.14) * std::min(1.0, std::max(0.0, (dur + 0.05 - t) / 0.05));
    v[i] = static_cast<float>(pb(serra(fase)) * env);
  }
  return v;
}

// A pad voice: two detuned soft tones with slow attack and release.
std::vector<float> pad(double f, double dur, double ataque, double soltura, double brilho) {
  size_t n = amostras(dur + soltura);
  std::vector<float> v(n);
  double f1 = 0, f2 = 0;
  Biquad pb(Biquad::PB, f * brilho, 0.6);
  const Timbre suave(6, 1.6);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    f1 += f * 1.003 / TAXA;
    f2 += f * 0.997 / TAXA;
    double env = t < ataque ? std::pow(std::sin(PI / 2 * t / ataque), 2) : 1.0;
    if (t > dur) env *= std::pow(std::cos(PI / 2 * std::min(1.0, (t - dur) / soltura)), 2);
    v[i] = static_cast<float>(pb(suave(f1) + suave(f2)) * 0.5 * env);
  }
  return v;
}

// A bell from two-operator FM; `razao` picks how metallic it rings.
std::vector<float> sino(double f, double dur, double razao, double indice) {
  size_t n = amostras(dur);
  std::vector<float> v(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    double env = std::min(1.0, t / 0.003) * std::exp(-t / (dur / 4.5));
    double mod = indice * std::exp(-t / 0.4) * seno(f * razao * t);
    v[i] = static_cast<float>(std::sin(2 * PI * f * t + mod) * env * std::min(1.0, (dur - t) / 0.1));
  }
  return v;
}

// Heartbeat-like kick: a sine falling in pitch.
std::vector<float> batida(double f0, double f1, double dur) {
  size_t n = amostras(dur);
  std::vector<float> v(n);
  double fase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    fase += (f1 + (f0 - f1) * std::exp(-t / 0.03)) / TAXA;
    v[i] = static_cast<float>(seno(fase) * std::min(1.0, t / 0.002) * std::exp(-t / (dur / 4)));
  }
  return v;
}

std::vector<float> tique(uint64_t semente, double tau) {
  Rng r(semente);
  Biquad pa(Biquad::PA, 6000, 0.7);
  size_t n = amostras(tau * 6);
  std::vector<float> v(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / TAXA;
    v[i] = static_cast<float>(pa(r.b()) * std::exp(-t / tau));
  }
  return v;
}

// Menu and hub: a tense stealth loop in D minor at 96 BPM, 12 bars.
Audio stealth_in_the_woods() {
  const double bpm = 96, b = 60.0 / bpm, compasso = 4 * b;
  Laco l(12 * compasso);
  const int raizes[4] = {38, 38, 34, 33};  // D2 D2 Bb1 A1
  const int acordes[4][3] = {{50, 53, 57}, {50, 53, 58}, {46, 50, 53}, {45, 49, 52}};
  for (int c = 0; c < 12; ++c) {
    double t0 = c * compasso;
    int k = c % 4;
    // Eighth-note pulse, accented on the beat, with a climb at the bar's end.
    for (int e = 0; e < 8; ++e) {
      int m = raizes[k] + (e == 7 && k == 1 ? 3 : 0) + (e == 6 && k == 3 ? 1 : 0);
      l.por(baixo(nota(m), b / 2 * 0.9), t0 + e * b / 2, e % 2 == 0 ? 0.55 : 0.38, 0.5, 0.05);
    }
    for (int nn = 0; nn < 3; ++nn)
      l.por(pad(nota(acordes[k][nn]), compasso, 0.5, 0.9, 3.0), t0, 0.12, 0.25 + 0.25 * nn, 0.5);
    // Heartbeat on one and the "and" of one.
    l.por(batida(110, 48, 0.35), t0, 0.4, 0.5, 0.0);
    l.por(batida(100, 46, 0.3), t0 + b / 2, 0.26, 0.5, 0.0);
    // Ticking like a watch on the off-beats.
    for (int e = 1; e < 8; e += 2) l.por(tique(100 + static_cast<uint64_t>(c * 8 + e), 0.012), t0 + e * b / 2, 0.08, 0.72, 0.1);
  }
  // A sparse bell motif, answered in the second half.
  const int motivo[] = {69, 70, 65, 64};
  for (int frase = 0; frase < 3; ++frase) {
    double t = (1 + 4 * frase) * compasso;
    for (int i = 0; i < 4; ++i) {
      int m = motivo[i] + (frase == 1 ? -5 : 0);
      l.por(sino(nota(m), 2.4, 3.5, 1.2), t + i * 1.5 * b, 0.22, 0.3, 0.7);
    }
  }
  return l.mixar(0.86, 0.35, 0.45);
}

// Phases: a dark ambient loop of low drones, a wandering dissonance, distant
// booms and cold metal bells.
Audio dark_ambience_loop() {
  const double dur = 36.0;
  Laco l(dur);
  for (int i = 0; i < 3; ++i) {
    double t = i * 12.0;
    l.por(pad(nota(36), 12.0, 3.0, 3.0, 2.0), t, 0.32, 0.45, 0.3);
    l.por(pad(nota(43), 12.0, 3.0, 3.0, 2.5), t, 0.2, 0.6, 0.4);
  }
  l.por(pad(nota(49), 9.0, 4.0, 4.0, 3.0), 13.0, 0.12, 0.3, 0.6);  // the minor second above
  l.por(pad(nota(46), 8.0, 4.0, 4.0, 3.0), 27.0, 0.1, 0.7, 0.6);
  l.por(batida(70, 32, 2.5), 4.0, 0.3, 0.45, 0.9);
  l.por(batida(66, 30, 2.5), 21.5, 0.26, 0.55, 0.9);
  const std::pair<double, int> sinos[] = {{8.5, 66}, {16.0, 67}, {26.0, 61}, {31.5, 66}};
  for (auto [t, m] : sinos) l.por(sino(nota(m), 4.0, 1.41, 2.5), t, 0.09, t < 20 ? 0.2 : 0.8, 1.0);
  Audio a = l.mixar(0.9, 0.4, 0.6);
  // Cold air under it all, crossfaded onto itself like the weather beds.
  double cruz = 3.0;
  size_t n = amostras(dur + cruz);
  auto ar = vento(n, 71, 300, 1.7, 1.4, [](double t) { return 0.5 + 0.3 * std::sin(2 * PI * t / 12.0); });
  Audio bed = laco_cruzado({ar, vento(n, 73, 330, 1.7, 1.4, [](double t) {
                              return 0.5 + 0.3 * std::sin(2 * PI * t / 9.0);
                            })},
                           dur, cruz);
  for (int c = 0; c < 2; ++c)
    for (size_t i = 0; i < a.n(); ++i) a.c[c][i] += 0.12f * bed.c[c][i];
  return a;
}

// --------------------------------------------------------------- recordings

Audio sequencia(std::vector<std::pair<std::vector<float>, double>> partes, double fim) {
  std::vector<float> v(amostras(fim), 0.0f);
  double t = 0;
  for (auto& [s, atraso] : partes) {
    t += atraso;
    somar(v, s, amostras(t));
  }
  return Audio(v);
}

Audio gravado(std::vector<float> v, double max_s, double saida_s) {
  Audio a(aparar(v, max_s));
  bordas(a, 0.002, saida_s);
  return a;
}

std::vector<Arquivo> tabela() {
  const std::string LU = "Lugaru HD (lugaru-data), © 2003, 2010 Wolfire Games, CC BY-SA 3.0";
  const std::string FD = "Freedoom (freedoom2.wad), © 2001-2012 Contributors to the Freedoom project, BSD-3-Clause";
  const std::string NOSSO = "síntese própria do projeto Ulvarim (tools/sons/sintetizar.cpp)";
  using G = Grupo;
  return {
      {"dog-barking.ogg", "game", G::DEIXA, false, LU + ": Bark.ogg e Bark2.ogg, aparados e unidos",
       [] { return sequencia({{aparar(lugaru("Bark"), 0.45), 0}, {aparar(lugaru("Bark2"), 0.4), 0.5}}, 1.0); }},
      {"dog-barking-mono.wav", "game", G::DEIXA, false, LU + ": Bark3.ogg, aparado",
       [] { return gravado(lugaru("Bark3"), 0.6, 0.08); }},
      {"dog-growl.ogg", "game", G::DEIXA, false, LU + ": Growl.ogg, aparado",
       [] { return gravado(lugaru("Growl"), 1.0, 0.2); }},
      {"door.wav", "game", G::DEIXA, false, FD + ": DSDOROPN, convertido", [] { return gravado(freedoom("DSDOROPN"), 1.4, 0.25); }},
      {"door-alt.ogg", "game", G::DEIXA, false, FD + ": DSBDOPN, convertido", [] { return gravado(freedoom("DSBDOPN"), 0.8, 0.15); }},
      {"gate-wood.ogg", "game", G::DEIXA, false, LU + ": StaffBody.ogg, mais grave, duas batidas",
       [] {
         auto k = velocidade(aparar(lugaru("StaffBody"), 0.3), 0.8);
         Audio a = sequencia({{k, 0}, {k, 0.2}}, 0.6);
         bordas(a, 0.002, 0.1);
         return a;
       }},
      {"menu-move.wav", "game", G::DEIXA, false, NOSSO, menu_move},
      {"menu-confirm.wav", "game", G::DEIXA, false, NOSSO, menu_confirm},
      {"pickup-coin.wav", "game", G::DEIXA, false, NOSSO, pickup_coin},
      {"objective-ping.wav", "game", G::DEIXA, false, NOSSO, objective_ping},
      {"gate-beacon.wav", "game", G::DEIXA, false, NOSSO, gate_beacon},
      {"item-reach.wav", "game", G::DEIXA, false, NOSSO, item_reach},
      {"pickup-confirm.wav", "game", G::DEIXA, false, NOSSO, pickup_confirm},
      {"blocked-step.wav", "game", G::DEIXA, false, NOSSO, blocked_step},
      {"shop-bell.wav", "game", G::DEIXA, false, NOSSO, shop_bell},
      {"survivor-hum.wav", "game", G::DEIXA, false, NOSSO, survivor_hum},
      {"nothing-here.wav", "game", G::DEIXA, false, NOSSO, nothing_here},
      {"spray-hiss.wav", "game", G::DEIXA, false, NOSSO, spray_hiss},
      {"meat-toss.wav", "game", G::DEIXA, false, NOSSO, meat_toss},
      {"generator-on.wav", "game", G::DEIXA, false, NOSSO, generator_on},
      {"wood-hit.wav", "game", G::DEIXA, false, LU + ": StaffHead.ogg, aparado", [] { return gravado(lugaru("StaffHead"), 0.42, 0.1); }},
      {"pistol-shot.mp3", "game", G::DEIXA, false, FD + ": DSPISTOL, convertido", [] { return gravado(freedoom("DSPISTOL"), 0.5, 0.1); }},
      {"smg-burst.wav", "game", G::DEIXA, false, FD + ": DSPISTOL, três disparos curtos e mais agudos em rajada",
       [] {
         auto k = velocidade(aparar(freedoom("DSPISTOL"), 0.16), 1.2);
         Audio a = sequencia({{k, 0}, {k, 0.085}, {k, 0.085}}, 0.45);
         bordas(a, 0.002, 0.08);
         return a;
       }},
      {"shotgun-blast.wav", "game", G::DEIXA, false, FD + ": DSSHOTGN, convertido", [] { return gravado(freedoom("DSSHOTGN"), 1.0, 0.2); }},
      {"reload.wav", "game", G::DEIXA, false, FD + ": DSDBOPN, DSDBLOAD e DSDBCLS em sequência",
       [] {
         Audio a = sequencia({{aparar(freedoom("DSDBOPN"), 0.4), 0}, {aparar(freedoom("DSDBLOAD"), 0.3), 0.32},
                              {aparar(freedoom("DSDBCLS"), 0.3), 0.3}},
                             1.0);
         bordas(a, 0.002, 0.05);
         return a;
       }},
      {"empty-click.wav", "game", G::DEIXA, false, NOSSO, empty_click},
      {"enemy-breath.wav", "game", G::DEIXA, false, NOSSO, enemy_breath},
      {"alarm.wav", "game", G::DEIXA, false, NOSSO, alarm},
      {"dog-alert.wav", "game", G::DEIXA, false, NOSSO, dog_alert},
      {"mission-failed.wav", "game", G::DEIXA, false, NOSSO, mission_failed},
      {"crate-near.wav", "game", G::DEIXA, false, NOSSO, crate_near},
      {"scan-dog.wav", "game", G::DEIXA, false, NOSSO, scan_dog},
      {"scan-item.wav", "game", G::DEIXA, false, NOSSO, scan_item},
      {"scan-objective.wav", "game", G::DEIXA, false, NOSSO, scan_objective},
      {"scan-exit.wav", "game", G::DEIXA, false, NOSSO, scan_exit},
      {"scan-survivor.wav", "game", G::DEIXA, false, NOSSO, scan_survivor},
      {"scan-shop.wav", "game", G::DEIXA, false, NOSSO, scan_shop},
      {"beacon.wav", "game", G::DEIXA, false, NOSSO, beacon},
      {"wall-north.wav", "game", G::DEIXA, false, NOSSO, [] { return parede(PAREDE_NORTE); }},
      {"wall-south.wav", "game", G::DEIXA, false, NOSSO, [] { return parede(PAREDE_SUL); }},
      {"wall-west.wav", "game", G::DEIXA, false, NOSSO, [] { return parede(PAREDE_OESTE); }},
      {"wall-east.wav", "game", G::DEIXA, false, NOSSO, [] { return parede(PAREDE_LESTE); }},
      {"wall-fragile-north.wav", "game", G::DEIXA, false, NOSSO, [] { return parede_fragil(PAREDE_NORTE, 101); }},
      {"wall-fragile-south.wav", "game", G::DEIXA, false, NOSSO, [] { return parede_fragil(PAREDE_SUL, 103); }},
      {"wall-fragile-west.wav", "game", G::DEIXA, false, NOSSO, [] { return parede_fragil(PAREDE_OESTE, 107); }},
      {"wall-fragile-east.wav", "game", G::DEIXA, false, NOSSO, [] { return parede_fragil(PAREDE_LESTE, 109); }},
      {"side-right.wav", "game", G::DEIXA, false, NOSSO, [] { return marca_de_lado(true); }},
      {"side-left.wav", "game", G::DEIXA, false, NOSSO, [] { return marca_de_lado(false); }},
      {"siren.mp3", "game", G::DEIXA, false, NOSSO, siren},
      {"zombie-moan.wav", "game", G::DEIXA, false, FD + ": DSPOSACT, convertido", [] { return gravado(freedoom("DSPOSACT"), 1.4, 0.25); }},
      {"metal-rattle.wav", "game", G::DEIXA, false, LU + ": Clank1.ogg, Clank3.ogg e Clank2.ogg sobrepostos",
       [] {
         Audio a = sequencia({{aparar(lugaru("Clank1"), 0.25), 0}, {aparar(lugaru("Clank3"), 0.3), 0.07},
                              {aparar(lugaru("Clank2"), 0.35), 0.09}, {aparar(lugaru("Clank1"), 0.2), 0.1}},
                             0.6);
         bordas(a, 0.002, 0.12);
         return a;
       }},
      {"depot-drip.wav", "game", G::DEIXA, false, NOSSO, depot_drip},
      {"wall-break.wav", "game", G::DEIXA, false, LU + ": HeavyImpact.ogg e Broken.ogg sobrepostos",
       [] {
         Audio a = sequencia({{aparar(lugaru("HeavyImpact"), 0.9), 0}, {aparar(lugaru("Broken"), 0.46), 0.05}}, 1.0);
         a.c[0] = aparar(a.c[0], 1.0);
         bordas(a, 0.002, 0.25);
         return a;
       }},
      {"weather-wind.wav", "game", G::DEIXA, false, NOSSO, weather_wind},
      {"weather-thunder.wav", "game", G::DEIXA, false, NOSSO, weather_thunder},
      {"foot-left-stereo.ogg", "passos", G::DEIXA, false, LU + ": FootStepStone1.ogg, em dois canais",
       [] {
         Audio a = gravado(lugaru("FootStepStone1"), 0.26, 0.04);
         a.c.push_back(a.c[0]);
         return a;
       }},
      {"cricket-ambience.ogg", "ambientes", G::FUNDO, true, NOSSO, cricket_ambience},
      {"clima-chuva.wav", "ambientes", G::FUNDO, true, NOSSO, clima_chuva},
      {"clima-chuva-forte.wav", "ambientes", G::FUNDO, true, NOSSO, clima_chuva_forte},
      {"clima-nevasca.wav", "ambientes", G::FUNDO, true, NOSSO, clima_nevasca},
      {"clima-vento-gelado.wav", "ambientes", G::FUNDO, true, NOSSO, clima_vento_gelado},
      {"stealth-in-the-woods.mp3", "ambientes", G::MUSICA, true, NOSSO + ", composição própria", stealth_in_the_woods},
      {"dark-ambience-loop.ogg", "ambientes", G::MUSICA, true, NOSSO + ", composição própria", dark_ambience_loop},
  };
}

std::string extensao(const std::string& nome) { return nome.substr(nome.rfind('.') + 1); }

// Levels the sound to its group's aim under the peak ceiling. Limiting
// takes some loudness back, so the gain is settled in a few rounds.
void nivelar(Audio& a, const Arquivo& arq, double teto_db) {
  if (!arq.laco) remover_dc(a);
  for (int volta = 0; volta < 10; ++volta) {
    double v = arq.grupo == Grupo::DEIXA ? volume_deixa(a) : volume_integrado(a);
    if (std::fabs(v - alvo(arq.grupo)) < 0.1) break;
    ganho(a, lin(alvo(arq.grupo) - v));
    limitar(a, lin(teto_db), arq.laco);
  }
}

// Writes the file in its format; lossy files are decoded again and, if the
// codec pushed a peak past -1 dBFS, redone a little quieter.
void gravar(const Arquivo& arq, Audio a, const fs::path& destino) {
  std::string ext = extensao(arq.nome);
  double teto = ext == "wav" ? -1.3 : -2.5;
  nivelar(a, arq, teto);
  if (ext == "wav") {
    escrever_wav(destino.string(), a);
    return;
  }
  fs::path wav = g_tmp / (arq.nome + ".wav");
  for (int tentativa = 0; tentativa < 5; ++tentativa) {
    escrever_wav(wav.string(), a);
    if (ext == "ogg")
      rodar("oggenc -Q -q 6 -s 1931 -o " + aspas(destino.string()) + " " + aspas(wav.string()));
    else
      rodar("lame --quiet -q 2 -b 192 " + aspas(wav.string()) + " " + aspas(destino.string()));
    double p = db(pico(via_sox_bruto(destino.string())));
    if (p <= -1.15) return;
    ganho(a, lin(-1.15 - p - 0.3));
  }
  throw std::runtime_error("pico acima de -1 dBFS depois de codificar: " + arq.nome);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "uso: sintetizar <saida> <temporaria> <freedoom.wad> <sons do lugaru> <cabecalho CREDITOS>\n";
    return 2;
  }
  try {
    fs::path saida = argv[1];
    g_tmp = argv[2];
    g_wad = argv[3];
    g_lugaru = argv[4];
    fs::create_directories(g_tmp);
    for (const char* p : {"game", "passos", "ambientes"}) fs::create_directories(saida / p);

    std::ostringstream lista;
    for (const auto& arq : tabela()) {
      gravar(arq, arq.gerar(), saida / arq.pasta / arq.nome);
      lista << "sons/" << arq.pasta << "/" << arq.nome << "\n    " << arq.fonte << "\n";
    }
    std::ifstream cab(argv[5]);
    std::ofstream cred(saida / "CREDITOS.txt");
    cred << cab.rdbuf() << "\nArquivos e origens\n------------------\n\n" << lista.str();
    fs::remove_all(g_tmp);
  } catch (const std::exception& e) {
    std::cerr << "sintetizar: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
