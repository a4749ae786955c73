// Pieces the benchmark, latency and soak programs share: a temporary data
// root, quiet standard output, key presses pushed into SDL's queue, the SDL
// platform with a per-frame hook, and percentiles.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "porta_sdl.h"
#include "relogio.h"
#include "teclas.h"

namespace ulvarim::medidas {

// Paths from `base` with the data root in a fresh temporary folder, default
// settings with speech on standard output. Returns the data root.
std::string preparar_caminhos(const std::string& base);

// Sends standard output to /dev/null (speech is printed there) and returns a
// descriptor that still reaches the real standard output.
int silenciar_saida();

// A key-down event as SDL delivers it.
void empurrar_tecla(SDL_Keycode codigo);
// A window-close request.
void empurrar_fechar();

// The SDL platform, with a hook run after each wait of its real clock; open
// as the door while it lives.
class PlataformaMedida : public PlataformaSDL {
 public:
  PlataformaMedida(Tela tela, std::function<void(std::uint64_t)> gancho)
      : PlataformaSDL(tela), gancho_(std::move(gancho)), em_uso_(*this) {}
  // Nested screens (a phase opened from the menu) wait on this clock from
  // inside its wait: each frame is hooked once, by the wait that counted it.
  void tick(int fps) override {
    PlataformaSDL::tick(fps);
    acompanhar();
  }
  void esperar(int fps, const std::function<bool()>& atender, bool parado) override {
    PlataformaSDL::esperar(fps, atender, parado);
    acompanhar();
  }

 private:
  void acompanhar() {
    while (vistos_ < quadros()) {
      ++vistos_;
      if (gancho_) gancho_(vistos_);
    }
  }
  std::uint64_t vistos_ = 0;
  std::function<void(std::uint64_t)> gancho_;
  PlataformaEmUso em_uso_;
};

// The SDL platform with a wait that returns at once and runs the hook: a
// screen's frames back to back. Open as the door while it lives.
class PlataformaRapida : public PlataformaSDL {
 public:
  PlataformaRapida(Tela tela, std::function<void(std::uint64_t)> gancho)
      : PlataformaSDL(tela), gancho_(std::move(gancho)), em_uso_(*this) {}
  void tick(int fps) override {
    ++quadros_;
    novo_quadro(fps);
    if (gancho_) gancho_(quadros_);
  }
  void esperar(int fps, const std::function<bool()>&, bool) override { tick(fps); }

 private:
  std::function<void(std::uint64_t)> gancho_;
  PlataformaEmUso em_uso_;
};

// The q-quantile (0..1) of the values, nearest rank.
double quantil(std::vector<double> v, double q);
double media(const std::vector<double>& v);

// Peak and current resident memory of this process, in KiB.
long pico_rss_kib();
long rss_kib();

// Seconds of CPU this process has used (user + system).
double tempo_cpu();

}  // namespace ulvarim::medidas
