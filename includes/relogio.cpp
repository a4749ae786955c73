// Frame pacing. Deadlines advance by exact periods, so 60 frames per second
// means 60.0, not the 62 that whole-millisecond waits give.
#include "relogio.h"

#include <functional>
#include <thread>

#include "avisos.h"
#include "fala.h"
#include "gravacao.h"

namespace ulvarim {

namespace {
EsperaPorEntrada g_espera = nullptr;
}  // namespace

void definir_espera_por_entrada(EsperaPorEntrada espera) { g_espera = espera; }

void novo_quadro(int quadros_por_segundo) {
  contar_quadro_do_jogo();
  // A save that failed in this frame is said in its moment, behind the
  // confirmation it belies.
  for (const Mensagem& aviso : tomar_avisos()) falar(aviso, false);
  novo_momento_fala(quadros_por_segundo);
  gravacao_no_quadro();
}

std::chrono::steady_clock::duration RelogioReal::comecar(int fps) {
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

void RelogioReal::tick(int fps) {
  if (comecar(fps) == std::chrono::steady_clock::duration::zero()) return;
  std::this_thread::sleep_until(proximo_);
}

void RelogioReal::esperar(int fps, const std::function<bool()>& atender, bool parado) {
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

void RelogioTeste::tick(int fps) {
  ++quadros_;
  novo_quadro(fps);
  ultimo_fps_ = fps;
  if (gancho_) gancho_(quadros_);
}

}  // namespace ulvarim
