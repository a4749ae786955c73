// The zombie dog, the game's only enemy, and the phase's noise record.
#pragma once
#include <optional>
#include <string>

#include "game/tabelas.h"
#include "game/tipos.h"

namespace ulvarim {

struct Mundo;
struct MundoDaFase;

class CaoZumbi {
 public:
  CaoZumbi(int x, int y, TipoCao tipo = TipoCao::Comum);

  // One update per frame against the player's tile; true when the dog bites.
  // `estado` may be null (no weather, no noise).
  bool atualizar(int px, int py, const MundoDaFase* estado);

  int x, y;
  TipoCao tipo;
  bool alerta = false;
  int cooldown = 0;
  int stun = 0;
  int investigando = 0;
  std::optional<Pos> alvo_ruido;
  int vida;
  // On a difficulty with a beat: frames counted towards the dog's next move.
  int passo_timer = 0;
};

// Frames between two moves of a dog of this kind at this difficulty; 0 when
// it moves every frame.
struct Dificuldade;
int periodo_do_passo(const Dificuldade& dificuldade, TipoCao tipo);

// Hit points by kind: common and fast 1, armoured 2, leader 3.
int vida_do_tipo(TipoCao tipo);

// Records a noise: the position always moves, the duration keeps the larger.
void _registrar_ruido(Mundo& estado, int x, int y, int intensidade);

}  // namespace ulvarim
