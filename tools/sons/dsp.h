// Small signal-processing kit for the sound-pack builder: buffers, noise,
// filters, envelopes, a reverb, loudness, a peak limiter and WAV files.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace sons {

inline constexpr int TAXA = 44100;
inline constexpr double PI = 3.14159265358979323846;

// One or two channels of float samples at TAXA.
struct Audio {
  std::vector<std::vector<float>> c;  // c[canal][amostra]
  Audio() = default;
  Audio(int canais, size_t n) : c(canais, std::vector<float>(n, 0.0f)) {}
  explicit Audio(std::vector<float> mono) { c.push_back(std::move(mono)); }
  size_t n() const { return c.empty() ? 0 : c[0].size(); }
  int canais() const { return static_cast<int>(c.size()); }
  double segundos() const { return static_cast<double>(n()) / TAXA; }
};

inline size_t amostras(double s) { return static_cast<size_t>(std::lround(std::max(0.0, s) * TAXA)); }
inline double db(double lin) { return 20.0 * std::log10(std::max(lin, 1e-12)); }
inline double lin(double d) { return std::pow(10.0, d / 20.0); }

// Deterministic noise: every sound has its own seed, so the pack is the same
// on every build.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t semente) : s(semente * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t prox() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  double u() { return static_cast<double>(prox() >> 11) / 9007199254740992.0; }  // [0,1)
  double b() { return 2.0 * u() - 1.0; }                                       // [-1,1)
  double entre(double a, double z) { return a + (z - a) * u(); }
};

// Pink noise (Kellet's economy filter), roughly -3 dB per octave.
struct Rosa {
  double b0 = 0, b1 = 0, b2 = 0;
  double operator()(Rng& r) {
    double w = r.b();
    b0 = 0.99765 * b0 + w * 0.0990460;
    b1 = 0.96300 * b1 + w * 0.2965164;
    b2 = 0.57000 * b2 + w * 1.0526913;
    return (b0 + b1 + b2 + w * 0.1848) * 0.2;
  }
};

// Brown noise: leaky integral of white noise.
struct Marrom {
  double y = 0;
  double operator()(Rng& r) {
    y = 0.995 * y + 0.06 * r.b();
    return y;
  }
};

