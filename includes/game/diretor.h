// The pressure director: supplies for a hurt player, dogs under pressure.
#pragma once

namespace ulvarim {

struct MundoDaFase;

void _aplicar_diretor(MundoDaFase& estado);
// Documents left that count towards the pressure.
int _documentos_sob_pressao(const MundoDaFase& estado);

}  // namespace ulvarim
