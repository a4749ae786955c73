// The program's own course, in process and headless: start-up, the main menu,
// a window close, the final save; and the real game asked to end from outside.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <thread>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#endif

#include "apoio/apoio.h"
#include "audio.h"
#include "config.h"
#include "fala.h"
#include "constants.h"
#include "crash.h"
#include "gravacao.h"
#include "main.h"
#include "plataforma.h"
#include "repeticao.h"

namespace fs = std::filesystem;
using namespace ulvarim;

namespace {

class Programa : public teste::AmbienteTeste {};

TEST_F(Programa, StartsSpeaksAndEndsCleanlyOnWindowClose) {
  inicializar_nvda();
  carregar();
  inicializar_audio();
  // The close request is already waiting when the main menu takes its first events.
  SDL_Event fechar{};
  fechar.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&fechar), 1);
  EXPECT_EQ(iniciar_jogo(), 0);
  ASSERT_GE(falas().size(), 2u);
  EXPECT_EQ(falas_com_modo()[0], "!Sistema iniciado.");
  EXPECT_EQ(falas_com_modo()[1], "!Ulvarim. Bem-vindo, Vigia.");
  EXPECT_TRUE(fs::exists(CONFIG_FILE));
}

// A broken map file met during play ends the real start call through the
// entry point's catch: a failure status, the log, a last spoken line, and
// beside the log the session's recording, which replays to the same failure.
TEST_F(Programa, ABrokenMapEndsWithFailureTheLogAndASpokenLastLine) {
  inicializar_nvda();
  carregar();
  inicializar_audio();
  fs::create_directories(MAPAS_DIR);
  std::ofstream(fs::path(MAPAS_DIR) / "zona_segura.json") << "{ isto não é um mapa";
  // "Jogar", the first entry, leads to the campaign's first safe zone. Were
  // the map accepted, the two close requests would leave the safe zone and
  // then the game, so the test ends either way.
  SDL_Event enter{};
  enter.type = SDL_KEYDOWN;
  enter.key.state = SDL_PRESSED;
  enter.key.keysym.sym = SDLK_RETURN;
  ASSERT_EQ(SDL_PushEvent(&enter), 1);
  SDL_Event fechar{};
  fechar.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&fechar), 1);
  ASSERT_EQ(SDL_PushEvent(&fechar), 1);

  iniciar_gravacao(texto_de(fs::path(APPDATA) / ARQUIVO_GRAVACAO), 77, config());
  const fs::path antes = fs::current_path();
  fs::current_path(pasta_.caminho());
  const int status = ponto_de_entrada([] {}, iniciar_jogo);
  descartar_gravacao();
  fs::current_path(antes);
  std::set_terminate(nullptr);
  for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGINT, SIGTERM}) std::signal(s, SIG_DFL);
#ifdef SIGBUS  // not on Windows
  std::signal(SIGBUS, SIG_DFL);
  std::signal(SIGHUP, SIG_DFL);
#endif

  EXPECT_EQ(status, EXIT_FAILURE);
  const std::string log = teste::ler_arquivo(pasta_.caminho() / "zambrel.log");
  EXPECT_NE(log.find("ErroMapa"), std::string::npos) << log;
  EXPECT_NE(log.find("zona_segura.json"), std::string::npos) << log;
  ASSERT_FALSE(falas().empty());
  // Built in two steps: GCC 12 warns falsely on "!" + a temporary.
  std::string ultima = "!";
  ultima += texto(M("erro.fatal"), Idioma::PtBR);
  EXPECT_EQ(falas_com_modo().back(), ultima);

  const std::string copia = texto_de(pasta_.caminho() / ARQUIVO_GRAVACAO_ERRO);
  const Gravacao g = ler_gravacao(copia);
  EXPECT_EQ(g.semente, 77u);
  EXPECT_FALSE(g.terminou);
  ASSERT_EQ(g.eventos.size(), 1u);
  EXPECT_EQ(nome_do_evento(g.eventos[0].evento), "Enter");
  const std::vector<std::string> jogadas = falas();
  limpar();
  EXPECT_EQ(repetir_gravacao(copia, BASE_DIR), REPETICAO_FALHA_DO_JOGO);
  falar_so_em_texto(false);
  EXPECT_EQ(falas(), jogadas);
}

