// Spoken reports asked for by key: objective, gate, compass, coordinates, status.
#pragma once
#include <string>

#include "game/tipos.h"

namespace ulvarim {

struct Estado;

std::string _direcao_cardeal(int dx, int dy);
// "1 passo", "7 passos": a count of steps as it is said.
std::string em_passos(int n);
// `em_cima` is what is said when the player stands on the target; by default
// the target is the hub's gate.
std::string _texto_direcao_passos(int dx, int dy, const std::string& em_cima = "você está em cima do portão");
void _anunciar_objetivo(const Estado& estado);
void _anunciar_portao_zona(const Estado& estado, Pos saida);
void _anunciar_bussola(const Estado& estado);
void _anunciar_coordenadas(const Estado& estado);
void _status(const Estado& estado);

}  // namespace ulvarim