// RBJ biquad. Coefficients may be changed between samples for sweeps.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
  enum Tipo { PB, PA, PF, PICO };
  Biquad() = default;
  Biquad(Tipo t, double f, double q, double ganho_db = 0) { ajustar(t, f, q, ganho_db); }
  void ajustar(Tipo t, double f, double q, double ganho_db = 0) {
    f = std::clamp(f, 10.0, TAXA * 0.45);
    double w = 2 * PI * f / TAXA, cw = std::cos(w), sw = std::sin(w), al = sw / (2 * q);
    double A = std::pow(10.0, ganho_db / 40.0);
    double B0, B1, B2, A0, A1, A2;
    switch (t) {
      case PB: B0 = (1 - cw) / 2; B1 = 1 - cw; B2 = B0; A0 = 1 + al; A1 = -2 * cw; A2 = 1 - al; break;
      case PA: B0 = (1 + cw) / 2; B1 = -(1 + cw); B2 = B0; A0 = 1 + al; A1 = -2 * cw; A2 = 1 - al; break;
      case PF: B0 = al; B1 = 0; B2 = -al; A0 = 1 + al; A1 = -2 * cw; A2 = 1 - al; break;
      default: B0 = 1 + al * A; B1 = -2 * cw; B2 = 1 - al * A; A0 = 1 + al / A; A1 = -2 * cw; A2 = 1 - al / A; break;
    }
    b0 = B0 / A0; b1 = B1 / A0; b2 = B2 / A0; a1 = A1 / A0; a2 = A2 / A0;
  }
  double operator()(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

inline void filtrar(std::vector<float>& v, Biquad f) {
  for (auto& x : v) x = static_cast<float>(f(x));
}

// Freeverb-style room: eight combs and four all-passes per channel.
class Reverb {
 public:
  Reverb(double sala, double amortecimento, int desvio) {
    static const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int aps[4] = {556, 441, 341, 225};
    for (int t : combs) cb_.push_back({std::vector<float>(t + desvio, 0.0f), 0, 0.0});
    for (int t : aps) ap_.push_back({std::vector<float>(t + desvio, 0.0f), 0});
    fb_ = sala;
    am_ = amortecimento;
  }
  double operator()(double x) {
    double s = 0;
    for (auto& c : cb_) {
      double y = c.buf[c.i];
      c.filt = y * (1 - am_) + c.filt * am_;
      c.buf[c.i] = static_cast<float>(x * 0.015 + c.filt * fb_);
      if (++c.i >= c.buf.size()) c.i = 0;
      s += y;
    }
    for (auto& a : ap_) {
      double b = a.buf[a.i];
      a.buf[a.i] = static_cast<float>(s + b * 0.5);
      if (++a.i >= a.buf.size()) a.i = 0;
      s = b - s;
    }
    return s;
  }

 private:
  struct Comb {
    std::vector<float> buf;
    size_t i;
    double filt;
  };
  struct AP {
    std::vector<float> buf;
    size_t i;
  };
  std::vector<Comb> cb_;
  std::vector<AP> ap_;
  double fb_, am_;
};

// Adds `src` into `dst` starting at sample `em`, scaled by `g`.
inline void somar(std::vector<float>& dst, const std::vector<float>& src, size_t em, double g = 1.0) {
  for (size_t i = 0; i < src.size() && em + i < dst.size(); ++i) dst[em + i] += static_cast<float>(src[i] * g);
}

// Short linear fades at both ends, so a cue never starts or stops on a step.
inline void bordas(Audio& a, double ini_s, double fim_s) {
  size_t n = a.n(), fi = std::min(n, amostras(ini_s)), ff = std::min(n, amostras(fim_s));
  for (auto& v : a.c) {
    for (size_t i = 0; i < fi; ++i) v[i] *= static_cast<float>(static_cast<double>(i) / fi);
    for (size_t i = 0; i < ff; ++i) v[n - 1 - i] *= static_cast<float>(static_cast<double>(i) / ff);
  }
}

// Cuts leading silence (below `limiar` of the peak) and keeps at most `max_s`.
inline std::vector<float> aparar(const std::vector<float>& v, double max_s, double limiar = 0.02) {
  float pico = 0;
  for (float x : v) pico = std::max(pico, std::fabs(x));
  size_t ini = 0;
  while (ini < v.size() && std::fabs(v[ini]) < pico * limiar) ++ini;
  ini = ini > 40 ? ini - 40 : 0;
  size_t fim = v.size();
  while (fim > ini && std::fabs(v[fim - 1]) < pico * limiar * 0.5) --fim;
  bool cortado = fim > ini + amostras(max_s);
  fim = std::min(fim, ini + amostras(max_s));
  std::vector<float> o(v.begin() + static_cast<long>(ini), v.begin() + static_cast<long>(fim));
  // A cut through a still-sounding tail gets a short fade instead of a step.
  size_t f = cortado ? std::min(o.size(), amostras(0.01)) : 0;
  for (size_t i = 0; i < f; ++i) o[o.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / f);
  return o;
}

// Plays a sound faster (>1) or slower (<1), which also moves its pitch.
inline std::vector<float> velocidade(const std::vector<float>& v, double fator) {
  size_t n = static_cast<size_t>(static_cast<double>(v.size()) / fator);
  std::vector<float> o(n);
  for (size_t i = 0; i < n; ++i) {
    double p = static_cast<double>(i) * fator;
    size_t k = static_cast<size_t>(p);
    double f = p - static_cast<double>(k);
    float a = v[std::min(k, v.size() - 1)], b = v[std::min(k + 1, v.size() - 1)];
    o[i] = static_cast<float>(a + (b - a) * f);
  }
  return o;
}

inline void remover_dc(Audio& a) {
  for (auto& v : a.c) filtrar(v, Biquad(Biquad::PA, 25, 0.707));
}

inline double pico(const Audio& a) {
  float p = 0;
  for (const auto& v : a.c)
    for (float x : v) p = std::max(p, std::fabs(x));
  return p;
}

inline void ganho(Audio& a, double g) {
  for (auto& v : a.c)
    for (auto& x : v) x = static_cast<float>(x * g);
}

// Loudness as the pack measures it (and its check re-measures it): power of
// the signal above 100 Hz, averaged over the channels. A cue is rated by its
// loudest 300 ms window, a bed or a track over its whole length.
inline std::vector<double> potencia_ponderada(const Audio& a) {
  std::vector<double> p(a.n(), 0.0);
  for (const auto& v : a.c) {
    Biquad f(Biquad::PA, 100, 0.707);
    for (size_t i = 0; i < v.size(); ++i) {
      double y = f(v[i]);
      p[i] += y * y / a.canais();
    }
  }
  return p;
}

inline double volume_deixa(const Audio& a) {
  auto p = potencia_ponderada(a);
  size_t janela = amostras(0.3), passo = amostras(0.01);
  std::vector<double> acum(p.size() + 1, 0.0);
  for (size_t i = 0; i < p.size(); ++i) acum[i + 1] = acum[i] + p[i];
  double melhor = 0;
  for (size_t i = 0; i == 0 || i + janela <= p.size(); i += passo) {
    size_t f = std::min(p.size(), i + janela);
    melhor = std::max(melhor, (acum[f] - acum[i]) / static_cast<double>(janela));
    if (f == p.size()) break;
  }
  return 10 * std::log10(std::max(melhor, 1e-20));
}

inline double volume_integrado(const Audio& a) {
  auto p = potencia_ponderada(a);
  double s = 0;
  for (double x : p) s += x;
  return 10 * std::log10(std::max(s / std::max<size_t>(1, p.size()), 1e-20));
}

// Look-ahead peak limiter: gain never lets |x| pass `teto`; it ramps down
// over the 3 ms before a peak and recovers over ~80 ms. Loops are limited as
// a ring so the wrap stays seamless. Linear time: a quiet sound is untouched.
inline void limitar(Audio& a, double teto, bool circular) {
  size_t n = a.n();
  if (n == 0 || pico(a) <= teto) return;
  size_t ahead = amostras(0.003);
  double passo = 1.0 / static_cast<double>(ahead + 1);
  std::vector<double> g(n, 1.0);
  for (size_t i = 0; i < n; ++i) {
    double m = 0;
    for (const auto& v : a.c) m = std::max(m, static_cast<double>(std::fabs(v[i])));
    if (m > teto) g[i] = teto / m;
  }
  int voltas = circular ? 2 : 1;
  // Backwards: the gain may rise by at most `passo` per sample away from a
  // peak, so it is already down when the peak arrives.
  double h = 1.0;
  for (int volta = 0; volta < voltas; ++volta)
    for (size_t k = n; k-- > 0;) {
      h = std::min(g[k], h + passo);
      g[k] = h;
    }
  // Forwards: a smooth release after each peak.
  double rel = std::exp(-1.0 / (0.08 * TAXA)), cur = 1.0;
  for (int volta = 0; volta < voltas; ++volta)
    for (size_t i = 0; i < n; ++i) {
      cur = g[i] < cur ? g[i] : g[i] - (g[i] - cur) * rel;
      if (volta + 1 == voltas || !circular) g[i] = cur;
    }
  for (auto& v : a.c)
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<float>(v[i] * g[i]);
  // A last hard clamp guards against rounding at the very top.
  for (auto& v : a.c)
    for (auto& x : v) x = static_cast<float>(std::clamp(static_cast<double>(x), -teto, teto));
}

// WAV files: 16-bit PCM out; 8/16-bit PCM and 32-bit float in.
inline void escrever_wav(const std::string& caminho, const Audio& a, int taxa = TAXA, uint64_t semente = 7) {
  std::ofstream f(caminho, std::ios::binary);
  if (!f) throw std::runtime_error("não abriu para escrita: " + caminho);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t canais = static_cast<uint32_t>(a.canais()), dados = static_cast<uint32_t>(a.n() * canais * 2);
  f.write("RIFF", 4); u32(36 + dados); f.write("WAVEfmt ", 8); u32(16); u16(1);
  u16(static_cast<uint16_t>(canais)); u32(static_cast<uint32_t>(taxa)); u32(static_cast<uint32_t>(taxa) * canais * 2); u16(static_cast<uint16_t>(canais * 2)); u16(16);
  f.write("data", 4); u32(dados);
  Rng r(semente);
  std::vector<int16_t> out(a.n() * canais);
  for (size_t i = 0; i < a.n(); ++i)
    for (size_t c = 0; c < canais; ++c) {
      double d = (r.u() - r.u()) / 32768.0;  // TPDF dither
      double x = std::clamp(a.c[c][i] + d, -1.0, 32767.0 / 32768.0);
      out[i * canais + c] = static_cast<int16_t>(std::lround(x * 32768.0));
    }
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size() * 2));
}

