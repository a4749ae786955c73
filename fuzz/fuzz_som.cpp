// Fuzzes the sound bank's loader: whatever bytes a pack puts in a sound
// file, loading it as a placed effect (decoding, the bounds, the north and
// south variants with "Som direcional" on) and as a music track ends in a
// sound or an empty slot, never in a crash, and the bank never holds more
// than its budget. A single allocation beyond libFuzzer's -rss_limit_mb
// counts as a crash, so a file that blows up the conversion is kept. An Ogg
// or MP3 is also decoded whole whenever its structure's bound is small, and
// what the decoder makes must stay within that bound.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <filesystem>
#include <string>
#include <vector>

#include "audio.h"
#include "comum.h"
#include "config.h"
#include "constants.h"
#include "porta_sdl.h"
#include "saida.h"
#include "limites_som.h"

using ulvarim::medidas::falha_inesperada;

namespace {
// The cues reach the mixer through the SDL platform, as in the game.
ulvarim::PlataformaSDL g_maquina;
ulvarim::PlataformaEmUso g_porta(g_maquina);

// The bound read from the structure holds against the mixer's own decoders,
// up to the last block a decoder may leave untrimmed (at most 4,096 frames
// at the file's rate) and a few frames of resampling.
void conferir_limite(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace ulvarim;
  if (tamanho < 4) return;
  const std::span<const std::uint8_t> b(dados, tamanho);
  const bool ogg = std::memcmp(dados, "OggS", 4) == 0;
  const bool mp3 = std::memcmp(dados, "ID3", 3) == 0 || (dados[0] == 0xFF && (dados[1] & 0xE0) == 0xE0);
  if (!ogg && !mp3) return;
  const LimiteDoSom l = ogg ? limite_do_ogg(b) : limite_do_mp3(b);
  if (l.falha != FalhaDoSom::Nenhuma || l.extensao.taxa < 4000) return;
  // Only what a pack's effect may be: a longer file is never decoded whole.
  if (static_cast<double>(l.extensao.quadros) / l.extensao.taxa > SEGUNDOS_MAX_EFEITO) return;
  int taxa = 0, canais = 0;
  Uint16 formato = 0;
  if (!Mix_QuerySpec(&taxa, &formato, &canais)) return;
  // As the bank does: only a file some decoder opens reaches the loader,
  // which leaks its tags' strings on a file none takes.
  SDL_RWops* rw = SDL_RWFromConstMem(dados, static_cast<int>(tamanho));
  Mix_Music* faixa = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (!faixa) return;
  Mix_FreeMusic(faixa);
  rw = SDL_RWFromConstMem(dados, static_cast<int>(tamanho));
  Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!c) return;
  const std::size_t feitos = c->alen / (static_cast<std::size_t>(canais) * (SDL_AUDIO_BITSIZE(formato) / 8u));
  Mix_FreeChunk(c);
  const double teto = (static_cast<double>(l.extensao.quadros) + 4096) * taxa / l.extensao.taxa + 64;
  if (static_cast<double>(feitos) > teto)
    falha_inesperada("o decodificador fez " + std::to_string(feitos) + " quadros, acima do limite " +
                     std::to_string(static_cast<long long>(teto)));
}

// A mutated page almost never keeps its checksum, and the bound refuses it
// before the Vorbis headers; the same bytes with every page's checksum made
// right again reach the headers, the packets and the decoder.
std::vector<std::uint8_t> com_paginas_seladas(const std::uint8_t* dados, std::size_t tamanho) {
  std::vector<std::uint8_t> b(dados, dados + tamanho);
  for (std::size_t pos = 0; pos + 27 <= b.size() && std::memcmp(b.data() + pos, "OggS", 4) == 0;) {
    const std::size_t segmentos = b[pos + 26];
    if (pos + 27 + segmentos > b.size()) break;
    std::size_t fim = pos + 27 + segmentos;
    for (std::size_t i = 0; i < segmentos; ++i) fim += b[pos + 27 + i];
    if (fim > b.size()) break;
    for (std::size_t i = 22; i < 26; ++i) b[pos + i] = 0;
    std::uint32_t crc = 0;
    for (std::size_t i = pos; i < fim; ++i) {
      crc ^= static_cast<std::uint32_t>(b[i]) << 24;
      for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i) b[pos + 22 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
    pos = fim;
  }
  return b;
}

}  // namespace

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
  conferir_limite(dados, tamanho);
  if (tamanho >= 4 && std::memcmp(dados, "OggS", 4) == 0) {
    const std::vector<std::uint8_t> selado = com_paginas_seladas(dados, tamanho);
    conferir_limite(selado.data(), selado.size());
  }
  return 0;
}
