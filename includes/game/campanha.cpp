// The campaign: ten hubs and ten phases in order, the player's state carried
// between them in the campaign record.
#include <algorithm>
#include <string>
#include <vector>

#include "config.h"
#include "fala.h"
#include "game/conteudo.h"
#include "game/jogo.h"
#include "game/progresso.h"
#include "saida.h"

namespace ulvarim {

namespace {

// A new player learns of the easier difficulty once per run of the game,
// queued after the first phase's briefing, when the game is still the original.
bool g_dica_dita = false;
// F1 and P are named once per run of the game, where a player first needs
// them: F1 in the first hub, P at the start of the first phase.
bool g_dica_f1_dita = false;
bool g_dica_pausa_dita = false;

std::string com_maiuscula(std::string t) {
  if (!t.empty() && t[0] >= 'a' && t[0] <= 'z') t[0] = static_cast<char>(t[0] - 'a' + 'A');
  return t;
}

ResumoFase resumo_da_fase(const Estado& e) {
  return {e.quadros_jogados, e.mordidas, e.abates, e.itens_coletados};
}

// "Fase 1 concluída em 2 minutos e 10 segundos. 1 mordida, 3 cães abatidos,
// 4 itens coletados."
std::string linha_fase_concluida(std::size_t n, const ResumoFase& r) {
  return "Fase " + std::to_string(n) + " concluída em " + duracao_falada(r.quadros) + ". " +
         com_maiuscula(contagens_faladas(r.mordidas, r.abates, r.itens)) + ".";
}

std::string linha_campanha_inteira(const std::vector<ResumoFase>& resumos) {
  ResumoFase total;
  for (const ResumoFase& r : resumos) {
    total.quadros += r.quadros;
    total.mordidas += r.mordidas;
    total.abates += r.abates;
    total.itens += r.itens;
  }
  return "Campanha inteira: " + std::to_string(resumos.size()) + " fases em " +
         duracao_falada(total.quadros) + ". " +
         com_maiuscula(contagens_faladas(total.mordidas, total.abates, total.itens)) + ".";
}

}  // namespace

const std::string DICA_F1 = "Pressione F1 a qualquer momento para ouvir as teclas.";
const std::string DICA_PAUSA = "Pressione P a qualquer momento para pausar o jogo; P de novo continua.";

void _falar_dica_f1() {
  if (g_dica_f1_dita) return;
  g_dica_f1_dita = true;
  falar(DICA_F1, false);
}

void _falar_dica_pausa() {
  if (g_dica_pausa_dita) return;
  g_dica_pausa_dita = true;
  falar(DICA_PAUSA, false);
}

const std::string DICA_DIFICULDADE =
    "Dica: se os cães forem rápidos demais para você, escolha a dificuldade assistida em Configurações, no menu "
    "principal.";

void _falar_dica_dificuldade(const Estado& estado) {
  if (g_dica_dita || estado.assistida) return;
  g_dica_dita = true;
  falar(DICA_DIFICULDADE, false);
}

void _esquecer_dica_dificuldade() {
  g_dica_dita = false;
  g_dica_f1_dita = false;
  g_dica_pausa_dita = false;
}

std::string _rodar_campanha(Tela& screen, Relogio& clock) {
  // A new campaign replaces the saved one (the menu asked first).
  apagar_progresso();
  Progresso novo;
  novo.meta = _novo_meta_campanha();
  return _rodar_campanha(screen, clock, novo);
}

std::string _rodar_campanha(Tela& screen, Relogio& clock, const Progresso& inicio) {
  Progresso progresso = inicio;
  Meta& meta = progresso.meta;
  const auto& fases = FASES();
  const std::size_t primeira = static_cast<std::size_t>(std::max(1, progresso.fase) - 1);
  for (std::size_t i = primeira; i < fases.size(); ++i) {
    const int indice = static_cast<int>(i);
    // What the player carries into this hub is what a later "Continuar"
    // starts from. The first hub is a new campaign's own: nothing to keep.
    progresso.fase = indice + 1;
    progresso.dificuldade = dificuldade_assistida() ? "assistida" : "original";
    if (i > 0) salvar_progresso(progresso);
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
    if (i == primeira) _falar_dica_pausa();
    const std::string resultado = _rodar_fase(screen, clock, estado);
    parar_ambiente();
    parar_musica();
    // A failure was already announced by the phase; leaving says nothing.
    if (resultado != "sucesso") return "menu";
    _atualizar_meta_pos_fase(meta, estado);
    progresso.resumos.push_back(resumo_da_fase(estado));
    const std::string como_foi = linha_fase_concluida(i + 1, progresso.resumos.back());
    if (i + 1 < fases.size())
      falar(como_foi + " Volte para a zona segura e prepare-se para a próxima noite.");
    else
      falar(como_foi);
  }
  // A finished campaign leaves nothing to continue.
  apagar_progresso();
  falar("Campanha concluída. Agora esses dogs zumbis vão tremer na base.");
  falar(linha_campanha_inteira(progresso.resumos), false);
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
