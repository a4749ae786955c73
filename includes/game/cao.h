// The zombie dog as the world holds it: where it is, what it is doing, its
// kind and life. Apart from the dog's rules (caes.h), which read the world,
// so the world's record includes this without including them.
#pragma once
#include <optional>

#include "game/tabelas.h"
#include "game/tipos.h"

namespace ulvarim {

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

}  // namespace ulvarim