inline Audio ler_wav(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  std::vector<char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (d.size() < 12 || std::string(d.data(), 4) != "RIFF") throw std::runtime_error("WAV inválido: " + caminho);
  auto rd16 = [&](size_t p) { return static_cast<uint32_t>(static_cast<uint8_t>(d[p]) | static_cast<uint8_t>(d[p + 1]) << 8); };
  auto rd32 = [&](size_t p) { return rd16(p) | rd16(p + 2) << 16; };
  uint32_t fmt = 0, canais = 0, bits = 0;
  size_t p = 12;
  while (p + 8 <= d.size()) {
    std::string id(d.data() + p, 4);
    uint32_t tam = rd32(p + 4);
    size_t corpo = p + 8;
    if (id == "fmt ") {
      fmt = rd16(corpo); canais = rd16(corpo + 2); bits = rd16(corpo + 14);
      if (fmt == 0xFFFE) fmt = rd16(corpo + 24);
    } else if (id == "data") {
      if (canais == 0) break;
      uint32_t bpa = bits / 8;
      size_t total = std::min<size_t>(tam, d.size() - corpo) / (bpa * canais);
      Audio a(static_cast<int>(canais), total);
      for (size_t i = 0; i < total; ++i)
        for (size_t c = 0; c < canais; ++c) {
          size_t q = corpo + (i * canais + c) * bpa;
          float x = 0;
          if (fmt == 3 && bits == 32) { uint32_t u = rd32(q); std::memcpy(&x, &u, 4); }
          else if (fmt == 1 && bits == 16) x = static_cast<int16_t>(rd16(q)) / 32768.0f;
          else if (fmt == 1 && bits == 8) x = (static_cast<uint8_t>(d[q]) - 128) / 128.0f;
          else throw std::runtime_error("formato WAV não suportado: " + caminho);
          a.c[c][i] = x;
        }
      return a;
    }
    p = corpo + tam + (tam & 1);
  }
  throw std::runtime_error("WAV sem dados: " + caminho);
}

}  // namespace sons
