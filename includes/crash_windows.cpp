// Crash-log pieces on Windows: traces captured with CaptureStackBackTrace,
// each frame as its module and offset (the build's own executable turns an
// offset into a function and line: addr2line -f -C -e zambrel.exe
// <image base + offset>); unhandled structured exceptions (an invalid memory
// access, a division by zero), C runtime signals and the console's interrupt
// keys. The console's close, logoff and shutdown events only ask the game to
// end (encerramento.h): they are no crash. No symbol lookup at crash time:
// DbgHelp cannot read the compiler's debug information on Windows, and wine's
// copy can itself crash parsing it.
#include <windows.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "crash.h"
#include "crash_plataforma.h"
#include "encerramento.h"
#include "plataforma.h"

namespace ulvarim {

namespace {

constexpr int MAX_QUADROS = 64;

std::string hex(unsigned long long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llx", v);
  return buf;
}

std::string nome_do_modulo(HMODULE m) {
  wchar_t buf[MAX_PATH];
  DWORD n = GetModuleFileNameW(m, buf, MAX_PATH);
  if (n == 0) return "?";
  std::string s = texto_de(std::filesystem::path(std::wstring(buf, n)).filename());
  return s;
}

// The log's texts were made beforehand (crash_plataforma.h): the process
// may be past building any.
TextoDoErro nome_da_excecao(DWORD codigo) {
  switch (codigo) {
    case EXCEPTION_ACCESS_VIOLATION: return TextoDoErro::AcessoInvalido;
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return TextoDoErro::ForaDosLimites;
    case EXCEPTION_DATATYPE_MISALIGNMENT: return TextoDoErro::DadoDesalinhado;
    case EXCEPTION_FLT_DIVIDE_BY_ZERO: return TextoDoErro::DivisaoPorZeroReal;
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return TextoDoErro::DivisaoPorZeroInteira;
    case EXCEPTION_ILLEGAL_INSTRUCTION: return TextoDoErro::InstrucaoIlegal;
    case EXCEPTION_IN_PAGE_ERROR: return TextoDoErro::ErroDePagina;
    case EXCEPTION_STACK_OVERFLOW: return TextoDoErro::EstouroDePilha;
    case EXCEPTION_PRIV_INSTRUCTION: return TextoDoErro::InstrucaoPrivilegiada;
    default: return TextoDoErro::OutraExcecao;
  }
}

// The faulting thread's frames, unwound from the exception's own context.
int quadros_do_contexto(const CONTEXT* origem, void** quadros, int maximo) {
  CONTEXT c = *origem;
  int n = 0;
  while (n < maximo && c.Rip) {
    quadros[n++] = reinterpret_cast<void*>(c.Rip);
    DWORD64 base = 0;
    PRUNTIME_FUNCTION f = RtlLookupFunctionEntry(c.Rip, &base, nullptr);
    if (!f) {
      // A leaf function: its return address sits on top of the stack.
      c.Rip = *reinterpret_cast<DWORD64*>(c.Rsp);
      c.Rsp += 8;
    } else {
      void* dados = nullptr;
      DWORD64 quadro = 0;
      RtlVirtualUnwind(UNW_FLAG_NHANDLER, base, c.Rip, f, &c, &dados, &quadro, nullptr);
    }
  }
  return n;
}

LONG WINAPI ao_excecao(EXCEPTION_POINTERS* e) {
  if (g_log_gravado) TerminateProcess(GetCurrentProcess(), 3);
  g_log_gravado = 1;
  void* quadros[MAX_QUADROS];
  int n = quadros_do_contexto(e->ContextRecord, quadros, MAX_QUADROS);
  DWORD codigo = e->ExceptionRecord->ExceptionCode;
  std::string o_que = texto_do_erro(nome_da_excecao(codigo));
  o_que += ' ';
  o_que += hex(codigo);
  o_que += ' ';
  o_que += texto_do_erro(TextoDoErro::Em);
  o_que += ' ';
  o_que += hex(reinterpret_cast<unsigned long long>(e->ExceptionRecord->ExceptionAddress));
  gravar_erro(texto_do_erro(TextoDoErro::ExcecaoEstruturada), o_que, formatar_quadros(quadros, n));
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_EXECUTE_HANDLER;
}

extern "C" void ao_sinal(int sinal) {
  if (g_log_gravado) std::_Exit(128 + sinal);
  g_log_gravado = 1;
  gravar_erro(texto_do_erro(TextoDoErro::TipoSinal), texto_do_erro(nome_sinal(sinal)), rastro_atual(1));
  std::_Exit(128 + sinal);
}

// The console's events arrive on a thread of the console's own. Ctrl+C and
// Ctrl+Break take the crash log's route. Its window closing, a logoff or a
// shutdown ask the game to end instead; the process ends once the game has
// left its screens (returning from here would end it at once), and the
// system's own deadline still applies.
BOOL WINAPI ao_console(DWORD evento) {
  if (evento == CTRL_CLOSE_EVENT || evento == CTRL_LOGOFF_EVENT || evento == CTRL_SHUTDOWN_EVENT) {
    pedir_encerramento();
    for (;;) Sleep(1000);
  }
  const TextoDoErro nome = evento == CTRL_C_EVENT ? TextoDoErro::CtrlC : TextoDoErro::CtrlBreak;
  std::string rastro = "  ";
  rastro += texto_do_erro(TextoDoErro::InterrupcaoPorUmFio);
  rastro += '\n';
  gravar_erro(texto_do_erro(TextoDoErro::InterrupcaoDoConsole), texto_do_erro(nome), rastro);
  std::_Exit(128 + SIGINT);
}

extern "C" void ao_pedido_de_encerramento(int) { pedir_encerramento(); }

}  // namespace

int capturar_quadros(void** quadros, int maximo) {
  // Frame 0 would be this function.
  return CaptureStackBackTrace(1, static_cast<DWORD>(std::min(maximo, MAX_QUADROS)), quadros, nullptr);
}

std::string formatar_quadros(void* const* quadros, int n) {
  std::string out;
  std::string em = "  ";
  em += texto_do_erro(TextoDoErro::Em);
  em += ' ';
  for (int i = 0; i < n; ++i) {
    auto endereco = reinterpret_cast<DWORD64>(quadros[i]);
    if (endereco < 0x10000) break;  // the end of the chain
    HMODULE modulo = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(quadros[i]), &modulo);
    out += em;
    out += modulo ? nome_do_modulo(modulo) : std::string("?");
    if (modulo) out += " [+" + hex(endereco - reinterpret_cast<DWORD64>(modulo)) + "]";
    out += '\n';
  }
  return out;
}

void instalar_tratadores_fatais() {
  // Invalid accesses, divisions by zero and bad instructions reach the filter
  // with their code and address; only what the C runtime raises goes through
  // signals.
  SetUnhandledExceptionFilter(ao_excecao);
  for (int s : {SIGABRT, SIGINT}) std::signal(s, ao_sinal);
  std::signal(SIGTERM, ao_pedido_de_encerramento);
  SetConsoleCtrlHandler(ao_console, TRUE);
  // No error boxes: a blind player cannot see them and the game would hang.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
}

}  // namespace ulvarim
