// The campaign's screen: it drives the campaign's flow (percurso.h),
// opening the hub and the phase it names, one over it at a time.
#include <memory>
#include <optional>
#include <utility>

#include "efeitos.h"
#include "percurso.h"
#include "jogo.h"
#include "pilha.h"
#include "progresso.h"

namespace ulvarim {

namespace {

class TelaDaCampanha : public Painel {
 public:
  TelaDaCampanha(std::optional<Progresso> inicio, DicasDaSessao& dicas)
      : inicio_(std::move(inicio)), dicas_(dicas) {}
  // Never on top for a frame: a hub or a phase is always over it.
  int quadros_por_segundo() const override { return 60; }
  Transicao entrar(Plataforma&) override {
    percurso_.emplace(inicio_ ? PercursoDaCampanha(std::move(*inicio_), dicas_)
                              : PercursoDaCampanha::nova(dicas_));
    return proximo_hub();
  }
  Transicao retomar(Plataforma&, Desfecho desfecho) override {
    if (na_fase_) {
      na_fase_ = false;
      if (!percurso_->depois_da_fase(desfecho)) return Transicao::fechar(Desfecho::Voltar);
      // The summary is heard before the next hub is saved and opened.
      entregar_efeitos_abertos();
      return proximo_hub();
    }
    // Keys meant for the hub's gate are not carried into the phase.
    const GuardaDeTeclas guarda;
    if (!percurso_->depois_do_hub(desfecho)) return Transicao::fechar(Desfecho::Voltar);
    na_fase_ = true;
    return Transicao::abrir(tela_da_fase(percurso_->fase(), guarda));
  }

 private:
  Transicao proximo_hub() {
    if (percurso_->concluida()) {
      percurso_->concluir();
      return Transicao::fechar(Desfecho::Voltar);
    }
    percurso_->entrar_no_hub();
    return Transicao::abrir(tela_da_zona_segura(percurso_->campanha(), percurso_->indice(), dicas_));
  }

  std::optional<Progresso> inicio_;
  DicasDaSessao& dicas_;
  std::optional<PercursoDaCampanha> percurso_;
  bool na_fase_ = false;
};

}  // namespace

std::unique_ptr<Painel> tela_da_campanha(std::optional<Progresso> inicio, DicasDaSessao& dicas) {
  return std::make_unique<TelaDaCampanha>(std::move(inicio), dicas);
}

Desfecho _rodar_campanha(Plataforma& plataforma, DicasDaSessao& dicas) {
  return rodar_pilha(plataforma, tela_da_campanha(std::nullopt, dicas));
}

Desfecho _rodar_campanha(Plataforma& plataforma, const Progresso& inicio, DicasDaSessao& dicas) {
  return rodar_pilha(plataforma, tela_da_campanha(inicio, dicas));
}

}  // namespace ulvarim
