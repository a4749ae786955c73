// The speech route of a real machine: the screen reader's client (a library
// loaded at run time: NVDA's on Windows, the project's speech-dispatcher
// client on Linux), the system's own voice, or a line on standard output.
// The SDL platform speaks through it.
#pragma once
#include <string>

#include "porta.h"

namespace ulvarim {

// Looks for the screen reader's client beside the game (library/) or where
// the install put it, and loads it; a library no longer there is not used.
void inicializar_nvda();

// The route's side of the platform's speech (see Plataforma in porta.h).
ViaDaFala dizer_pela_maquina(const std::string& texto, bool interromper);
void avisar_pela_maquina(const std::string& texto);
bool voz_da_maquina_ocupada();
RotaFala rota_da_maquina();
ViaDaFala via_da_maquina();

}  // namespace ulvarim
