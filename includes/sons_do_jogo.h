// What each sound of the game means, in one table: the "Sons do jogo" screen
// teaches them from it, and the mixer learns from it which sounds are played
// where their source lies (and so get north and south variants).
#pragma once
#include <string>
#include <vector>

#include "textos.h"

namespace ulvarim {

// Its short spoken name and what it tells the player are in the catalogue
// (rotulo_do_som, significado_do_som), so the screen teaches them in the
// player's language.
struct SomDoJogo {
  const char* nome;  // bank name
  bool posicional;   // played by the grid rule, where its source lies
};

// Every sound the game plays, in the order the screen goes through them.
const std::vector<SomDoJogo>& sons_do_jogo();
// The entry of a bank name, or nullptr.
const SomDoJogo* som_do_jogo(const std::string& nome);
// Bank sounds the game never plays (kept in the pack for later use).
const std::vector<std::string>& sons_sem_uso();
Mensagem rotulo_do_som(const SomDoJogo& som);
Mensagem significado_do_som(const SomDoJogo& som);
// "Rosnado: um cão a até 3 passos, do lado em que soa."
std::string fala_do_som(const SomDoJogo& som);

}  // namespace ulvarim
