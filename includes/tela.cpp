// Window, event intake and the play screen's drawing.
#include "tela.h"

#include <cmath>
#include <stdexcept>

#include "constants.h"
#include "encerramento.h"
#include "gravacao.h"

namespace ulvarim {

Tela criar_tela() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
  Tela t;
  t.janela = SDL_CreateWindow("Ulvarim", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT,
                              SDL_WINDOW_SHOWN);
  if (!t.janela) throw std::runtime_error(std::string("SDL_CreateWindow: ") + SDL_GetError());
  SDL_SetWindowTitle(t.janela, "Ulvarim");
  t.renderer = SDL_CreateRenderer(t.janela, -1, 0);
  if (!t.renderer) t.renderer = SDL_CreateRenderer(t.janela, -1, SDL_RENDERER_SOFTWARE);
  if (!t.renderer) {
    std::string erro = SDL_GetError();
    SDL_DestroyWindow(t.janela);
    throw std::runtime_error("SDL_CreateRenderer: " + erro);
  }
  vigiar_fim_de_sessao();
  return t;
}

void destruir_tela(Tela& tela) {
  if (tela.renderer) SDL_DestroyRenderer(tela.renderer);
  if (tela.janela) SDL_DestroyWindow(tela.janela);
  tela = Tela{};
}

Tecla traduzir_tecla(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT: return Tecla::Esquerda;
    case SDLK_RIGHT: return Tecla::Direita;
    case SDLK_UP: return Tecla::Cima;
    case SDLK_DOWN: return Tecla::Baixo;
    case SDLK_a: return Tecla::A;
    case SDLK_b: return Tecla::B;
    case SDLK_c: return Tecla::C;
    case SDLK_d: return Tecla::D;
    case SDLK_e: return Tecla::E;
    case SDLK_f: return Tecla::F;
    case SDLK_g: return Tecla::G;
    case SDLK_h: return Tecla::H;
    case SDLK_n: return Tecla::N;
    case SDLK_p: return Tecla::P;
    case SDLK_q: return Tecla::Q;
    case SDLK_r: return Tecla::R;
    case SDLK_s: return Tecla::S;
    case SDLK_v: return Tecla::V;
    case SDLK_w: return Tecla::W;
    case SDLK_ESCAPE: return Tecla::Escape;
    case SDLK_TAB: return Tecla::Tab;
    case SDLK_F1: return Tecla::F1;
    case SDLK_F2: return Tecla::F2;
    case SDLK_F3: return Tecla::F3;
    case SDLK_F4: return Tecla::F4;
    case SDLK_F5: return Tecla::F5;
    case SDLK_RETURN: return Tecla::Enter;
    case SDLK_KP_ENTER: return Tecla::EnterTeclado;
    case SDLK_SPACE: return Tecla::Espaco;
    case SDLK_LCTRL: return Tecla::CtrlEsquerdo;
    case SDLK_RCTRL: return Tecla::CtrlDireito;
    case SDLK_HOME: return Tecla::Home;
    case SDLK_END: return Tecla::End;
    case SDLK_PAGEUP: return Tecla::PageUp;
    case SDLK_PAGEDOWN: return Tecla::PageDown;
    case SDLK_0: return Tecla::D0;
    case SDLK_1: return Tecla::D1;
    case SDLK_2: return Tecla::D2;
    case SDLK_3: return Tecla::D3;
    case SDLK_4: return Tecla::D4;
    case SDLK_5: return Tecla::D5;
    case SDLK_6: return Tecla::D6;
    case SDLK_7: return Tecla::D7;
    case SDLK_8: return Tecla::D8;
    case SDLK_9: return Tecla::D9;
    default: return Tecla::Outra;
  }
}

namespace {

// Raised whenever the window's picture is no longer the one a screen last
// drew: another screen drew, or the window lost what it showed.
std::uint64_t g_geracao_da_imagem = 0;
bool g_desenhar_todo_quadro = false;

bool janela_perdeu_a_imagem(Uint8 evento) {
  switch (evento) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: return true;
    default: return false;
  }
}

