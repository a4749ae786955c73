// Soak: random keys, frame after frame, through the tutorial, the campaign
// (its hubs and phases), single phases and the main menu with every screen
// it opens (settings, "Sons do jogo", play), pausing, asking for help and
// hearing the reports (P, F1, F3-F5) on the way, headless and as fast as the
// frames go. Run under AddressSanitizer it shows crashes and leaks; it prints memory
// growth and the most dogs a phase held (the director adds them by design).
//   soak [quadros=216000] [semente=1]
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "aleatorio.h"
#include "apoio_bench.h"
#include "audio.h"
#include "config.h"
#include "constants.h"
#include "fonte.h"
#include "game/estado.h"
#include "jogo.h"
#include "menu.h"
#include "porta_sdl.h"

using namespace ulvarim;

namespace {

// Every key the game binds, movement weighted up so the player gets around.
const std::vector<std::pair<SDL_Keycode, double>>& teclas() {
  static const std::vector<std::pair<SDL_Keycode, double>> t = [] {
    std::vector<std::pair<SDL_Keycode, double>> v;
    for (SDL_Keycode k : {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN}) v.emplace_back(k, 12.0);
    for (SDL_Keycode k : {SDLK_a, SDLK_b, SDLK_c, SDLK_d, SDLK_e, SDLK_f, SDLK_g, SDLK_h, SDLK_n, SDLK_q, SDLK_r,
                          SDLK_s, SDLK_v, SDLK_w, SDLK_TAB, SDLK_F2, SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE,
                          SDLK_LCTRL, SDLK_RCTRL, SDLK_HOME, SDLK_END, SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_0, SDLK_1,
                          SDLK_2, SDLK_3, SDLK_4, SDLK_5, SDLK_6, SDLK_7, SDLK_8, SDLK_9, SDLK_x, SDLK_F1,
                          SDLK_F3, SDLK_F4, SDLK_F5}) {
      v.emplace_back(k, 1.0);
    }
    // Pause and resume now and then; paused, most keys only say so.
    v.emplace_back(SDLK_p, 0.5);
    v.emplace_back(SDLK_ESCAPE, 0.02);
    return v;
  }();
  return t;
}

struct Soak {
  std::mt19937_64 rng;
  long restantes;
  long feitos = 0;
  std::size_t max_caes = 0;
  int telas = 0;

  // One frame's worth of input: a key now and then, a close once the slice
  // (or the whole run) is spent, so every screen hands back its word.
  void quadro(long& fatia) {
    ++feitos;
    --restantes;
    --fatia;
    if (fatia <= 0 || restantes <= 0) {
      medidas::empurrar_fechar();
      return;
    }
    std::uniform_real_distribution<double> u(0, 1);
    if (u(rng) < 0.3) {
      double total = 0;
      for (const auto& [k, p] : teclas()) total += p;
      double r = u(rng) * total;
      for (const auto& [k, p] : teclas()) {
        if ((r -= p) < 0) {
          medidas::empurrar_tecla(k);
          break;
        }
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  const long quadros = argc > 1 ? std::atol(argv[1]) : 216000;
  const unsigned long long semente = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  medidas::preparar_caminhos(pasta_do_executavel());
  std::FILE* saida = fdopen(medidas::silenciar_saida(), "w");
  semear(semente);
  inicializar_audio();
  Tela tela = criar_tela();

  Soak s{std::mt19937_64(semente), quadros};
  long fatia = 0;
  const long rss0 = medidas::rss_kib();
  Mundo* fase_atual = nullptr;
  medidas::PlataformaRapida relogio(tela, [&](std::uint64_t) {
    s.quadro(fatia);
    if (fase_atual) s.max_caes = std::max(s.max_caes, fase_atual->caes.size());
  });
  std::uniform_int_distribution<int> fase(0, 9);
  // One run of the game: its tips are said once, in the first screen that has them.
  DicasDaSessao dicas;
  for (int rodada = 0; s.restantes > 0; ++rodada) {
    // A slice per screen, so each kind gets its share of a short run too.
    fatia = std::min<long>(s.restantes, std::max<long>(600, quadros / 12));
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const long antes = s.feitos;
    switch (rodada % 4) {
      case 0: _rodar_tutorial(relogio); break;
      case 1: _rodar_campanha(relogio, dicas); break;
      case 3:
        // Up, Down, Enter and Escape walk the menus; Enter opens what is chosen.
        menu_principal(relogio, dicas);
        break;
      default: {
        Campanha campanha = _nova_campanha();
        MundoDaFase e = _novo_estado_fase(fase(s.rng), campanha);
        fase_atual = &e;
        _rodar_fase(relogio, e);
        fase_atual = nullptr;
      }
    }
    ++s.telas;
    if (s.feitos == antes) --s.restantes;  // a screen that ran no frame must not stall the run
  }
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // Given back as the game's own shutdown does (rodar_na_maquina).
  liberar_fontes();
  destruir_tela(tela);
  encerrar_audio();
  SDL_Quit();
  std::fprintf(saida, "soak semente %llu: %ld quadros em %d telas; memória residente %ld KiB -> %ld KiB (pico %ld KiB); até %zu cães numa fase\n",
               semente, s.feitos, s.telas, rss0, medidas::rss_kib(), medidas::pico_rss_kib(), s.max_caes);
  std::fclose(saida);
  return 0;
}
