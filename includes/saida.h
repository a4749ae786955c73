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
  // Stops every channel playing this bank sound.
  virtual void parar(const std::string& nome) = 0;
  virtual void tocar_musica(const std::string& arquivo, int loops) = 0;
  virtual void parar_musica() = 0;
  virtual void atualizar_volumes() = 0;
};

// nullptr: no sound at all.
void definir_saida_som(SaidaSom* saida);

// True when the bank holds a loaded sound under this name.
bool som_carregado(const std::string& nome);

// Plain playback: first free channel, no balance, once (or looping).
void tocar(const std::string& nome, bool repetir = false);
void tocar_passo();
// One of the door sounds, by the frame count; the name played, or empty.
std::string tocar_porta();
// Stops every channel playing this bank sound.
void parar(const std::string& nome);
void tocar_ambiente();
void parar_ambiente();
void tocar_musica(const std::string& arquivo, int loops = -1);
void parar_musica();
void atualizar_volumes();
void tocar_com_pan(const std::string& nome, double posicao_x, double largura = 1024);


// The cue journal: every cue a rule asked for, in order, whether or not the
// mixer could play it. Tests read it to see which cue started and where.
struct Deixa {
  std::string nome;
  std::optional<double> pan;  // nothing for plain playback
  bool repetir = false;
  bool tocada = false;  // a channel actually started it
};
// Off in play (the radar alone asks for a cue every second); tests switch it on.
void gravar_diario_de_deixas(bool ligado);
const std::vector<Deixa>& diario_de_deixas();
void limpar_diario_de_deixas();

}  // namespace ulvarim
