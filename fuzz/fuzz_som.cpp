// Fuzzes the sound bank's loader: whatever bytes a pack puts in a sound
// file, loading it as a placed effect (decoding, the bounds, the north and
// south variants with "Som direcional" on) and as a music track ends in a
// sound or an empty slot, never in a crash, and the bank never holds more
// than its budget. A single allocation beyond libFuzzer's -rss_limit_mb
// counts as a crash, so a file that blows up the conversion is kept.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio.h"
#include "comum.h"
#include "config.h"
#include "constants.h"

using ulvarim::medidas::falha_inesperada;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // No device and no window: the dummy drivers mix and show nothing.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ulvarim::medidas::preparar_base_fuzz("fuzz-som");
  std::filesystem::create_directories(ulvarim::GAME_DIR);
  std::filesystem::create_directories(ulvarim::AMBIENTES_DIR);
  ulvarim::config().som_direcional = true;
  ulvarim::abrir_mixer();
  if (!ulvarim::MIXER_DISPONIVEL) falha_inesperada("o mixer não abriu com o driver dummy");
  // SDL's own state goes before the leak check at exit, which runs after.
  std::atexit([] {
    ulvarim::encerrar_audio();
    SDL_Quit();
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace ulvarim;
  // The growl is a placed effect: decoded, checked, and given its variants.
  medidas::gravar_bytes(GAME_DIR + "/dog-growl.ogg", dados, tamanho);
  const CargaDoBanco carga = recarregar_som("dog_growl");
  if (carga.bytes_do_banco > BYTES_MAX_BANCO) falha_inesperada("o banco passou do limite");
  if (carga.carregado != som_carregado("dog_growl")) falha_inesperada("o banco não diz o que carregou");
  // The same bytes as the phase's track: decoded into memory or streamed.
  medidas::gravar_bytes(AMBIENTES_DIR + "/dark-ambience-loop.ogg", dados, tamanho);
  tocar_musica("dark-ambience-loop.ogg");
  esquecer_musicas();
  return 0;
}
