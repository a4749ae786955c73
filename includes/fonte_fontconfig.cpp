// The system's fonts through fontconfig.
#include <fontconfig/fontconfig.h>

#include "fonte.h"

namespace ulvarim {

FonteEncontrada procurar_fonte(const std::string& familia, bool negrito) {
  FonteEncontrada achada;
  if (!FcInit()) return achada;
  FcPattern* padrao = FcNameParse(reinterpret_cast<const FcChar8*>(familia.c_str()));
  if (!padrao) return achada;
  if (negrito) FcPatternAddInteger(padrao, FC_WEIGHT, FC_WEIGHT_BOLD);
  FcConfigSubstitute(nullptr, padrao, FcMatchPattern);
  FcDefaultSubstitute(padrao);
  FcResult resultado = FcResultNoMatch;
  FcPattern* casada = FcFontMatch(nullptr, padrao, &resultado);
  FcPatternDestroy(padrao);
  if (!casada) return achada;
  FcChar8* arquivo = nullptr;
  if (FcPatternGetString(casada, FC_FILE, 0, &arquivo) == FcResultMatch && arquivo) {
    achada.arquivo = reinterpret_cast<const char*>(arquivo);
    int indice = 0;
    if (FcPatternGetInteger(casada, FC_INDEX, 0, &indice) == FcResultMatch) achada.indice = indice;
    int peso = FC_WEIGHT_REGULAR;
    if (FcPatternGetInteger(casada, FC_WEIGHT, 0, &peso) == FcResultMatch)
      achada.negrita = peso >= FC_WEIGHT_BOLD;
  }
  FcPatternDestroy(casada);
  return achada;
}

TTF_Font* abrir_fonte_do_sistema(const std::string& familia, int tamanho, bool negrito) {
  // An empty pattern asks fontconfig for the system's default face.
  FonteEncontrada f = procurar_fonte(familia, negrito);
  if (f.arquivo.empty()) return nullptr;
  TTF_Font* fonte = TTF_OpenFontIndex(f.arquivo.c_str(), tamanho, f.indice);
  // A family without a bold face still reads as bold when the style is drawn.
  if (fonte && negrito && !f.negrita) TTF_SetFontStyle(fonte, TTF_STYLE_BOLD);
  return fonte;
}

void liberar_fontes_do_sistema() { FcFini(); }

}  // namespace ulvarim
