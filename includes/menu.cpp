// The main menu: greets the player, reads its entries aloud, starts the
// game or the tutorial, opens the settings and steps both volumes anywhere.
#include "menu.h"

#include <array>
#include <iterator>
#include <optional>
#include <string>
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
#include "progresso.h"
#include "tela.h"

namespace ulvarim {

namespace {

// The fixed entries, named in the player's language.
const std::array<Mensagem, 5>& entradas_fixas() {
  static const std::array<Mensagem, 5> e = {M("menu.jogar"), M("menu.tutorial"), M("menu.sons_do_jogo"),
                                            M("menu.configuracoes"), M("menu.sair")};
  return e;
}

// The entries as the menu shows them: "Continuar: fase N" first while a
// campaign is saved, then the fixed ones.
struct Entradas {
  std::optional<Progresso> salvo;
  // Kept as messages, so they are said in the language of the moment and a
  // change of language alone does not count as new entries.
  std::vector<Mensagem> nomes;
  int total() const { return static_cast<int>(nomes.size()); }
  std::string nome(int i) const { return texto(nomes[static_cast<std::size_t>(i)]); }
  // The fixed entry's index, or -1 for "Continuar".
  int fixa(int selecao) const { return salvo ? selecao - 1 : selecao; }
};

Entradas ler_entradas() {
  Entradas e;
  e.salvo = progresso_salvo();
  if (e.salvo) e.nomes.push_back(M("menu.continuar").num("n", e.salvo->fase));
  for (const Mensagem& n : entradas_fixas()) e.nomes.push_back(n);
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
  std::string quadro = std::to_string(selecao) + "\n" + config_texto("player_name");
  // Appended piece by piece: GCC 12 warns falsely on "\n" + a temporary.
  for (int i = 0; i < entradas.total(); ++i) {
    quadro += '\n';
    quadro += entradas.nome(i);
  }
  if (!pintura.precisa(quadro)) return;
  tela.limpar({5, 12, 20});
  tela.desenhar_texto(texto(M("menu.titulo")), 38, true, {255, 215, 0}, 90);
  tela.desenhar_texto(texto(M("menu.jogador").lit("nome", config_texto("player_name"))), 24, false,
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

Mensagem pergunta_nova_campanha(const Progresso& salvo) {
  return M("menu.nova_campanha.pergunta").num("n", salvo.fase);
}

// Offered once, before the first new campaign of a player who never chose:
// "original" first, so Enter keeps the game as designed, then easier.
constexpr NivelDificuldade OPCOES_DE_DIFICULDADE[] = {NivelDificuldade::Original, NivelDificuldade::Normal,
                                                      NivelDificuldade::Assistida};
Mensagem opcao_de_dificuldade(std::size_t i) {
  return M("menu.dificuldade." + std::string(chave_da_dificuldade(OPCOES_DE_DIFICULDADE[i])));
}

}  // namespace

void _iniciar_musica_menu() {
  if (config_bool("menu_music")) soar_musica("stealth-in-the-woods.mp3");
}

Desfecho menu_principal(Plataforma& plataforma) {
  int selecao = 0;
  Entradas entradas = ler_entradas();
  // "Jogar" over a saved campaign waits for Enter (a new campaign) or Escape.
  bool confirmando = false;
  // The difficulty offered before a new campaign, while the question waits.
  std::optional<std::size_t> escolhendo;
  {
    EfeitosDaTela efeitos;
    _iniciar_musica_menu();
    dizer(M("menu.saudacao").lit("nome", config_texto("player_name")));
    // A player whose screen reader is not what speaks hears why, once, in the
    // words of the settings entry.
    avisar_rota_efeito();
    avisar_progresso_danificado();
    dizer_texto(entradas.nome(selecao), false);
  }

  // Back from a game or a submenu: when the entries changed (a campaign
  // saved, continued or finished), the first entry is selected and named, so
  // "Continuar" is under the player's finger after a loss. Back from a
  // submenu the selected entry is named anyway. The game's last words (a
  // loss, the tutorial's end) are heard whole before a key moves the menu.
  GuardaDeTeclas guarda = GuardaDeTeclas::nenhuma();
  auto de_volta = [&](bool do_jogo) {
    if (do_jogo) guarda = GuardaDeTeclas(true, 30);
    Entradas novas = ler_entradas();
    const bool mudou = novas.nomes != entradas.nomes;
    entradas = std::move(novas);
    dizer(M("menu.principal"));
    avisar_progresso_danificado();
    if (mudou) selecao = 0;
    if (mudou || !do_jogo) dizer_texto(entradas.nome(selecao), false);
  };
  auto jogar_e_voltar = [&](bool tutorial, const Progresso* continuar) {
    parar_musica_efeito();
    entregar_efeitos_abertos();
    if (continuar)
      _rodar_campanha(plataforma, *continuar);
    else
      jogar(plataforma, tutorial);
    _iniciar_musica_menu();
    de_volta(true);
  };

  // A new campaign; a player who never chose a difficulty is asked first.
  auto nova_campanha = [&] {
    if (config().contains("dificuldade")) return jogar_e_voltar(false, nullptr);
    escolhendo = 0;
    dizer(M("menu.dificuldade.pergunta").sub("opcao", opcao_de_dificuldade(0)));
  };

  auto ao_fechar = [] {
    EfeitosDaTela efeitos;
    parar_musica_efeito();
    salvar();
    return Desfecho::Encerrar;
  };
  auto ao_tecla = [&](const Ordem& ordem) -> Resultado {
    if (!guarda.deixa()) return std::nullopt;
    EfeitosDaTela efeitos;
    const Acao acao = ordem.acao;
    if (acao_de_escuta(acao, TelaAjuda::MenuPrincipal)) return std::nullopt;
    if (escolhendo) {
      const std::size_t n = std::size(OPCOES_DE_DIFICULDADE);
      if (acao == Acao::MenuCima || acao == Acao::MenuBaixo) {
        escolhendo = (*escolhendo + (acao == Acao::MenuBaixo ? 1 : n - 1)) % n;
        soar("menu_move");
        dizer(opcao_de_dificuldade(*escolhendo));
      } else if (acao == Acao::Confirmar) {
        // Saved at once: the question is never asked again.
        config()["dificuldade"] = std::string(chave_da_dificuldade(OPCOES_DE_DIFICULDADE[*escolhendo]));
        salvar();
        escolhendo.reset();
        soar("menu_confirm");
        dizer(
            M("menu.dificuldade.escolhida").sub("dificuldade", nome_da_dificuldade(dificuldade_escolhida())));
        jogar_e_voltar(false, nullptr);
      } else if (acao == Acao::Voltar) {
        escolhendo.reset();
        dizer(M("menu.dificuldade.cancelada")
                  .sub("entrada", entradas.nomes[static_cast<std::size_t>(selecao)]));
      } else {
        dizer(M("menu.dificuldade.teclas"));
      }
      return std::nullopt;
    }
    if (confirmando) {
      if (acao == Acao::Confirmar) {
        confirmando = false;
        soar("menu_confirm");
        nova_campanha();
      } else if (acao == Acao::Voltar) {
        confirmando = false;
        dizer(M("menu.nova_campanha.cancelada")
                  .sub("entrada", entradas.nomes[static_cast<std::size_t>(selecao)]));
      } else {
        dizer(M("menu.nova_campanha.teclas"));
      }
      return std::nullopt;
    }
    switch (acao) {
      case Acao::MenuCima: mover(entradas, selecao, -1); break;
      case Acao::MenuBaixo: mover(entradas, selecao, +1); break;
      case Acao::EfeitosMais: ajustar_volume("volume_efeitos", +0.05); break;
      case Acao::EfeitosMenos: ajustar_volume("volume_efeitos", -0.05); break;
      case Acao::MusicaMais: ajustar_volume("volume_musica", +0.05); break;
      case Acao::MusicaMenos: ajustar_volume("volume_musica", -0.05); break;
      case Acao::Confirmar:
        soar("menu_confirm");
        if (entradas.fixa(selecao) < 0) {
          jogar_e_voltar(false, &*entradas.salvo);
          break;
        }
        switch (entradas.fixa(selecao)) {
          case 0:
            // Nothing is lost over a campaign saved at its first hub.
            if (entradas.salvo && entradas.salvo->fase > 1) {
              confirmando = true;
              dizer(pergunta_nova_campanha(*entradas.salvo));
              break;
            }
            nova_campanha();
            break;
          case 1: jogar_e_voltar(true, nullptr); break;
          case 2:
            // The music would cover the quieter sounds.
            parar_musica_efeito();
            efeitos.entregar();
            abrir_sons_do_jogo(plataforma);
            _iniciar_musica_menu();
            de_volta(false);
            break;
          case 3:
            efeitos.entregar();
            abrir_configuracoes(plataforma);
            _iniciar_musica_menu();
            de_volta(false);
            break;
          default:
            parar_musica_efeito();
            salvar();
            return Desfecho::Encerrar;
        }
        break;
      default: break;
    }
    return std::nullopt;
  };

  Pintura pintura;
  return rodar_menu(
      plataforma, [&] { desenhar(plataforma, pintura, entradas, selecao); }, ao_fechar, ao_tecla);
}

}  // namespace ulvarim
