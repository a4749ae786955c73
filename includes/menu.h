// The main menu: greeting, four entries, volume hot keys.
#pragma once
#include <string>

#include "porta.h"

namespace ulvarim {

std::string menu_principal(Plataforma& plataforma);
void _iniciar_musica_menu();

}  // namespace ulvarim
