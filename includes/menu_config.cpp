// The settings menu: both volumes, speech through the screen reader, the menu
// music, the tutorial flag, the difficulty with its own knobs and the game
// speed, directional sound, mono sound, the speech rate, the guide's beacon
// and wall tones, the speech detail and the language; every change is
// spoken, saved and shown at once.
#include "menu_config.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "config.h"
#include "crash.h"
#include "efeitos.h"
#include "escuta.h"
#include "fala.h"
#include "game/dificuldade.h"
#include "game/pistas.h"
#include "menu_dificuldade.h"
#include "tela.h"

namespace ulvarim {

namespace {

// The entries' names, in the player's language.
const std::array<Mensagem, 16>& entradas() {
  static const std::array<Mensagem, 16> e = {
      M("config.volume_efeitos"), M("config.volume_musica"),      M("config.nvda"),
      M("config.musica_menu"),    M("config.reiniciar_tutorial"), M("config.dificuldade"),
      M("config.ajustes"),        M("config.velocidade_jogo"),
      M("config.som_direcional"), M("config.som_mono"),           M("config.velocidade_fala"),
      // The guide's two choices.
      M("config.farol"), M("config.paredes"),
      M("config.detalhe_fala"), M("config.idioma"), M("config.voltar")};
  return e;
}
constexpr int N = 16;
constexpr int DIFICULDADE = 5;
constexpr int AJUSTES = 6;
constexpr int VELOCIDADE_JOGO = 7;
constexpr int SOM_DIRECIONAL = 8;
constexpr int SOM_MONO = 9;
constexpr int VELOCIDADE = 10;
constexpr int FAROL = 11;
constexpr int PAREDES = 12;
constexpr int DETALHE_FALA = 13;
constexpr int IDIOMA = 14;

// Ten entries with the line under each fit the 600-pixel window, 48 pixels
// apart, once the title and the list move up. With more, the window shows
// ten, scrolled so the selected one and its neighbours stay in sight.
constexpr int TOPO_TITULO = 40;
constexpr int VISIVEIS = 10;
int topo_da_entrada(int linha) { return 100 + 48 * linha; }
int topo_do_detalhe(int linha) { return 134 + 48 * linha; }
int primeira_visivel(int selecao) { return std::clamp(selecao - VISIVEIS / 2 + 1, 0, std::max(0, N - VISIVEIS)); }

int velocidade_jogo() { return velocidade_jogo_escolhida(); }

// Left and Right step the world's speed by 10 %, from 50 % to 100 %; Enter
// steps it down and from 50 % back to 100 %. Written from the first change on.
void ajustar_velocidade_jogo(int passo, bool volta) {
  int nova = velocidade_jogo() + passo;
  if (volta && nova < VELOCIDADE_JOGO_MINIMA) nova = 100;
  nova = std::clamp(nova, VELOCIDADE_JOGO_MINIMA, 100);
  config().velocidade_jogo = nova;
  salvar();
  dizer(M("config.velocidade_jogo_em").num("n", nova));
}

std::string nome(int i) { return texto(entradas()[static_cast<std::size_t>(i)]); }

// The rate only means something while the game speaks with its own voice.
int velocidade_atual() { return velocidade_fala().value_or(100); }
Mensagem velocidade_detalhe() {
  switch (via_da_fala()) {
    case ViaDaFala::VozPropria: return M("config.detalhe.velocidade").num("n", velocidade_atual());
    case ViaDaFala::LeitorDeTela: return M("config.detalhe.velocidade_leitor");
    default: return M("config.detalhe.velocidade_texto");
  }
}

// Steps the own voice's rate, saves it and says it at the new rate.
void ajustar_velocidade(int passo) {
  if (via_da_fala() != ViaDaFala::VozPropria)
    return dizer(M("config.frase").sub("texto", velocidade_detalhe()));
  const int nova = std::clamp(velocidade_atual() + passo, VELOCIDADE_FALA_MINIMA, VELOCIDADE_FALA_MAXIMA);
  config().velocidade_fala = nova;
  salvar();
  dizer(M("config.velocidade_em").num("n", nova));
}

// A language is named in its own words, so a player who switched by mistake
// still recognises the way back.
Mensagem nome_do_idioma(Idioma i) { return (i == Idioma::En ? M("idioma.en") : M("idioma.pt_br")); }

// With two languages, Enter and both arrows go to the other one. Saved at
// once (written from now on, so a new settings file stays as it was), and
// said in the new language, naming the way back.
void trocar_idioma() {
  const Idioma antes = idioma_atual();
  const Idioma depois = antes == Idioma::En ? Idioma::PtBR : Idioma::En;
  definir_idioma(depois);
  salvar();
  preparar_textos_do_erro();
  dizer(M("config.idioma_mudou").sub("idioma", nome_do_idioma(depois)).sub("outro", nome_do_idioma(antes)));
}

std::string detalhe(int i);

// Two levels: Enter and both arrows go to the other one, saved at once.
void trocar_detalhe_fala() {
  // Written from now on, so a new settings file stays as it was.
  config().detalhe_fala = detalhe_fala_breve() ? DetalheFala::Completo : DetalheFala::Breve;
  salvar();
  dizer_texto(detalhe(DETALHE_FALA));
}

int numero_porcento(double volume) { return static_cast<int>(std::trunc(volume * 100.0)); }

// Rebuilt on every frame from the live record, so a change shows at once.
std::string detalhe(int i) {
  switch (i) {
    case 0: return texto(M("config.detalhe.efeitos").num("n", numero_porcento(config().volume_efeitos)));
    case 1: return texto(M("config.detalhe.musica").num("n", numero_porcento(config().volume_musica)));
    // With the route in use, so a player can tell which voice (if any) speaks.
    case 2: return descrever_rota_da_fala();
    case 3:
      return texto((config().menu_music ? M("config.detalhe.musica_menu_ligada")
                                        : M("config.detalhe.musica_menu_desligada")));
    case 4:
      return texto((config().tutorial_concluido ? M("config.detalhe.tutorial_concluido")
                                                : M("config.detalhe.tutorial_pendente")));
    case DIFICULDADE:
      return texto(
          M("config.detalhe.dificuldade").sub("dificuldade", nome_da_dificuldade(dificuldade_escolhida())));
    case AJUSTES:
      return texto(
          M("config.detalhe.ajustes").sub("dificuldade", nome_da_dificuldade(dificuldade_escolhida())));
    case VELOCIDADE_JOGO: return texto(M("config.detalhe.velocidade_jogo").num("n", velocidade_jogo()));
    case SOM_DIRECIONAL:
      return texto((config().som_direcional.value_or(false) ? M("config.detalhe.som_direcional_ligado")
                                                            : M("config.detalhe.som_direcional_desligado")));
    case SOM_MONO:
      return texto((config().som_mono.value_or(false) ? M("config.detalhe.som_mono_ligado")
                                                      : M("config.detalhe.som_mono_desligado")));
    case VELOCIDADE: return texto(velocidade_detalhe());
    case FAROL: return texto(M(config().farol.value_or(false) ? "farol.ligado" : "farol.desligado"));
    case PAREDES:
      return texto(M(config().sons_paredes.value_or(false) ? "config.detalhe.paredes_ligado"
                                                           : "config.detalhe.paredes_desligado"));
    case DETALHE_FALA:
      return texto(M("config.detalhe.detalhe_fala")
                       .sub("detalhe", detalhe_fala_breve() ? M("detalhe_fala.breve") : M("detalhe_fala.completo")));
    case IDIOMA: return texto(M("config.detalhe.idioma").sub("idioma", nome_do_idioma(idioma_atual())));
    default: return texto(M("config.detalhe.voltar"));
  }
}

// What moving onto an entry says: its name with the value its detail line
// shows, since a listener cannot read the line.
std::string falado(int i) {
  switch (i) {
    case 0: return texto(M("config.falado.efeitos").num("n", numero_porcento(config().volume_efeitos)));
    case 1: return texto(M("config.falado.musica").num("n", numero_porcento(config().volume_musica)));
    case 4: return texto(M("config.falado.tutorial").lit("detalhe", detalhe(4)));
    case VELOCIDADE_JOGO: return texto(M("config.falado.velocidade_jogo").num("n", velocidade_jogo()));
    case VELOCIDADE:
      if (via_da_fala() == ViaDaFala::VozPropria)
        return texto(M("config.falado.velocidade").num("n", velocidade_atual()));
      return detalhe(VELOCIDADE);
    case N - 1: return nome(i);
    default: return detalhe(i);
  }
}

// Drawn when the selection or a value changed.
void desenhar(Plataforma& tela, Pintura& pintura, int selecao) {
  std::string quadro = std::to_string(selecao) + '\n' + nome(0);
  for (int i = 0; i < N; ++i) {
    quadro += '\n';
    quadro += detalhe(i);
  }
  if (!pintura.precisa(quadro)) return;
  tela.limpar({10, 16, 24});
  tela.desenhar_texto(texto(M("config.titulo")), 34, true, {255, 215, 0}, TOPO_TITULO);
  const int primeira = primeira_visivel(selecao);
  for (int i = primeira; i < std::min(N, primeira + VISIVEIS); ++i) {
    Cor cor = i == selecao ? Cor{255, 255, 255} : Cor{110, 110, 110};
    tela.desenhar_texto(nome(i), 34, true, cor, topo_da_entrada(i - primeira));
    tela.desenhar_texto(detalhe(i), 22, false, {170, 220, 255}, topo_do_detalhe(i - primeira));
  }
  tela.mostrar();
}

Desfecho sair_salvando() {
  salvar();
  return Desfecho::Voltar;
}

class TelaDeConfiguracoes : public Painel {
 public:
  int quadros_por_segundo() const override { return 30; }
  Transicao entrar(Plataforma&) override {
    dizer(M("config.abertura"));
    dizer_texto(falado(selecao_), false);
    return Transicao::ficar();
  }
  // Back from "Ajustes da dificuldade", the only submenu.
  Transicao retomar(Plataforma&, Desfecho) override {
    dizer_texto(falado(AJUSTES));
    return Transicao::ficar();
  }
  void desenhar(Plataforma& plataforma) override { ulvarim::desenhar(plataforma, pintura_, selecao_); }
  Transicao ordem(Plataforma&, const Ordem& ordem) override {
    if (acao_de_escuta(ordem.acao, TelaAjuda::Configuracoes)) return Transicao::ficar();
    switch (ordem.acao) {
      case Acao::Voltar: return Transicao::fechar(sair_salvando());
      case Acao::MenuCima:
      case Acao::MenuBaixo:
        selecao_ = ((selecao_ + (ordem.acao == Acao::MenuCima ? -1 : 1)) % N + N) % N;
        soar("menu_move");
        dizer_texto(falado(selecao_));
        break;
      case Acao::MenuEsquerda:
      case Acao::MenuDireita: {
        const bool direita = ordem.acao == Acao::MenuDireita;
        double passo = direita ? 0.05 : -0.05;
        if (selecao_ == 0) ajustar_volume(&Configuracoes::volume_efeitos, passo);
        if (selecao_ == 1) ajustar_volume(&Configuracoes::volume_musica, passo);
        if (selecao_ == VELOCIDADE)
          ajustar_velocidade(direita ? VELOCIDADE_FALA_PASSO : -VELOCIDADE_FALA_PASSO);
        if (selecao_ == IDIOMA) trocar_idioma();
        if (selecao_ == DETALHE_FALA) trocar_detalhe_fala();
        if (selecao_ == DIFICULDADE) {
          trocar_dificuldade(direita ? 1 : -1);
          dizer_texto(detalhe(DIFICULDADE));
        }
        if (selecao_ == VELOCIDADE_JOGO)
          ajustar_velocidade_jogo(direita ? VELOCIDADE_JOGO_PASSO : -VELOCIDADE_JOGO_PASSO, false);
        break;
      }
      case Acao::Confirmar:
        soar("menu_confirm");
        switch (selecao_) {
          case 0: ajustar_volume(&Configuracoes::volume_efeitos, 0.05); break;
          case 1: ajustar_volume(&Configuracoes::volume_musica, 0.05); break;
          case 2:
            dizer((alternar(&Configuracoes::nvda) ? M("config.nvda_ligado") : M("config.nvda_desligado")));
            break;
          case 3: {
            const bool ligada = alternar(&Configuracoes::menu_music);
            // Off means silence now, not after the next game.
            if (!ligada) parar_musica_efeito();
            dizer((ligada ? M("config.musica_menu_ligada") : M("config.musica_menu_desligada")));
            break;
          }
          case 4:
            config().tutorial_concluido = false;
            salvar();
            dizer(M("config.tutorial_reiniciado"));
            break;
          case DIFICULDADE:
            trocar_dificuldade(1);
            dizer_texto(detalhe(DIFICULDADE));
            break;
          case AJUSTES: return Transicao::abrir(tela_de_ajustes_dificuldade());
          case VELOCIDADE_JOGO: ajustar_velocidade_jogo(-VELOCIDADE_JOGO_PASSO, true); break;
          case SOM_DIRECIONAL:
            // Written from now on, so a new settings file stays as it was.
            config().som_direcional = !config().som_direcional.value_or(false);
            salvar();
            dizer_texto(detalhe(SOM_DIRECIONAL));
            break;
          case SOM_MONO:
            // Written from now on, so a new settings file stays as it was;
            // the mix follows at once.
            config().som_mono = !config().som_mono.value_or(false);
            salvar();
            atualizar_volumes_efeito();
            dizer_texto(detalhe(SOM_MONO));
            break;
          case VELOCIDADE: ajustar_velocidade(VELOCIDADE_FALA_PASSO); break;
          case FAROL:
          case PAREDES: {
            // Written from now on, so a new settings file stays as it was.
            std::optional<bool>& escolha = selecao_ == FAROL ? config().farol : config().sons_paredes;
            escolha = !escolha.value_or(false);
            salvar();
            dizer_texto(detalhe(selecao_));
            break;
          }
          case DETALHE_FALA: trocar_detalhe_fala(); break;
          case IDIOMA: trocar_idioma(); break;
          default: return Transicao::fechar(sair_salvando());
        }
        break;
      default: break;
    }
    return Transicao::ficar();
  }
  // Closing the window only leaves this menu; the main menu takes over.
  Desfecho fechar() override { return sair_salvando(); }

 private:
  int selecao_ = 0;
  Pintura pintura_;
};

}  // namespace

std::unique_ptr<Painel> tela_de_configuracoes() { return std::make_unique<TelaDeConfiguracoes>(); }

}  // namespace ulvarim
