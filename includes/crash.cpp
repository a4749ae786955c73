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
#include "textos.h"

namespace ulvarim {

// Set before any log is written, so a failure raised while the first is being handled or while the
// process winds down ends at once instead of replacing that log.
volatile std::sig_atomic_t g_log_gravado = 0;

namespace {

constexpr int MAX_QUADROS = 64;
// Overwritten by every throw on this thread, caught or not, so it holds only the latest
// exception's trace; each thread keeps its own.
thread_local void* t_quadros[MAX_QUADROS];
thread_local int t_n_quadros = 0;

// The crash's texts ready for a signal handler (see preparar_textos_do_erro).
struct TextoPronto {
  // A text longer than 512 bytes is cut to 512.
  char bytes[512];
  // Set to 0 before a copy and to the length after it, so a handler reads either nothing or the
  // whole text.
  volatile std::sig_atomic_t tamanho;
};
// One slot per TextoDoErro before Quantos, indexed by its value.
TextoPronto g_textos[static_cast<int>(TextoDoErro::Quantos)];

// Maps each text to its message key; Quantos, or a value outside the enum, falls back to the fatal
// line.
Mensagem mensagem_do_texto(TextoDoErro qual) {
  switch (qual) {
    case TextoDoErro::UltimaLinha: return M("erro.fatal");
    case TextoDoErro::UltimaLinhaSemLog: return M("erro.fatal_sem_log");
    case TextoDoErro::Cabecalho: return M("erro.log.cabecalho");
    case TextoDoErro::Tipo: return M("erro.log.tipo");
    case TextoDoErro::Mensagem: return M("erro.log.mensagem");
    case TextoDoErro::Rastro: return M("erro.log.rastro");
    case TextoDoErro::Sinal: return M("erro.log.sinal");
    case TextoDoErro::RastroDoSinal: return M("erro.log.rastro_do_sinal");
    case TextoDoErro::SemRastro: return M("erro.log.sem_rastro");
    case TextoDoErro::Em: return M("erro.log.em");
    case TextoDoErro::TipoSinal: return M("erro.log.tipo_sinal");
    case TextoDoErro::Terminate: return M("erro.log.terminate");
    case TextoDoErro::ExcecaoDesconhecida: return M("erro.log.excecao_desconhecida");
    case TextoDoErro::ExcecaoEstruturada: return M("erro.log.excecao_estruturada");
    case TextoDoErro::InterrupcaoDoConsole: return M("erro.log.interrupcao_do_console");
    case TextoDoErro::InterrupcaoPorUmFio: return M("erro.log.interrupcao_por_um_fio");
    case TextoDoErro::CtrlC: return M("erro.log.ctrl_c");
    case TextoDoErro::CtrlBreak: return M("erro.log.ctrl_break");
    case TextoDoErro::SigSegv: return M("erro.log.sigsegv");
    case TextoDoErro::SigAbrt: return M("erro.log.sigabrt");
    case TextoDoErro::SigFpe: return M("erro.log.sigfpe");
    case TextoDoErro::SigIll: return M("erro.log.sigill");
    case TextoDoErro::SigBus: return M("erro.log.sigbus");
    case TextoDoErro::SigInt: return M("erro.log.sigint");
    case TextoDoErro::SigTerm: return M("erro.log.sigterm");
    case TextoDoErro::OutroSinal: return M("erro.log.outro_sinal");
    case TextoDoErro::AcessoInvalido: return M("erro.log.acesso_invalido");
    case TextoDoErro::ForaDosLimites: return M("erro.log.fora_dos_limites");
    case TextoDoErro::DadoDesalinhado: return M("erro.log.dado_desalinhado");
    case TextoDoErro::DivisaoPorZeroReal: return M("erro.log.divisao_por_zero_real");
    case TextoDoErro::DivisaoPorZeroInteira: return M("erro.log.divisao_por_zero_inteira");
    case TextoDoErro::InstrucaoIlegal: return M("erro.log.instrucao_ilegal");
    case TextoDoErro::ErroDePagina: return M("erro.log.erro_de_pagina");
    case TextoDoErro::EstouroDePilha: return M("erro.log.estouro_de_pilha");
    case TextoDoErro::InstrucaoPrivilegiada: return M("erro.log.instrucao_privilegiada");
    case TextoDoErro::OutraExcecao: return M("erro.log.outra_excecao");
    case TextoDoErro::Quantos: break;
  }
  return M("erro.fatal");
}

// The last line the player hears, through the usual speech path. The process
// then ends through exit, which lets the speech library hand the line over.
// It names the log only when the log was written.
void avisar_jogador(bool log_escrito) {
  // Speech failing here must not throw out of a route that is already ending the process.
  try {
    falar(log_escrito ? M("erro.fatal") : M("erro.fatal_sem_log"));
  } catch (...) {
  }
}

// Installed with std::set_terminate; a second call after a log was written leaves through _Exit,
// running no destructors or exit handlers.
void ao_terminar() {
  if (g_log_gravado) std::_Exit(EXIT_FAILURE);
  g_log_gravado = 1;
  std::string tipo = "std::terminate", valor = texto_do_erro(TextoDoErro::Terminate);
  bool escrito = false;
  // Rethrowing is the only way to read the type and message of the exception in flight.
  if (auto ex = std::current_exception()) {
    try {
      std::rethrow_exception(ex);
    } catch (const std::exception& e) {
      tipo = nome_do_tipo(e);
      valor = e.what();
    } catch (...) {
      tipo = texto_do_erro(TextoDoErro::ExcecaoDesconhecida);
      valor = "";
    }
    escrito = gravar_erro(tipo, valor, rastro_da_ultima_excecao());
  } else {
    // Without an exception there is no throw-time trace, so the stack is taken here; pular 1 drops
    // this handler's own frame.
    escrito = gravar_erro(tipo, valor, rastro_atual(1));
  }
  avisar_jogador(escrito);
  // exit rather than _Exit, so the speech library can still deliver the last line.
  std::exit(EXIT_FAILURE);
}

}  // namespace

void preparar_textos_do_erro() {
  for (int i = 0; i < static_cast<int>(TextoDoErro::Quantos); ++i) {
    const std::string t = texto(mensagem_do_texto(static_cast<TextoDoErro>(i)));
    TextoPronto& pronto = g_textos[i];
    // Emptied first, so a signal in the middle of the copy writes nothing
    // half-written.
    pronto.tamanho = 0;
    const std::size_t n = std::min(t.size(), sizeof pronto.bytes);
    std::copy(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(n), pronto.bytes);
    pronto.tamanho = static_cast<std::sig_atomic_t>(n);
  }
}

const char* texto_do_erro(TextoDoErro qual, std::size_t& tamanho) {
  // The bytes carry no terminating zero; only `tamanho` tells where the text ends.
  const TextoPronto& pronto = g_textos[static_cast<int>(qual)];
  tamanho = static_cast<std::size_t>(pronto.tamanho);
  return pronto.bytes;
}

std::string texto_do_erro(TextoDoErro qual) {
  std::size_t n = 0;
  const char* t = texto_do_erro(qual, n);
  return std::string(t, n);
}

TextoDoErro nome_sinal(int sinal) {
  switch (sinal) {
    case SIGSEGV: return TextoDoErro::SigSegv;
    case SIGABRT: return TextoDoErro::SigAbrt;
    case SIGFPE: return TextoDoErro::SigFpe;
    case SIGILL: return TextoDoErro::SigIll;
#ifdef SIGBUS  // not on Windows
    case SIGBUS: return TextoDoErro::SigBus;
#endif
    case SIGINT: return TextoDoErro::SigInt;
    case SIGTERM: return TextoDoErro::SigTerm;
    // Any signal not listed, SIGBUS included where it is undefined, is logged as another signal.
    default: return TextoDoErro::OutroSinal;
  }
}

std::string desmanglar(const char* nome) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, freed here through std::free; a nonzero status, such
  // as for a name that is not mangled, yields the name unchanged.
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(nome, nullptr, nullptr, &status), std::free);
  return status == 0 && d ? std::string(d.get()) : std::string(nome);
}

