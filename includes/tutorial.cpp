// The game's entry from the main menu, and the coached tutorial phase.
#include <memory>
#include <optional>

#include "config.h"
#include "efeitos.h"
#include "game/dificuldade.h"
#include "jogo.h"
#include "pilha.h"

namespace ulvarim {

namespace {

// The tutorial's world, its opening and its end; the phase itself is the
// phase's screen over it.
class TelaDoTutorial : public Painel {
 public:
  int quadros_por_segundo() const override { return 60; }
  Transicao entrar(Plataforma&) override {
    estado_.emplace(_novo_estado_tutorial());
    // Keys meant for the menu's Enter are not carried into the tutorial.
    const GuardaDeTeclas guarda;
    soar_ambiente();
    _falar_tutorial(*estado_);
    dizer(M("dica.f1"), false);
    return Transicao::abrir(tela_da_fase(*estado_, guarda));
  }
  Transicao retomar(Plataforma&, Desfecho desfecho) override {
    parar_ambiente_efeito();
    parar_musica_efeito();
    if (desfecho == Desfecho::Vitoria) {
      config().tutorial_concluido = true;
      salvar();
      dizer(M("tutorial.concluido"));
      // The difficulty is named: the campaign asks for it when it was never
      // chosen, and plays the one chosen otherwise.
      if (config().dificuldade)
        dizer(M("tutorial.dificuldade_escolhida")
                  .sub("dificuldade", nome_da_dificuldade(dificuldade_escolhida())),
              false);
      else
        dizer(M("tutorial.dificuldade_a_escolher"), false);
    }
    return Transicao::fechar(Desfecho::Voltar);
  }

 private:
  std::optional<MundoDaFase> estado_;
};

}  // namespace

std::unique_ptr<Painel> tela_do_tutorial() { return std::make_unique<TelaDoTutorial>(); }

Desfecho jogar(Plataforma& plataforma, DicasDaSessao& dicas, bool tutorial) {
  return rodar_pilha(plataforma, tutorial ? tela_do_tutorial() : tela_da_campanha(std::nullopt, dicas));
}

Desfecho _rodar_tutorial(Plataforma& plataforma) { return rodar_pilha(plataforma, tela_do_tutorial()); }

}  // namespace ulvarim
