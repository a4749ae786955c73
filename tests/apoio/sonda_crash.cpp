// A tiny program that fails on purpose through the real entry point, so the
// crash-log tests can watch each route from outside.
#include <csignal>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "crash.h"
#include "textos.h"

namespace {
std::string g_modo;
// "..._en": the same failure for a player who chose English.
bool g_ingles = false;

// A second failure while the process winds down after the first.
struct FalhaNaSaida {
  bool armada = false;
  ~FalhaNaSaida() {
    if (armada) std::raise(SIGSEGV);
  }
} g_falha_na_saida;

void preparar() {
  if (g_ingles) {
    // As the game does once the settings are read.
    ulvarim::definir_idioma(ulvarim::Idioma::En);
    ulvarim::preparar_textos_do_erro();
  }
  if (g_modo == "preparo") throw std::runtime_error("pasta de dados inacessível");
}

}  // namespace

// Outside the unnamed namespace so its name shows in the trace.
[[gnu::noinline]] void funcao_que_falha() { throw std::logic_error("falha durante o jogo"); }

namespace {
int iniciar() {
  if (g_modo == "rota1") funcao_que_falha();
  if (g_modo == "rota1_e_sinal_na_saida") {
    g_falha_na_saida.armada = true;
    funcao_que_falha();
  }
  if (g_modo == "sinal") std::raise(SIGSEGV);
  if (g_modo == "acesso") {
    // A real invalid access, not a raised signal (a structured exception on Windows).
    // (Not null: the sanitizers would stop a null store before it faults.)
    volatile std::uintptr_t endereco = 16;
    *reinterpret_cast<volatile int*>(endereco) = 1;
  }
  if (g_modo == "interrupcao") std::raise(SIGINT);
  if (g_modo == "terminate") std::terminate();
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  g_modo = argc > 1 ? argv[1] : "";
  if (g_modo.size() > 3 && g_modo.compare(g_modo.size() - 3, 3, "_en") == 0) {
    g_ingles = true;
    g_modo.resize(g_modo.size() - 3);
  }
  return ulvarim::ponto_de_entrada(preparar, iniciar);
}
