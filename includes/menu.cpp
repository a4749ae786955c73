// The main menu: greets the player, reads its entries aloud, opens the game,
// the tutorial, the settings or the questions over itself, and steps both
// volumes anywhere.
#include "menu.h"

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "atalhos.h"
#include "config.h"
#include "efeitos.h"
#include "escuta.h"
#include "fala.h"
#include "game/dificuldade.h"
#include "jogo.h"
#include "menu_config.h"
#include "menu_sons.h"
#include "pilha.h"
#include "progresso.h"
#include "tela.h"

namespace ulvarim {

namespace {

// What Enter on an entry does.
enum class Escolha { Continuar, Jogar, Tutorial, SonsDoJogo, Configuracoes, Sair };

// The fixed entries, in the order shown, and their names' ids.
constexpr std::pair<Escolha, const char*> ENTRADAS_FIXAS[] = {
    {Escolha::Jogar, "menu.jogar"},
    {Escolha::Tutorial, "menu.tutorial"},
    {Escolha::SonsDoJogo, "menu.sons_do_jogo"},
    {Escolha::Configuracoes, "menu.configuracoes"},
    {Escolha::Sair, "menu.sair"},
};

// The entries as the menu shows them: "Continuar: fase N" first while a
// campaign is saved, then the fixed ones.
struct Entradas {
  std::optional<Progresso> salvo;
  std::vector<Escolha> escolhas;
  // Kept as messages, so they are said in the language of the moment and a
  // change of language alone does not count as new entries.
  std::vector<Mensagem> nomes;
  int total() const { return static_cast<int>(nomes.size()); }
  std::string nome(int i) const { return texto(nomes[static_cast<std::size_t>(i)]); }
  Escolha escolha(int i) const { return escolhas[static_cast<std::size_t>(i)]; }
};

Entradas ler_entradas() {
  Entradas e;
  e.salvo = progresso_salvo();
  if (e.salvo) {
    e.escolhas.push_back(Escolha::Continuar);
    e.nomes.push_back(M("menu.continuar").num("n", e.salvo->fase));
  }
  for (const auto& [escolha, id] : ENTRADAS_FIXAS) {
    e.escolhas.push_back(escolha);
    e.nomes.push_back(M(id));
  }
  return e;
}

// Said once, queued behind what the menu says first.
void avisar_progresso_danificado() {
  const std::string aviso = tomar_aviso_progresso();
  if (!aviso.empty()) dizer_texto(aviso, false);
  // A teclas.json the game could not use, printed at start-up and said
  // here once, as a word about this machine (a replay never has it).
  const std::string teclas = tomar_aviso_atalhos();
  if (!teclas.empty()) avisar_maquina_efeito(teclas);
}

// Drawn when the entries, the selection or the player's name changed.
void desenhar(Plataforma& tela, Pintura& pintura, const Entradas& entradas, int selecao) {
  std::string quadro = std::to_string(selecao) + "\n" + config().player_name;
  // Appended piece by piece: GCC 12 warns falsely on "\n" + a temporary.
  for (int i = 0; i < entradas.total(); ++i) {
    quadro += '\n';
    quadro += entradas.nome(i);
  }
  if (!pintura.precisa(quadro)) return;
  tela.limpar({5, 12, 20});
  tela.desenhar_texto(texto(M("menu.titulo")), 38, true, {255, 215, 0}, 90);
  tela.desenhar_texto(texto(M("menu.jogador").lit("nome", config().player_name)), 24, false,
                      {170, 220, 255}, 150);
  for (int i = 0; i < entradas.total(); ++i) {
    Cor cor = i == selecao ? Cor{255, 255, 255} : Cor{110, 110, 110};
    tela.desenhar_texto(entradas.nome(i), 38, true, cor, 220 + 55 * i);
  }
  tela.mostrar();
}

void mover(const Entradas& entradas, int& selecao, int passo) {
  const int n = entradas.total();
  selecao = ((selecao + passo) % n + n) % n;
  soar("menu_move");
  dizer_texto(entradas.nome(selecao));
}

// A question over the main menu: Enter answers it, Escape leaves it, and the
// arrows walk through its options when it has any. Any other key says which
// keys it takes. The window closed quits the game, as in the menu itself.
class TelaDePergunta : public Painel {
 public:
  struct Pergunta {
    Mensagem abertura;
    // Said as the arrows reach them; none for a question of yes or no.
    std::vector<Mensagem> opcoes;
    Mensagem teclas;
    Mensagem cancelada;
    // Enter on the option under the finger: the answer kept and said.
    std::function<void(std::size_t)> ao_confirmar;
  };
  TelaDePergunta(Pergunta p, std::function<void(Plataforma&)> fundo)
      : p_(std::move(p)), fundo_(std::move(fundo)) {}
  int quadros_por_segundo() const override { return 30; }
  Transicao entrar(Plataforma&) override {
    dizer(p_.abertura);
    return Transicao::ficar();
  }
  // The menu stays in the window under the question.
  void desenhar(Plataforma& plataforma) override { fundo_(plataforma); }
  Transicao ordem(Plataforma&, const Ordem& ordem) override {
    const Acao acao = ordem.acao;
    if (acao_de_escuta(acao, TelaAjuda::MenuPrincipal)) return Transicao::ficar();
    const std::size_t n = p_.opcoes.size();
    if (n > 0 && (acao == Acao::MenuCima || acao == Acao::MenuBaixo)) {
      opcao_ = (opcao_ + (acao == Acao::MenuBaixo ? 1 : n - 1)) % n;
      soar("menu_move");
      dizer(p_.opcoes[opcao_]);
    } else if (acao == Acao::Confirmar) {
      p_.ao_confirmar(opcao_);
      return Transicao::fechar(Desfecho::Confirmado);
    } else if (acao == Acao::Voltar) {
      dizer(p_.cancelada);
      return Transicao::fechar(Desfecho::Voltar);
    } else {
      dizer(p_.teclas);
    }
    return Transicao::ficar();
  }
  Desfecho fechar() override { return Desfecho::Encerrar; }

