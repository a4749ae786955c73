// North and south variants of a cue, rendered once at load time.
#include "som_direcional.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ulvarim {

Rumo rumo_de(int dy) { return dy < 0 ? Rumo::Norte : dy > 0 ? Rumo::Sul : Rumo::Mesma; }

double ganho_da_distancia(int dx, int dy) {
  const double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  const double db = -std::clamp(d - 1.0, 0.0, 12.0);
  return std::pow(10.0, db / 20.0);
}

double balanco_direcional(int dx) {
  if (dx == 0) return 0.5;
  const int passos = std::abs(dx);
  // The level difference between the ears that puts a thing this many steps
  // aside, and the balance that gives it when the two sides split linearly.
  const double db = std::min(8.0 + 4.0 * (passos - 1), 20.0);
  const double razao = std::pow(10.0, db / 20.0);
  const double perto = razao / (1.0 + razao);
  const double grade = std::clamp((passos + 15) / 30.0, 0.0, 1.0);
  const double lado = std::max(perto, grade);
  return dx > 0 ? lado : 1.0 - lado;
}

std::vector<std::int16_t> variante_do_rumo(const std::int16_t* amostras, std::size_t quadros, int canais,
                                           int taxa, Rumo rumo) {
  const std::size_t c = static_cast<std::size_t>(std::max(1, canais));
  if (rumo == Rumo::Mesma || quadros == 0) return std::vector<std::int16_t>(amostras, amostras + quadros * c);
  const double velocidade = rumo == Rumo::Norte ? VELOCIDADE_NORTE : VELOCIDADE_SUL;
  const std::size_t n = static_cast<std::size_t>(static_cast<double>(quadros) / velocidade);
  std::vector<double> saida(n * c);
  // Read at another speed, between samples by straight lines.
  for (std::size_t i = 0; i < n; ++i) {
    const double p = static_cast<double>(i) * velocidade;
    const std::size_t k = std::min(static_cast<std::size_t>(p), quadros - 1);
    const std::size_t k2 = std::min(k + 1, quadros - 1);
    const double f = p - static_cast<double>(k);
    for (std::size_t ch = 0; ch < c; ++ch)
      saida[i * c + ch] = amostras[k * c + ch] + (amostras[k2 * c + ch] - amostras[k * c + ch]) * f;
  }
  if (rumo == Rumo::Sul) {
    const double a = 1.0 - std::exp(-2.0 * 3.14159265358979323846 * CORTE_SUL / std::max(1, taxa));
    for (std::size_t ch = 0; ch < c; ++ch) {
      double y1 = 0, y2 = 0;
      for (std::size_t i = 0; i < n; ++i) {
        y1 += a * (saida[i * c + ch] - y1);
        y2 += a * (y1 - y2);
        saida[i * c + ch] = y2;
      }
    }
  }
  // The filter takes loudness away with the brightness; most of it is given
  // back, so a south cue is duller but not mistaken for a far one, and stays
  // audible on small speakers.
  double ganho = 1.0;
  if (rumo == Rumo::Sul) {
    double antes = 0, depois = 0, pico = 0;
    for (std::size_t i = 0; i < quadros * c; ++i) antes += static_cast<double>(amostras[i]) * amostras[i];
    for (double x : saida) {
      depois += x * x;
      pico = std::max(pico, std::fabs(x));
    }
    antes /= static_cast<double>(quadros * c);
    depois /= static_cast<double>(n * c);
    if (depois > 0 && pico > 0) ganho = std::min(NIVEL_SUL * std::sqrt(antes / depois), 32000.0 / pico);
    ganho = std::max(ganho, 1.0);
  }
  std::vector<std::int16_t> r(n * c);
  for (std::size_t i = 0; i < r.size(); ++i)
    r[i] = static_cast<std::int16_t>(std::lround(std::clamp(saida[i] * ganho, -32768.0, 32767.0)));
  return r;
}

}  // namespace ulvarim
