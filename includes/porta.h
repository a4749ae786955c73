// The game's one door to the machine: the events of a frame, the picture,
// the way speech goes out, the sounds and the wait for the next frame. Two
// backends open it: the SDL one (porta_sdl.h: window, fonts, mixer, speech
// clients, the real clock) and the null one (porta_nula.h) that tests,
// replays and the listener bot run on. What the game decides (what to say
// and when, the history, the cue journal, the recording of events) stays on
// this side of the door; a backend only carries it out.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "teclas.h"

namespace ulvarim {

struct Cor {
  std::uint8_t r = 0, g = 0, b = 0;
};

// Who says the game's texts now: printed lines, a screen reader, or the
// game's own voice (the only one whose rate the game sets).
enum class ViaDaFala { Texto, LeitorDeTela, VozPropria };
// The way texts actually reach the player: the screen reader's client (on
// Linux, speech-dispatcher behind it), the system's own voice, or lines on
// standard output, with speech switched on or off.
enum class RotaFala { leitor, voz_do_sistema, terminal, desligada };

// What became of a cue handed to the sound.
struct Tocada {
  bool tocada = false;  // a channel started it
  bool com_pan = true;  // false: no channel free for a balance, plain playback tried
};

class Plataforma {
 public:
  virtual ~Plataforma() = default;

  // Events. The next event of this frame, or nothing when the frame has no
  // more; a window close drops the events still waiting.
  virtual std::optional<Evento> proximo_evento() = 0;
  virtual void descartar_eventos() = 0;

  // Drawing, on the 1024 by 600 window: the background, the dot that marks
  // the player, text centred across the window with its top edge at `topo`,
  // and the finished picture shown.
  virtual void limpar(Cor cor) = 0;
  virtual void desenhar_ponto(int cx, int cy, int raio, Cor cor) = 0;
  virtual void desenhar_texto(const std::string& texto, int tamanho, bool negrito, Cor cor, int topo) = 0;
  virtual void mostrar() = 0;

  // Speech output. A text handed to the route this machine has (the screen
  // reader's client, the system's voice, or a line on standard output),
  // cutting off what is being said or queued behind it; answers which way
  // it went.
  virtual ViaDaFala dizer(const std::string& texto, bool interromper) = 0;
  // A word about this machine rather than the session (the speech route, a
  // refused file): said queued where a voice speaks, never where texts are
  // only printed for a transcript.
  virtual void avisar(const std::string& texto) = 0;
  // Whether the voice itself says it is still speaking (false where it
  // cannot tell).
  virtual bool voz_ocupada() = 0;
  // The way the last text went out (before any text, the way it would go),
  // and who would say the next one, with speech switched on.
  virtual RotaFala rota() = 0;
  virtual ViaDaFala via() = 0;

  // Sound, by bank name. Decisions about *which* cue to play never ask
  // whether something is still sounding: a run would depend on the mixer's
  // timing, and a recording could not replay it.
  virtual bool carregado(const std::string& nome) const = 0;
  // `pan`: nothing for plain playback, else the balance, 0 left to 1 right.
  virtual Tocada tocar(const std::string& nome, bool repetir, std::optional<double> pan) = 0;
  // A cue whose source lies dx columns and dy rows from the player (north is
  // a negative dy), at the grid rule's balance `pan`.
  virtual Tocada tocar_na_grade(const std::string& nome, double pan, int dx, int dy) = 0;
  // Stops every channel playing this bank sound.
  virtual void parar(const std::string& nome) = 0;
  virtual void tocar_musica(const std::string& arquivo, int loops) = 0;
  virtual void parar_musica() = 0;
  virtual void atualizar_volumes() = 0;
  // The game paused or resumed: what sounds holds where it is.
  virtual void pausar(bool pausado) = 0;

  // The wait for the next frame. Waits until 1/fps seconds have passed
  // since the previous frame ended; each wait also ends the game's frame
  // (novo_quadro), so a backend of one's own must call it too.
  virtual void tick(int fps) = 0;
  // The end of a screen's frame, as tick, but awake to input: whatever
  // arrives during the wait is handed at once to `atender` (the screen's
  // own handling of its events, as at the top of its loop), so a key is
  // answered before the frame ends; `atender` returning true (the screen
  // ends) ends the wait. The frame still ends on its deadline, so the frame
  // a key lands in and the world's steps are the same as with tick. With
  // `parado` (the game paused, no world to step) the wait sleeps until input
  // or ESPERA_PARADO, and the frames that passed meanwhile are counted at
  // once. A backend that does not really wait just ticks.
  virtual void esperar(int fps, const std::function<bool()>& atender, bool parado) = 0;
  // The frames this door has ended.
  std::uint64_t quadros() const { return quadros_; }

 protected:
  std::uint64_t quadros_ = 0;
};

// The door speech and sound leave by: the one the running session opened
// (the null platform when none is).
Plataforma& plataforma();
// Opens `p` as that door for as long as it lives, then the one before.
class PlataformaEmUso {
 public:
  explicit PlataformaEmUso(Plataforma& p);
  ~PlataformaEmUso();
  PlataformaEmUso(const PlataformaEmUso&) = delete;
  PlataformaEmUso& operator=(const PlataformaEmUso&) = delete;

 private:
  Plataforma* anterior_;
};

}  // namespace ulvarim
