// Start-up of every module, the start call and the main loop over result words.
#pragma once
#include <string>

namespace ulvarim {

// Module set-up, in order: paths and data folder, settings defaults, the
// screen-reader client, the settings file, audio. Runs before the start call.
void preparar_modulos();

// Opens the window, says "Sistema iniciado.", runs the main menu until it
// answers "sair", saves and shuts down. Returns the exit status.
int iniciar_jogo();

}  // namespace ulvarim
