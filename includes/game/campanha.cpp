// The campaign: ten hubs and ten phases in order, the player's state carried
// between them in the campaign record.
#include <string>

#include "saida.h"
#include "config.h"
#include "fala.h"
#include "game/conteudo.h"
#include "game/jogo.h"

namespace ulvarim {

namespace {

// A new player learns of the easier difficulty once per run of the game,
// queued after the first phase's briefing, when the game is still the original.
bool g_dica_dita = false;

}  // namespace

void _falar_dica_dificuldade(const Estado& estado) {
  if (g_dica_dita || estado.assistida) return;
  g_dica_dita = true;
  falar(M("campanha.dica_dificuldade"), false);
}

void _esquecer_dica_dificuldade() { g_dica_dita = false; }

std::string _rodar_campanha(Tela& screen, Relogio& clock) {
  Meta meta = _novo_meta_campanha();
  const auto& fases = FASES();
  for (std::size_t i = 0; i < fases.size(); ++i) {
    const int indice = static_cast<int>(i);
    if (_abrir_zona_segura(screen, clock, meta, indice) != "sair") {
      parar_ambiente();
      parar_musica();
      return "menu";
    }
    falar(nome_da_fase(indice), true);
    falar(intro_da_fase(indice), false);
    Estado estado = _novo_estado_fase(indice, meta);
    _falar_briefing_objetivo(estado);
    if (i == 0) _falar_dica_dificuldade(estado);
    const std::string resultado = _rodar_fase(screen, clock, estado);
    parar_ambiente();
    parar_musica();
    // A failure was already announced by the phase; leaving says nothing.
    if (resultado != "sucesso") return "menu";
    _atualizar_meta_pos_fase(meta, estado);
    if (i + 1 < fases.size())
      falar(M("campanha.fase_concluida").num("n", indice + 1));
  }
  falar(M("campanha.concluida"));
  return "menu";
}

void _falar_briefing_objetivo(const Estado& estado) {
  const std::string& tipo = estado.objetivo_tipo;
  if (tipo == "reativar_gerador") {
    falar(M("briefing.reativar_gerador"));
  } else if (tipo == "resgatar_refem") {
    falar(M("briefing.resgatar_refem"));
  } else if (tipo == "eliminar_horda") {
    falar(M("briefing.eliminar_horda").num("n", estado.horda_alvo));
  } else {
    falar(M("briefing.documentos"));
  }
}

}  // namespace ulvarim
