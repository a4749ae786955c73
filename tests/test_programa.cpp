// The program's own course, in process and headless: start-up, the main menu,
// a window close, the final save.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>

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
#endif

  EXPECT_EQ(status, EXIT_FAILURE);
  const std::string log = teste::ler_arquivo(pasta_.caminho() / "zambrel.log");
  EXPECT_NE(log.find("ErroMapa"), std::string::npos) << log;
  EXPECT_NE(log.find("zona_segura.json"), std::string::npos) << log;
  ASSERT_FALSE(falas().empty());
  EXPECT_EQ(falas_com_modo().back(), std::string("!") + MENSAGEM_ERRO_FATAL);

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

}  // namespace
