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
// The crash's texts, in the player's language, made beforehand by
// preparar_textos_do_erro: the last line and the log's own lines.
enum class TextoDoErro {
  UltimaLinha,
  UltimaLinhaSemLog,  // the last line when the log could not be written
  Cabecalho,            // the log's first line
  Tipo,                 // "Tipo:", before the failure's kind
  Mensagem,             // "Mensagem:", before its message
  Rastro,               // the line above the trace of an exception
  Sinal,                // "Sinal:", before a fatal signal's name
  RastroDoSinal,        // the line above a signal's trace
  SemRastro,            // in place of a trace none was taken for
  Em,                   // "em": a trace frame's word, and a place in memory's
  TipoSinal,            // a signal's kind (Windows)
  Terminate,            // std::terminate with no exception in flight
  ExcecaoDesconhecida,  // an exception of no known type
  ExcecaoEstruturada,   // Windows' structured exceptions
  InterrupcaoDoConsole,
  InterrupcaoPorUmFio,  // why a console interrupt has no trace
  CtrlC,
  CtrlBreak,
  SigSegv,
  SigAbrt,
  SigFpe,
  SigIll,
  SigBus,
  SigInt,
  SigTerm,
  OutroSinal,
  AcessoInvalido,
  ForaDosLimites,
  DadoDesalinhado,
  DivisaoPorZeroReal,
  DivisaoPorZeroInteira,
  InstrucaoIlegal,
  ErroDePagina,
  EstouroDePilha,
  InstrucaoPrivilegiada,
  OutraExcecao,
  Quantos
};
// A prepared text and its length in bytes: safe to read in a signal
// handler (no allocation). Empty while it is being made again.
const char* texto_do_erro(TextoDoErro qual, std::size_t& tamanho);
// The same as a string, for the routes that may allocate.
std::string texto_do_erro(TextoDoErro qual);
// A fatal signal's name as the log gives it.
TextoDoErro nome_sinal(int sinal);
// C++ symbol names made readable.
std::string desmanglar(const char* nome);

}  // namespace ulvarim
