// The SDL platform: window, events, drawing, the mixer's sound, the speech
// clients and the frame clock.
#include "porta_sdl.h"

#include <SDL_ttf.h>

#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "atalhos.h"
#include "audio.h"
#include "constants.h"
#include "encerramento.h"
#include "fala_rota.h"
#include "fonte.h"
#include "maquina.h"
#include "relogio.h"
#include "tela.h"

namespace ulvarim {

namespace {

// The frame's wait for input. The desktop drivers block in the system until
// input comes; the others (the dummy driver of tests and benchmarks, where
// input is only what SDL_PushEvent adds from another thread) would poll
// every millisecond, so there a watch on SDL's queue wakes a plain wait.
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

// True as soon as an event is waiting, false once `ate` is reached; nullptr
// before any window exists, and the clock then sleeps blind until the frame's end.
using EsperaPorEntrada = bool (*)(Relogio_t::time_point ate);
EsperaPorEntrada g_espera = nullptr;

void ligar_espera_por_entrada() {
  if (driver_espera_entrada()) {
    g_espera = esperar_no_driver;
    return;
  }
  static bool vigiando = false;
  if (!vigiando) SDL_AddEventWatch(vigiar_fila, nullptr);
  vigiando = true;
  g_espera = esperar_com_vigia;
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

}  // namespace

// SDL's queue, keeping only what the game reacts to. A request to end the
// game comes first, as a window close on every screen that asks, so each
// screen leaves as it does when its window is closed and the one below it
// meets the same close at once, until the main menu ends the game.
std::optional<Evento> PlataformaSDL::proximo_evento() {
  if (encerramento_pedido()) return Evento{Evento::Tipo::Fechar, {}};
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT || (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_CLOSE))
      return Evento{Evento::Tipo::Fechar, {}};
    if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
      return Evento{Evento::Tipo::FocoPerdido, {}};
    if (ev.type == SDL_WINDOWEVENT && janela_perdeu_a_imagem(ev.window.event)) imagem_perdida();
    if (ev.type != SDL_KEYDOWN || ev.key.repeat) continue;
    return Evento{Evento::Tipo::Tecla,
                  {traduzir_tecla(ev.key.keysym.sym), (ev.key.keysym.mod & KMOD_SHIFT) != 0}};
  }
  return std::nullopt;
}

void PlataformaSDL::descartar_eventos() { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

namespace {
std::uint64_t g_imagens_mostradas = 0;
SDL_Color sdl(Cor c) { return SDL_Color{c.r, c.g, c.b, 255}; }
}  // namespace

std::uint64_t imagens_mostradas() { return g_imagens_mostradas; }

void PlataformaSDL::limpar(Cor cor) {
  SDL_SetRenderDrawColor(tela_.renderer, cor.r, cor.g, cor.b, 255);
  SDL_RenderClear(tela_.renderer);
}

void PlataformaSDL::desenhar_ponto(int cx, int cy, int raio, Cor cor) {
  SDL_SetRenderDrawColor(tela_.renderer, cor.r, cor.g, cor.b, 255);
  for (int dy = -raio; dy <= raio; ++dy) {
    int meia = static_cast<int>(std::sqrt(static_cast<double>(raio * raio - dy * dy)));
    SDL_RenderDrawLine(tela_.renderer, cx - meia, cy + dy, cx + meia, cy + dy);
  }
}

void PlataformaSDL::desenhar_texto(const std::string& texto, int tamanho, bool negrito, Cor cor, int topo) {
  desenhar_texto_centrado(tela_.renderer, texto, tamanho, negrito, sdl(cor), topo);
}

void PlataformaSDL::mostrar() {
  ++g_imagens_mostradas;
  SDL_RenderPresent(tela_.renderer);
}

ViaDaFala PlataformaSDL::dizer(const std::string& texto, bool interromper) {
  return dizer_pela_maquina(texto, interromper);
}
void PlataformaSDL::avisar(const std::string& texto) { avisar_pela_maquina(texto); }
bool PlataformaSDL::voz_ocupada() { return voz_da_maquina_ocupada(); }
RotaFala PlataformaSDL::rota() { return rota_da_maquina(); }
ViaDaFala PlataformaSDL::via() { return via_da_maquina(); }

bool PlataformaSDL::carregado(const std::string& nome) const { return mixer_tem(nome); }
Tocada PlataformaSDL::tocar(const std::string& nome, bool repetir, std::optional<double> pan) {
  return mixer_tocar(nome, repetir, pan);
}
Tocada PlataformaSDL::tocar_na_grade(const std::string& nome, double pan, int dx, int dy) {
  return mixer_tocar_na_grade(nome, pan, dx, dy);
}
void PlataformaSDL::parar(const std::string& nome) { mixer_parar(nome); }
void PlataformaSDL::tocar_musica(const std::string& arquivo, int loops) {
  mixer_tocar_musica(arquivo, loops);
}
void PlataformaSDL::parar_musica() { mixer_parar_musica(); }
void PlataformaSDL::atualizar_volumes() { mixer_atualizar_volumes(); }
void PlataformaSDL::pausar(bool pausado) { mixer_pausar(pausado); }

// Frame pacing. Deadlines advance by exact periods, so 60 frames per second
// means 60.0, not the 62 that whole-millisecond waits give.
std::chrono::steady_clock::duration PlataformaSDL::comecar(int fps) {
  using namespace std::chrono;
  ++quadros_;
  novo_quadro(fps);
  if (fps <= 0) return steady_clock::duration::zero();
  const auto periodo = duration_cast<steady_clock::duration>(duration<double>(1.0 / fps));
  auto agora = steady_clock::now();
  if (fps != fps_ || proximo_.time_since_epoch().count() == 0) {
    fps_ = fps;
    proximo_ = agora + periodo;
  } else {
    proximo_ += periodo;
    // After a long stall, start afresh instead of rushing frames to catch up.
    if (proximo_ + periodo < agora) proximo_ = agora + periodo;
  }
  return periodo;
}

void PlataformaSDL::tick(int fps) {
  if (comecar(fps) == std::chrono::steady_clock::duration::zero()) return;
  std::this_thread::sleep_until(proximo_);
}

void PlataformaSDL::esperar(int fps, const std::function<bool()>& atender, bool parado) {
  using namespace std::chrono;
  const auto periodo = comecar(fps);
  if (periodo == steady_clock::duration::zero()) return;
  if (!g_espera) {
    std::this_thread::sleep_until(proximo_);
    return;
  }
  if (parado) {
    g_espera(proximo_ + ESPERA_PARADO);
    // The frames whose ends passed in the sleep, each counted as its wait
    // would have: the next key lands in the frame it would have.
    const auto agora = steady_clock::now();
    while (proximo_ < agora) {
      proximo_ += periodo;
      ++quadros_;
      novo_quadro(fps);
    }
  }
  while (g_espera(proximo_))
    if (atender()) return;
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

void abrir_maquina_sem_janela() {
  static PlataformaSDL sem_janela;
  static PlataformaEmUso em_uso(sem_janela);
}

int rodar_na_maquina(const std::function<int(Plataforma&)>& sessao) {
  SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  Tela tela = criar_tela();
  Encerramento encerramento{tela};
  PlataformaSDL plataforma(tela);
  PlataformaEmUso em_uso(plataforma);
  return sessao(plataforma);
}

}  // namespace ulvarim
