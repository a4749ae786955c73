// The session and its main loop over result words, on whichever platform.
#include "config.h"
#include "fala.h"
#include "main.h"
#include "menu.h"

namespace ulvarim {

int rodar_sessao(Plataforma& plataforma, const std::function<void()>& depois_do_anuncio) {
  PlataformaEmUso em_uso(plataforma);
  falar(M("sistema.iniciado"));
  if (depois_do_anuncio) depois_do_anuncio();
  menu_principal(plataforma);
  salvar();
  return 0;
}

}  // namespace ulvarim
