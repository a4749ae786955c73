// One seeded generator behind every chance in the game.
#include "aleatorio.h"

#include <deque>
#include <random>

namespace ulvarim {

namespace {
// Seeded from std::random_device on first use, so unseeded runs differ; semear replaces that seed.
std::mt19937_64& gerador() {
  static std::mt19937_64 g{std::random_device{}()};
  return g;
}
// Scripted reals, taken from the front by uniforme before the generator is asked.
std::deque<double>& roteiro() {
  static std::deque<double> r;
  return r;
}
}  // namespace

// Also drops any leftover script, so draws after a reseed come only from the generator.
void semear(std::uint64_t semente) {
  gerador().seed(semente);
  roteiro().clear();
}

void roteirizar(std::vector<double> sorteios) {
  roteiro().assign(sorteios.begin(), sorteios.end());
}

std::size_t sorteios_roteirizados_restantes() { return roteiro().size(); }

double uniforme() {
  if (!roteiro().empty()) {
    double v = roteiro().front();
    roteiro().pop_front();
    return v;
  }
  return std::generate_canonical<double, 53>(gerador());
}

// Scales a real in [0, 1) by n and truncates: 0.75 with n = 4 gives 3. A scripted 1.0 would give
// 4, so the clamp returns n - 1.
std::size_t indice(std::size_t n) {
  if (n == 0) throw std::logic_error("indice: nenhuma opção");
  auto i = static_cast<std::size_t>(uniforme() * static_cast<double>(n));
  return i < n ? i : n - 1;
}

// Reversed bounds are swapped: inteiro(3, 1) draws indice(3) and returns 1, 2 or 3.
int inteiro(int a, int b) {
  if (b < a) std::swap(a, b);
  return a + static_cast<int>(indice(static_cast<std::size_t>(b - a) + 1));
}

}  // namespace ulvarim
