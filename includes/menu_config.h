// The settings menu.
#pragma once

#include "porta.h"

namespace ulvarim {

void abrir_configuracoes(Plataforma& plataforma);

}  // namespace ulvarim
