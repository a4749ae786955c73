// The frame clock every screen waits on at the end of each frame. Production
// paces with a precise sleep; tests use a clock that returns at once and runs a
// hook (push events, look at state, end the screen).
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

#include "quadro.h"

namespace ulvarim {

// Ends a frame: counts it, starts a new moment of speech and lets the
// recording of the session write itself out.
void novo_quadro(int quadros_por_segundo = 60);

class Relogio {
 public:
  virtual ~Relogio() = default;
  // Waits until 1/fps seconds have passed since the previous frame ended.
  // Each wait also ends the game's frame (novo_quadro), so a clock of one's
  // own must call it too.
  virtual void tick(int fps) = 0;
  std::uint64_t quadros() const { return quadros_; }

 protected:
  std::uint64_t quadros_ = 0;
};

class RelogioReal : public Relogio {
 public:
  void tick(int fps) override;

 private:
  std::chrono::steady_clock::time_point proximo_{};
  int fps_ = 0;
};

class RelogioTeste : public Relogio {
 public:
  explicit RelogioTeste(std::function<void(std::uint64_t quadro)> gancho = {})
      : gancho_(std::move(gancho)) {}
  void tick(int fps) override;
  int ultimo_fps() const { return ultimo_fps_; }
  void definir_gancho(std::function<void(std::uint64_t)> g) { gancho_ = std::move(g); }

 private:
  std::function<void(std::uint64_t)> gancho_;
  int ultimo_fps_ = 0;
};

}  // namespace ulvarim
