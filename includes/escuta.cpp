// Key help, message history and pause, as every screen offers them.
#include "escuta.h"

#include "atalhos.h"
#include "efeitos.h"
#include "game/dificuldade.h"

namespace ulvarim {

namespace {

Mensagem dificuldade_atual() { return nome_da_dificuldade(dificuldade_escolhida()); }

// A play screen's help: its title, a line for each action naming the keys
// as the player bound them, in the table's order, and the difficulty.
std::string ajuda_de_jogo(const char* titulo, Contexto c, bool com_dificuldade) {
  std::string t = texto(M(titulo));
  // Appended piece by piece: GCC 12 warns falsely on " " + a temporary.
  const auto juntar = [&t](const Mensagem& m) {
    t += ' ';
    t += texto(m);
  };
  for (const Mensagem& linha : linhas_de_ajuda(c, atalhos_do_jogador())) juntar(linha);
  if (com_dificuldade) juntar(M("ajuda.dificuldade").sub("dificuldade", dificuldade_atual()));
  return t;
}

// A pause line names the pause key from the table.
Mensagem com_tecla_da_pausa(Mensagem m) { return m.sub("tecla", teclas_do_jogador(Acao::Pausa)); }

}  // namespace

std::string ajuda_de_menu(const Mensagem& paragrafo) {
  std::string t = texto(paragrafo);
  if (const std::optional<Mensagem> trocadas = menu_com_teclas_trocadas(atalhos_do_jogador())) {
    t += ' ';
    t += texto(*trocadas);
  }
  return t;
}

std::string texto_ajuda(TelaAjuda tela) {
  std::string t;
  switch (tela) {
    case TelaAjuda::MenuPrincipal:
      t = ajuda_de_menu(M("ajuda.menu_principal").sub("dificuldade", dificuldade_atual()));
      break;
    case TelaAjuda::Configuracoes: t = ajuda_de_menu(M("ajuda.configuracoes")); break;
    case TelaAjuda::SonsDoJogo: t = ajuda_de_menu(M("ajuda.sons_do_jogo")); break;
    case TelaAjuda::ZonaSegura:
      t = ajuda_de_jogo("ajuda.titulo.zona_segura", Contexto::ZonaSegura, false);
      break;
    case TelaAjuda::Fase: t = ajuda_de_jogo("ajuda.titulo.fase", Contexto::Partida, true); break;
    case TelaAjuda::Tutorial: t = ajuda_de_jogo("ajuda.titulo.tutorial", Contexto::Partida, true); break;
  }
  return texto(M("ajuda.com_historico").lit("ajuda", t).sub("historico", M("ajuda.historico")));
}

bool acao_de_escuta(Acao acao, TelaAjuda tela) {
  switch (acao) {
    case Acao::Ajuda: dizer_fora_do_historico(texto_ajuda(tela)); return true;
    case Acao::RepetirFala: pedir_historico(EfeitoHistorico::Passo::Repetir); return true;
    case Acao::FalaAnterior: pedir_historico(EfeitoHistorico::Passo::Anterior); return true;
    case Acao::FalaSeguinte: pedir_historico(EfeitoHistorico::Passo::Seguinte); return true;
    default: return false;
  }
}

void Pausa::alternar() {
  ativa_ = !ativa_;
  dizer(ativa_ ? com_tecla_da_pausa(M("pausa.pausado")) : M("pausa.retomado"));
}

void Pausa::perder_foco() {
  if (ativa_) return;
  ativa_ = true;
  dizer(com_tecla_da_pausa(M("pausa.foco_perdido")));
}

bool Pausa::deixa_passar(Acao acao) const {
  // Shift, Alt and the like, on the way to another window, say nothing.
  if (acao == Acao::Outra) return false;
  if (acao != Acao::Nenhuma && definicao(acao).na_pausa) return true;
  dizer(com_tecla_da_pausa(M("pausa.pausado")));
  return false;
}

bool Pausa::tomar(Acao acao, TelaAjuda tela) {
  if (acao_de_escuta(acao, tela)) return true;
  if (acao == Acao::Pausa) {
    alternar();
    return true;
  }
  return ativa_ && !deixa_passar(acao);
}

}  // namespace ulvarim
