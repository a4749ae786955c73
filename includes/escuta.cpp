// Key help, message history and pause, as every screen offers them.
#include "escuta.h"

#include "config.h"
#include "fala.h"

namespace ulvarim {

namespace {

const char* const HISTORICO =
    " F1 repete esta ajuda. F3 repete a última mensagem; F4 volta e F5 avança pelas últimas 30 mensagens.";

std::string dificuldade_atual() {
  return config_texto("dificuldade") == "assistida" ? "assistida" : "original";
}

}  // namespace

std::string texto_ajuda(TelaAjuda tela) {
  switch (tela) {
    case TelaAjuda::MenuPrincipal:
      return "Ajuda do menu principal. Setas para cima e para baixo escolhem, Enter confirma. "
             "Home e End ajustam o volume dos efeitos, Page Up e Page Down o da música. "
             "Em Configurações, a opção Dificuldade escolhe entre original e assistida, feita para vencer "
             "só de ouvido; agora está " + dificuldade_atual() + "." + HISTORICO;
    case TelaAjuda::Configuracoes:
      return std::string("Ajuda das configurações. Setas para cima e para baixo escolhem a opção, dita com seu "
                         "valor. Setas para esquerda e direita ajustam os volumes e a velocidade da voz do jogo. "
                         "Enter altera a opção. "
                         "Dificuldade alterna entre original e assistida, feita para vencer só de ouvido. "
                         "Escape volta ao menu principal.") + HISTORICO;
    case TelaAjuda::ZonaSegura:
      return std::string("Ajuda da zona segura. Setas ou W A S D andam. N diz onde fica o portão, B dá a "
                         "bússola, C as coordenadas, V o clima, Tab ou F2 o resumo. G coleta suprimentos, "
                         "H usa um item, F quebra parede frágil ou caixa. Enter fala com sobreviventes e lojas. "
                         "Shift mais Enter abre o portão. P pausa e retoma. Escape volta ao menu.") + HISTORICO;
    case TelaAjuda::Fase:
    case TelaAjuda::Tutorial:
      return std::string(tela == TelaAjuda::Tutorial ? "Ajuda do tutorial. " : "Ajuda da fase. ") +
             "Setas ou W A S D andam. N diz o objetivo e a distância, B dá a bússola, C as coordenadas, "
             "V o clima, Tab ou F2 o estado completo. G coleta ou resgata o refém. Enter religa o gerador, "
             "abre lojas e examina carros. H usa um item, F quebra parede frágil ou caixa. "
             "Espaço ou Control atira, R recarrega, Q e E ou os números trocam de arma. "
             "P pausa e retoma. Escape volta ao menu. Dificuldade " + dificuldade_atual() + "." + HISTORICO;
  }
  return {};
}

bool tecla_de_escuta(Tecla tecla, TelaAjuda tela) {
  switch (tecla) {
    case Tecla::F1: falar_fora_do_historico(texto_ajuda(tela)); return true;
    case Tecla::F3: repetir_ultima_fala(); return true;
    case Tecla::F4: fala_anterior_do_historico(); return true;
    case Tecla::F5: fala_seguinte_do_historico(); return true;
    default: return false;
  }
}

void Pausa::alternar() {
  ativa_ = !ativa_;
  falar(ativa_ ? "Jogo pausado. Pressione P para continuar." : "Jogo retomado.");
}

void Pausa::perder_foco() {
  if (ativa_) return;
  ativa_ = true;
  falar("Jogo pausado: a janela perdeu o foco. Pressione P para continuar.");
}

bool Pausa::deixa_passar(Tecla tecla) const {
  switch (tecla) {
    case Tecla::Escape:
    case Tecla::N:
    case Tecla::B:
    case Tecla::C:
    case Tecla::V:
    case Tecla::Tab:
    case Tecla::F2:
      return true;
    case Tecla::Outra:
      // Shift, Alt and the like, on the way to another window.
      return false;
    default:
      falar("Jogo pausado. Pressione P para continuar.");
      return false;
  }
}

bool Pausa::tomar_tecla(Tecla tecla, TelaAjuda tela) {
  if (tecla_de_escuta(tecla, tela)) return true;
  if (tecla == Tecla::P) {
    alternar();
    return true;
  }
  return ativa_ && !deixa_passar(tecla);
}

}  // namespace ulvarim
