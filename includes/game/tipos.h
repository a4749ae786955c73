// Small value types shared by the rules: tiles, ground items, shops,
// survivors and breakable walls.
#pragma once
#include <cmath>
#include <compare>
#include <string>

namespace ulvarim {

struct Pos {
  int x = 0, y = 0;
  auto operator<=>(const Pos&) const = default;
};

// Euclidean distance in tiles; every threshold in the game includes its bound.
inline double distancia(int x1, int y1, int x2, int y2) {
  double dx = static_cast<double>(x1) - x2, dy = static_cast<double>(y1) - y2;
  return std::sqrt(dx * dx + dy * dy);
}
inline double distancia(Pos a, Pos b) { return distancia(a.x, a.y, b.x, b.y); }

// A ground item or a crate: (kind, x, y).
struct Item {
  std::string tipo;
  int x = 0, y = 0;
  bool operator==(const Item&) const = default;
};

struct Loja {
  std::string nome;
  int x = 0, y = 0;
  bool operator==(const Loja&) const = default;
};

struct Npc {
  std::string nome;
  std::string fala;
  int x = 0, y = 0;
  bool operator==(const Npc&) const = default;
};

struct ParedeQuebravel {
  std::string tipo;
  int x = 0, y = 0;
  int vida = 2;
  bool operator==(const ParedeQuebravel&) const = default;
};

}  // namespace ulvarim
