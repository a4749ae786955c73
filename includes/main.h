// Start-up of every module, the start call and the session (in sessao.cpp,
// which replays share): the one main loop over the screen stack.
#pragma once
#include <functional>
#include <string>

#include "porta.h"

namespace ulvarim {

// Module set-up, in order: paths and data folder, settings defaults, the
// screen-reader client, the settings file, the mixer (its sound bank is
// decoded after the first line is spoken); then the session's seed and its
// recording (gravacao.rec in the data folder). Runs before the start call.
void preparar_modulos();

// Opens the window, runs the session, ends its recording and shuts down.
// Returns the exit status.
int iniciar_jogo();

// The session itself, on any platform (opened as the door speech and sound
// leave by for as long as it runs): says "Sistema iniciado.",
// runs `depois_do_anuncio` (the game decodes its sound bank there, so the
// player hears the game at once), runs the main menu until the player quits
// and saves. A replay runs this.
int rodar_sessao(Plataforma& plataforma, const std::function<void()>& depois_do_anuncio = {});

}  // namespace ulvarim
