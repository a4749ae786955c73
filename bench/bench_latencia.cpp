// Input to sound: from a key press entering SDL's queue to the first
// non-silent sample of its footstep leaving the mixer (a post-mix hook), in
// a real phase paced by the production clock. Only the footstep exists in the
// sound bank, so anything audible is that cue. The presses come from another
// thread at random moments, as a player's would, never aligned to frames.
//   bench_latencia [presses]     (SDL_AUDIODRIVER=disk by default, to /dev/null)
#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "apoio_bench.h"
#include "audio.h"
#include "config.h"
#include "constants.h"
#include "game/estado.h"
#include "jogo.h"
#include "saida.h"

namespace fs = std::filesystem;
using namespace ulvarim;
using relogio_t = std::chrono::steady_clock;

namespace {

std::atomic<bool> g_armado{false};
std::atomic<std::int64_t> g_inicio_ns{0};
std::mutex g_mutex;
std::vector<double> g_latencias_ms;
int g_frequencia = 44100;
int g_canais = 2;

std::int64_t agora_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(relogio_t::now().time_since_epoch()).count();
}

void pos_mix(void*, Uint8* fluxo, int bytes) {
  if (!g_armado.load()) return;
  const auto* amostras = reinterpret_cast<const Sint16*>(fluxo);
  const int n = bytes / 2;
  for (int i = 0; i < n; ++i) {
    if (std::abs(amostras[i]) > 64) {
      const double atraso_no_buffer_ms = 1000.0 * (i / g_canais) / g_frequencia;
      const double ms = static_cast<double>(agora_ns() - g_inicio_ns.load()) / 1e6 + atraso_no_buffer_ms;
      std::lock_guard<std::mutex> l(g_mutex);
      g_latencias_ms.push_back(ms);
      g_armado = false;
      return;
    }
  }
}

// A 16-bit stereo WAV of a 1 kHz tone that is loud from its first sample
// (the mixer detects the format from the bytes, not the name).
void gravar_passo(const fs::path& p) {
  const int freq = 44100, quadros = freq / 10;
  std::vector<std::int16_t> dados;
  for (int i = 0; i < quadros; ++i) {
    auto v = static_cast<std::int16_t>(12000 * (i % 44 < 22 ? 1 : -1));
    dados.push_back(v);
    dados.push_back(v);
  }
  std::ofstream out(p, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto tamanho = static_cast<std::uint32_t>(dados.size() * 2);
  out.write("RIFF", 4);
  u32(36 + tamanho);
  out.write("WAVEfmt ", 8);
  u32(16); u16(1); u16(2); u32(freq); u32(freq * 4); u16(4); u16(16);
  out.write("data", 4);
  u32(tamanho);
  out.write(reinterpret_cast<const char*>(dados.data()), tamanho);
}

}  // namespace

int main(int argc, char** argv) {
  const int prensas = argc > 1 ? std::atoi(argv[1]) : 200;
  setenv("SDL_AUDIODRIVER", "disk", 0);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  const fs::path base = fs::temp_directory_path() / ("ulvarim-latencia-" + std::to_string(getpid()));
  fs::create_directories(base / "sons" / "passos");
  fs::create_directories(base / "sons" / "game");
  fs::create_directories(base / "sons" / "ambientes");
  gravar_passo(base / "sons" / "passos" / "foot-left-stereo.ogg");
  medidas::preparar_caminhos(base.string());
  std::FILE* saida = fdopen(medidas::silenciar_saida(), "w");

  inicializar_audio();
  if (!MIXER_DISPONIVEL || !mixer_tem("step_1")) {
    std::fprintf(saida, "sem mixer ou sem o passo: nada a medir\n");
    return 1;
  }
  Uint16 formato = 0;
  Mix_QuerySpec(&g_frequencia, &formato, &g_canais);
  Mix_SetPostMix(pos_mix, nullptr);

  Tela tela = criar_tela();
  Campanha campanha = _nova_campanha();
  MundoDaFase estado = _novo_estado_fase(0, campanha);
  estado.carga().vida = 1'000'000;
  estado.caes.clear();

  std::atomic<bool> parar{false};
  std::atomic<int> perdidas{0};
  std::thread jogador([&] {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> espera_ms(250, 400);
    bool direita = true;
    for (int i = 0; i < prensas && !parar; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(espera_ms(rng)));
      if (g_armado.exchange(false)) ++perdidas;  // the previous press made no sound
      g_inicio_ns = agora_ns();
      g_armado = true;
      medidas::empurrar_tecla(direita ? SDLK_RIGHT : SDLK_LEFT);
      direita = !direita;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (g_armado.exchange(false)) ++perdidas;
    parar = true;
  });
  medidas::PlataformaMedida relogio(tela, [&](std::uint64_t) {
    if (parar) medidas::empurrar_tecla(SDLK_ESCAPE);
  });
  _rodar_fase(relogio, estado);
  jogador.join();
  Mix_SetPostMix(nullptr, nullptr);

  std::lock_guard<std::mutex> l(g_mutex);
  const char* driver = SDL_GetCurrentAudioDriver();
  std::fprintf(saida, "tecla até som (%s, %d Hz, buffer de 512 quadros = %.1f ms): %zu medidas, %d sem som\n",
               driver ? driver : "?", g_frequencia, 512000.0 / g_frequencia, g_latencias_ms.size(), perdidas.load());
  std::fprintf(saida, "  p50 %.1f ms  p95 %.1f ms  máx %.1f ms  (meta: p95 ≤ 12 ms)\n", medidas::quantil(g_latencias_ms, 0.5),
               medidas::quantil(g_latencias_ms, 0.95), medidas::quantil(g_latencias_ms, 1.0));
  destruir_tela(tela);
  std::error_code ec;
  fs::remove_all(base, ec);
  return 0;
}
