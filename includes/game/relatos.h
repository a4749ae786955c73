// Spoken reports asked for by key: objective, gate, compass, coordinates, status.
#pragma once
#include <string>

#include "game/tipos.h"
#include "textos.h"

namespace ulvarim {

struct Mundo;
struct MundoDaFase;

Mensagem _direcao_cardeal(int dx, int dy);
// `em_cima` is what is said when the player stands on the target; by default
// the target is the hub's gate.
Mensagem _texto_direcao_passos(int dx, int dy, const Mensagem& em_cima = M("alvo.em_cima.portao"));
void _anunciar_objetivo(const MundoDaFase& estado);
void _anunciar_portao_zona(const Mundo& estado, Pos saida);
void _anunciar_bussola(const MundoDaFase& estado);
// The hub's compass: the bearing towards its gate, named as the way out.
void _anunciar_bussola_portao(const Mundo& hub, Pos portao);
void _anunciar_coordenadas(const Mundo& estado);
void _status(const MundoDaFase& estado);

}  // namespace ulvarim