bool gravar_erro(const std::string& tipo, const std::string& valor, const std::string& tb) {
  // trunc replaces an earlier log; binary mode leaves the line breaks to com_quebras_do_sistema.
  std::ofstream out("zambrel.log", std::ios::binary | std::ios::trunc);
  if (!out) return false;
  std::string log = texto_do_erro(TextoDoErro::Cabecalho);
  log += '\n';
  log += texto_do_erro(TextoDoErro::Tipo);
  log += ' ';
  log += tipo;
  log += '\n';
  log += texto_do_erro(TextoDoErro::Mensagem);
  log += ' ';
  log += valor;
  log += '\n';
  log += texto_do_erro(TextoDoErro::Rastro);
  log += '\n';
  log += tb;
  out << com_quebras_do_sistema(log);
  if (!out) return false;
  // The session that led here, to be played again.
  copiar_gravacao(ARQUIVO_GRAVACAO_ERRO);
  return true;
}

void instalar_gravador_de_erros() {
  // Texts are prepared before any handler exists, so a signal arriving right after installation
  // finds them ready.
  preparar_textos_do_erro();
  std::set_terminate(ao_terminar);
  instalar_tratadores_fatais();
}

int ponto_de_entrada(void (*preparar)(), int (*iniciar)()) {
  instalar_gravador_de_erros();
  // Outside the try: a failure here reaches std::terminate and so ao_terminar.
  preparar();
  bool escrito = false;
  try {
    return iniciar();
  } catch (const std::exception& e) {
    // Marked before writing, so a failure in a destructor run later cannot overwrite this log.
    g_log_gravado = 1;
    escrito = gravar_erro(nome_do_tipo(e), e.what(), rastro_da_ultima_excecao());
  } catch (...) {
    g_log_gravado = 1;
    escrito = gravar_erro(texto_do_erro(TextoDoErro::ExcecaoDesconhecida), "", rastro_da_ultima_excecao());
  }
  // A failure is reported as one, and the player is told why the game stopped.
  avisar_jogador(escrito);
  return EXIT_FAILURE;
}

