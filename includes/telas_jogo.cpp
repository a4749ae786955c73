// The play screens: a phase (or the tutorial) and the safe-zone hub, each a
// screen on the stack that takes the frame's orders, runs the step and draws.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "config.h"
#include "constants.h"
#include "fala.h"
#include "game/passo.h"
#include "jogo.h"
#include "pilha.h"
#include "quadro.h"
#include "saida.h"
#include "tela.h"

namespace ulvarim {

namespace {

TelaEmJogo g_em_jogo;

// While the game is paused every sound holds where it is; leaving the screen
// lets them go on, whatever the next screen does with them.
struct SonsEmPausa {
  bool pausado = false;
  void pausar(bool p) {
    if (p != pausado) pausar_sons(p);
    pausado = p;
  }
  ~SonsEmPausa() { pausar(false); }
};

// The beacon switched in play is a setting like any other: saved at once, so
// the next phase, the hub and the settings menu find it as the player left it.
void guardar_escolhas_do_guia(const Guia& guia) {
  if (config().farol.value_or(false) == guia.farol) return;
  config().farol = guia.farol;
  salvar();
}

// A play screen's picture never changes: a background and the player's dot,
// drawn once until another screen draws.
void desenhar_ponto_na_tela(Plataforma& plataforma, Pintura& pintura, const char* quadro, Cor fundo, Cor ponto) {
  if (!pintura.precisa(quadro)) return;
  plataforma.limpar(fundo);
  plataforma.desenhar_ponto(WIDTH / 2, HEIGHT / 2, 10, ponto);
  plataforma.mostrar();
}

}  // namespace

const TelaEmJogo& tela_em_jogo() { return g_em_jogo; }

GuardaDeTeclas::GuardaDeTeclas(bool ouvir_o_fim, int quadros_por_segundo) {
  // The new screen's first line follows what the screen before said in the
  // same moment, or cuts it off and begins at once. A key at a person's pace
  // (one every 250 ms) still in flight when the screen changed falls inside
  // the short guard; the last words of a screen are waited for whole, within
  // reason.
  constexpr double GUARDA_CURTA = 0.3, GUARDA_MAXIMA = 10.0;
  const double resta = segundos_ate_comecar();
  const double segundos = std::min(resta, ouvir_o_fim ? GUARDA_MAXIMA : GUARDA_CURTA);
  ate_ = quadros_do_jogo() + static_cast<std::uint64_t>(std::ceil(segundos * quadros_por_segundo));
}

bool GuardaDeTeclas::deixa() const { return quadros_do_jogo() >= ate_; }

MarcaTelaEmJogo::MarcaTelaEmJogo(const MundoDaFase& fase) : anterior_(g_em_jogo) {
  g_em_jogo = TelaEmJogo{&fase, &fase, Pos{0, 0}};
}

MarcaTelaEmJogo::MarcaTelaEmJogo(const Mundo& hub, Pos portao) : anterior_(g_em_jogo) {
  g_em_jogo = TelaEmJogo{&hub, nullptr, portao};
}

MarcaTelaEmJogo::~MarcaTelaEmJogo() { g_em_jogo = anterior_; }

namespace {

// A phase (or the tutorial) in play: the frame's orders, the world's step,
// its one picture, and the sounds held while it is paused.
class TelaDaFase : public Painel {
 public:
  TelaDaFase(MundoDaFase& estado, std::optional<GuardaDeTeclas> guarda) : estado_(estado), guarda_(guarda) {}
  int quadros_por_segundo() const override { return 60; }
  Transicao entrar(Plataforma&) override {
    if (!guarda_) guarda_.emplace();
    marca_.emplace(estado_);
    teclas_.emplace(Contexto::Partida);
    partida_.emplace(estado_);
    iniciar_partida(*partida_);
    entregar(partida_->efeitos);
    return Transicao::ficar();
  }
  Transicao ordem(Plataforma&, const Ordem& ordem) override {
    if (!guarda_->deixa()) return Transicao::ficar();
    const Resultado r = ordem_partida(*partida_, ordem);
    entregar(partida_->efeitos);
    guardar_escolhas_do_guia(estado_.guia);
    return r ? Transicao::fechar(*r) : Transicao::ficar();
  }
  Transicao quadro(Plataforma& plataforma) override {
    partida_->fala_em_curso = fala_em_curso();
    const Resultado fim = quadro_partida(*partida_);
    entregar(partida_->efeitos);
    if (fim) return Transicao::fechar(*fim);
    desenhar_ponto_na_tela(plataforma, pintura_, "fase", {8, 12, 22}, {255, 0, 0});
    sons_.pausar(partida_->pausa.ativa());
    return Transicao::ficar();
  }
  // What the pause says goes to the list the loop opened for this call.
  void perder_foco() override { partida_->pausa.perder_foco(); }
  bool parado() const override { return partida_->pausa.ativa(); }

