// The campaign: ten hubs and ten phases in order, what the player carries
// kept in the campaign record, which each hub and phase borrows.
#include <algorithm>
#include <string>
#include <vector>

#include "atalhos.h"
#include "config.h"
#include "efeitos.h"
#include "game/conteudo.h"
#include "jogo.h"
#include "progresso.h"
#include "game/tabelas.h"

namespace ulvarim {

namespace {

// A new player learns of the easier difficulty once per run of the game,
// after the first phase's briefing and story, when the game is still the
// original. These tips never hold a report back.
bool g_dica_dita = false;
// F1 and P are named once per run of the game, where a player first needs
// them: F1 in the first hub, P at the start of the first phase.
bool g_dica_f1_dita = false;
bool g_dica_pausa_dita = false;

ResumoFase resumo_da_fase(const MundoDaFase& e) {
  return {e.quadros_jogados, e.mordidas, e.abates, e.itens_coletados};
}

// "Fase 1 concluída em 2 minutos e 10 segundos. 1 mordida, 3 cães abatidos,
// 4 itens coletados."
Mensagem linha_fase_concluida(std::size_t n, const ResumoFase& r) {
  return M("campanha.resumo_fase")
      .num("n", static_cast<long long>(n))
      .sub("tempo", duracao_falada(r.quadros))
      .sub("contagens", contagens_faladas(r.mordidas, r.abates, r.itens));
}

Mensagem linha_campanha_inteira(const std::vector<ResumoFase>& resumos) {
  ResumoFase total;
  for (const ResumoFase& r : resumos) {
    total.quadros += r.quadros;
    total.mordidas += r.mordidas;
    total.abates += r.abates;
    total.itens += r.itens;
  }
  return M("campanha.inteira")
      .num("n", static_cast<long long>(resumos.size()))
      .sub("tempo", duracao_falada(total.quadros))
      .sub("contagens", contagens_faladas(total.mordidas, total.abates, total.itens));
}

}  // namespace

void _falar_dica_f1() {
  if (g_dica_f1_dita) return;
  g_dica_f1_dita = true;
  dizer_de_fundo(M("dica.f1"));
}

void _falar_dica_pausa() {
  if (g_dica_pausa_dita) return;
  g_dica_pausa_dita = true;
  dizer_de_fundo(M("dica.pausa").sub("tecla", teclas_do_jogador(Acao::Pausa)));
}

void _falar_dica_dificuldade(const MundoDaFase& estado) {
  if (g_dica_dita || estado.dificuldade != valores_do_preset(NivelDificuldade::Original)) return;
  g_dica_dita = true;
  dizer_de_fundo(M("campanha.dica_dificuldade"));
}

void _esquecer_dica_dificuldade() {
  g_dica_dita = false;
  g_dica_f1_dita = false;
  g_dica_pausa_dita = false;
}

Desfecho _rodar_campanha(Plataforma& plataforma) {
  // A new campaign replaces the saved one (the menu asked first).
  apagar_progresso();
  Progresso novo;
  novo.campanha = _nova_campanha();
  return _rodar_campanha(plataforma, novo);
}

Desfecho _rodar_campanha(Plataforma& plataforma, const Progresso& inicio) {
  Progresso progresso = inicio;
  Campanha& campanha = progresso.campanha;
  const auto& fases = FASES();
  const std::size_t primeira = static_cast<std::size_t>(std::max(1, progresso.fase) - 1);
  for (std::size_t i = primeira; i < fases.size(); ++i) {
    const int indice = static_cast<int>(i);
    // What the player carries into this hub is what a later "Continuar"
    // starts from. The first hub is a new campaign's own: nothing to keep.
    progresso.fase = indice + 1;
    progresso.dificuldade = std::string(chave_da_dificuldade(dificuldade_escolhida()));
    if (i > 0) salvar_progresso(progresso);
    if (_abrir_zona_segura(plataforma, campanha, indice) != Desfecho::Portao) {
      EfeitosDaTela efeitos;
      parar_ambiente_efeito();
      parar_musica_efeito();
      return Desfecho::Voltar;
    }
    // Keys meant for the hub's gate are not carried into the phase.
    const GuardaDeTeclas guarda;
    // The opening is heard before the phase starts; what follows it is
    // delivered when this phase's turn ends. The name and the objective, a
    // few seconds the player can act from; the story and the tips follow
    // without holding the reports back.
    EfeitosDaTela efeitos;
    dizer(nome_da_fase(indice), true);
    MundoDaFase estado = _novo_estado_fase(indice, campanha);
    _falar_briefing_objetivo(estado);
    dizer_de_fundo(intro_da_fase(indice));
    if (i == 0) _falar_dica_dificuldade(estado);
    if (i == primeira) _falar_dica_pausa();
    efeitos.entregar();
    const Desfecho resultado = _rodar_fase(plataforma, estado, guarda);
    parar_ambiente_efeito();
    parar_musica_efeito();
    // A failure was already announced by the phase; leaving says nothing.
    if (resultado != Desfecho::Vitoria) return Desfecho::Voltar;
    _atualizar_campanha_pos_fase(campanha);
    progresso.resumos.push_back(resumo_da_fase(estado));
    // The summary alone: the hub's greeting follows it at once, so the hub
    // answers within a few seconds.
    dizer(linha_fase_concluida(i + 1, progresso.resumos.back()));
    // Which difficulty it was played at, behind the summary: in the
    // background, so the hub's guard does not wait for it.
    dizer_de_fundo(M("campanha.dificuldade_da_fase").sub("dificuldade", nome_da_dificuldade(estado.nivel_dificuldade)));
  }
  // A finished campaign leaves nothing to continue.
  apagar_progresso();
  EfeitosDaTela efeitos;
  dizer(M("campanha.concluida"));
  dizer(linha_campanha_inteira(progresso.resumos), false);
  return Desfecho::Voltar;
}

void _falar_briefing_objetivo(const MundoDaFase& estado) {
  const LinhaObjetivo& objetivo = linha(estado.objetivo_tipo);
  Mensagem briefing = M(std::string(objetivo.briefing));
  if (objetivo.briefing_com_alvo) briefing.num("n", estado.horda_alvo);
  // How many documents there are decides the words: "o documento", "os 3 documentos".
  if (estado.objetivo_tipo == Objetivo::Documentos)
    briefing.num("n", static_cast<long long>(estado.docs.size()));
  dizer(briefing);
}

}  // namespace ulvarim
