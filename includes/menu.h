// The main menu: greeting, four entries, volume hot keys.
#pragma once
#include <memory>

#include "percurso.h"
#include "pilha.h"

namespace ulvarim {

// The screen at the bottom of the session's stack; the tips of this run of
// the game are the session's, handed to the games it opens.
std::unique_ptr<Painel> menu_principal(DicasDaSessao& dicas);
// Run on a stack of its own until the player quits.
Desfecho menu_principal(Plataforma& plataforma, DicasDaSessao& dicas);
void _iniciar_musica_menu();

}  // namespace ulvarim
