// The SDL platform as the screens' tests drive it: SDL's own event queue
// (SDL_PushEvent under the dummy video driver) and window, the mixer when a
// test opens it, and a wait that returns at once and runs a hook at the end
// of each frame. Open as the door speech and sound leave by while it lives.
#pragma once
#include <cstdint>
#include <functional>

#include "porta_sdl.h"
#include "relogio.h"

namespace ulvarim::teste {

class PlataformaDeTeste : public PlataformaSDL {
 public:
  explicit PlataformaDeTeste(Tela tela = {}, std::function<void(std::uint64_t quadro)> gancho = {})
      : PlataformaSDL(tela), gancho_(std::move(gancho)), em_uso_(*this) {}
  void tick(int fps) override {
    ++quadros_;
    novo_quadro(fps);
    ultimo_fps_ = fps;
    if (gancho_) gancho_(quadros_);
  }
  void esperar(int fps, const std::function<bool()>&, bool) override { tick(fps); }
  int ultimo_fps() const { return ultimo_fps_; }
  void definir_gancho(std::function<void(std::uint64_t)> g) { gancho_ = std::move(g); }

 private:
  std::function<void(std::uint64_t)> gancho_;
  int ultimo_fps_ = 0;
  PlataformaEmUso em_uso_;
};

}  // namespace ulvarim::teste
