// The language of the moment, read from the settings. Kept apart from the
// catalogue (textos.cpp), which the settings themselves use for their
// warnings, so neither includes the other's world.
#include "config.h"
#include "textos.h"

namespace ulvarim {

// The settings hold the language, so a replay, a test and the menus all speak
// the one the record says; an unknown value is Portuguese.
void definir_idioma(Idioma idioma) { config()["idioma"] = chave_do_idioma(idioma); }
Idioma idioma_atual() {
  Idioma i = Idioma::PtBR;
  idioma_da_chave(config_texto("idioma"), i);
  return i;
}

}  // namespace ulvarim
