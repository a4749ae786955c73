// What a screen where nothing happens costs: the whole process's CPU (user and
// system, the mixer's thread included, with the sound pack and music when the
// build has them) over the same stretch of the main menu, the safe zone and a
// phase (in the weather its draw gives, and in the busiest one for the mixer),
// nobody pressing anything, on the production clock. Each is measured
// twice, side by side: drawn on every frame, as the screens did before they
// rested, and drawn only when the picture changes, as they do now. Beside the
// whole, the two threads that do the work: the main one (the screen's loop)
// and SDL's audio thread (mixing the channels, decoding the music).
// The phase is also measured paused (P), where the loop sleeps and every sound
// holds; and, where python3-pygame is installed, a pygame loop that streams
// the phase's music on the same window size is measured right after, in the
// same run, against the idle phase.
//   bench_repouso [segundos=10] [tela]
// `tela` measures only the screens whose name starts with it ("fase 1, nevasca"),
// for a profiler or an instruction counter run over that stretch alone.
// Run it with SDL's dummy video driver and with a real window (X11 under Xvfb):
//   SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./bench_repouso
//   xvfb-run -a -s "-screen 0 1280x800x24" env SDL_AUDIODRIVER=dummy ./bench_repouso
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "aleatorio.h"
#include "apoio_bench.h"
#include "audio.h"
#include "config.h"
#include "constants.h"
#include "game/estado.h"
#include "jogo.h"
#include "menu.h"
#include "fonte.h"
#include "porta_sdl.h"
#include "tela.h"

using namespace ulvarim;
using relogio_t = std::chrono::steady_clock;

namespace {

Tela g_tela;

// The real standard output: the game prints its speech on the other one.
std::FILE* g_saida = stdout;

double segundos_de(clockid_t relogio) {
  timespec t{};
  clock_gettime(relogio, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// CPU seconds of the calling thread (the main one: the screen's loop).
double cpu_do_fio() { return segundos_de(CLOCK_THREAD_CPUTIME_ID); }

// CPU seconds of SDL's audio thread (named "SDLAudioP..."), the one that
// mixes the channels and decodes the music; 0 when there is none. The kernel
// keeps an exact CPU clock for every thread of the process; its id is built
// from the thread's id the way the C library builds it for
// pthread_getcpuclockid.
double cpu_do_audio() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::ifstream comm(e.path() / "comm");
    std::string nome;
    std::getline(comm, nome);
    if (nome.rfind("SDLAudioP", 0) != 0) continue;
    const pid_t tid = static_cast<pid_t>(std::stol(e.path().filename().string()));
    return segundos_de(static_cast<clockid_t>((~static_cast<unsigned>(tid) << 3) | 6u));
  }
  return 0;
}

struct Medida {
  double cpu_pct = 0;        // of one core
  double principal_pct = 0;  // the main thread's part: the screen's loop
  double audio_pct = 0;      // SDL's audio thread's part: mixing and decoding
  double quadros_s = 0;      // frames per second actually run
  unsigned long imagens = 0;
};

// Runs a screen (at `fps` frames per second) for a second to settle,
// then `segundos` more, measured; then asks it to leave with `sair`.
Medida medir(int fps, int segundos, const std::function<void(Plataforma&)>& rodar,
             const std::function<void()>& sair) {
  double cpu0 = 0, cpu1 = 0, principal0 = 0, principal1 = 0, audio0 = 0, audio1 = 0;
  std::uint64_t img0 = 0, img1 = 0;
  relogio_t::time_point t0, t1;
  const std::uint64_t inicio = static_cast<std::uint64_t>(fps),
                      fim = inicio + static_cast<std::uint64_t>(fps) * segundos;
  medidas::PlataformaMedida relogio(g_tela, [&](std::uint64_t q) {
    if (q == inicio) {
      cpu0 = medidas::tempo_cpu();
      principal0 = cpu_do_fio();
      audio0 = cpu_do_audio();
      img0 = imagens_mostradas();
      t0 = relogio_t::now();
    } else if (q == fim) {
      cpu1 = medidas::tempo_cpu();
      principal1 = cpu_do_fio();
      audio1 = cpu_do_audio();
      img1 = imagens_mostradas();
      t1 = relogio_t::now();
      sair();
    }
  });
  rodar(relogio);
  const double total = std::chrono::duration<double>(t1 - t0).count();
  return {100.0 * (cpu1 - cpu0) / total, 100.0 * (principal1 - principal0) / total,
          100.0 * (audio1 - audio0) / total, static_cast<double>(fim - inicio) / total,
          static_cast<unsigned long>(img1 - img0)};
}

}  // namespace

