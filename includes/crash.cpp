// Crash log. The trace of where an exception was raised is taken as it is
// thrown (the link wraps __cxa_throw), since by the time the entry point
// catches it the stack that raised it is gone.
#include "crash.h"

#include <cxxabi.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "fala.h"
#include "gravacao.h"
#include "crash_plataforma.h"
#include "plataforma.h"

namespace ulvarim {

volatile std::sig_atomic_t g_log_gravado = 0;

namespace {

constexpr int MAX_QUADROS = 64;
thread_local void* t_quadros[MAX_QUADROS];
thread_local int t_n_quadros = 0;

const char CABECALHO[] = "--- LOG DE ERRO CRITICO ---\n";

// The last line ready for a signal handler (see preparar_mensagem_erro_fatal).
char g_linha_fatal[512];
volatile std::sig_atomic_t g_tamanho_linha_fatal = 0;

// The last line the player hears, through the usual speech path. The process
// then ends through exit, which lets the speech library hand the line over.
void avisar_jogador() {
  try {
    falar(M("erro.fatal"));
  } catch (...) {
  }
}

void ao_terminar() {
  if (g_log_gravado) std::_Exit(EXIT_FAILURE);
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

std::string mensagem_erro_fatal() { return texto(M("erro.fatal")); }

void preparar_mensagem_erro_fatal() {
  const std::string linha = mensagem_erro_fatal();
  // Emptied first, so a signal in the middle of the copy prints nothing
  // half-written.
  g_tamanho_linha_fatal = 0;
  const std::size_t n = std::min(linha.size(), sizeof g_linha_fatal);
  std::copy(linha.begin(), linha.begin() + static_cast<std::ptrdiff_t>(n), g_linha_fatal);
  g_tamanho_linha_fatal = static_cast<std::sig_atomic_t>(n);
}

const char* mensagem_erro_fatal_pronta(std::size_t& tamanho) {
  tamanho = static_cast<std::size_t>(g_tamanho_linha_fatal);
  return g_linha_fatal;
}

const char* nome_sinal(int sinal) {
  switch (sinal) {
    case SIGSEGV: return "SIGSEGV (falha de segmentação)";
    case SIGABRT: return "SIGABRT (abortado)";
    case SIGFPE: return "SIGFPE (erro aritmético)";
    case SIGILL: return "SIGILL (instrução ilegal)";
#ifdef SIGBUS  // not on Windows
    case SIGBUS: return "SIGBUS (erro de barramento)";
#endif
    case SIGINT: return "SIGINT (interrompido)";
    case SIGTERM: return "SIGTERM (encerrado)";
    default: return "sinal";
  }
}

std::string desmanglar(const char* nome) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(nome, nullptr, nullptr, &status), std::free);
  return status == 0 && d ? std::string(d.get()) : std::string(nome);
}

bool gravar_erro(const std::string& tipo, const std::string& valor, const std::string& tb) {
  std::ofstream out("zambrel.log", std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << com_quebras_do_sistema(std::string(CABECALHO) + "Tipo: " + tipo + "\nMensagem: " + valor +
                                 "\nRastro (onde a falha surgiu):\n" + tb);
  if (!out) return false;
  // The session that led here, to be played again.
  copiar_gravacao(ARQUIVO_GRAVACAO_ERRO);
  return true;
}

void instalar_gravador_de_erros() {
  preparar_mensagem_erro_fatal();
  std::set_terminate(ao_terminar);
  instalar_tratadores_fatais();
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
  return formatar_quadros(t_quadros + 1, t_n_quadros - 1);
}

std::string rastro_atual(int pular) {
  void* quadros[MAX_QUADROS];
  int n = capturar_quadros(quadros, MAX_QUADROS);
  int inicio = std::min(n, 1 + pular);
  return formatar_quadros(quadros + inicio, n - inicio);
}

}  // namespace ulvarim

extern "C" {
[[noreturn]] void __real___cxa_throw(void*, std::type_info*, void (*)(void*));
[[noreturn]] void __wrap___cxa_throw(void* obj, std::type_info* tipo, void (*destrutor)(void*)) {
  ulvarim::t_n_quadros = ulvarim::capturar_quadros(ulvarim::t_quadros, ulvarim::MAX_QUADROS);
  __real___cxa_throw(obj, tipo, destrutor);
}
}
