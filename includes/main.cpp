// Start-up order and the main loop.
#include "main.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "audio.h"
#include "config.h"
#include "constants.h"
#include "fonte.h"
#include "menu.h"
#include "relogio.h"
#include "tela.h"

namespace ulvarim {

void preparar_modulos() {
  configurar_caminhos(pasta_do_executavel());
  inicializar_config();
  inicializar_nvda();
  carregar();
  inicializar_audio();
}

namespace {

// However the game ends, by "sair" or by a failure on its way to the crash
// log, the window, the menus' fonts and the sound bank are given back before
// SDL shuts down.
struct Encerramento {
  Tela& tela;
  ~Encerramento() {
    liberar_fontes();
    destruir_tela(tela);
    encerrar_audio();
    TTF_Quit();
    SDL_Quit();
  }
};

}  // namespace

int iniciar_jogo() {
  SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  Tela tela = criar_tela();
  Encerramento encerramento{tela};
  RelogioReal relogio;
  falar("Sistema iniciado.");
  std::string palavra = "menu";
  while (palavra != "sair") {
    if (palavra == "menu")
      palavra = menu_principal(tela, relogio);
    else
      palavra = "sair";
  }
  salvar();
  return 0;
}

}  // namespace ulvarim
