// The game's entry from the main menu, and the coached tutorial phase.
#include <array>
#include <string>

#include "audio.h"
#include "config.h"
#include "game/jogo.h"

namespace ulvarim {

std::string jogar(Tela& screen, Relogio& clock, bool tutorial) {
  if (tutorial) return _rodar_tutorial(screen, clock);
  return _rodar_campanha(screen, clock);
}

// The tutorial is played as an ordinary phase on a state of its own; the ambience starts before
// the first coached line so the line is spoken over it, and ambience and music both stop whatever
// the phase returns. Only a result of "sucesso" marks the tutorial done in the settings and saves
// them; every result leads back to the menu.
std::string _rodar_tutorial(Tela& screen, Relogio& clock) {
  Estado estado = _novo_estado_tutorial();
  tocar_ambiente();
  _falar_tutorial(estado);
  const std::string resultado = _rodar_fase(screen, clock, estado);
  parar_ambiente();
  parar_musica();
  if (resultado == "sucesso") {
    config()["tutorial_concluido"] = true;
    salvar();
    falar("Tutorial concluído. Você já pode jogar.");
  }
  return "menu";
}

void _falar_tutorial(const Estado& estado) {
  static const std::array<const char*, 5> linhas{
      "Tutorial. Ande usando setas ou W A S D.",
      "Agora pressione N para localizar o documento.",
      "Vá até o documento ou um item e pressione G para coletar.",
      "Use Espaço ou Control para atirar se precisar.",
      "Leve o documento até a saída no canto inferior direito.",
  };
  // A fase_texto below 0 or past the fifth line says nothing instead of reading outside the array,
  // so a state beyond the last coached step stays silent.
  if (estado.fase_texto < 0 || estado.fase_texto >= static_cast<int>(linhas.size())) return;
  falar(linhas[static_cast<std::size_t>(estado.fase_texto)]);
}

}  // namespace ulvarim
