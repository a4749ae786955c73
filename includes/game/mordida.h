// What keeps a bite to one at a time: the grace after a bite, in which no dog
// bites, and the tutorial's protection after a shot, which holds while the
// player keeps still and, when it ends, sends the dogs it held off away.
#pragma once

namespace ulvarim {

struct MundoDaFase;

// Frames after a bite in which no dog bites: time to hear the bite and step
// off the start tile before the dogs waiting there can bite again.
int graca_apos_mordida(const MundoDaFase& estado);

// The tutorial's protection, once per frame before the dogs move: it counts
// down from the shot, but its last frame holds while the player has not moved
// since the shot. When it ends, the dogs that came for the player back off.
void contar_protecao_do_treino(MundoDaFase& estado);

// The dogs near the player, or latched on to them, lose the trail and retreat
// out of hearing. True when any did.
bool recuar_caes_do_treino(MundoDaFase& estado);

}  // namespace ulvarim
