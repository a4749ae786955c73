// Key help, message history and pause, as every screen offers them.
#include "escuta.h"

#include "config.h"
#include "fala.h"

namespace ulvarim {

namespace {

Mensagem dificuldade_atual() {
  return M(config_texto("dificuldade") == "assistida" ? "dificuldade.assistida" : "dificuldade.original");
}

}  // namespace

std::string texto_ajuda(TelaAjuda tela) {
  Mensagem m = M("ajuda.fase");
  switch (tela) {
    case TelaAjuda::MenuPrincipal: m = M("ajuda.menu_principal").sub("dificuldade", dificuldade_atual()); break;
    case TelaAjuda::Configuracoes: m = M("ajuda.configuracoes"); break;
    case TelaAjuda::SonsDoJogo: m = M("ajuda.sons_do_jogo"); break;
    case TelaAjuda::ZonaSegura: m = M("ajuda.zona_segura"); break;
    case TelaAjuda::Fase: m = M("ajuda.fase").sub("dificuldade", dificuldade_atual()); break;
    case TelaAjuda::Tutorial: m = M("ajuda.tutorial").sub("dificuldade", dificuldade_atual()); break;
  }
  return texto(M("ajuda.com_historico").sub("ajuda", m).sub("historico", M("ajuda.historico")));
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
  falar(M(ativa_ ? "pausa.pausado" : "pausa.retomado"));
}

void Pausa::perder_foco() {
  if (ativa_) return;
  ativa_ = true;
  falar(M("pausa.foco_perdido"));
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
      falar(M("pausa.pausado"));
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
