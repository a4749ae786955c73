// The settings menu: both volumes, speech through the screen reader, the menu
// music and the tutorial flag; every change is spoken, saved and shown at once.
#include "menu_config.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "audio.h"
#include "config.h"
#include "escuta.h"
#include "fala.h"
#include "fonte.h"

namespace ulvarim {

namespace {

constexpr std::array<const char*, 9> ENTRADAS = {
    "Volume de efeitos", "Volume de música", "NVDA",           "Música do menu",     "Reiniciar tutorial",
    "Dificuldade",       "Som direcional",   "Velocidade da fala", "Voltar"};
constexpr int N = static_cast<int>(ENTRADAS.size());
constexpr int DIFICULDADE = 5;
constexpr int SOM_DIRECIONAL = 6;
constexpr int VELOCIDADE = 7;

// The rate only means something while the game speaks with its own voice.
int velocidade_atual() { return velocidade_fala().value_or(100); }
std::string velocidade_detalhe() {
  switch (via_da_fala()) {
    case ViaDaFala::VozPropria: return "Velocidade da fala: " + std::to_string(velocidade_atual()) + "%";
    case ViaDaFala::LeitorDeTela: return "Velocidade da fala: a do seu leitor de tela";
    default: return "Velocidade da fala: sem voz, a fala sai em texto";
  }
}

// Steps the own voice's rate, saves it and says it at the new rate.
void ajustar_velocidade(int passo) {
  if (via_da_fala() != ViaDaFala::VozPropria) return falar(velocidade_detalhe() + ".");
  const int nova = std::clamp(velocidade_atual() + passo, VELOCIDADE_FALA_MINIMA, VELOCIDADE_FALA_MAXIMA);
  config()["velocidade_fala"] = nova;
  salvar();
  falar("Velocidade da fala em " + std::to_string(nova) + " por cento");
}

// Anything but "assistida" plays as the original game.
std::string dificuldade() { return config_texto("dificuldade") == "assistida" ? "assistida" : "original"; }

std::string numero_porcento(const std::string& chave) {
  return std::to_string(static_cast<int>(std::trunc(config_volume(chave) * 100.0)));
}
std::string porcento(const std::string& chave) { return numero_porcento(chave) + "%"; }

// Rebuilt on every frame from the live record, so a change shows at once.
std::string detalhe(int i) {
  switch (i) {
    case 0: return "Efeitos: " + porcento("volume_efeitos");
    case 1: return "Música: " + porcento("volume_musica");
    // With the route in use, so a player can tell which voice (if any) speaks.
    case 2: return descrever_rota_da_fala();
    case 3: return std::string("Música do menu: ") + (config_bool("menu_music") ? "ligada" : "desligada");
    case 4: return config_bool("tutorial_concluido") ? "Tutorial: concluído" : "Tutorial: pendente";
    case DIFICULDADE: return "Dificuldade: " + dificuldade();
    case SOM_DIRECIONAL:
      return std::string("Som direcional: ") + (config_bool("som_direcional") ? "ligado" : "desligado");
    case VELOCIDADE: return velocidade_detalhe();
    default: return "Voltar ao menu principal";
  }
}

// What moving onto an entry says: its name with the value its detail line
// shows, since a listener cannot read the line.
std::string falado(int i) {
  switch (i) {
    case 0: return std::string(ENTRADAS[0]) + ", " + numero_porcento("volume_efeitos") + " por cento";
    case 1: return std::string(ENTRADAS[1]) + ", " + numero_porcento("volume_musica") + " por cento";
    case 4: return std::string(ENTRADAS[4]) + ". " + detalhe(4);
    case VELOCIDADE:
      if (via_da_fala() == ViaDaFala::VozPropria)
        return std::string(ENTRADAS[VELOCIDADE]) + ", " + std::to_string(velocidade_atual()) + " por cento";
      return detalhe(VELOCIDADE);
    case N - 1: return ENTRADAS[static_cast<std::size_t>(i)];
    default: return detalhe(i);
  }
}

// Drawn when the selection or a value changed.
void desenhar(Tela& tela, Pintura& pintura, int selecao) {
  std::string quadro = std::to_string(selecao);
  for (int i = 0; i < N; ++i) {
    quadro += '\n';
    quadro += detalhe(i);
  }
  if (!pintura.precisa(quadro)) return;
  limpar_tela(tela, 10, 16, 24);
  desenhar_texto_centrado(tela, "CONFIGURAÇÕES", 34, true, {255, 215, 0, 255}, 80);
  for (int i = 0; i < N; ++i) {
    SDL_Color cor = i == selecao ? SDL_Color{255, 255, 255, 255} : SDL_Color{110, 110, 110, 255};
    desenhar_texto_centrado(tela, ENTRADAS[i], 34, true, cor, 180 + 48 * i);
    desenhar_texto_centrado(tela, detalhe(i), 22, false, {170, 220, 255, 255}, 214 + 48 * i);
  }
  mostrar_tela(tela);
}

const char* const FIM = "voltar";

Resultado sair_salvando() {
  salvar();
  return std::string(FIM);
}

}  // namespace

void abrir_configuracoes(Tela& screen, Relogio& clock) {
  int selecao = 0;
  falar("Configurações. Use setas para navegar. Enter altera opções e Escape volta.");
  falar(falado(selecao), false);

  // Closing the window only leaves this menu; the main menu takes over.
  auto ao_fechar = [] { return *sair_salvando(); };
  auto ao_tecla = [&](const EventoTecla& ev) -> Resultado {
    if (tecla_de_escuta(ev.tecla, TelaAjuda::Configuracoes)) return std::nullopt;
    switch (ev.tecla) {
      case Tecla::Escape: return sair_salvando();
      case Tecla::Cima:
      case Tecla::Baixo:
        selecao = ((selecao + (ev.tecla == Tecla::Cima ? -1 : 1)) % N + N) % N;
        tocar("menu_move");
        falar(falado(selecao));
        break;
      case Tecla::Esquerda:
      case Tecla::Direita: {
        double passo = ev.tecla == Tecla::Direita ? 0.05 : -0.05;
        if (selecao == 0) ajustar_volume("volume_efeitos", passo);
        if (selecao == 1) ajustar_volume("volume_musica", passo);
        if (selecao == VELOCIDADE)
          ajustar_velocidade(ev.tecla == Tecla::Direita ? VELOCIDADE_FALA_PASSO : -VELOCIDADE_FALA_PASSO);
        break;
      }
      case Tecla::Enter:
        tocar("menu_confirm");
        switch (selecao) {
          case 0: ajustar_volume("volume_efeitos", 0.05); break;
          case 1: ajustar_volume("volume_musica", 0.05); break;
          case 2:
            falar(std::string("NVDA ") + (alternar("nvda") ? "ligado" : "desligado") + ".");
            break;
          case 3: {
            const bool ligada = alternar("menu_music");
            // Off means silence now, not after the next game.
            if (!ligada) parar_musica();
            falar(std::string("Música do menu ") + (ligada ? "ligada" : "desligada") + ".");
            break;
          }
          case 4:
            config()["tutorial_concluido"] = false;
            salvar();
            falar("Tutorial reiniciado.");
            break;
          case DIFICULDADE:
            config()["dificuldade"] = dificuldade() == "assistida" ? "original" : "assistida";
            salvar();
            falar(detalhe(DIFICULDADE));
            break;
          case SOM_DIRECIONAL:
            // Written from now on, so a new settings file stays as it was.
            config()["som_direcional"] = !config_bool("som_direcional");
            salvar();
            falar(detalhe(SOM_DIRECIONAL));
            break;
          case VELOCIDADE: ajustar_velocidade(VELOCIDADE_FALA_PASSO); break;
          default: return sair_salvando();
        }
        break;
      default: break;
    }
    return std::nullopt;
  };

  Pintura pintura;
  for (;;) {
    desenhar(screen, pintura, selecao);
    if (tratar_eventos(ao_fechar, ao_tecla)) return;
    clock.tick(30);
  }
}

}  // namespace ulvarim
