// "Sons do jogo": plays each sound of the game and says what it means.
#pragma once
#include <memory>

#include "pilha.h"

namespace ulvarim {

std::unique_ptr<Painel> tela_sons_do_jogo();

}  // namespace ulvarim
