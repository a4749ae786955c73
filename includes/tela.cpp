// Window, event intake and the play screen's drawing.
#include "tela.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "atalhos.h"
#include "relogio.h"
#include "constants.h"
#include "encerramento.h"
#include "gravacao.h"

namespace ulvarim {

namespace {

// The frame clock's wait for input (relogio.h). The desktop drivers block in
// the system until input comes; the others (the dummy driver of tests and
// benchmarks, where input is only what SDL_PushEvent adds from another
// thread) would poll every millisecond, so there a watch on SDL's queue
// wakes a plain wait.
using Relogio_t = std::chrono::steady_clock;

bool driver_espera_entrada() {
  const char* v = SDL_GetCurrentVideoDriver();
  if (!v) return false;
  for (const char* d : {"x11", "wayland", "windows", "cocoa"})
    if (std::strcmp(v, d) == 0) return true;
  return false;
}

bool esperar_no_driver(Relogio_t::time_point ate) {
  using namespace std::chrono;
  for (;;) {
    if (encerramento_pedido()) return true;
    const auto resta = duration_cast<milliseconds>(ate - Relogio_t::now());
    // The last part of a millisecond is slept precisely: the frame's end
    // stays where it was.
    if (resta.count() <= 0) {
      std::this_thread::sleep_until(ate);
      SDL_PumpEvents();
      return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
    }
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(resta.count()))) return true;
  }
}

std::mutex g_vigia_mutex;
std::condition_variable g_vigia_cv;
bool g_vigia_chegou = false;

int SDLCALL vigiar_fila(void*, SDL_Event*) {
  {
    std::lock_guard<std::mutex> l(g_vigia_mutex);
    g_vigia_chegou = true;
  }
  g_vigia_cv.notify_one();
  return 1;
}

bool esperar_com_vigia(Relogio_t::time_point ate) {
  {
    std::lock_guard<std::mutex> l(g_vigia_mutex);
    g_vigia_chegou = false;
  }
  SDL_PumpEvents();
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || encerramento_pedido()) return true;
  std::unique_lock<std::mutex> l(g_vigia_mutex);
  if (!g_vigia_cv.wait_until(l, ate, [] { return g_vigia_chegou; })) return false;
  l.unlock();
  // The watch runs just before SDL adds the event to its queue.
  for (int i = 0; i < 50 && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); ++i)
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  return true;
}

void ligar_espera_por_entrada() {
  if (driver_espera_entrada()) {
    definir_espera_por_entrada(esperar_no_driver);
    return;
  }
  static bool vigiando = false;
  if (!vigiando) SDL_AddEventWatch(vigiar_fila, nullptr);
  vigiando = true;
  definir_espera_por_entrada(esperar_com_vigia);
}

}  // namespace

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
  ligar_espera_por_entrada();
  return t;
}

void destruir_tela(Tela& tela) {
  if (tela.renderer) SDL_DestroyRenderer(tela.renderer);
  if (tela.janela) SDL_DestroyWindow(tela.janela);
  tela = Tela{};
}

