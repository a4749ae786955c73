// "Sons do jogo": Up and Down go through every sound of the game, each named
// with what it means; Enter plays it, and a sound that comes from a place is
// played three steps to a side, as the game would place it.
#include "menu_sons.h"

#include <memory>
#include <vector>

#include "config.h"
#include "efeitos.h"
#include "escuta.h"
#include "fala.h"
#include "contexto.h"
#include "pilha.h"
#include "sons_do_jogo.h"
#include "tela.h"

namespace ulvarim {

namespace {

constexpr int PASSOS = 3;

void desenhar(Plataforma& tela, const SomDoJogo& som) {
  tela.limpar({10, 16, 24});
  tela.desenhar_texto(texto(M("sons.titulo")), 34, true, {255, 215, 0}, 80);
  tela.desenhar_texto(texto(rotulo_do_som(som)), 34, true, {255, 255, 255}, 220);
  tela.desenhar_texto(texto(significado_do_som(som)), 20, false, {170, 220, 255}, 280);
  tela.mostrar();
}

// The side an order places a sound at, three steps from the player: the
// arrows to the sides, and with Shift ahead and behind (Up and Down alone go
// through the list); nothing for any other order.
std::optional<std::pair<int, int>> lado_da_ordem(const Ordem& ordem) {
  switch (ordem.acao) {
    case Acao::MenuEsquerda:
    case Acao::SomEsquerda: return std::pair{-PASSOS, 0};
    case Acao::MenuDireita:
    case Acao::SomDireita: return std::pair{PASSOS, 0};
    case Acao::SomNorte: return std::pair{0, -PASSOS};
    case Acao::SomSul: return std::pair{0, PASSOS};
    case Acao::MenuCima:
      if (ordem.shift) return std::pair{0, -PASSOS};
      return std::nullopt;
    case Acao::MenuBaixo:
      if (ordem.shift) return std::pair{0, PASSOS};
      return std::nullopt;
    default: return std::nullopt;
  }
}

class TelaSonsDoJogo : public Painel {
 public:
  int quadros_por_segundo() const override { return 30; }
  Transicao entrar(Plataforma&) override {
    dizer(M("sons.abertura"));
    dizer_texto(fala_do_som(sons_[0]), false);
    return Transicao::ficar();
  }
  void desenhar(Plataforma& plataforma) override { ulvarim::desenhar(plataforma, atual()); }
  Transicao ordem(Plataforma&, const Ordem& ordem) override {
    if (acao_de_escuta(ordem.acao, TelaAjuda::SonsDoJogo)) return Transicao::ficar();
    const SomDoJogo& som = atual();
    if (auto lado = lado_da_ordem(ordem)) {
      if (som.posicional) {
        soar_na_grade(som.nome, lado->first, lado->second);
        // North and south are the variants "Som direcional" plays; without
        // it they are the centre's sound, which would seem a fault. Said
        // once a visit, after the sound.
        if (lado->second != 0 && !config().som_direcional.value_or(false) && !disse_sem_direcional_) {
          disse_sem_direcional_ = true;
          dizer(M("sons.sem_direcional"), false);
        }
      } else {
        dizer(M("sons.nao_posicional"));
      }
      return Transicao::ficar();
    }
    const int n = static_cast<int>(sons_.size());
    switch (ordem.acao) {
      case Acao::Voltar: calar_som(som.nome); return Transicao::fechar(Desfecho::Voltar);
      case Acao::MenuCima:
      case Acao::MenuBaixo:
        // A long bed (the rain, the night) stops when the player moves on.
        calar_som(som.nome);
        selecao_ = ((selecao_ + (ordem.acao == Acao::MenuCima ? -1 : 1)) % n + n) % n;
        soar("menu_move");
        dizer_texto(fala_do_som(atual()));
        break;
      case Acao::Confirmar:
        // Heard as it is, from the middle; the loops play once here.
        if (som.posicional)
          soar_na_grade(som.nome, 0, 0);
        else
          soar(som.nome);
        break;
      default: break;
    }
    return Transicao::ficar();
  }
  Desfecho fechar() override {
    calar_som(atual().nome);
    return Desfecho::Voltar;
  }

 private:
  const SomDoJogo& atual() const { return sons_[static_cast<std::size_t>(selecao_)]; }

  const std::vector<SomDoJogo>& sons_ = sons_do_jogo();
  int selecao_ = 0;
  bool disse_sem_direcional_ = false;
};

}  // namespace

std::unique_ptr<Painel> tela_sons_do_jogo() { return std::make_unique<TelaSonsDoJogo>(); }

}  // namespace ulvarim
