// Finds and opens the menus' font, and draws centred antialiased text with it.
#include "fonte.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <utility>

#include "constants.h"

namespace ulvarim {

namespace {

std::map<std::pair<int, bool>, TTF_Font*>& cache() {
  static std::map<std::pair<int, bool>, TTF_Font*> c;
  return c;
}

TTF_Font* abrir(const FonteEncontrada& f, int tamanho, bool negrito) {
  if (f.arquivo.empty()) return nullptr;
  TTF_Font* fonte = TTF_OpenFontIndex(f.arquivo.c_str(), tamanho, f.indice);
  // A family without a bold face still reads as bold when the style is drawn.
  if (fonte && negrito && !f.negrita) TTF_SetFontStyle(fonte, TTF_STYLE_BOLD);
  return fonte;
}

}  // namespace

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

TTF_Font* fonte_menu(int tamanho, bool negrito) {
  auto chave = std::make_pair(tamanho, negrito);
  auto it = cache().find(chave);
  if (it != cache().end()) return it->second;
  TTF_Font* fonte = nullptr;
  if (TTF_WasInit() || TTF_Init() == 0) {
    fonte = abrir(procurar_fonte("Arial", negrito), tamanho, negrito);
    // An empty pattern asks fontconfig for the system's default face.
    if (!fonte) fonte = abrir(procurar_fonte("", negrito), tamanho, negrito);
  }
  // A miss is remembered too, so a machine without fonts does not search
  // again on every frame.
  cache()[chave] = fonte;
  return fonte;
}

void liberar_fontes() {
  if (TTF_WasInit())
    for (auto& [chave, fonte] : cache())
      if (fonte) TTF_CloseFont(fonte);
  cache().clear();
  FcFini();
}

void desenhar_texto_centrado(Tela& tela, const std::string& texto, int tamanho, bool negrito,
                             SDL_Color cor, int topo) {
  TTF_Font* fonte = fonte_menu(tamanho, negrito);
  if (!fonte || texto.empty() || !tela.renderer) return;
  SDL_Surface* superficie = TTF_RenderUTF8_Blended(fonte, texto.c_str(), cor);
  if (!superficie) return;
  SDL_Texture* textura = SDL_CreateTextureFromSurface(tela.renderer, superficie);
  if (textura) {
    SDL_SetTextureBlendMode(textura, SDL_BLENDMODE_BLEND);
    SDL_Rect destino{WIDTH / 2 - superficie->w / 2, topo, superficie->w, superficie->h};
    SDL_RenderCopy(tela.renderer, textura, nullptr, &destino);
    SDL_DestroyTexture(textura);
  }
  SDL_FreeSurface(superficie);
}

}  // namespace ulvarim
