// The sound that shows the way: the scan (one short cue from each dog, item
// and the objective around the player, nearest first, then a count), the
// objective's beacon (quicker the nearer) and the wall tones after each step.
// Each cue is a bank name of its own, placed where its thing lies.
#pragma once
#include <optional>
#include <vector>

#include "game/guia_estado.h"
#include "game/tipos.h"
#include "textos.h"

namespace ulvarim {

struct Mundo;
struct MundoDaFase;

// The bank sound of each kind of cue.
const char* som_do_sinal(Sinal s);

// Frames between two cues of a scan: a quarter of a second.
inline constexpr int INTERVALO_VARREDURA = 15;
// Items farther than this are left out of a scan.
inline constexpr double ALCANCE_ITENS_VARREDURA = 6.0;

// The choices as the settings hold them ("farol", "sons_paredes"; absent
// means off), for a world about to be played.
void _ler_escolhas_do_guia(Guia& guia);

// What a scan plays in a phase or the tutorial: each dog that would hear the
// player's step, each item within 6 steps and the objective (the exit once
// it is met), nearest first; equally near ones in that order.
std::vector<SinalDaVarredura> _sinais_da_fase(const MundoDaFase& estado);
// In the hub: each supply within 6 steps, the survivors, the shops and the gate.
std::vector<SinalDaVarredura> _sinais_da_zona(const Mundo& hub, const std::vector<Npc>& sobreviventes,
                                              Pos portao);

// The scan key: starts a scan (its first cue at once) or stops the one in
// progress.
void _varrer_fase(MundoDaFase& estado);
void _varrer_zona(Mundo& hub, const std::vector<Npc>& sobreviventes, Pos portao);
// A walking key, or the pause: the scan in progress ends without a word.
void _parar_varredura(Mundo& estado);
// Each frame: the next cue when its time comes, and the count after the last.
void _passo_da_varredura(Mundo& estado);

// Frames between two beacon cues at this many whole steps: one a second at
// 10 steps, four a second at 1, slower still farther away.
int _periodo_do_farol(int passos);
// Each frame with the beacon on: a soft cue from `alvo`, none while the
// player stands on it or when there is nothing to lead to.
void _passo_do_farol(Mundo& estado, std::optional<Pos> alvo);
// The beacon key: switches it and says which.
void _alternar_farol(Mundo& estado);

// After a step, with "Paredes" on: a short tone from each side whose next
// tile blocks a step (a wall, a fragile wall, the map's edge).
void _tons_das_paredes(const Mundo& estado);

}  // namespace ulvarim
