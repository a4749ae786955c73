// The game's built-in content: the three weapons, the ten phases and the
// survivors' roster.
#pragma once
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/tipos.h"

namespace ulvarim {

struct Arma {
  std::string nome;
  double alcance;
  std::string som;
  int dano;
  int mag;
};

struct CaoInicial {
  int x, y;
  std::string tipo;
};

struct Fase {
  std::string nome;
  std::string intro;
  std::vector<Pos> docs;
  std::vector<Item> itens;
  Pos saida;
  std::vector<CaoInicial> caes;
  int vida;
  std::string arma;
};

// Keyed "pistola", "escopeta", "smg".
const std::map<std::string, Arma>& WEAPONS();
// The ten phases in play order; a phase's number is its index plus 1.
const std::vector<Fase>& FASES();
// The stock roster of hub survivors.
const std::vector<Npc>& NPCS_ZONA_SEGURA();

// Display name of a weapon key ("Pistola", "Escopeta", "SMG"); the key itself
// when unknown.
std::string nome_arma(const std::string& chave);

}  // namespace ulvarim
