// The crash log "zambrel.log": the header line, then the failure's kind,
// message and where it was raised, in the player's language.
#pragma once
#include <exception>
#include <string>

namespace ulvarim {

// The crash's texts (the line spoken just before the process ends, and the
// log's own lines) are in the player's language. A fatal signal's handler may
// not build text, so every route writes copies made beforehand: made when the
// handlers are installed and made again here whenever the language may have
// changed (the settings read, the player switching it).
void preparar_textos_do_erro();

// Writes the log in the current working folder, replacing any earlier one,
// and beside it a copy of the session's recording (zambrel.rec) when one runs.
// Nothing is spoken, shown or printed here; the routes speak afterwards. Returns false when it cannot be written.
bool gravar_erro(const std::string& tipo, const std::string& valor, const std::string& tb);

// The entry point's whole course: install the handlers, set the modules up
// (outside any catch: a failure there takes route 2), then the start call
// inside a catch for ordinary failures (route 1: log, last spoken line,
// failure status).
int ponto_de_entrada(void (*preparar)(), int (*iniciar)());

// Terminate handler and fatal-signal handlers (route 2: log, last line,
// failure status).
void instalar_gravador_de_erros();

// Readable name of an exception's dynamic type.
std::string nome_do_tipo(const std::exception& e);
// The call trace captured when the latest exception was thrown.
std::string rastro_da_ultima_excecao();
// The call trace of the caller, one frame a line.
std::string rastro_atual(int pular = 0);

}  // namespace ulvarim
