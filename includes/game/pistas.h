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
void _anunciar_cenario_proximo(Mundo& estado);
void _radar_horda(MundoDaFase& estado);
// The danger report: said after a breath of quiet when the player needs it
// (a new nearest dog, the nearest in another band of distance), otherwise
// again only after some seconds of quiet ("completo": two with a dog within
// five steps, five beyond) or never ("breve"); it never speaks over a line.
// The weather's and the director's news waiting (`avisos`) take their turn
// in the same quiet. In "assistida" the alarm, a dog that steps closer
// within a shot's reach, is said at once.
void _anunciar_nivel_perigo(MundoDaFase& estado);
// "assistida": where a dog is, in whole steps, side and above/below
// ("4, direita acima"; "junto de você" on the player's tile; "longe, à
// direita" beyond ten steps); "breve" leaves out what a language adds
// around the number (English says "steps").
Mensagem _onde_ameaca(int dx, int dy, bool breve = false);
// "original": the side a dog lies on; in the player's column, above or
// below, and "junto de você" on the player's tile.
Mensagem _lado_do_cao(int dx, int dy);
// "Detalhe da fala" is "breve": numbers and sides without words around them,
// no coaching, reports only on change. Absent or anything else: "completo".
bool detalhe_fala_breve();
// The message `id` in the player's detail: with "breve", its short form
// (the id with ".breve"), which says the same in fewer words.
Mensagem no_detalhe(const std::string& id);
// The hub's news (a change of weather) in its quiet moments; in a phase the
// danger report gives them their turn.
void _dar_avisos(Mundo& hub);
// The hub's gate beacon, on `ping_timer` (the hub's), quicker the nearer it is.
void _sinalizar_portao_zona(const Mundo& hub, Pos portao, int& ping_timer);

}  // namespace ulvarim
