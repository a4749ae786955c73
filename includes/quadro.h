// The game's frame count. Kept apart from the frame clock (relogio.h), whose
// wait advances it, so the recordings read it without reaching the clock.
#pragma once
#include <cstdint>

namespace ulvarim {

// The frames the game has run since it started, counted by every clock's
// wait. What the game decides by time it decides by this count, so a run
// replays the same at any speed.
std::uint64_t quadros_do_jogo();
// The clock's wait counts one frame more (see novo_quadro).
void contar_quadro_do_jogo();

}  // namespace ulvarim
