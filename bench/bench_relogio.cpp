// The production frame clock measured: 600 frames at 60 and at 30 per second
// (mean rate, p50 and p99 of the interval error, CPU), then the CPU a phase
// uses while the player does nothing.
//   bench_relogio [quadros]
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "apoio_bench.h"
#include "config.h"
#include "constants.h"
#include "game/estado.h"
#include "jogo.h"
#include "porta_sdl.h"

using namespace ulvarim;
using relogio_t = std::chrono::steady_clock;

namespace {

// The real standard output: the game prints its speech on the other one.
std::FILE* g_saida = stdout;

void medir_relogio(int fps, int quadros) {
  PlataformaSDL r;
  std::vector<double> intervalos_ms;
  r.tick(fps);  // the first wait only sets the first deadline
  auto antes = relogio_t::now();
  const auto inicio = antes;
  const double cpu0 = medidas::tempo_cpu();
  for (int i = 0; i < quadros; ++i) {
    r.tick(fps);
    auto agora = relogio_t::now();
    intervalos_ms.push_back(std::chrono::duration<double, std::milli>(agora - antes).count());
    antes = agora;
  }
  const double total = std::chrono::duration<double>(antes - inicio).count();
  const double cpu = medidas::tempo_cpu() - cpu0;
  std::vector<double> erros;
  for (double d : intervalos_ms) erros.push_back(std::fabs(d - 1000.0 / fps));
  std::fprintf(g_saida, "relogio %2d q/s: %d quadros  taxa média %.3f q/s  erro p50 %.3f ms  p99 %.3f ms  máx %.3f ms  CPU %.3f%% de um núcleo\n",
              fps, quadros, quadros / total, medidas::quantil(erros, 0.5), medidas::quantil(erros, 0.99),
              medidas::quantil(erros, 1.0), 100.0 * cpu / total);
}

// A phase with its own dogs, nobody pressing anything, the production clock.
void medir_fase_ociosa(int quadros) {
  Tela tela = criar_tela();
  Campanha meta = _nova_campanha();
  MundoDaFase estado = _novo_estado_fase(0, meta);
  estado.carga().vida = 1'000'000;
  double cpu0 = 0;
  relogio_t::time_point t0;
  medidas::PlataformaMedida relogio(tela, [&](std::uint64_t q) {
    if (q == 60) {  // a second to settle first
      cpu0 = medidas::tempo_cpu();
      t0 = relogio_t::now();
    }
    if (q == static_cast<std::uint64_t>(60 + quadros)) medidas::empurrar_tecla(SDLK_ESCAPE);
  });
  const Desfecho r = _rodar_fase(relogio, estado);
  const double total = std::chrono::duration<double>(relogio_t::now() - t0).count();
  const double cpu = medidas::tempo_cpu() - cpu0;
  std::fprintf(g_saida, "fase ociosa 60 q/s: %d quadros em %.2f s (%.3f q/s)  CPU %.2f%% de um núcleo  (%zu cães no fim, \"%s\")\n",
              quadros, total, quadros / total, 100.0 * cpu / total, estado.caes.size(), r == Desfecho::Voltar ? "voltou" : "terminou");
  destruir_tela(tela);
}

}  // namespace

int main(int argc, char** argv) {
  const int quadros = argc > 1 ? std::atoi(argv[1]) : 600;
  medidas::preparar_caminhos(pasta_do_executavel());
  g_saida = fdopen(medidas::silenciar_saida(), "w");
  std::setvbuf(g_saida, nullptr, _IOLBF, 0);
  medir_relogio(60, quadros);
  medir_relogio(30, quadros);
  medir_fase_ociosa(quadros);
  return 0;
}
