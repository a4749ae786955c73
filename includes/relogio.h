// The end of a frame, as every platform's wait ends it (porta.h): the
// game's frame count, the moment of speech, the recording written out.
#pragma once
#include <chrono>

#include "quadro.h"

namespace ulvarim {

// Ends a frame: counts it, starts a new moment of speech and lets the
// recording of the session write itself out.
void novo_quadro(int quadros_por_segundo = 60);

// Paused, the wait still wakes this often, so the recording's frame count
// is written out as often as ever.
inline constexpr std::chrono::milliseconds ESPERA_PARADO{500};

}  // namespace ulvarim
