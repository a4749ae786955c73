// Spoken reports asked for by key: where the objective lies, the hub's gate,
// the compass, the coordinates and the status line.
#include "game/relatos.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "efeitos.h"
#include "game/clima.h"
#include "game/conteudo.h"
#include "game/estado.h"
#include "game/proximidade.h"
#include "game/tabelas.h"

namespace ulvarim {

namespace {

struct Alvo {
  Pos pos;
  Mensagem nome;
  // Said when the player stands on it.
  Mensagem em_cima;
};

Alvo alvo_de(Pos pos, const char* chave) {
  return {pos, M(std::string("alvo.") + chave), M(std::string("alvo.em_cima.") + chave)};
}

// The steps to walk, rows first, as the player walks them; the straight
// line's count would be a third number to keep in mind that no walk follows.
// On the target itself the whole line is where the player stands.
void falar_distancia(const Mundo& estado, Mensagem linha, Pos alvo, const Mensagem& em_cima) {
  const int dx = alvo.x - estado.player_x, dy = alvo.y - estado.player_y;
  if (dx == 0 && dy == 0) return dizer(M("relatos.no_alvo").sub("em_cima", em_cima));
  dizer(linha.sub("direcao", _texto_direcao_passos(dx, dy, em_cima)));
}

void falar_distancia(const Mundo& estado, const Alvo& alvo) {
  falar_distancia(estado, M("relatos.distancia").sub("alvo", alvo.nome), alvo.pos, alvo.em_cima);
}

int contagem(const Mundo& estado, const std::string& tipo) {
  auto it = estado.carga().inventario.find(tipo);
  return it == estado.carga().inventario.end() ? 0 : it->second;
}

int contagem(const Contagens& c, const std::string& chave) {
  auto it = c.find(chave);
  return it == c.end() ? 0 : it->second;
}

}  // namespace

namespace {

void falar_bussola(const Mundo& estado, const Alvo& alvo) {
  int dx = alvo.pos.x - estado.player_x, dy = alvo.pos.y - estado.player_y;
  dizer(M("relatos.bussola").sub("alvo", alvo.nome).sub("direcao", _direcao_cardeal(dx, dy)));
}

}  // namespace

Mensagem _direcao_cardeal(int dx, int dy) {
  const char* d = nullptr;
  if (std::abs(dx) <= 1 && std::abs(dy) <= 1) d = "centro";
  else if (dy < 0 && dx > 0) d = "nordeste";
  else if (dy < 0 && dx < 0) d = "noroeste";
  else if (dy > 0 && dx > 0) d = "sudeste";
  else if (dy > 0 && dx < 0) d = "sudoeste";
  else if (dy < 0) d = "norte";
  else if (dy > 0) d = "sul";
  else d = dx > 0 ? "leste" : "oeste";
  return M(std::string("cardeal.") + d);
}

Mensagem _texto_direcao_passos(int dx, int dy, const Mensagem& em_cima) {
  std::vector<Mensagem> partes;
  if (dy > 0) partes.push_back(M("passos.abaixo").num("n", dy));
  if (dy < 0) partes.push_back(M("passos.acima").num("n", -dy));
  if (dx > 0) partes.push_back(M("passos.direita").num("n", dx));
  if (dx < 0) partes.push_back(M("passos.esquerda").num("n", -dx));
  if (partes.empty()) return em_cima;
  return lista(partes);
}

void _anunciar_objetivo(const MundoDaFase& estado) {
  const Objetivo tipo = estado.objetivo_tipo;
  Alvo alvo = alvo_de(estado.saida, "saida");
  if (estado.objetivo_concluido) {
    // the exit, already chosen
  } else if (tipo == Objetivo::Gerador) {
    alvo = alvo_de(estado.gerador, "gerador");
  } else if (tipo == Objetivo::Refem) {
    alvo = alvo_de(estado.refem, "refem");
  } else if (tipo == Objetivo::Horda) {
    int faltam = std::max(0, estado.horda_alvo - estado.abates);
    if (faltam > 0) {
      dizer(M("relatos.horda").num("n", faltam));
      return;
    }
  } else if (auto doc = documento_restante_mais_proximo(estado)) {
    alvo = alvo_de(*doc, "documento");
  }
  falar_distancia(estado, alvo);
}

void _anunciar_portao_zona(const Mundo& estado, Pos saida) {
  falar_distancia(estado, M("relatos.portao"), saida, M("alvo.em_cima.portao"));
}

void _anunciar_bussola(const MundoDaFase& estado) {
  const Objetivo tipo = estado.objetivo_tipo;
  Alvo alvo = alvo_de(estado.saida, "saida");
  if (tipo == Objetivo::Gerador && !estado.objetivo_concluido) {
    alvo = alvo_de(estado.gerador, "gerador");
  } else if (tipo == Objetivo::Refem && !estado.refem_resgatado) {
    alvo = alvo_de(estado.refem, "refem");
  } else if (estado.objetivo_concluido) {
    // the exit, already chosen
  } else if (auto doc = documento_restante_mais_proximo(estado)) {
    // Also during a horde hunt: the documents are the only other landmarks.
    alvo = alvo_de(*doc, "objetivo");
  }
  falar_bussola(estado, alvo);
}

void _anunciar_bussola_portao(const Mundo& hub, Pos portao) {
  // The gate is the hub's way out: it is named as an exit.
  falar_bussola(hub, alvo_de(portao, "saida"));
}

void _anunciar_coordenadas(const Mundo& estado) {
  dizer(M("relatos.coordenadas").num("x", estado.player_x).num("y", estado.player_y));
}

void _status(const MundoDaFase& estado) {
  // Every part is heard, so what the player has none of is left out: no vest,
  // no documents in the phase, no items carried.
  const std::string& arma = estado.carga().arma_atual;
  const long long total = static_cast<long long>(estado.docs.size());
  Mensagem objetivo = M(std::string(linha(estado.objetivo_tipo).nome));
  if (estado.objetivo_tipo == Objetivo::Documentos) objetivo.num("n", total);
  std::vector<Mensagem> itens;
  for (std::string_view tipo : ITENS_CARREGADOS)
    if (const int n = contagem(estado, std::string(tipo)); n > 0)
      itens.push_back(M(std::string("status.item.").append(tipo)).num("n", n));
  Mensagem m = M("relatos.status").num("vida", estado.carga().vida);
  if (estado.carga().armor > 0)
    m.sub("colete", M("status.com_colete"));
  else
    m.lit("colete", "");
  if (total > 0)
    m.sub("documentos", M("status.documentos")
                            .num("docs", static_cast<long long>(estado.docs_coletados.size()))
                            .num("total", total));
  else
    m.lit("documentos", "");
  m.sub("objetivo", objetivo)
      .sub("clima", _nome_clima(estado.clima_atual))
      .sub("arma", nome_arma(arma))
      .sub("municao", M("status.municao")
                          .num("pente", contagem(estado.carga().municao, arma))
                          .num("reserva", contagem(estado.carga().reserva, arma)));
  if (itens.empty())
    m.lit("itens", "");
  else
    m.sub("itens", M("status.itens").sub("lista", lista(itens)));
  dizer(m.num("x", estado.player_x).num("y", estado.player_y));
}

}  // namespace ulvarim
