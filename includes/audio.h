// Sound: the mixer and the bank of 41 named sounds, the backend of the sound
// seam (saida.h) that every other module plays through.
#pragma once
#include <string>
#include <vector>

#include "saida.h"

namespace ulvarim {

extern bool MIXER_DISPONIVEL;

// Start-up step: SDL and the mixer (44100 Hz, 16-bit, stereo, 512 frames,
// 48 channels), then every bank sound in table order at the effects volume;
// the mixer becomes the sound seam's backend.
void inicializar_audio();
// Frees every bank sound and the music, and closes the mixer (at shutdown).
void encerrar_audio();

// The 41 bank names in load order.
const std::vector<std::string>& nomes_do_banco();
// True while some channel is playing this bank sound (tests of the mixer
// itself; the game's decisions never ask).
bool tocando(const std::string& nome);

}  // namespace ulvarim
