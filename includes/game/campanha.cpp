// The campaign: ten hubs and ten phases in order, the player's state carried
// between them in the campaign record.
#include <string>

#include "audio.h"
#include "config.h"
#include "game/conteudo.h"
#include "game/jogo.h"

namespace ulvarim {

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
