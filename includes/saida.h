// Sounds leave the game through here: plain playback, panned cues, music and
// ambience by bank name, handed to the platform's sound (porta.h: the mixer
// of the SDL platform; none on the null one, where every cue still reaches
// the journal).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "efeitos.h"

namespace ulvarim {

// True when the bank holds a loaded sound under this name.
bool som_carregado(const std::string& nome);

// Plain playback: first free channel, no balance, once (or looping).
void tocar(const std::string& nome, bool repetir = false);
void tocar_passo();
void tocar_porta();
void tocar_ambiente();
void parar_ambiente();
// Stops every channel playing this bank sound.
void parar_som(const std::string& nome);
void tocar_musica(const std::string& arquivo, int loops = -1);
void parar_musica();
void atualizar_volumes();
// A play screen's pause: true holds every sound and the music, false lets
// them go on. Saying it again changes nothing.
void pausar_sons(bool pausado);
void tocar_com_pan(const std::string& nome, double posicao_x, double largura = 1024);
// A cue for a thing dx columns and dy rows from the player: balanced by the
// grid rule, and with "Som direcional" on also north/south and distance.
void tocar_na_grade(const std::string& nome, int dx, int dy);


// The cue journal: every cue a rule asked for, in order, whether or not the
// mixer could play it. Tests read it to see which cue started and where.
struct Deixa {
  std::string nome;
  std::optional<double> pan;  // nothing for plain playback
  bool repetir = false;
  bool tocada = false;  // a channel actually started it
  // Set for a cue placed on the grid (tocar_na_grade): where its source lies
  // from the player, north being a negative dy.
  std::optional<int> dx, dy;
};
// Off in play (the radar alone asks for a cue every second); tests switch it on.
void gravar_diario_de_deixas(bool ligado);
const std::vector<Deixa>& diario_de_deixas();
void limpar_diario_de_deixas();

}  // namespace ulvarim