int main(int argc, char** argv) {
  const int segundos = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const std::string so_tela = argc > 2 ? argv[2] : "";
  medidas::preparar_caminhos(pasta_do_executavel());
  g_saida = fdopen(medidas::silenciar_saida(), "w");
  std::setvbuf(g_saida, nullptr, _IOLBF, 0);
  inicializar_audio();
  Tela tela = criar_tela();
  g_tela = tela;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(tela.renderer, &info);
  std::fprintf(g_saida, "vídeo %s, renderizador %s, áudio %s; %d s medidos por tela e modo\n",
               SDL_GetCurrentVideoDriver(), info.name ? info.name : "?",
               SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "nenhum", segundos);
  std::fprintf(g_saida,
               "CPU do processo inteiro em %% de um núcleo [as partes do fio principal, o laço da tela, e "
               "do fio de áudio do SDL, a mixagem]\n");
  std::fprintf(g_saida, "%-16s %40s %40s\n", "tela ociosa", "todo quadro (antes)", "só quando muda (agora)");

  struct Tela_ {
    const char* nome;
    int fps;
    std::function<void(Plataforma&)> rodar;
    std::function<void()> sair;
  };
  const Campanha meta_base = _nova_campanha();
  const Tela_ telas[] = {
      {"menu principal", 30, [&](Plataforma& r) { DicasDaSessao dicas;
        menu_principal(r, dicas); }, [] { medidas::empurrar_fechar(); }},
      {"zona segura", 60,
       [&](Plataforma& r) {
         Campanha meta = meta_base;
         DicasDaSessao dicas;
         _abrir_zona_segura(r, meta, 0, dicas);
       },
       [] { medidas::empurrar_tecla(SDLK_ESCAPE); }},
      {"fase 1", 60,
       [&](Plataforma& r) {
         Campanha meta = meta_base;
         MundoDaFase estado = _novo_estado_fase(0, meta);
         estado.carga().vida = 1'000'000;  // the dogs may bite; the phase goes on
         _rodar_fase(r, estado);
       },
       [] { medidas::empurrar_tecla(SDLK_ESCAPE); }},
      // The busiest weather for the mixer: a snow bed and an icy wind bed,
      // twelve seconds each, start every four seconds wherever the draw puts
      // them, so up to six play at once, each with its own balance. The
      // phase's first draw is its opening weather; the last of the table.
      {"fase 1, nevasca", 60,
       [&](Plataforma& r) {
         Campanha meta = meta_base;
         MundoDaFase estado = _novo_estado_fase(0, meta);
         estado.carga().vida = 1'000'000;
         roteirizar({0.99});
         _rodar_fase(r, estado);
       },
       [] { medidas::empurrar_tecla(SDLK_ESCAPE); }},
      // P taken in the first frame: the phase's music and weather hold.
      {"fase 1, pausada", 60,
       [&](Plataforma& r) {
         Campanha meta = meta_base;
         MundoDaFase estado = _novo_estado_fase(0, meta);
         estado.carga().vida = 1'000'000;
         medidas::empurrar_tecla(SDLK_p);
         _rodar_fase(r, estado);
       },
       [] { medidas::empurrar_tecla(SDLK_ESCAPE); }},
  };
  double fase_agora = -1;
  for (const Tela_& t : telas) {
    if (std::string(t.nome).rfind(so_tela, 0) != 0) continue;
    Medida m[2];
    for (int modo = 0; modo < 2; ++modo) {
      desenhar_todo_quadro(modo == 0);
      // The same draws every time: the phase opens in the same weather and
      // its beds and cues come at the same moments, in both modes and in
      // every build measured against another.
      semear(1);
      m[modo] = medir(t.fps, segundos, t.rodar, t.sair);
    }
    char col[2][96];
    for (int modo = 0; modo < 2; ++modo)
      std::snprintf(col[modo], sizeof col[modo], "%5.2f%% [%.2f%% | %.2f%%] (%lu imagens)", m[modo].cpu_pct,
                    m[modo].principal_pct, m[modo].audio_pct, m[modo].imagens);
    std::fprintf(g_saida, "%-16s %40s %40s   %.2f / %.2f q/s\n", t.nome, col[0], col[1], m[0].quadros_s,
                 m[1].quadros_s);
    if (std::string(t.nome) == "fase 1") fase_agora = m[1].cpu_pct;
  }
#ifdef REPOUSO_PYGAME
  if (fase_agora >= 0) {
    const std::string comando = std::string("/usr/bin/python3 '") + REPOUSO_PYGAME + "' " +
                                std::to_string(segundos) + " '" + AMBIENTES_DIR + "/dark-ambience-loop.ogg' 2>/dev/null";
    double pygame = -1;
    if (std::FILE* p = popen(comando.c_str(), "r")) {
      if (std::fscanf(p, "%lf", &pygame) != 1) pygame = -1;
      pclose(p);
    }
    if (pygame > 0)
      std::fprintf(g_saida, "laço pygame, a mesma música em stream: %.2f%%; a fase 1 ociosa custa %.2fx dele\n",
                   pygame, fase_agora / pygame);
    else
      std::fprintf(g_saida, "laço pygame: não rodou (python3-pygame ausente?)\n");
  }
#endif
  desenhar_todo_quadro(false);
  liberar_fontes();
  destruir_tela(tela);
  encerrar_audio();
  return 0;
}
