// Sound: the mixer and the bank of 41 named sounds, what the SDL platform
// (porta_sdl.h) plays the game's cues on.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "porta.h"

namespace ulvarim {

extern bool MIXER_DISPONIVEL;

// The mixer's side of the SDL platform's sound (see Plataforma): each does
// nothing, or plays nothing, while the mixer is closed.
bool mixer_tem(const std::string& nome);
Tocada mixer_tocar(const std::string& nome, bool repetir, std::optional<double> pan);
Tocada mixer_tocar_na_grade(const std::string& nome, double pan, int dx, int dy);
void mixer_parar(const std::string& nome);
void mixer_tocar_musica(const std::string& arquivo, int loops);
void mixer_parar_musica();
void mixer_atualizar_volumes();
void mixer_pausar(bool pausado);

// What a sound file is for, which sets how long it may be.
enum class UsoDoSom { Efeito, Ambiente, Musica };

// The bounds a sound file of a pack must keep; a file beyond one leaves its
// slot empty and one printed line names it and the bound. Far above anything
// the game needs: its longest effect lasts 4.2 s, its beds 20 s, its tracks 36 s.
inline constexpr double SEGUNDOS_MAX_EFEITO = 60;
inline constexpr double SEGUNDOS_MAX_AMBIENTE = 120;
// A longer track is not refused: it streams from its file instead.
inline constexpr double SEGUNDOS_MAX_MUSICA_NA_MEMORIA = 240;
inline constexpr std::size_t BYTES_MAX_ARQUIVO = std::size_t{32} << 20;
inline constexpr int TAXA_MIN_ARQUIVO = 4000;
inline constexpr int TAXA_MAX_ARQUIVO = 192000;
inline constexpr int CANAIS_MAX_ARQUIVO = 8;
// The decoded bank, north and south variants included.
inline constexpr std::size_t BYTES_MAX_BANCO = std::size_t{128} << 20;
// The decoded tracks kept at once, and their budget.
inline constexpr std::size_t FAIXAS_NA_MEMORIA = 2;
inline constexpr std::size_t BYTES_MAX_MUSICA = std::size_t{96} << 20;

// Start-up step: SDL and the mixer (44100 Hz, 16-bit, stereo, 512 frames,
// 48 channels and the music's own), then the bank (carregar_banco).
void inicializar_audio();
// The two halves of inicializar_audio, so start-up can speak between them:
// the mixer opened and the bank empty...
void abrir_mixer();
// ...then every bank sound in table order at the effects volume, each file
// checked against the bounds above before it is converted. With "Som
// direcional" on, the north and south variants are rendered on a thread of
// their own (and are when the setting is first found on later).
void carregar_banco();
// Frees every bank sound and the music, and closes the mixer (at shutdown).
void encerrar_audio();

// The 41 bank names in load order.
const std::vector<std::string>& nomes_do_banco();
// True while some channel is playing this bank sound (tests of the mixer
// itself; the game's decisions never ask).
bool tocando(const std::string& nome);
// True while a music track plays (and is not paused); its mixer volume.
bool tocando_musica();
int volume_da_musica();

// One bank slot read again from its file, through the same checks: what it
// holds now, and the bytes the whole bank takes (the sound fuzzer's door).
struct CargaDoBanco {
  bool carregado = false;
  bool com_variantes = false;
  std::size_t bytes_do_banco = 0;
};
CargaDoBanco recarregar_som(const std::string& nome);
std::size_t bytes_do_banco();
// Waits for the north/south render under way, if any, and takes its result.
void esperar_variantes();
// Stops the music and frees every decoded track (for a file that changed
// under the same name: the game itself never needs it).
void esquecer_musicas();

}  // namespace ulvarim
