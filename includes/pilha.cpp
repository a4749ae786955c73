// The screen stack and the main loop.
#include "pilha.h"

#include <vector>

#include "atalhos.h"
#include "efeitos.h"
#include "gravacao.h"

namespace ulvarim {

namespace {

// Runs one of the screen's calls inside a list of its own, delivered when it
// returns: what the screen said is heard before the next screen begins.
template <class F>
auto na_lista(F&& chamada) {
  EfeitosDaTela efeitos;
  return chamada();
}

class Pilha {
 public:
  explicit Pilha(Plataforma& plataforma) : plataforma_(plataforma) {}

  // Carries out `t` and whatever the screens it reaches ask in turn, until a
  // screen on top stays. False once the stack is empty.
  bool mudar(Transicao t) {
    while (!t.fica()) {
      switch (t.tipo) {
        case Transicao::Tipo::Ficar: break;
        case Transicao::Tipo::Trocar: telas_.pop_back(); [[fallthrough]];
        case Transicao::Tipo::Abrir:
          telas_.push_back(std::move(t.painel));
          t = na_lista([&] { return telas_.back()->entrar(plataforma_); });
          break;
        case Transicao::Tipo::Fechar:
          ultimo_ = t.desfecho;
          telas_.pop_back();
          if (telas_.empty()) return false;
          t = na_lista([&] { return telas_.back()->retomar(plataforma_, ultimo_); });
          break;
      }
    }
    return !telas_.empty();
  }

  // Every event waiting, in arrival order, each recorded as it is taken. A
  // key becomes its order on the screen on top here, once: the screen, the
  // rules and the recording read the order, never the key. A change a
  // screen asks for is returned at once, leaving later events queued for the
  // screen that is on top then; a window close drops them and ends the
  // screen on top.
  Transicao atender() {
    Painel& topo = *telas_.back();
    while (std::optional<Evento> ev = plataforma_.proximo_evento()) {
      if (ev->tipo == Evento::Tipo::Tecla)
        ev = Evento{Evento::Tipo::Ordem, {}, ordem_da_tecla(contexto_de_teclas(), ev->tecla)};
      gravar_evento(*ev);
      switch (ev->tipo) {
        case Evento::Tipo::Fechar:
          plataforma_.descartar_eventos();
          return Transicao::fechar(na_lista([&] { return topo.fechar(); }));
        case Evento::Tipo::FocoPerdido: na_lista([&] { topo.perder_foco(); }); break;
        case Evento::Tipo::Tecla:  // turned into its order above
        case Evento::Tipo::Ordem: {
          Transicao t = na_lista([&] { return topo.ordem(plataforma_, ev->ordem); });
          if (!t.fica()) return t;
          break;
        }
      }
    }
    return Transicao::ficar();
  }

  Desfecho rodar(std::unique_ptr<Painel> primeiro) {
    // A change asked for during the wait is made at the top of the loop,
    // before the screen that asked draws or steps again.
    Transicao pendente = Transicao::abrir(std::move(primeiro));
    for (;;) {
      if (!mudar(std::move(pendente))) return ultimo_;
      pendente = Transicao::ficar();
      Painel& topo = *telas_.back();
      topo.desenhar(plataforma_);
      pendente = atender();
      if (!pendente.fica()) continue;
      pendente = na_lista([&] { return topo.quadro(plataforma_); });
      if (!pendente.fica()) continue;
      // A key that comes while the platform waits is answered at once.
      plataforma_.esperar(
          topo.quadros_por_segundo(),
          [&] {
            pendente = atender();
            return !pendente.fica();
          },
          topo.parado());
    }
  }

 private:
  Plataforma& plataforma_;
  std::vector<std::unique_ptr<Painel>> telas_;
  Desfecho ultimo_ = Desfecho::Voltar;
};

}  // namespace

Desfecho rodar_pilha(Plataforma& plataforma, std::unique_ptr<Painel> primeiro) {
  return Pilha(plataforma).rodar(std::move(primeiro));
}

}  // namespace ulvarim
