// The main menu: greeting, four entries, volume hot keys.
#pragma once
#include <string>

#include "porta.h"

namespace ulvarim {

Desfecho menu_principal(Plataforma& plataforma);
void _iniciar_musica_menu();

}  // namespace ulvarim
