// The settings menu.
#pragma once
#include <memory>

#include "pilha.h"

namespace ulvarim {

std::unique_ptr<Painel> tela_de_configuracoes();

}  // namespace ulvarim
