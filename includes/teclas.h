// The keys and events the game reacts to, and the actions a key stands for.
// The window's events arrive as keys; each key becomes, once, the action it
// has on the screen taking it (atalhos.h), and that order, not the key, is
// what the rules, the screens and the recordings read. No SDL here.
#pragma once
#include <optional>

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

// clang-format off
enum class Acao {
  // A key the game knows that does nothing on this screen, and a key the
  // game has no name for (Shift, Alt, a key on the way to another window).
  Nenhuma, Outra,
  // Fixed: the listener's aids and the way out, the same everywhere.
  Ajuda, RepetirFala, FalaAnterior, FalaSeguinte, Pausa, Sair,
  Norte, Oeste, Sul, Leste,
  Objetivo, Bussola, Coordenadas, Clima, Estado, Varredura, Farol,
  Coletar, Interagir, UsarItem, Quebrar,
  Atirar, Recarregar, ArmaAnterior, ArmaSeguinte,
  Arma1, Arma2, Arma3, Arma4, Arma5, Arma6, Arma7, Arma8, Arma9, Arma0,
  // The menus: moving through the entries, stepping a value, confirming and
  // going back, the main menu's volume keys, and the sides "Sons do jogo"
  // plays a sound at besides the arrows.
  MenuCima, MenuBaixo, MenuEsquerda, MenuDireita, Confirmar, Voltar,
  EfeitosMais, EfeitosMenos, MusicaMais, MusicaMenos,
  SomEsquerda, SomDireita, SomNorte, SomSul,
};
// clang-format on
inline constexpr int NUMERO_DE_ACOES = static_cast<int>(Acao::SomSul) + 1;

// One order of the player: the action a key press has on the screen that took
// it, with Shift as it was (Shift+Enter opens the hub's gate; Shift+Up places a
// sound ahead in "Sons do jogo"). A frame's command is the orders taken on it,
// in the order they came.
struct Ordem {
  Acao acao = Acao::Nenhuma;
  bool shift = false;
};

// What the game takes in: a key press from the window (never a held key's
// repeats), an order already read (a recording played again), the window
// losing the keyboard focus, or the window being closed.
struct Evento {
  enum class Tipo { Tecla, Ordem, FocoPerdido, Fechar };
  Tipo tipo = Tipo::Tecla;
  EventoTecla tecla{};
  Ordem ordem{};
};

// How a screen ends, and so what the one below it does next: the player went
// back (Escape, the window closed, a menu left), a question was answered yes,
// a phase was won or lost, the hub's gate opened onto the next phase, or the
// player quit the game.
enum class Desfecho { Voltar, Confirmado, Vitoria, Derrota, Portao, Encerrar };
// A step's or a key's answer: a way the screen ends, or nothing to go on.
using Resultado = std::optional<Desfecho>;

}  // namespace ulvarim
