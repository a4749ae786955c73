// The crash log's platform pieces: capturing and naming call-trace frames,
// and the handlers for failures that are not C++ exceptions (signals on
// POSIX; structured exceptions and console interrupts on Windows).
#pragma once
#include <csignal>
#include <string>

namespace ulvarim {

// Fills `quadros` with the caller's return addresses; returns how many.
int capturar_quadros(void** quadros, int maximo);
// One line per frame, "  em ...\n".
std::string formatar_quadros(void* const* quadros, int n);
// Route 2 handlers besides std::terminate.
void instalar_tratadores_fatais();
// Set once a failure is logged: a second one while the process winds down
// (say, in a destructor run by exit) must not replace the first one's log.
extern volatile std::sig_atomic_t g_log_gravado;
// The last line as prepared by preparar_mensagem_erro_fatal, and its length
// in bytes: read by a signal handler, so no allocation.
const char* mensagem_erro_fatal_pronta(std::size_t& tamanho);
// A fatal signal's name as the log gives it (a constant: safe in a handler).
const char* nome_sinal(int sinal);
// C++ symbol names made readable.
std::string desmanglar(const char* nome);

}  // namespace ulvarim
