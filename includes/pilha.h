// The screens on one stack, and the one loop that runs whichever is on top.
// Each frame the loop draws the top screen, hands it the frame's orders from
// the platform, lets it step, carries out the change it asks for (stay, open
// a screen over it, end with an outcome for the screen below, give way to
// another) and waits on the platform for the next frame, answering a key that
// arrives during the wait at once. What a screen says or plays in any of its
// calls goes into a list the loop opens for that call and delivers when it
// returns, before the change it asked for is made.
#pragma once
#include <memory>

#include "porta.h"
#include "teclas.h"

namespace ulvarim {

class Painel;

// What a screen asks of the stack when one of its calls returns.
struct Transicao {
  enum class Tipo { Ficar, Abrir, Fechar, Trocar };
  Tipo tipo = Tipo::Ficar;
  // The screen opened over this one (Abrir) or in its place (Trocar).
  std::unique_ptr<Painel> painel;
  // How this screen ended (Fechar): the screen below hears it.
  Desfecho desfecho = Desfecho::Voltar;

  static Transicao ficar() { return {}; }
  static Transicao abrir(std::unique_ptr<Painel> p) { return {Tipo::Abrir, std::move(p), {}}; }
  static Transicao fechar(Desfecho d) { return {Tipo::Fechar, nullptr, d}; }
  static Transicao trocar(std::unique_ptr<Painel> p) { return {Tipo::Trocar, std::move(p), {}}; }
  bool fica() const { return tipo == Tipo::Ficar; }
};

// One screen: its own state, and what it does with a frame while on top.
// Made when it is opened; it says its first words in `entrar`, when the loop
// puts it on top, so the screen it replaces is gone by then.
class Painel {
 public:
  virtual ~Painel() = default;
  // Frames a second while on top: 30 for the menus, 60 where the world steps.
  virtual int quadros_por_segundo() const = 0;
  // Put on top for the first time.
  virtual Transicao entrar(Plataforma&) { return Transicao::ficar(); }
  // The screen opened over this one ended with `d`; this one is on top again.
  virtual Transicao retomar(Plataforma&, Desfecho) { return Transicao::ficar(); }
  // The top of each frame, before its orders (the menus draw here).
  virtual void desenhar(Plataforma&) {}
  // One order of the frame, in the order they came.
  virtual Transicao ordem(Plataforma&, const Ordem&) { return Transicao::ficar(); }
  // The frame once its orders are answered: the world's step and its picture.
  virtual Transicao quadro(Plataforma&) { return Transicao::ficar(); }
  // The window was closed: how this screen ends (the screens below go on).
  virtual Desfecho fechar() { return Desfecho::Voltar; }
  // The window lost the keyboard focus.
  virtual void perder_foco() {}
  // Nothing steps while it waits (the game paused): the wait may sleep.
  virtual bool parado() const { return false; }
};

// Opens `primeiro` and runs the stack until it is empty; returns how the
// last screen on it ended.
Desfecho rodar_pilha(Plataforma& plataforma, std::unique_ptr<Painel> primeiro);

}  // namespace ulvarim
