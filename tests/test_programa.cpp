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
#include <functional>
#include <thread>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#endif

#include "apoio/apoio.h"
#include "apoio/plataforma_teste.h"
#include "audio.h"
#include "avisos.h"
#include "config.h"
#include "constants.h"
#include "crash.h"
#include "fala.h"
#include "fala_rota.h"
#include "gravacao.h"
#include "main.h"
#include "plataforma.h"
#include "progresso.h"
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
  // "Jogar", the first entry, leads to the campaign's first safe zone, once
  // the second Enter has kept "original" at the difficulty's question. Were
  // the map accepted, the two close requests would leave the safe zone and
  // then the game, so the test ends either way.
  SDL_Event enter{};
  enter.type = SDL_KEYDOWN;
  enter.key.state = SDL_PRESSED;
  enter.key.keysym.sym = SDLK_RETURN;
  ASSERT_EQ(SDL_PushEvent(&enter), 1);
  ASSERT_EQ(SDL_PushEvent(&enter), 1);
  SDL_Event fechar{};
  fechar.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&fechar), 1);
  ASSERT_EQ(SDL_PushEvent(&fechar), 1);

  iniciar_gravacao(texto_de(fs::path(APPDATA) / ARQUIVO_GRAVACAO), 77, registro_das_configuracoes(config()));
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
  ASSERT_EQ(g.eventos.size(), 2u);
  EXPECT_EQ(nome_do_evento(g.eventos[0].evento), "confirmar");
  EXPECT_EQ(nome_do_evento(g.eventos[1].evento), "confirmar");
  const std::vector<std::string> jogadas = falas();
  limpar();
  EXPECT_EQ(repetir_gravacao(copia, BASE_DIR), REPETICAO_FALHA_DO_JOGO);
  EXPECT_EQ(falas(), jogadas);
}

// A recording of keys (version 1) played again while the recorder runs is
// written as orders (version 3) on the same frames, and the new file is heard
// line for line as the old one: the first phase won, through the menus, the
// hub's gate (Shift+Enter), a phase and the main menu's way out.
TEST_F(Programa, AnOldRecordingRecordedAgainAsOrdersReplaysTheSame) {
  const char* fonte = std::getenv("ULVARIM_FONTE");
  const std::string antiga =
      texto_de(fs::path(fonte ? fonte : ULVARIM_FONTE_PADRAO) / "tests" / "gravacoes" / "fase_vencida.rec");
  const std::string nova = texto_de(pasta_.caminho() / "fase_vencida_v3.rec");
  const Gravacao velha = ler_gravacao(antiga);
  ASSERT_EQ(velha.versao, 1);
  iniciar_gravacao(nova, velha);
  ASSERT_EQ(repetir_gravacao(antiga, BASE_DIR), REPETICAO_OK);
  encerrar_gravacao();
  const std::vector<std::string> ouvidas = falas();
  ASSERT_GT(ouvidas.size(), 20u);

  const Gravacao g = ler_gravacao(nova);
  EXPECT_EQ(g.versao, VERSAO_GRAVACAO);
  EXPECT_EQ(g.semente, velha.semente);
  EXPECT_EQ(g.config, velha.config);
  EXPECT_TRUE(g.terminou);
  EXPECT_EQ(g.quadros, velha.quadros);
  ASSERT_EQ(g.eventos.size(), velha.eventos.size());
  std::vector<std::string> ordens;
  for (std::size_t i = 0; i < g.eventos.size(); ++i) {
    EXPECT_EQ(g.eventos[i].quadro, velha.eventos[i].quadro) << i;
    EXPECT_EQ(g.eventos[i].evento.tipo, Evento::Tipo::Ordem) << i;
    ordens.push_back(nome_do_evento(g.eventos[i].evento));
  }
  // Enter is the menu's confirming, then the hub's gate with Shift; Escape
  // leaves the phase; Up and Down walk in play and move in the menu.
  const std::vector<std::string> comeco(ordens.begin(), ordens.begin() + 9);
  EXPECT_EQ(comeco, (std::vector<std::string>{"confirmar", "coordenadas", "objetivo", "sul", "sul", "sul",
                                              "sul", "sul", "+interagir"}));
  const std::vector<std::string> fim(ordens.end() - 3, ordens.end());
  EXPECT_EQ(fim, (std::vector<std::string>{"sair", "menu_cima", "confirmar"}));

  limpar();
  ASSERT_EQ(repetir_gravacao(nova, BASE_DIR), REPETICAO_OK);
  EXPECT_EQ(falas(), ouvidas);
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
  iniciar_gravacao(arquivo, 78, registro_das_configuracoes(config()));
  const int status = iniciar_jogo();
  jogador.join();
  ASSERT_EQ(status, 0);
  const std::vector<std::string> jogadas = falas();
  ASSERT_GT(jogadas.size(), 8u);
  EXPECT_EQ(ler_gravacao(arquivo).eventos.size(), 10u) << "nine keys and the close";
  limpar();
  EXPECT_EQ(repetir_gravacao(arquivo, BASE_DIR), REPETICAO_OK);
  EXPECT_EQ(falas(), jogadas);
}

