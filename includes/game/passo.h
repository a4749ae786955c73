// One frame of play without SDL: the phase (or the tutorial) and the safe-zone
// hub as their world plus the frame's orders (the actions the player took,
// with Shift). The screens only gather the orders, call these, draw and wait;
// tests, the listener bot and replays drive the same step.
#pragma once
#include <string>
#include <vector>

#include "efeitos.h"
#include "escuta.h"
#include "game/conteudo.h"
#include "game/estado.h"
#include "teclas.h"

namespace ulvarim {

// A phase, or the tutorial, in play.
struct Partida {
  explicit Partida(MundoDaFase& e) : estado(e) {}
  MundoDaFase& estado;
  Pausa pausa;
  // What the last call made happen, for the screen to deliver.
  Efeitos efeitos;
  // Set by the screen before each world step: whether the player is still
  // hearing the game's speech (reports on their own schedule wait for it).
  bool fala_em_curso = false;
};
// Each call below leaves what it made happen (messages, cues, music) in the
// record's `efeitos`, in order; the screen delivers them.
// The phase's start: its music and the weather it draws.
void iniciar_partida(Partida& p);
// One order of the frame: the help and history, the pause, then the phase's
// own actions. A word ends the phase.
Resultado ordem_partida(Partida& p, const Ordem& ordem);
// The world's step once the frame's orders are handled: timers, objective, dogs
// and bites, director, radar, ambience, weather, danger report, noise, exit.
// A loss or a win ends the phase. Paused, nothing moves.
Resultado quadro_partida(Partida& p);

// The tutorial's coaching line for the stage its world is in.
void _falar_tutorial(const MundoDaFase& estado);

// The safe-zone hub in play. Its world borrows what the campaign carries;
// the shops emptied and the supplies laid out are the campaign's too.
struct ZonaSegura {
  // Reads the hub's map file (a broken one throws ErroMapa).
  explicit ZonaSegura(Campanha& campanha);
  ZonaSegura(const ZonaSegura&) = delete;
  ZonaSegura& operator=(const ZonaSegura&) = delete;

  Campanha& campanha;
  // The common world only: the hub has no objective, director or reports.
  Mundo registro;
  Pos portao;
  // Frames since the gate's last beacon.
  int portao_ping_timer = 0;
  std::vector<Npc> sobreviventes;
  Pausa pausa;
  Efeitos efeitos;
  // Set by the screen before each frame, as for a phase: the weather's news
  // waits for the speech to end.
  bool fala_em_curso = false;
};
// Music, ambience and the greeting before the phase of this index.
void iniciar_zona_segura(ZonaSegura& z, int indice_fase);
// The gate opened (Portao), or the player left the campaign (Voltar).
Resultado ordem_zona_segura(ZonaSegura& z, const Ordem& ordem);
// The hub's frame: the gate signal, ambience and weather (all wait while paused).
void quadro_zona_segura(ZonaSegura& z);
// Leaving the hub for the main menu (Escape, or the window closed).
Desfecho sair_da_zona_segura();

}  // namespace ulvarim
