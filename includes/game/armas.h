// Firing, reloading, cycling and selecting weapons.
#pragma once

namespace ulvarim {

struct Estado;

void _atirar(Estado& estado);
void _recarregar(Estado& estado);
void _trocar_arma(Estado& estado, int direcao);
void _selecionar_arma_por_slot(Estado& estado, int slot);

}  // namespace ulvarim