// On the real clock a key is answered the moment it comes, in the middle of
// a frame, and a paused game sleeps until the next key; yet the recording
// replays to the very same lines: each key still lands in the frame it would
// have waited for, and the world steps on the same frames. Keys come at odd
// moments from another thread, as a player's do, through the first safe zone
// (its beacon and weather run on frame timers), with a pause longer than the
// paused clock's longest sleep.
TEST_F(Programa, KeysAnsweredMidFrameAndAPausedSleepReplayToTheSameLines) {
  inicializar_nvda();
  carregar();
  inicializar_audio();
  auto empurrar = [](SDL_Keycode k) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.state = SDL_PRESSED;
    ev.key.keysym.sym = k;
    SDL_PushEvent(&ev);
  };
  std::thread jogador([&] {
    using std::chrono::milliseconds;
    const std::pair<SDL_Keycode, int> roteiro[] = {
        {SDLK_RETURN, 40},  // "Jogar": the first safe zone
        {SDLK_RIGHT, 437}, {SDLK_F3, 113}, {SDLK_p, 251},  {SDLK_RIGHT, 1270},  // paused: only reminded
        {SDLK_p, 97},      {SDLK_UP, 173}, {SDLK_F4, 389}, {SDLK_ESCAPE, 311},
    };
    for (const auto& [tecla, antes] : roteiro) {
      std::this_thread::sleep_for(milliseconds(antes));
      empurrar(tecla);
    }
    std::this_thread::sleep_for(milliseconds(200));
    SDL_Event fechar{};
    fechar.type = SDL_QUIT;
    SDL_PushEvent(&fechar);
  });
  const std::string arquivo = texto_de(fs::path(APPDATA) / ARQUIVO_GRAVACAO);
  iniciar_gravacao(arquivo, 78, config());
  const int status = iniciar_jogo();
  jogador.join();
  ASSERT_EQ(status, 0);
  const std::vector<std::string> jogadas = falas();
  ASSERT_GT(jogadas.size(), 8u);
  EXPECT_EQ(ler_gravacao(arquivo).eventos.size(), 10u) << "nine keys and the close";
  limpar();
  EXPECT_EQ(repetir_gravacao(arquivo, BASE_DIR), REPETICAO_OK);
  falar_so_em_texto(false);
  EXPECT_EQ(falas(), jogadas);
}

#ifndef _WIN32
// The real game, started as a player starts it (its own folder, the screen
// reader's client beside it: here a stand-in that writes down every text and
// answers chosen ones with a key), and asked to end from outside once it
// has said `esperar`.
struct JogoLancado {
  int status = -1;  // exit status, -1 when it did not exit on its own
  std::vector<std::string> falado;
};

