// The game's built-in content: the three weapons, the ten phases and the
// survivors' roster.
#pragma once
#include "textos.h"
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/tabelas.h"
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
  TipoCao tipo;
};

// A phase's name and introduction are in the message catalogue
// (nome_da_fase, intro_da_fase).
struct Fase {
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

// Spoken name of a weapon key ("Pistola", "Escopeta", "SMG"); the key itself
// when unknown.
Mensagem nome_arma(const std::string& chave);
// The phase's name ("Fase 1. Quintal contaminado") and introduction, by index.
Mensagem nome_da_fase(int indice);
Mensagem intro_da_fase(int indice);

}  // namespace ulvarim
