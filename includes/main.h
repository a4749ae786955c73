// Start-up of every module, the start call and the main loop over result words.
#pragma once
#include <string>

#include "relogio.h"
#include "tela.h"

namespace ulvarim {

// Module set-up, in order: paths and data folder, settings defaults, the
// screen-reader client, the settings file, audio; then the session's seed
// and its recording (gravacao.rec in the data folder). Runs before the start
// call.
void preparar_modulos();

// Opens the window, runs the session, ends its recording and shuts down.
// Returns the exit status.
int iniciar_jogo();

// The session itself, in any window on any clock: says "Sistema iniciado.",
// runs the main menu until it answers "sair" and saves. A replay runs this.
int rodar_sessao(Tela& tela, Relogio& relogio);

}  // namespace ulvarim
