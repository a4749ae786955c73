// The end of a frame.
#include "relogio.h"

#include "avisos.h"
#include "fala.h"
#include "gravacao.h"

namespace ulvarim {

void novo_quadro(int quadros_por_segundo) {
  contar_quadro_do_jogo();
  // A save that failed in this frame is said in its moment, behind the
  // confirmation it belies.
  for (const Mensagem& aviso : tomar_avisos()) falar(aviso, false);
  novo_momento_fala(quadros_por_segundo);
  gravacao_no_quadro();
}

}  // namespace ulvarim
