// The session and its one main loop over the screen stack, on whichever
// platform.
#include "config.h"
#include "fala.h"
#include "main.h"
#include "menu.h"
#include "pilha.h"

namespace ulvarim {

int rodar_sessao(Plataforma& plataforma, const std::function<void()>& depois_do_anuncio) {
  PlataformaEmUso em_uso(plataforma);
  falar(M("sistema.iniciado"));
  if (depois_do_anuncio) depois_do_anuncio();
  // A new run of the game: its once-a-run tips still to come.
  DicasDaSessao dicas;
  rodar_pilha(plataforma, menu_principal(dicas));
  salvar();
  return 0;
}

}  // namespace ulvarim
