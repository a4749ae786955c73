// Key F: breakable walls first, then crates.
#pragma once

namespace ulvarim {

struct Mundo;

bool _quebrar_parede(Mundo& estado);
bool _quebrar_caixa_avancada(Mundo& estado);

}  // namespace ulvarim
