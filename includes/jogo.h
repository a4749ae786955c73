// The play screens on the stack: a phase, the tutorial, the safe-zone hub and
// the campaign, and the guard that keeps keys from the screen before.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/estado.h"
#include "game/passo.h"
#include "percurso.h"
#include "porta.h"
#include "progresso.h"

namespace ulvarim {

class GuardaDeTeclas;
class Painel;

// The play screens, to open on the screen stack (pilha.h). A phase ends with
// Voltar (the player left), Derrota or Vitoria; its guard, made before its
// opening was said, keeps the keys meant for the screen before. The hub ends
// with Portao when its gate opens, Voltar when the player leaves the
// campaign. The tutorial and the campaign end with Voltar, for the menu.
std::unique_ptr<Painel> tela_da_fase(MundoDaFase& estado, const GuardaDeTeclas& guarda);
std::unique_ptr<Painel> tela_da_zona_segura(Campanha& campanha, int indice_fase, DicasDaSessao& dicas);
std::unique_ptr<Painel> tela_do_tutorial();
// A new campaign (no progress), or one continued from its saved progress (at
// the hub of its phase, with what the player carried into it).
std::unique_ptr<Painel> tela_da_campanha(std::optional<Progresso> inicio, DicasDaSessao& dicas);

// Each of them run on a stack of its own until it ends. A phase with no guard
// makes its own as it starts.
Desfecho _rodar_fase(Plataforma& plataforma, MundoDaFase& estado);
Desfecho _rodar_fase(Plataforma& plataforma, MundoDaFase& estado, const GuardaDeTeclas& guarda);
Desfecho _abrir_zona_segura(Plataforma& plataforma, Campanha& campanha, int indice_fase,
                            DicasDaSessao& dicas);
Desfecho jogar(Plataforma& plataforma, DicasDaSessao& dicas, bool tutorial = false);
Desfecho _rodar_tutorial(Plataforma& plataforma);
Desfecho _rodar_campanha(Plataforma& plataforma, DicasDaSessao& dicas);
Desfecho _rodar_campanha(Plataforma& plataforma, const Progresso& inicio, DicasDaSessao& dicas);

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