 private:
  Pergunta p_;
  std::function<void(Plataforma&)> fundo_;
  std::size_t opcao_ = 0;
};

// Offered once, before the first new campaign of a player who never chose:
// "original" first, so Enter keeps the game as designed, then easier.
constexpr NivelDificuldade OPCOES_DE_DIFICULDADE[] = {NivelDificuldade::Original, NivelDificuldade::Normal,
                                                      NivelDificuldade::Assistida};
Mensagem opcao_de_dificuldade(std::size_t i) {
  return M("menu.dificuldade." + std::string(chave_da_dificuldade(OPCOES_DE_DIFICULDADE[i])));
}

TelaDePergunta::Pergunta pergunta_nova_campanha(const Progresso& salvo, const Mensagem& entrada) {
  return {M("menu.nova_campanha.pergunta").num("n", salvo.fase),
          {},
          M("menu.nova_campanha.teclas"),
          M("menu.nova_campanha.cancelada").sub("entrada", entrada),
          [](std::size_t) { soar("menu_confirm"); }};
}

TelaDePergunta::Pergunta pergunta_dificuldade(const Mensagem& entrada) {
  std::vector<Mensagem> opcoes;
  for (std::size_t i = 0; i < std::size(OPCOES_DE_DIFICULDADE); ++i)
    opcoes.push_back(opcao_de_dificuldade(i));
  return {
      M("menu.dificuldade.pergunta").sub("opcao", opcoes[0]), opcoes, M("menu.dificuldade.teclas"),
      M("menu.dificuldade.cancelada").sub("entrada", entrada), [](std::size_t i) {
        // Saved at once: the question is never asked again.
        config().dificuldade = OPCOES_DE_DIFICULDADE[i];
        salvar();
        soar("menu_confirm");
        dizer(
            M("menu.dificuldade.escolhida").sub("dificuldade", nome_da_dificuldade(dificuldade_escolhida())));
      }};
}

// Leaving the game from the menu, by its last entry or the window closed.
Transicao encerrar() {
  parar_musica_efeito();
  salvar();
  return Transicao::fechar(Desfecho::Encerrar);
}

// The main menu: its entries, the volume keys, and what it opens over itself.
class MenuPrincipal : public Painel {
 public:
  explicit MenuPrincipal(DicasDaSessao& dicas) : dicas_(dicas) {}
  int quadros_por_segundo() const override { return 30; }

  Transicao entrar(Plataforma&) override {
    _iniciar_musica_menu();
    dizer(M("menu.saudacao").lit("nome", config().player_name));
    // A player whose screen reader is not what speaks hears why, once, in the
    // words of the settings entry.
    avisar_rota_efeito();
    avisar_progresso_danificado();
    dizer_texto(entradas_.nome(selecao_), false);
    return Transicao::ficar();
  }

  void desenhar(Plataforma& plataforma) override {
    ulvarim::desenhar(plataforma, pintura_, entradas_, selecao_);
  }

  Transicao ordem(Plataforma&, const Ordem& ordem) override {
    if (!guarda_.deixa()) return Transicao::ficar();
    const Acao acao = ordem.acao;
    if (acao_de_escuta(acao, TelaAjuda::MenuPrincipal)) return Transicao::ficar();
    switch (acao) {
      case Acao::MenuCima: mover(entradas_, selecao_, -1); break;
      case Acao::MenuBaixo: mover(entradas_, selecao_, +1); break;
      case Acao::EfeitosMais: ajustar_volume(&Configuracoes::volume_efeitos, +0.05); break;
      case Acao::EfeitosMenos: ajustar_volume(&Configuracoes::volume_efeitos, -0.05); break;
      case Acao::MusicaMais: ajustar_volume(&Configuracoes::volume_musica, +0.05); break;
      case Acao::MusicaMenos: ajustar_volume(&Configuracoes::volume_musica, -0.05); break;
      case Acao::Confirmar: soar("menu_confirm"); return escolher();
      default: break;
    }
    return Transicao::ficar();
  }

