// The game on this machine, without naming SDL: the SDL platform opened for
// a session and closed behind it (porta_sdl.cpp).
#pragma once
#include <functional>

#include "porta.h"

namespace ulvarim {

// SDL, the window and the fonts opened, `sessao` run on the platform (the
// door speech and sound leave by while it runs), then the fonts, the
// window, the mixer and SDL given back however it ends. Returns what
// `sessao` returned.
int rodar_na_maquina(const std::function<int(Plataforma&)>& sessao);

// The machine's speech and sound with no window yet, as the door from now
// on: what start-up says before the window opens (another copy holds the
// data folder) goes out as the game's lines do.
void abrir_maquina_sem_janela();

}  // namespace ulvarim
