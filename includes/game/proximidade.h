// "The nearest thing" as every rule means it: Euclidean distance from the
// player's tile, bounds included, ties to the one listed first.
#pragma once
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "game/estado.h"

namespace ulvarim {

inline double distancia_jogador(const Mundo& estado, Pos p) {
  return distancia(p.x, p.y, estado.player_x, estado.player_y);
}

// Index of the nearest entry of `lista` within `alcance` of the player, where
// `pos_de` gives an entry's tile.
template <class T, class F>
std::optional<std::size_t> mais_proximo(const Mundo& estado, const std::vector<T>& lista, F pos_de,
                                        double alcance = std::numeric_limits<double>::infinity()) {
  std::optional<std::size_t> melhor;
  double melhor_d = 0;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    const double d = distancia_jogador(estado, pos_de(lista[i]));
    if (d > alcance) continue;
    if (!melhor || d < melhor_d) {
      melhor = i;
      melhor_d = d;
    }
  }
  return melhor;
}

inline std::optional<std::size_t> cao_mais_proximo(const Mundo& estado,
                                                   double alcance = std::numeric_limits<double>::infinity()) {
  return mais_proximo(estado, estado.caes, [](const CaoZumbi& c) { return Pos{c.x, c.y}; }, alcance);
}

// A document counts as collected when its tile is among the collected ones.
inline bool documento_coletado(const MundoDaFase& estado, Pos doc) {
  return std::find(estado.docs_coletados.begin(), estado.docs_coletados.end(), doc) != estado.docs_coletados.end();
}

inline std::optional<Pos> documento_restante_mais_proximo(const MundoDaFase& estado) {
  std::vector<Pos> restantes;
  for (const Pos& d : estado.docs)
    if (!documento_coletado(estado, d)) restantes.push_back(d);
  auto i = mais_proximo(estado, restantes, [](Pos p) { return p; });
  return i ? std::optional<Pos>(restantes[*i]) : std::nullopt;
}

}  // namespace ulvarim
