// The keys the game reacts to, as the rules see them. Screens translate SDL's
// key events into these, so no rule needs an SDL header.
#pragma once

namespace ulvarim {

enum class Tecla {
  Outra,
  Esquerda, Direita, Cima, Baixo,
  A, B, C, D, E, F, G, H, N, P, Q, R, S, V, W,
  Escape, Tab, F1, F2, F3, F4, F5, Enter, EnterTeclado, Espaco, CtrlEsquerdo, CtrlDireito,
  Home, End, PageUp, PageDown,
  D0, D1, D2, D3, D4, D5, D6, D7, D8, D9,
};

}  // namespace ulvarim
