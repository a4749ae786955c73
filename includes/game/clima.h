// Weather and the dynamic ambience.
#pragma once
#include <string>

#include "game/tabelas.h"
#include "textos.h"

namespace ulvarim {

struct Mundo;

Mensagem _nome_clima(Clima clima);
void _anunciar_clima(const Mundo& estado);
void _definir_clima(Mundo& estado, Clima novo_clima, bool anunciar = true);
void _atualizar_clima(Mundo& estado);
void _atualizar_ambiencia_dinamica(Mundo& estado);

// Hearing factor of the dogs and step factor of the player, by weather.
double mod_ouvido(Clima clima);
double ruido_mod(Clima clima);

}  // namespace ulvarim
