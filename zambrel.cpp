// Entry point and crash log. The crash handlers go in before anything else, so
// every failure leaves "zambrel.log" in the working folder: an exception out of
// the start call is logged and the game ends normally; anything else (a failure
// during module set-up, terminate, a fatal signal, an interrupt) is logged and
// ends with a failure status.
#include <csignal>
#include <cstdlib>
#include <exception>

#include "crash.h"
#include "main.h"

int main() {
  ulvarim::instalar_gravador_de_erros();
  ulvarim::preparar_modulos();
  try {
    return ulvarim::iniciar_jogo();
  } catch (const std::exception& e) {
    ulvarim::gravar_erro(ulvarim::nome_do_tipo(e), e.what(), ulvarim::rastro_da_ultima_excecao());
  } catch (...) {
    ulvarim::gravar_erro("exceção desconhecida", "", ulvarim::rastro_da_ultima_excecao());
  }
  return 0;
}
