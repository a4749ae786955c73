// The keys and events the game reacts to, as the rules see them. Screens
// translate SDL's events into these, so no rule needs an SDL header.
#pragma once
#include <optional>
#include <string>

namespace ulvarim {

enum class Tecla {
  Outra,
  Esquerda, Direita, Cima, Baixo,
  A, B, C, D, E, F, G, H, N, P, Q, R, S, V, W,
  Escape, Tab, F1, F2, F3, F4, F5, Enter, EnterTeclado, Espaco, CtrlEsquerdo, CtrlDireito,
  Home, End, PageUp, PageDown,
  D0, D1, D2, D3, D4, D5, D6, D7, D8, D9,
  // Letters for the player's own bindings (teclas.json), added last so the
  // older keys keep their places; of these only Y and O have a default use.
  I, J, K, L, M, O, T, U, X, Y, Z,
};
inline constexpr int NUMERO_DE_TECLAS = static_cast<int>(Tecla::Z) + 1;

struct EventoTecla {
  Tecla tecla = Tecla::Outra;
  // Shift as it was when this key went down (the event's own modifier state),
  // so a quick Shift+Enter is never missed.
  bool shift = false;
};

// What the window hands the game: a key press (never a held key's repeats),
// the window losing the keyboard focus, or the window being closed.
struct Evento {
  enum class Tipo { Tecla, FocoPerdido, Fechar };
  Tipo tipo = Tipo::Tecla;
  EventoTecla tecla{};
};

// A screen's word when it ends ("menu", "sair", …), or nothing to go on.
using Resultado = std::optional<std::string>;

}  // namespace ulvarim
