// The settings menu.
#pragma once

#include "relogio.h"
#include "tela.h"

namespace ulvarim {

void abrir_configuracoes(Tela& screen, Relogio& clock);

}  // namespace ulvarim
