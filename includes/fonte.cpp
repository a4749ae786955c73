// Opens the menus' font once per size and weight, and draws centred antialiased text with it.
#include "fonte.h"

#include <map>
#include <utility>

#include "constants.h"

namespace ulvarim {

namespace {

std::map<std::pair<int, bool>, TTF_Font*>& cache() {
  static std::map<std::pair<int, bool>, TTF_Font*> c;
  return c;
}

}  // namespace

TTF_Font* fonte_menu(int tamanho, bool negrito) {
  auto chave = std::make_pair(tamanho, negrito);
  auto it = cache().find(chave);
  if (it != cache().end()) return it->second;
  TTF_Font* fonte = nullptr;
  if (TTF_WasInit() || TTF_Init() == 0) {
    fonte = abrir_fonte_do_sistema("Arial", tamanho, negrito);
    if (!fonte) fonte = abrir_fonte_do_sistema("", tamanho, negrito);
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
  liberar_fontes_do_sistema();
}

namespace {
std::function<void(const std::string&)> g_observador;
}  // namespace

void definir_observador_de_texto(std::function<void(const std::string&)> observador) {
  g_observador = std::move(observador);
}

void desenhar_texto_centrado(SDL_Renderer* renderer, const std::string& texto, int tamanho, bool negrito,
                             SDL_Color cor, int topo) {
  // Nothing to draw into (a headless run): no font is even opened.
  if (texto.empty() || !renderer) return;
  if (g_observador) g_observador(texto);
  TTF_Font* fonte = fonte_menu(tamanho, negrito);
  if (!fonte) return;
  SDL_Surface* superficie = TTF_RenderUTF8_Blended(fonte, texto.c_str(), cor);
  if (!superficie) return;
  SDL_Texture* textura = SDL_CreateTextureFromSurface(renderer, superficie);
  if (textura) {
    SDL_SetTextureBlendMode(textura, SDL_BLENDMODE_BLEND);
    SDL_Rect destino{WIDTH / 2 - superficie->w / 2, topo, superficie->w, superficie->h};
    SDL_RenderCopy(renderer, textura, nullptr, &destino);
    SDL_DestroyTexture(textura);
  }
  SDL_FreeSurface(superficie);
}

}  // namespace ulvarim
