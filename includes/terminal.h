// Standard output, for the lines the game prints (warnings, transcripts).
#pragma once
#include <string>

namespace ulvarim {

// A line on standard output, flushed at once (a player may pipe it into a
// speech program).
void imprimir_linha(const std::string& linha);

}  // namespace ulvarim
