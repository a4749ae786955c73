// The program's own course, in process and headless: start-up, the main menu,
// a window close, the final save.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "apoio/apoio.h"
#include "audio.h"
#include "config.h"
#include "constants.h"
#include "main.h"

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

}  // namespace
