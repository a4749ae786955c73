// One phase frame, every step of it (keys, dogs, director, radar, weather,
// danger report, drawing), headless, with 10, 100 and 1,000 dogs. Each
// benchmark iteration is one frame of the real phase loop: the test clock's
// hook is where an iteration ends, and Escape ends the phase.
//   bench_fase [--benchmark_...]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "aleatorio.h"
#include "apoio_bench.h"
#include "constants.h"
#include "game/estado.h"
#include "jogo.h"
#include "porta_sdl.h"

using namespace ulvarim;

namespace {

Tela g_tela;

void BM_QuadroFase(benchmark::State& state) {
  semear(2024);
  Campanha meta = _nova_campanha();
  MundoDaFase estado = _novo_estado_fase(0, meta);
  estado.carga().vida = 1'000'000;  // bites cost life but must not end the phase
  const auto alvo = static_cast<std::size_t>(state.range(0));
  static const std::vector<TipoCao> tipos{TipoCao::Comum, TipoCao::Rapido, TipoCao::Blindado, TipoCao::Lider};
  while (estado.caes.size() < alvo) {
    estado.caes.emplace_back(inteiro(0, MAP_SIZE - 1), inteiro(0, MAP_SIZE - 1), escolher(tipos));
  }
  while (estado.caes.size() > alvo) estado.caes.pop_back();

  std::vector<double> quadros_us;
  auto antes = std::chrono::steady_clock::now();
  bool fim = false;
  medidas::PlataformaRapida relogio(g_tela, [&](std::uint64_t) {
    const auto agora = std::chrono::steady_clock::now();
    quadros_us.push_back(std::chrono::duration<double, std::micro>(agora - antes).count());
    if (!fim && !state.KeepRunning()) {
      fim = true;
      medidas::empurrar_tecla(SDLK_ESCAPE);
    }
    antes = std::chrono::steady_clock::now();
  });
  if (!state.KeepRunning()) return;
  antes = std::chrono::steady_clock::now();
  _rodar_fase(relogio, estado);
  if (!fim) {
    state.SkipWithError("a fase terminou antes da hora");
    while (state.KeepRunning()) {
    }
    return;
  }
  state.counters["p50_us"] = medidas::quantil(quadros_us, 0.5);
  state.counters["p99_us"] = medidas::quantil(quadros_us, 0.99);
  state.counters["caes_fim"] = static_cast<double>(estado.caes.size());
}

// A minute of play per size: long enough for the director to add its dogs.
// Zero dogs is the floor: the frame with nothing but the drawing, which on
// the headless software renderer is a 1024x600 clear of 2.4 MB.
BENCHMARK(BM_QuadroFase)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  medidas::preparar_caminhos(pasta_do_executavel());
  // Speech goes to standard output at every report; the figures go to the real one.
  std::ofstream saida("/proc/self/fd/" + std::to_string(medidas::silenciar_saida()));
  g_tela = criar_tela();
  benchmark::Initialize(&argc, argv);
  benchmark::ConsoleReporter relator;
  relator.SetOutputStream(&saida);
  relator.SetErrorStream(&saida);
  benchmark::RunSpecifiedBenchmarks(&relator);
  benchmark::Shutdown();
  destruir_tela(g_tela);
  return 0;
}
