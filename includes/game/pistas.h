// Cues that need no key: objective ping, nearest item and landmark after a
// step, the dog radar, the danger report and the hub's gate signal.
#pragma once

#include <optional>
#include <string>

#include "game/tipos.h"
#include "textos.h"

namespace ulvarim {

struct Mundo;
struct MundoDaFase;

// Where the objective's cues lead: the nearest document left, the generator,
// the hostage, or the exit once the objective is met; nothing in a horde
// phase until the horde is down.
std::optional<Pos> _alvo_do_objetivo(const MundoDaFase& estado);
void _tocar_ping_objetivo(const MundoDaFase& estado);
void _anunciar_item_proximo(const Mundo& estado);
void _anunciar_cenario_proximo(const Mundo& estado);
void _radar_horda(MundoDaFase& estado);
void _anunciar_nivel_perigo(MundoDaFase& estado);
// "assistida": where a dog is, in whole steps, side and above/below
// ("a 4 passos, à direita e acima"; "junto de você" on the player's tile).
Mensagem _onde_ameaca(int dx, int dy);
// The hub's gate beacon, on `ping_timer` (the hub's), quicker the nearer it is.
void _sinalizar_portao_zona(const Mundo& hub, Pos portao, int& ping_timer);

}  // namespace ulvarim