 private:
  MundoDaFase& estado_;
  // The guard, made before the phase's opening was said, keeps the keys meant
  // for the screen before.
  std::optional<GuardaDeTeclas> guarda_;
  // Made as the phase is put on top and given back, in reverse, when it ends.
  std::optional<MarcaTelaEmJogo> marca_;
  std::optional<ContextoDeTeclas> teclas_;
  std::optional<Partida> partida_;
  SonsEmPausa sons_;
  Pintura pintura_;
};

// The safe-zone hub in play, on the campaign's record.
class TelaDaZonaSegura : public Painel {
 public:
  TelaDaZonaSegura(Campanha& campanha, int indice_fase, DicasDaSessao& dicas)
      : campanha_(campanha), indice_fase_(indice_fase), dicas_(dicas) {}
  int quadros_por_segundo() const override { return 60; }
  Transicao entrar(Plataforma&) override {
    zona_.emplace(campanha_);
    marca_.emplace(zona_->registro, zona_->portao);
    teclas_.emplace(Contexto::ZonaSegura);
    // After a won phase the hub opens over its summary: heard whole first.
    guarda_.emplace(indice_fase_ > 0);
    iniciar_zona_segura(*zona_, indice_fase_);
    entregar(zona_->efeitos);
    dicas_.dizer_f1();
    return Transicao::ficar();
  }
  Transicao ordem(Plataforma&, const Ordem& ordem) override {
    if (!guarda_->deixa()) return Transicao::ficar();
    const Resultado r = ordem_zona_segura(*zona_, ordem);
    entregar(zona_->efeitos);
    guardar_escolhas_do_guia(zona_->registro.guia);
    return r ? Transicao::fechar(*r) : Transicao::ficar();
  }
  Transicao quadro(Plataforma& plataforma) override {
    zona_->fala_em_curso = fala_em_curso();
    quadro_zona_segura(*zona_);
    entregar(zona_->efeitos);
    desenhar_ponto_na_tela(plataforma, pintura_, "zona segura", {16, 20, 14}, {0, 180, 0});
    sons_.pausar(zona_->pausa.ativa());
    return Transicao::ficar();
  }
  Desfecho fechar() override { return sair_da_zona_segura(); }
  // What the pause says goes to the list the loop opened for this call.
  void perder_foco() override { zona_->pausa.perder_foco(); }
  bool parado() const override { return zona_->pausa.ativa(); }

 private:
  Campanha& campanha_;
  const int indice_fase_;
  DicasDaSessao& dicas_;
  std::optional<ZonaSegura> zona_;
  std::optional<MarcaTelaEmJogo> marca_;
  std::optional<ContextoDeTeclas> teclas_;
  std::optional<GuardaDeTeclas> guarda_;
  SonsEmPausa sons_;
  Pintura pintura_;
};

}  // namespace

std::unique_ptr<Painel> tela_da_fase(MundoDaFase& estado, const GuardaDeTeclas& guarda) {
  return std::make_unique<TelaDaFase>(estado, guarda);
}

std::unique_ptr<Painel> tela_da_zona_segura(Campanha& campanha, int indice_fase, DicasDaSessao& dicas) {
  return std::make_unique<TelaDaZonaSegura>(campanha, indice_fase, dicas);
}

Desfecho _rodar_fase(Plataforma& plataforma, MundoDaFase& estado) {
  return rodar_pilha(plataforma, std::make_unique<TelaDaFase>(estado, std::nullopt));
}

Desfecho _rodar_fase(Plataforma& plataforma, MundoDaFase& estado, const GuardaDeTeclas& guarda) {
  return rodar_pilha(plataforma, tela_da_fase(estado, guarda));
}

Desfecho _abrir_zona_segura(Plataforma& plataforma, Campanha& campanha, int indice_fase,
                            DicasDaSessao& dicas) {
  return rodar_pilha(plataforma, tela_da_zona_segura(campanha, indice_fase, dicas));
}

}  // namespace ulvarim
