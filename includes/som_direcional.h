// "Som direcional": a positional cue tells by itself whether its source lies
// north or south of the player and roughly how far. Stereo balance alone
// gives only left and right, so the cue also changes its colour: from the
// north it sounds a little higher and as bright as ever, from the south lower
// and duller, as what lies behind a listener does; and it grows quieter with
// distance. Pure sample work, without SDL, so it is measured in tests.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ulvarim {

// Where a source lies across the player's row: north is a smaller y.
enum class Rumo { Norte, Mesma, Sul };
Rumo rumo_de(int dy);

// How much a cue keeps of its level at this offset: 1 on the player's tile
// and the next, then 1 dB less per step, never below -12 dB.
double ganho_da_distancia(int dx, int dy);

// The left/right balance (0 left, 1 right) of a cue dx columns away with
// "Som direcional" on. The grid rule alone puts a thing one step aside only
// 1.2 dB off the centre, which no ear places: a growl beside the player
// sounded dead ahead. Here one step aside is already 8 dB to its side, each
// further step 4 dB more up to 20 dB, and from there the grid rule's own
// balance where it is wider, so nearer never sounds wider than farther and
// the far side still keeps a little of the sound.
double balanco_direcional(int dx);

// Playback speed of each side's variant: above 1 plays higher and shorter.
inline constexpr double VELOCIDADE_NORTE = 1.19;  // three semitones up
inline constexpr double VELOCIDADE_SUL = 0.79;    // four semitones down
// Corner of the south variant's two one-pole low-pass stages, in Hz.
inline constexpr double CORTE_SUL = 1000.0;
// The south variant is brought back to this share of the original's RMS.
inline constexpr double NIVEL_SUL = 0.85;

// The same sound as heard from that side: interleaved 16-bit samples of
// `canais` channels at `taxa` frames per second. Mesma returns it unchanged.
std::vector<std::int16_t> variante_do_rumo(const std::int16_t* amostras, std::size_t quadros, int canais,
                                           int taxa, Rumo rumo);

}  // namespace ulvarim
