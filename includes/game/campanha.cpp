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

const std::string DICA_DIFICULDADE =
    "Dica: se os cães forem rápidos demais para você, escolha a dificuldade assistida em Configurações, no menu "
    "principal.";

void _falar_dica_dificuldade(const Estado& estado) {
  if (g_dica_dita || estado.assistida) return;
  g_dica_dita = true;
  falar(DICA_DIFICULDADE, false);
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
    falar(fases[i].nome, true);
    falar(fases[i].intro, false);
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
      falar("Fase " + std::to_string(i + 1) +
            " concluída. Volte para a zona segura e prepare-se para a próxima noite.");
  }
  falar("Campanha concluída. Agora esses dogs zumbis vão tremer na base.");
  return "menu";
}

void _falar_briefing_objetivo(const Estado& estado) {
  const std::string& tipo = estado.objetivo_tipo;
  if (tipo == "reativar_gerador") {
    falar("Objetivo principal: reativar o gerador e depois escapar.");
  } else if (tipo == "resgatar_refem") {
    falar("Objetivo principal: localizar e resgatar o refém, depois escapar.");
  } else if (tipo == "eliminar_horda") {
    falar("Objetivo principal: eliminar " + std::to_string(estado.horda_alvo) + " cães zumbis e evacuar.");
  } else {
    falar("Objetivo principal: coletar os documentos e alcançar a saída.");
  }
}

}  // namespace ulvarim
