// Ulvarim's entry point. The crash log goes in before anything else, so every
// failure leaves "zambrel.log" in the working folder.
#include "crash.h"
#include "main.h"

int main() { return ulvarim::ponto_de_entrada(ulvarim::preparar_modulos, ulvarim::iniciar_jogo); }