  Transicao retomar(Plataforma&, Desfecho desfecho) override {
    const Aberta aberta = aberta_;
    aberta_ = Aberta::Nada;
    if (desfecho == Desfecho::Encerrar) return encerrar();
    switch (aberta) {
      case Aberta::Nada: break;
      case Aberta::Jogo:
      case Aberta::Submenu:
        _iniciar_musica_menu();
        de_volta(aberta == Aberta::Jogo);
        break;
      case Aberta::PerguntaNova:
        if (desfecho == Desfecho::Confirmado) return nova_campanha();
        break;
      case Aberta::PerguntaDificuldade:
        if (desfecho == Desfecho::Confirmado) return jogar(tela_da_campanha(std::nullopt, dicas_));
        break;
    }
    return Transicao::ficar();
  }

  Desfecho fechar() override {
    encerrar();
    return Desfecho::Encerrar;
  }

 private:
  enum class Aberta { Nada, Jogo, Submenu, PerguntaNova, PerguntaDificuldade };

  // Enter on the selected entry.
  Transicao escolher() {
    switch (entradas_.escolha(selecao_)) {
      case Escolha::Continuar: return jogar(tela_da_campanha(*entradas_.salvo, dicas_));
      case Escolha::Jogar:
        // Nothing is lost over a campaign saved at its first hub.
        if (entradas_.salvo && entradas_.salvo->fase > 1)
          return abrir(Aberta::PerguntaNova, pergunta_nova_campanha(*entradas_.salvo, entrada()));
        return nova_campanha();
      case Escolha::Tutorial: return jogar(tela_do_tutorial());
      case Escolha::SonsDoJogo:
        // The music would cover the quieter sounds.
        parar_musica_efeito();
        return abrir(Aberta::Submenu, tela_sons_do_jogo());
      case Escolha::Configuracoes: return abrir(Aberta::Submenu, tela_de_configuracoes());
      case Escolha::Sair: break;
    }
    return encerrar();
  }

  // A new campaign; a player who never chose a difficulty is asked first.
  Transicao nova_campanha() {
    if (config().dificuldade) return jogar(tela_da_campanha(std::nullopt, dicas_));
    return abrir(Aberta::PerguntaDificuldade, pergunta_dificuldade(entrada()));
  }

  Transicao jogar(std::unique_ptr<Painel> jogo) {
    parar_musica_efeito();
    return abrir(Aberta::Jogo, std::move(jogo));
  }

  Transicao abrir(Aberta aberta, std::unique_ptr<Painel> tela) {
    aberta_ = aberta;
    return Transicao::abrir(std::move(tela));
  }
  Transicao abrir(Aberta aberta, TelaDePergunta::Pergunta pergunta) {
    return abrir(aberta, std::make_unique<TelaDePergunta>(std::move(pergunta), [this](Plataforma& p) {
                   ulvarim::desenhar(p, pintura_, entradas_, selecao_);
                 }));
  }

  const Mensagem& entrada() const { return entradas_.nomes[static_cast<std::size_t>(selecao_)]; }

  // Back from a game or a submenu: when the entries changed (a campaign
  // saved, continued or finished), the first entry is selected and named, so
  // "Continuar" is under the player's finger after a loss. Back from a
  // submenu the selected entry is named anyway. The game's last words (a
  // loss, the tutorial's end) are heard whole before a key moves the menu.
  void de_volta(bool do_jogo) {
    if (do_jogo) guarda_ = GuardaDeTeclas(true, 30);
    Entradas novas = ler_entradas();
    const bool mudou = novas.nomes != entradas_.nomes;
    entradas_ = std::move(novas);
    dizer(M("menu.principal"));
    avisar_progresso_danificado();
    if (mudou) selecao_ = 0;
    if (mudou || !do_jogo) dizer_texto(entradas_.nome(selecao_), false);
  }

  DicasDaSessao& dicas_;
  Entradas entradas_ = ler_entradas();
  int selecao_ = 0;
  GuardaDeTeclas guarda_ = GuardaDeTeclas::nenhuma();
  Aberta aberta_ = Aberta::Nada;
  Pintura pintura_;
};

}  // namespace

void _iniciar_musica_menu() {
  if (config().menu_music) soar_musica("stealth-in-the-woods.mp3");
}

std::unique_ptr<Painel> menu_principal(DicasDaSessao& dicas) {
  return std::make_unique<MenuPrincipal>(dicas);
}

Desfecho menu_principal(Plataforma& plataforma, DicasDaSessao& dicas) {
  return rodar_pilha(plataforma, menu_principal(dicas));
}

}  // namespace ulvarim