// A data folder that exists but cannot be written (here a simulated read-only
// folder: the tests may run as root, whom permission bits do not stop) is
// still the player's: start-up reads the settings and the saved campaign
// from it, prints and says that changes will not be kept and why, and
// writes nothing there, not even the recording.
TEST_F(Programa, AReadOnlyDataFolderIsStillThePlayersAndStartUpSaysSo) {
  setenv("APPDATA", (pasta_.caminho() / "raiz").string().c_str(), 1);
  configurar_caminhos(pasta_do_executavel());
  const fs::path dados = APPDATA;
  std::ofstream(dados / "config.json", std::ios::binary)
      << "{\"player_name\": \"Ana\", \"volume_efeitos\": 0.3}";
  Progresso p;
  p.fase = 4;
  p.campanha = _nova_campanha();
  p.resumos.resize(3);
  ASSERT_TRUE(salvar_progresso(p));
  auto conteudo = [&] {
    std::vector<std::pair<std::string, std::string>> c;
    for (const auto& e : fs::directory_iterator(dados))
      c.emplace_back(e.path().filename().string(), teste::ler_arquivo(e.path()));
    std::sort(c.begin(), c.end());
    return c;
  };
  const auto antes = conteudo();
  simular_pasta_somente_leitura(dados);
  testing::internal::CaptureStdout();
  preparar_modulos();
  const std::string impresso = testing::internal::GetCapturedStdout();
  const Mensagem motivo = M("falha.somente_leitura");
  EXPECT_NE(
      impresso.find(texto(M("aviso.somente_leitura").lit("pasta", dados.string()).sub("motivo", motivo))),
      std::string::npos)
      << impresso;
  EXPECT_DOUBLE_EQ(config().volume_efeitos, 0.3);

  // The main menu greets the player by their own name, offers their own
  // campaign and says why nothing will be kept; then the window closes.
  limpar();
  teste::PlataformaDeTeste relogio(Tela{}, [](std::uint64_t) {
    SDL_Event fechar{};
    fechar.type = SDL_QUIT;
    SDL_PushEvent(&fechar);
  });
  rodar_sessao(relogio);
  const std::vector<std::string> ditas = falas();
  for (const std::string& linha :
       {std::string("Ulvarim. Bem-vindo, Ana."), texto(M("menu.continuar").num("n", 4)),
        std::string(
            "Não é possível gravar na pasta de dados: a pasta é somente para leitura. O jogo usa as suas "
            "configurações, teclas e campanha salvas, mas o que mudar agora não será guardado.")})
    EXPECT_NE(std::find(ditas.begin(), ditas.end(), linha), ditas.end()) << linha;
  descartar_gravacao();
  EXPECT_EQ(conteudo(), antes);
  unsetenv("APPDATA");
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

// `durante` runs once `esperar` was heard, before the request to end.
JogoLancado lancar_e_pedir_fim(const fs::path& jogo, const fs::path& raiz, const std::string& roteiro,
                               const std::string& esperar, int sinal,
                               const std::function<void()>& durante = {}) {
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
  if (ouvido && durante) durante();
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
  // A new player is asked for the difficulty before the first campaign.
  const std::string PERGUNTA_DIFICULDADE =
      "Escolha a dificuldade: setas mudam, Enter confirma. Original: o jogo como foi feito, com cães muito rápidos.";
  struct Caso {
    const char* onde;
    std::string roteiro, esperar;
    int sinal;
  };
  const Caso casos[] = {
      {"main menu", "", "Jogar", SIGTERM},
      {"settings menu", "Jogar>baixo|Tutorial>baixo|Sons do jogo>baixo|Configurações>enter",
       "Configurações. Use setas para navegar. Enter altera opções e Escape volta.", SIGTERM},
      {"safe zone", "Jogar>enter|" + PERGUNTA_DIFICULDADE + ">enter",
       "Use Enter perto de um sobrevivente para ouvir a história. Shift mais Enter abre o portão da zona segura.",
       SIGTERM},
      {"tutorial phase", "Jogar>baixo|Tutorial>enter", "Tutorial. Ande usando setas ou W A S D.", SIGTERM},
      {"safe zone, terminal closed", "Jogar>enter|" + PERGUNTA_DIFICULDADE + ">enter",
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
    EXPECT_EQ(falas(), r.falado);
  }
}

// One game at a time: a second copy started while one plays says so, spoken
// and printed, and ends without touching the first one's files; the first
// one's recording stays whole. The lock left by a copy killed before (its
// file is still there) does not block the first from starting.
TEST_F(Programa, ASecondCopyIsRefusedAndTheFirstOnesFilesStayWhole) {
  const fs::path jogo = pasta_.caminho() / "jogo";
  fs::create_directories(jogo / "library");
  fs::copy_file(ZAMBREL, jogo / "zambrel");
  fs::copy_file(NVDA_GRAVADOR, jogo / "library" / "nvdaControllerClient64.dll");
  const fs::path raiz = pasta_.caminho() / "primeira";
  const fs::path dados = raiz / "dados" / "Tessalune" / "ulvarim";
  fs::create_directories(raiz / "trabalho");
  fs::create_directories(dados);
  std::ofstream(dados / ".trava") << "";
  const fs::path segunda = pasta_.caminho() / "segunda";
  fs::create_directories(segunda);
  int status_segunda = -1;
  // The first one's data folder, file by file, before and after the second ran.
  auto conteudo = [&] {
    std::vector<std::pair<std::string, std::string>> c;
    for (const auto& e : fs::directory_iterator(dados))
      if (e.path().filename() != ARQUIVO_GRAVACAO)  // still being written by the first one
        c.emplace_back(e.path().filename().string(), teste::ler_arquivo(e.path()));
    std::sort(c.begin(), c.end());
    return c;
  };
  std::vector<std::pair<std::string, std::string>> antes, depois;

  const JogoLancado r = lancar_e_pedir_fim(jogo, raiz, "", "Jogar", SIGTERM, [&] {
    antes = conteudo();
    std::vector<std::string> ambiente;
    for (char** v = environ; *v; ++v) ambiente.emplace_back(*v);
    for (std::string extra : {"APPDATA=" + (raiz / "dados").string(),
                              "ULVARIM_NVDA_REGISTRO=" + (segunda / "registro.txt").string(),
                              std::string("SDL_VIDEODRIVER=dummy"), std::string("SDL_AUDIODRIVER=dummy")})
      ambiente.push_back(extra);
    std::vector<char*> envp;
    for (auto& a : ambiente) envp.push_back(a.data());
    envp.push_back(nullptr);
    const std::string programa = (jogo / "zambrel").string(), pasta = segunda.string(),
                      saida = (segunda / "saida.txt").string();
    char* argv[] = {const_cast<char*>(programa.c_str()), nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
      int fd = ::open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || ::chdir(pasta.c_str()) != 0) ::_exit(126);
      ::dup2(fd, STDOUT_FILENO);
      ::dup2(fd, STDERR_FILENO);
      ::execve(programa.c_str(), argv, envp.data());
      ::_exit(127);
    }
    int w = 0;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < limite && ::waitpid(pid, &w, WNOHANG) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (::waitpid(pid, &w, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &w, 0);
    } else if (WIFEXITED(w)) {
      status_segunda = WEXITSTATUS(w);
    }
    depois = conteudo();
  });
  EXPECT_EQ(status_segunda, EXIT_FAILURE);
  const std::string impresso = teste::ler_arquivo(segunda / "saida.txt");
  EXPECT_NE(impresso.find(texto(M("aviso.outra_copia").lit("pasta", dados.string()), Idioma::PtBR)),
            std::string::npos)
      << impresso;
  const std::vector<std::string> registro = teste::ler_linhas(segunda / "registro.txt");
  const std::string dito = "falar:" + texto(M("inicio.outra_copia"), Idioma::PtBR);
  EXPECT_NE(std::find(registro.begin(), registro.end(), dito), registro.end());
  EXPECT_EQ(std::count_if(registro.begin(), registro.end(),
                          [](const std::string& l) { return l.rfind("falar:", 0) == 0; }),
            1);
  EXPECT_FALSE(fs::exists(segunda / "zambrel.log"));
  EXPECT_EQ(depois, antes);

  // The first one played on and ended as ever, its recording whole.
  EXPECT_EQ(r.status, 0);
  const Gravacao g = ler_gravacao(texto_de(dados / ARQUIVO_GRAVACAO));
  EXPECT_TRUE(g.terminou);
  limpar();
  EXPECT_EQ(repetir_gravacao(texto_de(dados / ARQUIVO_GRAVACAO), texto_de(jogo)), REPETICAO_OK);
  EXPECT_EQ(falas(), r.falado);
}
#endif

}  // namespace
