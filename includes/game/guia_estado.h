// The guide as the world holds it: what a scan cue stands for and the
// guide's state. Apart from the guide's rules (guia.h), which read the world,
// so the world's record includes this without including them.
#pragma once
#include <cstddef>
#include <vector>

#include "game/tipos.h"
#include "textos.h"

namespace ulvarim {

// What a scan cue stands for; each kind has its own sound.
enum class Sinal { Cao, Item, Objetivo, Saida, Sobrevivente, Loja };

struct SinalDaVarredura {
  Sinal tipo;
  Pos pos;
  bool operator==(const SinalDaVarredura&) const = default;
};

// The guide's state in a world: the two choices of the settings and what is
// left of a scan in progress. Stepped by the world's frame, never by the
// clock, so a replay hears the same cues on the same frames.
struct Guia {
  bool farol = false;
  bool paredes = false;
  // Frames since the beacon's last cue.
  int farol_timer = 0;
  bool varrendo = false;
  // The scan's cues, nearest first, as things stood when it began; the next
  // to play, and the frames since the last one.
  std::vector<SinalDaVarredura> sinais;
  std::size_t proximo = 0;
  int varredura_timer = 0;
  // Where the player stood: a scan is a picture of that moment.
  Pos origem{0, 0};
  Mensagem contagem;
};

}  // namespace ulvarim
