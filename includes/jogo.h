// The game's screens: the phase loop, the tutorial and the game's entry, the
// safe-zone hub and the campaign.
#pragma once
#include <cstdint>
#include <string>

#include "game/estado.h"
#include "game/passo.h"
#include "porta.h"

namespace ulvarim {

class GuardaDeTeclas;
// Voltar (the player left), Derrota or Vitoria. The guard, made before the phase's opening
// was said, keeps the keys meant for the screen before; without one, the
// phase makes its own as it starts.
Desfecho _rodar_fase(Plataforma& plataforma, MundoDaFase& estado);
Desfecho _rodar_fase(Plataforma& plataforma, MundoDaFase& estado, const GuardaDeTeclas& guarda);

Desfecho jogar(Plataforma& plataforma, bool tutorial = false);
Desfecho _rodar_tutorial(Plataforma& plataforma);

// Portao when the gate opens, Voltar when the player leaves the campaign.
Desfecho _abrir_zona_segura(Plataforma& plataforma, Campanha& campanha, int indice_fase);

// A new campaign, or one continued from its saved progress (at the hub of
// its phase, with what the player carried into it).
Desfecho _rodar_campanha(Plataforma& plataforma);
struct Progresso;
Desfecho _rodar_campanha(Plataforma& plataforma, const Progresso& inicio);
void _falar_briefing_objetivo(const MundoDaFase& estado);
// The line that tells a new player the "assistida" difficulty exists.
void _falar_dica_dificuldade(const MundoDaFase& estado);
// The keys a new player needs first, named once per run of the game: F1 in
// the first hub (and at the tutorial's start), P at the first phase's start,
// each queued behind what is being said.
void _falar_dica_f1();
void _falar_dica_pausa();
// Lets these lines be said again (a new run of the game, or a test).
void _esquecer_dica_dificuldade();

// Keys pressed as a screen changes were meant for the screen before: a new
// screen whose first line queues behind the screen before's last (said in
// the same moment) answers none until that first line is guessed to begin:
// for a short guard (0.3 s) at most, or, when it opens over the last words
// of the screen before (a phase's end, the tutorial's end, a loss), until
// those are heard whole (10 s at most). Counted in frames and the speech guess alone, so a replay drops
// exactly the keys the run dropped.
class GuardaDeTeclas {
 public:
  // Made just before the new screen says its first line.
  explicit GuardaDeTeclas(bool ouvir_o_fim = false, int quadros_por_segundo = 60);
  // A screen with no screen before it (the menu at start-up) keeps no key.
  static GuardaDeTeclas nenhuma() { return GuardaDeTeclas(std::uint64_t{0}); }
  // Whether a key taken now may act.
  bool deixa() const;

 private:
  explicit GuardaDeTeclas(std::uint64_t ate) : ate_(ate) {}
  std::uint64_t ate_ = 0;
};

// What the running hub or phase plays on, for observers that play by the
// game's state (scripted test players). `estado` is null between screens;
// `fase` is the same world while a phase or the tutorial runs, null in the hub.
struct TelaEmJogo {
  const Mundo* estado = nullptr;
  const MundoDaFase* fase = nullptr;
  Pos portao{0, 0};
  bool zona_segura() const { return estado && !fase; }
};
const TelaEmJogo& tela_em_jogo();

// Marks a screen as running for as long as it lives.
class MarcaTelaEmJogo {
 public:
  explicit MarcaTelaEmJogo(const MundoDaFase& fase);
  MarcaTelaEmJogo(const Mundo& hub, Pos portao);
  ~MarcaTelaEmJogo();
  MarcaTelaEmJogo(const MarcaTelaEmJogo&) = delete;
  MarcaTelaEmJogo& operator=(const MarcaTelaEmJogo&) = delete;

 private:
  TelaEmJogo anterior_;
};

}  // namespace ulvarim
