// The pressure director: supplies for a hurt player, dogs under pressure.
#pragma once

namespace ulvarim {

struct Mundo;

void _aplicar_diretor(Mundo& estado);
// Documents left that count towards the pressure.
int _documentos_sob_pressao(const Mundo& estado);

}  // namespace ulvarim
