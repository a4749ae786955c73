// The game's one source of chance. Every draw derives from uniforme(), so a test
// can script the exact sequence of reals and reproduce any case.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ulvarim {

void semear(std::uint64_t semente);
// Reals in [0, 1) consumed before the generator is asked again.
void roteirizar(std::vector<double> sorteios);
// How many scripted draws are still waiting (tests check a rule used them all).
std::size_t sorteios_roteirizados_restantes();

// A uniform real in [0, 1).
double uniforme();
// A uniform integer in [a, b], both included.
int inteiro(int a, int b);
// The index of a uniform pick among n things (n > 0).
std::size_t indice(std::size_t n);

template <class T>
const T& escolher(const std::vector<T>& v) {
  if (v.empty()) throw std::logic_error("escolher: lista vazia");
  return v[indice(v.size())];
}

// A pick by weight: each candidate's chance is its weight over the total.
template <class T>
const T& escolher_ponderado(const std::vector<std::pair<T, double>>& v) {
  if (v.empty()) throw std::logic_error("escolher_ponderado: lista vazia");
  double total = 0;
  for (const auto& p : v) total += p.second;
  double alvo = uniforme() * total, acum = 0;
  for (const auto& p : v) {
    acum += p.second;
    if (alvo < acum) return p.first;
  }
  return v.back().first;
}

}  // namespace ulvarim
