// The main menu: greeting, four entries, volume hot keys.
#pragma once
#include <string>

#include "relogio.h"
#include "tela.h"

namespace ulvarim {

std::string menu_principal(Tela& screen, Relogio& clock);
void _iniciar_musica_menu();

}  // namespace ulvarim
