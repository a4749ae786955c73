// Crash log. The trace of where an exception was raised is taken as it is
// thrown (the link wraps __cxa_throw), since by the time the entry point
// catches it the stack that raised it is gone.
#include "crash.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "config.h"

namespace ulvarim {

namespace {

constexpr int MAX_QUADROS = 64;
thread_local void* t_quadros[MAX_QUADROS];
thread_local int t_n_quadros = 0;

const char CABECALHO[] = "--- LOG DE ERRO CRITICO ---\n";

// Once one failure has been logged, a second one while the process winds down
// (say, in a destructor run by exit) must not replace the log of the first.
volatile std::sig_atomic_t g_log_gravado = 0;

// The last line the player hears, through the usual speech path. The process
// then ends through exit, which lets the speech library hand the line over.
void avisar_jogador() {
  try {
    falar(MENSAGEM_ERRO_FATAL);
  } catch (...) {
  }
}

std::string desmanglar(const char* nome) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(nome, nullptr, nullptr, &status), std::free);
  return status == 0 && d ? std::string(d.get()) : std::string(nome);
}

// "exe(_Z3foov+0x12) [0x...]" becomes "exe(foo()+0x12) [0x...]".
std::string linha_legivel(const char* simbolo) {
  std::string s(simbolo);
  auto abre = s.find('('), mais = s.find('+', abre == std::string::npos ? 0 : abre);
  if (abre != std::string::npos && mais != std::string::npos && mais > abre + 1)
    return s.substr(0, abre + 1) + desmanglar(s.substr(abre + 1, mais - abre - 1).c_str()) + s.substr(mais);
  return s;
}

std::string formatar(void* const* quadros, int n) {
  std::string out;
  char** simbolos = backtrace_symbols(quadros, n);
  for (int i = 0; i < n; ++i) {
    out += "  em ";
    out += simbolos ? linha_legivel(simbolos[i]) : std::string("?");
    out += '\n';
  }
  std::free(simbolos);
  return out;
}

void escrever_tudo(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w <= 0) return;
    p += w;
    n -= static_cast<size_t>(w);
  }
}

const char* nome_sinal(int sinal) {
  switch (sinal) {
    case SIGSEGV: return "SIGSEGV (falha de segmentação)";
    case SIGABRT: return "SIGABRT (abortado)";
    case SIGFPE: return "SIGFPE (erro aritmético)";
    case SIGILL: return "SIGILL (instrução ilegal)";
    case SIGBUS: return "SIGBUS (erro de barramento)";
    case SIGINT: return "SIGINT (interrompido)";
    case SIGTERM: return "SIGTERM (encerrado)";
    default: return "sinal";
  }
}

// Only async-signal-safe calls in here: open, write, backtrace_symbols_fd, _exit.
// Speech is not: the signal may have struck inside the speech library or the
// allocator, and speaking from here could hang the game instead of ending it.
// So the last line goes to standard output, where the speech fallback prints.
extern "C" void ao_sinal(int sinal) {
  if (g_log_gravado) ::_exit(128 + sinal);
  g_log_gravado = 1;
  int fd = ::open("zambrel.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    escrever_tudo(fd, CABECALHO, sizeof(CABECALHO) - 1);
    const char* nome = nome_sinal(sinal);
    escrever_tudo(fd, "Sinal: ", 7);
    escrever_tudo(fd, nome, std::strlen(nome));
    escrever_tudo(fd, "\nRastro:\n", 9);
    void* quadros[MAX_QUADROS];
    int n = backtrace(quadros, MAX_QUADROS);
    backtrace_symbols_fd(quadros, n, fd);
    ::close(fd);
  }
  escrever_tudo(STDOUT_FILENO, "\n", 1);
  escrever_tudo(STDOUT_FILENO, MENSAGEM_ERRO_FATAL, sizeof(MENSAGEM_ERRO_FATAL) - 1);
  escrever_tudo(STDOUT_FILENO, "\n", 1);
  ::_exit(128 + sinal);
}

void ao_terminar() {
  if (g_log_gravado) ::_exit(EXIT_FAILURE);
  g_log_gravado = 1;
  std::string tipo = "std::terminate", valor = "término sem exceção ativa";
  if (auto ex = std::current_exception()) {
    try {
      std::rethrow_exception(ex);
    } catch (const std::exception& e) {
      tipo = nome_do_tipo(e);
      valor = e.what();
    } catch (...) {
      tipo = "exceção desconhecida";
      valor = "";
    }
    gravar_erro(tipo, valor, rastro_da_ultima_excecao());
  } else {
    gravar_erro(tipo, valor, rastro_atual(1));
  }
  avisar_jogador();
  std::exit(EXIT_FAILURE);
}

}  // namespace

bool gravar_erro(const std::string& tipo, const std::string& valor, const std::string& tb) {
  std::ofstream out("zambrel.log", std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << CABECALHO << "Tipo: " << tipo << "\nMensagem: " << valor << "\nRastro (onde a falha surgiu):\n" << tb;
  return static_cast<bool>(out);
}

void instalar_gravador_de_erros() {
  std::set_terminate(ao_terminar);
  for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS, SIGINT, SIGTERM}) std::signal(s, ao_sinal);
  // Load the unwinder now: backtrace() inside a signal handler must not allocate.
  void* q[1];
  backtrace(q, 1);
}

int ponto_de_entrada(void (*preparar)(), int (*iniciar)()) {
  instalar_gravador_de_erros();
  preparar();
  try {
    return iniciar();
  } catch (const std::exception& e) {
    g_log_gravado = 1;
    gravar_erro(nome_do_tipo(e), e.what(), rastro_da_ultima_excecao());
  } catch (...) {
    g_log_gravado = 1;
    gravar_erro("exceção desconhecida", "", rastro_da_ultima_excecao());
  }
  // A failure is reported as one, and the player is told why the game stopped.
  avisar_jogador();
  return EXIT_FAILURE;
}

std::string nome_do_tipo(const std::exception& e) { return desmanglar(typeid(e).name()); }

std::string rastro_da_ultima_excecao() {
  // The first frame is the throw hook itself.
  if (t_n_quadros <= 1) return "  (sem rastro)\n";
  return formatar(t_quadros + 1, t_n_quadros - 1);
}

std::string rastro_atual(int pular) {
  void* quadros[MAX_QUADROS];
  int n = backtrace(quadros, MAX_QUADROS);
  int inicio = std::min(n, 1 + pular);
  return formatar(quadros + inicio, n - inicio);
}

}  // namespace ulvarim

extern "C" {
[[noreturn]] void __real___cxa_throw(void*, std::type_info*, void (*)(void*));
[[noreturn]] void __wrap___cxa_throw(void* obj, std::type_info* tipo, void (*destrutor)(void*)) {
  ulvarim::t_n_quadros = backtrace(ulvarim::t_quadros, ulvarim::MAX_QUADROS);
  __real___cxa_throw(obj, tipo, destrutor);
}
}