std::string nome_do_tipo(const std::exception& e) { return desmanglar(typeid(e).name()); }

std::string rastro_da_ultima_excecao() {
  // The first frame is the throw hook itself.
  if (t_n_quadros <= 1) {
    std::string linha = "  ";
    linha += texto_do_erro(TextoDoErro::SemRastro);
    linha += '\n';
    return linha;
  }
  // With 5 frames captured, the hook's is skipped and frames 1 to 4 are formatted.
  return formatar_quadros(t_quadros + 1, t_n_quadros - 1);
}

std::string rastro_atual(int pular) {
  void* quadros[MAX_QUADROS];
  int n = capturar_quadros(quadros, MAX_QUADROS);
  // capturar_quadros already drops its own frame; the 1 drops this function, pular drops the
  // callers'. With pular 1 and n 6, frames 2 to 5 are formatted; with n 1, inicio is 1 and none
  // are.
  int inicio = std::min(n, 1 + pular);
  return formatar_quadros(quadros + inicio, n - inicio);
}

}  // namespace ulvarim

extern "C" {
// With the linker's symbol wrapping, this name resolves to the runtime's own throw, and calls to
// __cxa_throw land in the wrapper below.
[[noreturn]] void __real___cxa_throw(void*, std::type_info*, void (*)(void*));
[[noreturn]] void __wrap___cxa_throw(void* obj, std::type_info* tipo, void (*destrutor)(void*)) {
  // Captured before the real throw starts unwinding; frame 0 is this wrapper, which
  // rastro_da_ultima_excecao skips.
  ulvarim::t_n_quadros = ulvarim::capturar_quadros(ulvarim::t_quadros, ulvarim::MAX_QUADROS);
  __real___cxa_throw(obj, tipo, destrutor);
}
}
