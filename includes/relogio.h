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
  // The end of a screen's frame, as tick, but awake to input: whatever
  // arrives during the wait is handed at once to `atender` (the screen's
  // own handling of its events, as at the top of its loop), so a key is
  // answered before the frame ends; `atender` returning true (the screen
  // ends) ends the wait. The frame still ends on its deadline, so the frame
  // a key lands in and the world's steps are the same as with tick. With
  // `parado` (the game paused, no world to step) the wait sleeps until input
  // or ESPERA_PARADO, and the frames that passed meanwhile are counted at
  // once. A clock that does not really wait (tests, replays) just ticks.
  virtual void esperar(int fps, const std::function<bool()>& atender, bool parado) {
    (void)atender;
    (void)parado;
    tick(fps);
  }
  std::uint64_t quadros() const { return quadros_; }

 protected:
  std::uint64_t quadros_ = 0;
};

// Paused, the clock still wakes this often, so the recording's frame count
// is written out as often as ever.
inline constexpr std::chrono::milliseconds ESPERA_PARADO{500};

// How the real clock waits for input: true as soon as an event is waiting,
// false once `ate` is reached. The window's module gives SDL's; without one
// the clock sleeps blind until the frame's end.
using EsperaPorEntrada = bool (*)(std::chrono::steady_clock::time_point ate);
void definir_espera_por_entrada(EsperaPorEntrada espera);

class RelogioReal : public Relogio {
 public:
  void tick(int fps) override;
  void esperar(int fps, const std::function<bool()>& atender, bool parado) override;

 private:
  // Counts the frame and sets the deadline of its end.
  std::chrono::steady_clock::duration comecar(int fps);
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
