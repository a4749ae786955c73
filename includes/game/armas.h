// Firing, reloading, cycling and selecting weapons.
#pragma once

namespace ulvarim {

struct Mundo;
struct MundoDaFase;

void _atirar(MundoDaFase& estado);
void _recarregar(Mundo& estado);
void _trocar_arma(Mundo& estado, int direcao);
void _selecionar_arma_por_slot(Mundo& estado, int slot);

}  // namespace ulvarim
