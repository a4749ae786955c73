// The main menu: greets the player, reads its four entries aloud, starts the
// game or the tutorial, opens the settings and steps both volumes anywhere.
#include "menu.h"

#include <array>

#include "audio.h"
#include "config.h"
#include "fala.h"
#include "escuta.h"
#include "fonte.h"
#include "game/jogo.h"
#include "menu_config.h"
#include "menu_sons.h"

namespace ulvarim {

namespace {

constexpr std::array<const char*, 5> ENTRADAS = {"Jogar", "Tutorial", "Sons do jogo", "Configurações",
                                                 "Sair"};
constexpr int N = static_cast<int>(ENTRADAS.size());

// Drawn when the selection or the player's name changed.
void desenhar(Tela& tela, Pintura& pintura, int selecao) {
  if (!pintura.precisa(std::to_string(selecao) + "\n" + config_texto("player_name"))) return;
  limpar_tela(tela, 5, 12, 20);
  desenhar_texto_centrado(tela, "ULVARIM", 38, true, {255, 215, 0, 255}, 90);
  desenhar_texto_centrado(tela, "Jogador: " + config_texto("player_name"), 24, false, {170, 220, 255, 255}, 150);
  for (int i = 0; i < N; ++i) {
    SDL_Color cor = i == selecao ? SDL_Color{255, 255, 255, 255} : SDL_Color{110, 110, 110, 255};
    desenhar_texto_centrado(tela, ENTRADAS[i], 38, true, cor, 220 + 55 * i);
  }
  mostrar_tela(tela);
}

void mover(int& selecao, int passo) {
  selecao = ((selecao + passo) % N + N) % N;
  tocar("menu_move");
  falar(ENTRADAS[selecao]);
}

}  // namespace

void _iniciar_musica_menu() {
  if (config_bool("menu_music")) tocar_musica("stealth-in-the-woods.mp3");
}

std::string menu_principal(Tela& screen, Relogio& clock) {
  int selecao = 0;
  _iniciar_musica_menu();
  falar("Ulvarim. Bem-vindo, " + config_texto("player_name") + ".");
  // A player whose screen reader is not what speaks hears why, once, in the
  // words of the settings entry.
  avisar_rota_da_fala();
  falar(ENTRADAS[selecao], false);

  auto ao_fechar = [] {
    parar_musica();
    salvar();
    return std::string("sair");
  };
  auto ao_tecla = [&](const EventoTecla& ev) -> Resultado {
    if (tecla_de_escuta(ev.tecla, TelaAjuda::MenuPrincipal)) return std::nullopt;
    switch (ev.tecla) {
      case Tecla::Cima: mover(selecao, -1); break;
      case Tecla::Baixo: mover(selecao, +1); break;
      case Tecla::Home: ajustar_volume("volume_efeitos", +0.05); break;
      case Tecla::End: ajustar_volume("volume_efeitos", -0.05); break;
      case Tecla::PageUp: ajustar_volume("volume_musica", +0.05); break;
      case Tecla::PageDown: ajustar_volume("volume_musica", -0.05); break;
      case Tecla::Enter:
        tocar("menu_confirm");
        switch (selecao) {
          case 0:
          case 1:
            parar_musica();
            jogar(screen, clock, selecao == 1);
            _iniciar_musica_menu();
            falar("Menu principal.");
            break;
          case 2:
            // The music would cover the quieter sounds.
            parar_musica();
            abrir_sons_do_jogo(screen, clock);
            _iniciar_musica_menu();
            falar("Menu principal.");
            break;
          case 3:
            abrir_configuracoes(screen, clock);
            _iniciar_musica_menu();
            falar("Menu principal.");
            break;
          default:
            parar_musica();
            salvar();
            return std::string("sair");
        }
        break;
      default: break;
    }
    return std::nullopt;
  };

  Pintura pintura;
  for (;;) {
    desenhar(screen, pintura, selecao);
    if (Resultado r = tratar_eventos(ao_fechar, ao_tecla)) {
      // Leaving the main menu ends the program, and the fonts must be closed
      // before SDL_ttf shuts down.
      liberar_fontes();
      return *r;
    }
    clock.tick(30);
  }
}

}  // namespace ulvarim
