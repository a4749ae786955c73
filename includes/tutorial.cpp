// The game's entry from the main menu, and the coached tutorial phase.
#include <string>

#include "config.h"
#include "efeitos.h"
#include "game/dificuldade.h"
#include "jogo.h"

namespace ulvarim {

Desfecho jogar(Plataforma& plataforma, bool tutorial) {
  if (tutorial) return _rodar_tutorial(plataforma);
  return _rodar_campanha(plataforma);
}

Desfecho _rodar_tutorial(Plataforma& plataforma) {
  MundoDaFase estado = _novo_estado_tutorial();
  // Keys meant for the menu's Enter are not carried into the tutorial.
  const GuardaDeTeclas guarda;
  {
    EfeitosDaTela efeitos;
    soar_ambiente();
    _falar_tutorial(estado);
    dizer(M("dica.f1"), false);
  }
  const Desfecho resultado = _rodar_fase(plataforma, estado, guarda);
  EfeitosDaTela efeitos;
  parar_ambiente_efeito();
  parar_musica_efeito();
  if (resultado == Desfecho::Vitoria) {
    config()["tutorial_concluido"] = true;
    salvar();
    dizer(M("tutorial.concluido"));
    // The difficulty is named: the campaign asks for it when it was never
    // chosen, and plays the one chosen otherwise.
    if (config().contains("dificuldade"))
      dizer(M("tutorial.dificuldade_escolhida")
                .sub("dificuldade", nome_da_dificuldade(dificuldade_escolhida())),
            false);
    else
      dizer(M("tutorial.dificuldade_a_escolher"), false);
  }
  return Desfecho::Voltar;
}

}  // namespace ulvarim
