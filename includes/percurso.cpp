// The campaign's flow and the once-a-run tips.
#include "percurso.h"

#include <algorithm>
#include <string>
#include <vector>

#include "atalhos.h"
#include "efeitos.h"
#include "game/conteudo.h"
#include "game/dificuldade.h"
#include "game/tabelas.h"

namespace ulvarim {

namespace {

// Copies a phase world's four counters into its summary.
ResumoFase resumo_da_fase(const MundoDaFase& e) {
  return {e.quadros_jogados, e.mordidas, e.abates, e.itens_coletados};
}

// "Fase 1 concluída em 2 minutos e 10 segundos. 1 mordida, 3 cães abatidos,
// 4 itens coletados."
Mensagem linha_fase_concluida(std::size_t n, const ResumoFase& r) {
  // n is the 1-based phase number.
  return M("campanha.resumo_fase")
      .num("n", static_cast<long long>(n))
      .sub("tempo", duracao_falada(r.quadros))
      .sub("contagens", contagens_faladas(r.mordidas, r.abates, r.itens));
}

// Sums every phase summary. n is how many phases were summarised.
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

// Each tip is spoken at most once per DicasDaSessao, and its flag is set before it is queued.
void DicasDaSessao::dizer_f1() {
  if (f1_dita) return;
  f1_dita = true;
  dizer_de_fundo(M("dica.f1"));
}

void DicasDaSessao::dizer_pausa() {
  if (pausa_dita) return;
  pausa_dita = true;
  dizer_de_fundo(M("dica.pausa").sub("tecla", teclas_do_jogador(Acao::Pausa)));
}

void DicasDaSessao::dizer_dificuldade(const MundoDaFase& estado) {
  // Only when the phase's knobs equal the Original preset's row exactly. The flag stays unset
  // otherwise, so a later call could still speak it.
  if (dificuldade_dita || estado.dificuldade != valores_do_preset(NivelDificuldade::Original)) return;
  dificuldade_dita = true;
  dizer_de_fundo(M("campanha.dica_dificuldade"));
}

void _falar_briefing_objetivo(const MundoDaFase& estado) {
  const LinhaObjetivo& objetivo = linha(estado.objetivo_tipo);
  Mensagem briefing = M(std::string(objetivo.briefing));
  // Phases whose objective has a target fill "n" with the horde target.
  if (objetivo.briefing_com_alvo) briefing.num("n", estado.horda_alvo);
  // How many documents there are decides the words: "o documento", "os 3 documentos".
  if (estado.objetivo_tipo == Objetivo::Documentos)
    briefing.num("n", static_cast<long long>(estado.docs.size()));
  dizer(briefing);
}

// The saved phase is 1-based, and max treats zero or below as phase 1; for example, fase 3 gives
// primeira_ 2. primeira_ and i_ rely on being declared after progresso_.
PercursoDaCampanha::PercursoDaCampanha(Progresso inicio, DicasDaSessao& dicas)
    : progresso_(std::move(inicio)),
      dicas_(dicas),
      primeira_(static_cast<std::size_t>(std::max(1, progresso_.fase) - 1)),
      i_(primeira_) {}

PercursoDaCampanha PercursoDaCampanha::nova(DicasDaSessao& dicas) {
  // The saved campaign is erased before the new one starts.
  apagar_progresso();
  Progresso novo;
  novo.campanha = _nova_campanha();
  return PercursoDaCampanha(std::move(novo), dicas);
}

// Concluded once i_ has moved past the last phase.
bool PercursoDaCampanha::concluida() const { return i_ >= FASES().size(); }

void PercursoDaCampanha::entrar_no_hub() {
  // Stored 1-based, together with the key of the difficulty chosen now.
  progresso_.fase = indice() + 1;
  progresso_.dificuldade = std::string(chave_da_dificuldade(dificuldade_escolhida()));
  // The first hub is not saved.
  if (i_ > 0) salvar_progresso(progresso_);
}

bool PercursoDaCampanha::depois_do_hub(Desfecho desfecho) {
  // Any end other than the gate opening stops the music and ambience and leaves the campaign.
  if (desfecho != Desfecho::Portao) {
    parar_ambiente_efeito();
    parar_musica_efeito();
    return false;
  }
  dizer(nome_da_fase(indice()), true);
  // Replaces any previous phase world.
  fase_.emplace(_novo_estado_fase(indice(), campanha()));
  _falar_briefing_objetivo(*fase_);
  dizer_de_fundo(intro_da_fase(indice()));
  // The difficulty tip is offered only in the first phase. The pause tip is offered in the first
  // phase of this run, which may be a continued one.
  if (i_ == 0) dicas_.dizer_dificuldade(*fase_);
  if (i_ == primeira_) dicas_.dizer_pausa();
  return true;
}

bool PercursoDaCampanha::depois_da_fase(Desfecho desfecho) {
  // Sounds stop whatever the outcome, before the win check.
  parar_ambiente_efeito();
  parar_musica_efeito();
  if (desfecho != Desfecho::Vitoria) return false;
  _atualizar_campanha_pos_fase(campanha());
  // Appended before i_ advances, so i_+1 is the number of the phase just won.
  progresso_.resumos.push_back(resumo_da_fase(*fase_));
  // The summary alone: the hub's greeting follows it at once, so the hub
  // answers within a few seconds.
  dizer(linha_fase_concluida(i_ + 1, progresso_.resumos.back()));
  // Which difficulty it was played at, behind the summary: in the
  // background, so the hub's guard does not wait for it.
  dizer_de_fundo(
      M("campanha.dificuldade_da_fase").sub("dificuldade", nome_da_dificuldade(fase_->nivel_dificuldade)));
  // Advancing past the last phase makes concluida() true.
  ++i_;
  return true;
}

void PercursoDaCampanha::concluir() {
  // Nothing is left to continue, so the save is erased before the totals are spoken.
  apagar_progresso();
  dizer(M("campanha.concluida"));
  dizer(linha_campanha_inteira(progresso_.resumos), false);
}

}  // namespace ulvarim
