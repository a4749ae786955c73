// Crash-log pieces on POSIX systems: traces through execinfo, and fatal
// signals (a crash, an abort, an interrupt from the console) written from
// the signal handler with async-signal-safe calls only. A request to end
// (SIGTERM, SIGHUP) is no crash: it only asks the game to end.
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "crash.h"
#include "crash_plataforma.h"
#include "encerramento.h"
#include "gravacao.h"

namespace ulvarim {

namespace {

constexpr int MAX_QUADROS = 64;

// "exe(_Z3foov+0x12) [0x...]" becomes "exe(foo()+0x12) [0x...]".
std::string linha_legivel(const char* simbolo) {
  std::string s(simbolo);
  auto abre = s.find('('), mais = s.find('+', abre == std::string::npos ? 0 : abre);
  if (abre != std::string::npos && mais != std::string::npos && mais > abre + 1)
    return s.substr(0, abre + 1) + desmanglar(s.substr(abre + 1, mais - abre - 1).c_str()) + s.substr(mais);
  return s;
}

void escrever_tudo(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w <= 0) return;
    p += w;
    n -= static_cast<size_t>(w);
  }
}

// A text made beforehand (no allocation here).
void escrever_texto(int fd, TextoDoErro qual) {
  std::size_t n = 0;
  const char* t = texto_do_erro(qual, n);
  escrever_tudo(fd, t, n);
}

// Only async-signal-safe calls in here: open, read, write, backtrace_symbols_fd, _exit.
// Speech is not: the signal may have struck inside the speech library or the
// allocator, and speaking from here could hang the game instead of ending it.
// So the last line goes to standard output, where the speech fallback prints.
extern "C" void ao_sinal(int sinal) {
  if (g_log_gravado) ::_exit(128 + sinal);
  g_log_gravado = 1;
  int fd = ::open("zambrel.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    escrever_texto(fd, TextoDoErro::Cabecalho);
    escrever_tudo(fd, "\n", 1);
    escrever_texto(fd, TextoDoErro::Sinal);
    escrever_tudo(fd, " ", 1);
    escrever_texto(fd, nome_sinal(sinal));
    escrever_tudo(fd, "\n", 1);
    escrever_texto(fd, TextoDoErro::RastroDoSinal);
    escrever_tudo(fd, "\n", 1);
    void* quadros[MAX_QUADROS];
    int n = backtrace(quadros, MAX_QUADROS);
    backtrace_symbols_fd(quadros, n, fd);
    ::close(fd);
    copiar_gravacao_no_sinal();
  }
  escrever_tudo(STDOUT_FILENO, "\n", 1);
  // The last line names the log only when there is one to read.
  escrever_texto(STDOUT_FILENO, fd >= 0 ? TextoDoErro::UltimaLinha : TextoDoErro::UltimaLinhaSemLog);
  escrever_tudo(STDOUT_FILENO, "\n", 1);
  ::_exit(128 + sinal);
}

// A logout or a shutdown sends SIGTERM (and to a session's processes SIGHUP
// right after it); a closed terminal sends SIGHUP. The game leaves its
// screens and ends on its next frame. A second request changes nothing: the
// first is already on its way, and ending at once would lose the recording.
extern "C" void ao_pedido_de_encerramento(int) { pedir_encerramento(); }

}  // namespace

int capturar_quadros(void** quadros, int maximo) {
  void* todos[MAX_QUADROS + 1];
  int n = backtrace(todos, std::min(maximo, MAX_QUADROS) + 1);
  // Frame 0 is this function.
  n = std::max(0, n - 1);
  std::copy(todos + 1, todos + 1 + n, quadros);
  return n;
}

std::string formatar_quadros(void* const* quadros, int n) {
  std::string out;
  std::string em = "  ";
  em += texto_do_erro(TextoDoErro::Em);
  em += ' ';
  char** simbolos = backtrace_symbols(quadros, n);
  for (int i = 0; i < n; ++i) {
    out += em;
    out += simbolos ? linha_legivel(simbolos[i]) : std::string("?");
    out += '\n';
  }
  std::free(simbolos);
  return out;
}

void instalar_tratadores_fatais() {
  // An interrupt from the console (Ctrl+C) keeps the crash log's route: who
  // stops the game from a terminal gets the log and the recording of where
  // it stood.
  for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS, SIGINT}) std::signal(s, ao_sinal);
  for (int s : {SIGTERM, SIGHUP}) std::signal(s, ao_pedido_de_encerramento);
  // Load the unwinder now: backtrace() inside a signal handler must not allocate.
  void* q[1];
  backtrace(q, 1);
}

}  // namespace ulvarim
