// Sounds leave the game through here: plain playback, panned cues, music and
// ambience by bank name. No SDL type appears, so the rules play sounds without
// SDL. The mixer (audio.cpp) registers itself as the backend at start-up;
// without one (replays, the rules' tests) every cue still reaches the journal.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "efeitos.h"

namespace ulvarim {

// What plays the sounds. Decisions about *which* cue to play never ask it
// whether something is still sounding: that would make a run depend on the
// mixer's timing, and a recording could not replay it.
class SaidaSom {
 public:
  virtual ~SaidaSom() = default;
  // The bank holds a decoded sound under this name.
  virtual bool carregado(const std::string& nome) const = 0;
  struct Tocada {
    bool tocada = false;  // a channel started it
    bool com_pan = true;  // false: no channel free for a balance, plain playback tried
  };
  // `pan`: nothing for plain playback, else the balance, 0 left to 1 right.
  virtual Tocada tocar(const std::string& nome, bool repetir, std::optional<double> pan) = 0;
  // A cue whose source lies dx columns and dy rows from the player (north is
  // a negative dy), at the grid rule's balance `pan`. A backend that knows no
  // better plays it as any panned cue.
  virtual Tocada tocar_na_grade(const std::string& nome, double pan, int dx, int dy) {
    (void)dx;
    (void)dy;
    return tocar(nome, false, pan);
  }
  // Stops every channel playing this bank sound.
  virtual void parar(const std::string& nome) = 0;
  virtual void tocar_musica(const std::string& arquivo, int loops) = 0;
  virtual void parar_musica() = 0;
  virtual void atualizar_volumes() = 0;
  // The game paused or resumed: what sounds holds where it is.
  virtual void pausar(bool pausado) { (void)pausado; }
};

// nullptr: no sound at all.
void definir_saida_som(SaidaSom* saida);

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
