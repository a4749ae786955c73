// The test programs of the machine's own parts (the speech clients, the
// mixer, the start-up) speak and play through the SDL platform, with no
// window, as the game does; a screen's test opens its own on top.
#include "porta_sdl.h"

namespace {
ulvarim::PlataformaSDL g_maquina;
ulvarim::PlataformaEmUso g_porta(g_maquina);
}  // namespace
