// The game's screens: the phase loop, the tutorial and the game's entry, the
// safe-zone hub and the campaign.
#pragma once
#include <string>

#include "game/estado.h"
#include "relogio.h"
#include "tela.h"

namespace ulvarim {

// "menu", "falha" or "sucesso".
std::string _rodar_fase(Tela& screen, Relogio& clock, Estado& estado);

std::string jogar(Tela& screen, Relogio& clock, bool tutorial = false);
std::string _rodar_tutorial(Tela& screen, Relogio& clock);
void _falar_tutorial(const Estado& estado);

// "sair" when the gate opens, "menu" when the player leaves the campaign.
std::string _abrir_zona_segura(Tela& screen, Relogio& clock, Meta& meta, int indice_fase);

std::string _rodar_campanha(Tela& screen, Relogio& clock);
void _falar_briefing_objetivo(const Estado& estado);

}  // namespace ulvarim
