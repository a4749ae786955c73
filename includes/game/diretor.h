// The pressure director: supplies for a hurt player, dogs under pressure.
#pragma once

namespace ulvarim {

struct Estado;

void _aplicar_diretor(Estado& estado);

}  // namespace ulvarim
