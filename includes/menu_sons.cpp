// "Sons do jogo": Up and Down go through every sound of the game, each named
// with what it means; Enter plays it, and a sound that comes from a place is
// played three steps to a side, as the game would place it.
#include "menu_sons.h"

#include "audio.h"
#include "efeitos.h"
#include "escuta.h"
#include "fala.h"
#include "fonte.h"
#include "contexto.h"
#include "sons_do_jogo.h"

namespace ulvarim {

namespace {

constexpr int PASSOS = 3;

void desenhar(Tela& tela, const SomDoJogo& som) {
  limpar_tela(tela, 10, 16, 24);
  desenhar_texto_centrado(tela, texto(M("sons.titulo")), 34, true, {255, 215, 0, 255}, 80);
  desenhar_texto_centrado(tela, texto(rotulo_do_som(som)), 34, true, {255, 255, 255, 255}, 220);
  desenhar_texto_centrado(tela, texto(significado_do_som(som)), 20, false, {170, 220, 255, 255}, 280);
  mostrar_tela(tela);
}

// The side a key places a sound at, three steps from the player; nothing for
// any other key.
std::optional<std::pair<int, int>> lado_da_tecla(const EventoTecla& ev) {
  switch (ev.tecla) {
    case Tecla::Esquerda:
    case Tecla::A: return std::pair{-PASSOS, 0};
    case Tecla::Direita:
    case Tecla::D: return std::pair{PASSOS, 0};
    case Tecla::W: return std::pair{0, -PASSOS};
    case Tecla::S: return std::pair{0, PASSOS};
    case Tecla::Cima:
      if (ev.shift) return std::pair{0, -PASSOS};
      return std::nullopt;
    case Tecla::Baixo:
      if (ev.shift) return std::pair{0, PASSOS};
      return std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace

void abrir_sons_do_jogo(Tela& screen, Relogio& clock) {
  const auto& sons = sons_do_jogo();
  const int n = static_cast<int>(sons.size());
  int selecao = 0;
  bool disse_sem_direcional = false;
  {
    EfeitosDaTela efeitos;
    dizer(M("sons.abertura"));
    dizer_texto(fala_do_som(sons[0]), false);
  }

  auto ao_fechar = [&] {
    EfeitosDaTela efeitos;
    calar_som(sons[static_cast<std::size_t>(selecao)].nome);
    return std::string("voltar");
  };
  auto ao_tecla = [&](const EventoTecla& ev) -> Resultado {
    EfeitosDaTela efeitos;
    if (tecla_de_escuta(ev.tecla, TelaAjuda::SonsDoJogo)) return std::nullopt;
    const SomDoJogo& som = sons[static_cast<std::size_t>(selecao)];
    if (auto lado = lado_da_tecla(ev)) {
      if (som.posicional) {
        soar_na_grade(som.nome, lado->first, lado->second);
        // North and south are the variants "Som direcional" plays; without
        // it they are the centre's sound, which would seem a fault. Said
        // once a visit, after the sound.
        if (lado->second != 0 && !config().som_direcional.value_or(false) && !disse_sem_direcional) {
          disse_sem_direcional = true;
          dizer(M("sons.sem_direcional"), false);
        }
      } else {
        dizer(M("sons.nao_posicional"));
      }
      return std::nullopt;
    }
    switch (ev.tecla) {
      case Tecla::Escape: calar_som(som.nome); return std::string("voltar");
      case Tecla::Cima:
      case Tecla::Baixo:
        // A long bed (the rain, the night) stops when the player moves on.
        calar_som(som.nome);
        selecao = ((selecao + (ev.tecla == Tecla::Cima ? -1 : 1)) % n + n) % n;
        soar("menu_move");
        dizer_texto(fala_do_som(sons[static_cast<std::size_t>(selecao)]));
        break;
      case Tecla::Enter:
        // Heard as it is, from the middle; the loops play once here.
        if (som.posicional)
          soar_na_grade(som.nome, 0, 0);
        else
          soar(som.nome);
        break;
      default: break;
    }
    return std::nullopt;
  };

  rodar_menu(clock, [&] { desenhar(screen, sons[static_cast<std::size_t>(selecao)]); }, ao_fechar, ao_tecla);
}

}  // namespace ulvarim