// SDL's queue, keeping only what the game reacts to. A request to end the
// game comes first, as a window close on every screen that asks, so each
// screen leaves as it does when its window is closed and the one below it
// meets the same close at once, until the main menu ends the game.
class FonteSDL : public FonteDeEventos {
 public:
  std::optional<Evento> proximo() override {
    if (encerramento_pedido()) return Evento{Evento::Tipo::Fechar, {}};
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (ev.type == SDL_QUIT || (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_CLOSE))
        return Evento{Evento::Tipo::Fechar, {}};
      if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        return Evento{Evento::Tipo::FocoPerdido, {}};
      if (ev.type == SDL_WINDOWEVENT && janela_perdeu_a_imagem(ev.window.event)) ++g_geracao_da_imagem;
      if (ev.type != SDL_KEYDOWN || ev.key.repeat) continue;
      return Evento{Evento::Tipo::Tecla,
                    {traduzir_tecla(ev.key.keysym.sym), (ev.key.keysym.mod & KMOD_SHIFT) != 0}};
    }
    return std::nullopt;
  }
  void descartar_pendentes() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
};

FonteSDL g_fonte_sdl;
FonteDeEventos* g_fonte = &g_fonte_sdl;

}  // namespace

void definir_fonte_de_eventos(FonteDeEventos* fonte) { g_fonte = fonte ? fonte : &g_fonte_sdl; }

Resultado tratar_eventos(const std::function<std::string()>& ao_fechar,
                         const std::function<Resultado(const EventoTecla&)>& ao_tecla) {
  return tratar_eventos(ao_fechar, ao_tecla, {});
}

Resultado tratar_eventos(const std::function<std::string()>& ao_fechar,
                         const std::function<Resultado(const EventoTecla&)>& ao_tecla,
                         const std::function<void()>& ao_perder_foco) {
  while (std::optional<Evento> ev = g_fonte->proximo()) {
    gravar_evento(*ev);
    switch (ev->tipo) {
      case Evento::Tipo::Fechar:
        g_fonte->descartar_pendentes();
        return ao_fechar();
      case Evento::Tipo::FocoPerdido:
        if (ao_perder_foco) ao_perder_foco();
        break;
      case Evento::Tipo::Tecla:
        if (Resultado r = ao_tecla(ev->tecla)) return r;
        break;
    }
  }
  return std::nullopt;
}

bool Pintura::precisa(const std::string& quadro) {
  if (!g_desenhar_todo_quadro && ultimo_ == quadro && geracao_ == g_geracao_da_imagem) return false;
  ultimo_ = quadro;
  geracao_ = ++g_geracao_da_imagem;
  return true;
}

void desenhar_todo_quadro(bool sim) { g_desenhar_todo_quadro = sim; }

void limpar_tela(Tela& tela, Uint8 r, Uint8 g, Uint8 b) {
  SDL_SetRenderDrawColor(tela.renderer, r, g, b, 255);
  SDL_RenderClear(tela.renderer);
}

void desenhar_circulo(Tela& tela, int cx, int cy, int raio, Uint8 r, Uint8 g, Uint8 b) {
  SDL_SetRenderDrawColor(tela.renderer, r, g, b, 255);
  for (int dy = -raio; dy <= raio; ++dy) {
    int meia = static_cast<int>(std::sqrt(static_cast<double>(raio * raio - dy * dy)));
    SDL_RenderDrawLine(tela.renderer, cx - meia, cy + dy, cx + meia, cy + dy);
  }
}

namespace {
std::uint64_t g_imagens_mostradas = 0;
}  // namespace

void mostrar_tela(Tela& tela) {
  ++g_imagens_mostradas;
  SDL_RenderPresent(tela.renderer);
}

std::uint64_t imagens_mostradas() { return g_imagens_mostradas; }

}  // namespace ulvarim