JogoLancado lancar_e_pedir_fim(const fs::path& jogo, const fs::path& raiz, const std::string& roteiro,
                               const std::string& esperar, int sinal) {
  const fs::path registro = raiz / "registro.txt", saida = raiz / "saida.txt", trabalho = raiz / "trabalho";
  std::vector<std::string> ambiente;
  for (char** v = environ; *v; ++v) ambiente.emplace_back(*v);
  for (std::string extra : {"APPDATA=" + (raiz / "dados").string(),
                            "ULVARIM_NVDA_REGISTRO=" + registro.string(), "ULVARIM_NVDA_ROTEIRO=" + roteiro,
                            std::string("SDL_VIDEODRIVER=dummy"), std::string("SDL_AUDIODRIVER=dummy")})
    ambiente.push_back(extra);
  std::vector<char*> envp;
  for (auto& a : ambiente) envp.push_back(a.data());
  envp.push_back(nullptr);
  const std::string programa = (jogo / "zambrel").string(), pasta = trabalho.string(),
                    arquivo_saida = saida.string();
  char* argv[] = {const_cast<char*>(programa.c_str()), nullptr};

  const pid_t pid = fork();
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    int fd = ::open(arquivo_saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::chdir(pasta.c_str()) != 0) ::_exit(126);
    ::dup2(fd, STDOUT_FILENO);
    ::dup2(fd, STDERR_FILENO);
    ::execve(programa.c_str(), argv, envp.data());
    ::_exit(127);
  }
  JogoLancado r;
  if (pid < 0) return r;
  auto ler_falado = [&] {
    std::vector<std::string> linhas;
    if (!fs::exists(registro)) return linhas;
    for (const std::string& l : teste::ler_linhas(registro))
      if (l.rfind("falar:", 0) == 0) linhas.push_back(l.substr(6));
    return linhas;
  };
  // Generous: a sanitized build starts slowly on a busy machine.
  using relogio = std::chrono::steady_clock;
  const auto limite = relogio::now() + std::chrono::seconds(120);
  bool ouvido = false;
  while (!ouvido && relogio::now() < limite) {
    for (const std::string& l : ler_falado()) ouvido = ouvido || l == esperar;
    if (!ouvido) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  int w = 0;
  if (ouvido) {
    ::kill(pid, sinal);
    while (relogio::now() < limite && ::waitpid(pid, &w, WNOHANG) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (::waitpid(pid, &w, WNOHANG) == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &w, 0);
    ADD_FAILURE() << "the game did not end; it said: " << teste::ler_arquivo(saida);
  } else if (WIFEXITED(w)) {
    r.status = WEXITSTATUS(w);
  }
  EXPECT_TRUE(ouvido) << "never heard \"" << esperar << "\"; printed: " << teste::ler_arquivo(saida);
  r.falado = ler_falado();
  return r;
}

// A logout, a shutdown or a closed terminal asks the game to end (SIGTERM,
// SIGHUP). Wherever the player is, the game leaves every screen as a window
// close leaves it, out of the main menu: a success status, the settings
// saved, the session's recording finished (it replays to the same lines), and
// no crash log, so the log and recording of an earlier real crash survive.
TEST_F(Programa, ARequestToEndLeavesEveryScreenAndEndsCleanly) {
  struct Caso {
    const char* onde;
    std::string roteiro, esperar;
    int sinal;
  };
  const Caso casos[] = {
      {"main menu", "", "Jogar", SIGTERM},
      {"settings menu", "Jogar>baixo|Tutorial>baixo|Sons do jogo>baixo|Configurações>enter",
       "Configurações. Use setas para navegar. Enter altera opções e Escape volta.", SIGTERM},
      {"safe zone", "Jogar>enter",
       "Use Enter perto de um sobrevivente para ouvir a história. Shift mais Enter abre o portão da zona segura.",
       SIGTERM},
      {"tutorial phase", "Jogar>baixo|Tutorial>enter", "Tutorial. Ande usando setas ou W A S D.", SIGTERM},
      {"safe zone, terminal closed", "Jogar>enter",
       "Use Enter perto de um sobrevivente para ouvir a história. Shift mais Enter abre o portão da zona segura.",
       SIGHUP},
  };
  // The game's folder: the program and the stand-in client; no maps (the
  // built-in ones) and no sounds.
  const fs::path jogo = pasta_.caminho() / "jogo";
  fs::create_directories(jogo / "library");
  fs::copy_file(ZAMBREL, jogo / "zambrel");
  fs::copy_file(NVDA_GRAVADOR, jogo / "library" / "nvdaControllerClient64.dll");
  const std::string log_anterior = "--- LOG DE ERRO CRÍTICO ---\nTipo: uma falha de verdade, antes\n";
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.onde);
    const fs::path raiz = pasta_.caminho() / ("caso" + std::to_string(n++));
    fs::create_directories(raiz / "trabalho");
    std::ofstream(raiz / "trabalho" / "zambrel.log", std::ios::binary) << log_anterior;
    std::ofstream(raiz / "trabalho" / ARQUIVO_GRAVACAO_ERRO, std::ios::binary) << "anterior";

    const JogoLancado r = lancar_e_pedir_fim(jogo, raiz, c.roteiro, c.esperar, c.sinal);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(teste::ler_arquivo(raiz / "trabalho" / "zambrel.log"), log_anterior);
    EXPECT_EQ(teste::ler_arquivo(raiz / "trabalho" / ARQUIVO_GRAVACAO_ERRO), "anterior");
    const std::string saida = teste::ler_arquivo(raiz / "saida.txt");
    EXPECT_EQ(saida.find(texto(M("erro.fatal"), Idioma::PtBR)), std::string::npos) << saida;
    const fs::path dados = raiz / "dados" / "Tessalune" / "ulvarim";
    EXPECT_TRUE(fs::exists(dados / "config.json"));
    ASSERT_FALSE(r.falado.empty());
    EXPECT_NE(std::find(r.falado.begin(), r.falado.end(), c.esperar), r.falado.end());

    // The recording ends on its own, with the closes that took the game out.
    const Gravacao g = ler_gravacao(texto_de(dados / ARQUIVO_GRAVACAO));
    EXPECT_TRUE(g.terminou);
    ASSERT_FALSE(g.eventos.empty());
    EXPECT_EQ(nome_do_evento(g.eventos.back().evento), "fechar");
    limpar();
    EXPECT_EQ(repetir_gravacao(texto_de(dados / ARQUIVO_GRAVACAO), texto_de(jogo)), REPETICAO_OK);
    falar_so_em_texto(false);
    EXPECT_EQ(falas(), r.falado);
  }
}
#endif

}  // namespace
