// Start-up: from starting the zambrel process to its "Sistema iniciado." line,
// with whatever sound pack lies beside it, and the process's peak memory.
// Speech goes to standard output (a settings file with nvda off), the
// window and the sound device are SDL's dummy ones unless set otherwise.
//   bench_inicio [vezes] [caminho/do/zambrel]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apoio_bench.h"
#include "constants.h"

namespace fs = std::filesystem;
using namespace ulvarim;

namespace {

// Same as campo_status but for another process; 6 is the length of "VmHWM:". The file must be read
// before the child is reaped, or this returns -1.
long pico_de(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("VmHWM:", 0) == 0) return std::atol(l.c_str() + 6);
  }
  return -1;
}

// Counts regular files at any depth under base/sons; the error code makes a missing folder count
// as 0 instead of throwing.
int contar_sons(const fs::path& base) {
  int n = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(base / "sons", ec); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_regular_file()) ++n;
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  // Defaults to 10 runs and a zambrel beside this executable; a non-numeric count becomes 0 runs.
  const int vezes = argc > 1 ? std::atoi(argv[1]) : 10;
  const fs::path zambrel = argc > 2 ? fs::path(argv[2]) : fs::path(pasta_do_executavel()) / "zambrel";
  // The data root is named by this process's id, with a settings file that turns nvda off so
  // speech reaches the pipe.
  const std::string dados = (fs::temp_directory_path() / ("ulvarim-inicio-" + std::to_string(getpid()))).string();
  fs::create_directories(fs::path(dados) / "Tessalune" / "ulvarim");
  std::ofstream(fs::path(dados) / "Tessalune" / "ulvarim" / "config.json") << "{\"nvda\": false}";
  setenv("APPDATA", dados.c_str(), 1);
  // Overwrite flag 0: drivers already set by the caller are kept.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  std::vector<double> tempos_ms, picos_mib, picos_menu_mib;
  for (int i = 0; i < vezes; ++i) {
    int cano[2];
    if (pipe(cano) != 0) return 1;
    // Taken before fork, so the time includes creating the process.
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    // The child sends its standard output into the pipe and closes both original ends; if execl
    // fails it leaves with 127 through _exit.
    if (pid == 0) {
      dup2(cano[1], STDOUT_FILENO);
      close(cano[0]);
      close(cano[1]);
      execl(zambrel.c_str(), zambrel.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Closing the parent's write end lets fgets see end of file once the child closes or dies,
    // instead of blocking forever.
    close(cano[1]);
    FILE* linhas = fdopen(cano[0], "r");
    char buf[4096];
    bool visto = false;
    // Reads until a line starts with the marker; end of file without it leaves visto false.
    while (std::fgets(buf, sizeof buf, linhas)) {
      if (std::string(buf).rfind("Sistema iniciado.", 0) == 0) {
        visto = true;
        break;
      }
    }
    const auto t1 = std::chrono::steady_clock::now();
    const long pico = pico_de(pid);
    usleep(500'000);  // the main menu is up by now
    const long pico_menu = pico_de(pid);
    // The child is killed and reaped before visto is checked, so it never outlives this loop.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::fclose(linhas);
    if (!visto) {
      std::fprintf(stderr, "zambrel (%s) não disse \"Sistema iniciado.\"\n", zambrel.c_str());
      return 1;
    }
    tempos_ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    picos_mib.push_back(static_cast<double>(pico) / 1024.0);
    picos_menu_mib.push_back(static_cast<double>(pico_menu) / 1024.0);
  }
  // A quantile of 1.0 is the maximum: rank ceil(n) is n, the last sorted value.
  std::printf("início até \"Sistema iniciado.\": %d vezes, %d arquivo(s) de som em %s/sons\n", vezes,
              contar_sons(zambrel.parent_path()), zambrel.parent_path().c_str());
  std::printf("  tempo  p50 %.1f ms  p95 %.1f ms  máx %.1f ms\n", medidas::quantil(tempos_ms, 0.5),
              medidas::quantil(tempos_ms, 0.95), medidas::quantil(tempos_ms, 1.0));
  std::printf("  pico de memória (VmHWM) no anúncio %.1f MiB, meio segundo depois no menu %.1f MiB\n",
              medidas::quantil(picos_mib, 1.0), medidas::quantil(picos_menu_mib, 1.0));
  std::error_code ec;
  // The error code keeps a failed cleanup from throwing.
  fs::remove_all(dados, ec);
  return 0;
}
