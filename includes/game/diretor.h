// The pressure director: supplies for a hurt player, dogs under pressure.
#pragma once

namespace ulvarim {

struct Estado;

void _aplicar_diretor(Estado& estado);
// Documents left that count towards the pressure.
int _documentos_sob_pressao(const Estado& estado);

}  // namespace ulvarim
