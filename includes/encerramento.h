// A request from outside to end the game: a logout, a shutdown, `kill`. It is
// not a failure: the game ends as when its window is closed from the main
// menu, with the recording finished and the settings kept, and no crash log.
// The request only raises a flag; the event intake turns it into a window
// close on every screen it reaches, so each screen leaves the way it already
// does, all the way out of the main menu.
#pragma once

namespace ulvarim {

// Safe inside a signal handler, or from another thread.
void pedir_encerramento();
bool encerramento_pedido();

// Windows: the game's window answers the session's end (a logoff, a
// shutdown) by asking the game to end and holding the session back until it
// has. Call once the window exists. Nothing to do on other systems, where
// the session's end arrives as a signal.
void vigiar_fim_de_sessao();

}  // namespace ulvarim
