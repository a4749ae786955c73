// Frame pacing. Deadlines advance by exact periods, so 60 frames per second
// means 60.0, not the 62 that whole-millisecond waits give.
#include "relogio.h"

#include <thread>

#include "avisos.h"
#include "fala.h"
#include "gravacao.h"

namespace ulvarim {

void novo_quadro(int quadros_por_segundo) {
  contar_quadro_do_jogo();
  // A save that failed in this frame is said in its moment, behind the
  // confirmation it belies.
  for (const Mensagem& aviso : tomar_avisos()) falar(aviso, false);
  novo_momento_fala(quadros_por_segundo);
  gravacao_no_quadro();
}

void RelogioReal::tick(int fps) {
  using namespace std::chrono;
  ++quadros_;
  novo_quadro(fps);
  if (fps <= 0) return;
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
  std::this_thread::sleep_until(proximo_);
}

void RelogioTeste::tick(int fps) {
  ++quadros_;
  novo_quadro(fps);
  ultimo_fps_ = fps;
  if (gancho_) gancho_(quadros_);
}

}  // namespace ulvarim