namespace {

// SDL's keys and the game's, one pair each; any other key is `Outra`.
// clang-format off
constexpr std::pair<SDL_Keycode, Tecla> TECLAS_SDL[] = {
    {SDLK_LEFT, Tecla::Esquerda}, {SDLK_RIGHT, Tecla::Direita}, {SDLK_UP, Tecla::Cima},
    {SDLK_DOWN, Tecla::Baixo}, {SDLK_a, Tecla::A}, {SDLK_b, Tecla::B}, {SDLK_c, Tecla::C},
    {SDLK_d, Tecla::D}, {SDLK_e, Tecla::E}, {SDLK_f, Tecla::F}, {SDLK_g, Tecla::G}, {SDLK_h, Tecla::H},
    {SDLK_n, Tecla::N}, {SDLK_p, Tecla::P}, {SDLK_q, Tecla::Q}, {SDLK_r, Tecla::R}, {SDLK_s, Tecla::S},
    {SDLK_v, Tecla::V}, {SDLK_w, Tecla::W}, {SDLK_ESCAPE, Tecla::Escape}, {SDLK_TAB, Tecla::Tab},
    {SDLK_F1, Tecla::F1}, {SDLK_F2, Tecla::F2}, {SDLK_F3, Tecla::F3}, {SDLK_F4, Tecla::F4},
    {SDLK_F5, Tecla::F5}, {SDLK_RETURN, Tecla::Enter}, {SDLK_KP_ENTER, Tecla::EnterTeclado},
    {SDLK_SPACE, Tecla::Espaco}, {SDLK_LCTRL, Tecla::CtrlEsquerdo}, {SDLK_RCTRL, Tecla::CtrlDireito},
    {SDLK_HOME, Tecla::Home}, {SDLK_END, Tecla::End}, {SDLK_PAGEUP, Tecla::PageUp},
    {SDLK_PAGEDOWN, Tecla::PageDown}, {SDLK_0, Tecla::D0}, {SDLK_1, Tecla::D1}, {SDLK_2, Tecla::D2},
    {SDLK_3, Tecla::D3}, {SDLK_4, Tecla::D4}, {SDLK_5, Tecla::D5}, {SDLK_6, Tecla::D6}, {SDLK_7, Tecla::D7},
    {SDLK_8, Tecla::D8}, {SDLK_9, Tecla::D9}, {SDLK_i, Tecla::I}, {SDLK_j, Tecla::J}, {SDLK_k, Tecla::K},
    {SDLK_l, Tecla::L}, {SDLK_m, Tecla::M}, {SDLK_o, Tecla::O}, {SDLK_t, Tecla::T}, {SDLK_u, Tecla::U},
    {SDLK_x, Tecla::X}, {SDLK_y, Tecla::Y}, {SDLK_z, Tecla::Z}};
// clang-format on

}  // namespace

Tecla traduzir_tecla(SDL_Keycode k) {
  for (const auto& [codigo, tecla] : TECLAS_SDL)
    if (codigo == k) return tecla;
  return Tecla::Outra;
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

std::string rodar_menu(Relogio& relogio, const std::function<void()>& desenhar,
                       const std::function<std::string()>& ao_fechar,
                       const std::function<Resultado(const Ordem&)>& ao_tecla) {
  Resultado r;
  auto eventos = [&] {
    r = tratar_eventos(ao_fechar, ao_tecla);
    return r.has_value();
  };
  for (;;) {
    desenhar();
    if (r || eventos()) return *r;
    relogio.esperar(30, eventos, false);
  }
}

Resultado tratar_eventos(const std::function<std::string()>& ao_fechar,
                         const std::function<Resultado(const Ordem&)>& ao_tecla) {
  return tratar_eventos(ao_fechar, ao_tecla, {});
}

Resultado tratar_eventos(const std::function<std::string()>& ao_fechar,
                         const std::function<Resultado(const Ordem&)>& ao_tecla,
                         const std::function<void()>& ao_perder_foco) {
  while (std::optional<Evento> ev = g_fonte->proximo()) {
    // A key becomes its action on this screen here, once: the screen, the
    // rules and the recording read the order, never the key.
    if (ev->tipo == Evento::Tipo::Tecla)
      ev = Evento{Evento::Tipo::Ordem, {}, ordem_da_tecla(contexto_de_teclas(), ev->tecla)};
    gravar_evento(*ev);
    switch (ev->tipo) {
      case Evento::Tipo::Fechar:
        g_fonte->descartar_pendentes();
        return ao_fechar();
      case Evento::Tipo::FocoPerdido:
        if (ao_perder_foco) ao_perder_foco();
        break;
      case Evento::Tipo::Tecla:  // turned into its order above
      case Evento::Tipo::Ordem:
        if (Resultado r = ao_tecla(ev->ordem)) return r;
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
