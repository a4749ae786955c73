// Key F: breakable walls first, then crates.
#pragma once

namespace ulvarim {

struct Estado;

bool _quebrar_parede(Estado& estado);
bool _quebrar_caixa_avancada(Estado& estado);

}  // namespace ulvarim
