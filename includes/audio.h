// Sound: the mixer, the bank of 31 named sounds, music, ambience and panned
// cues. No SDL type appears here, so the rules can play sounds without SDL.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "aleatorio.h"
#include "constants.h"

namespace ulvarim {

extern bool MIXER_DISPONIVEL;

// Start-up step: SDL and the mixer (44100 Hz, 16-bit, stereo, 512 frames,
// 48 channels), then every bank sound in table order at the effects volume.
void inicializar_audio();
// Frees every bank sound and the music, and closes the mixer (at shutdown).
void encerrar_audio();

// The 31 bank names in load order.
const std::vector<std::string>& nomes_do_banco();
// True when the bank holds a loaded sound under this name.
bool som_carregado(const std::string& nome);
// True while some channel is playing this bank sound.
bool tocando(const std::string& nome);

// Plain playback: first free channel, no balance, once (or looping).
void tocar(const std::string& nome, bool repetir = false);
void tocar_passo();
void tocar_porta();
void tocar_ambiente();
void parar_ambiente();
void tocar_musica(const std::string& arquivo, int loops = -1);
void parar_musica();
void atualizar_volumes();
void tocar_com_pan(const std::string& nome, double posicao_x, double largura = 1024);

// Pan positions by the game's three rules.
// Grid rule: a thing dx columns from the player sits at (dx + 15) * WIDTH / 30.
inline double pan_grade(int alvo_x, int jogador_x) {
  return (alvo_x - jogador_x + 15) * (static_cast<double>(WIDTH) / 30.0);
}
// Centre rule: WIDTH // 2.
inline constexpr double PAN_CENTRO = WIDTH / 2;
// Random rule: a uniform whole number from 0 to WIDTH, both included.
inline double pan_aleatorio() { return inteiro(0, WIDTH); }

// The cue journal: every cue a rule asked for, in order, whether or not the
// mixer could play it. Tests read it to see which cue started and where.
struct Deixa {
  std::string nome;
  std::optional<double> pan;  // nothing for plain playback
  bool repetir = false;
  bool tocada = false;        // a channel actually started it
};
// Off in play (the radar alone asks for 60 cues a second); tests switch it on.
void gravar_diario_de_deixas(bool ligado);
const std::vector<Deixa>& diario_de_deixas();
void limpar_diario_de_deixas();

}  // namespace ulvarim
