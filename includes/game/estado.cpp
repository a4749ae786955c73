// Building the records play runs on: the common constructor, the tutorial and
// phase records (with their objective), the campaign record and the carry-over
// of a successful phase into it.
#include "game/estado.h"

#include <algorithm>

#include "config.h"
#include "constants.h"
#include "game/conteudo.h"
#include "mapa_loader.h"

namespace ulvarim {

namespace {

std::vector<Item> suprimentos_iniciais() { return SUPRIMENTOS_INICIAIS(); }

}  // namespace

Estado _novo_estado_base(int vida, const std::vector<Pos>& docs, const std::vector<Item>& itens, Pos saida,
                         const std::vector<CaoInicial>& caes, bool tutorial, const std::string& arma) {
  Estado e;
  e.vida = vida;
  e.vida_max = vida;
  e.docs = docs;
  e.itens = itens;
  e.saida = saida;
  e.caes.reserve(caes.size());
  for (const CaoInicial& c : caes) e.caes.emplace_back(c.x, c.y, c.tipo);
  e.tutorial = tutorial;
  e.arma_atual = arma;
  e.assistida = dificuldade_assistida();
  return e;
}

bool dificuldade_assistida() { return config_texto("dificuldade") == "assistida"; }

Estado _novo_estado_tutorial() {
  return _novo_estado_base(3, {{16, 10}}, {{"kit_medico", 8, 8}, {"carne", 12, 7}, {"municao", 17, 11}}, {28, 28},
                           {{22, 8, TipoCao::Comum}}, true, "pistola");
}

Estado _novo_estado_fase(int indice, const Meta& meta) {
  const Fase& fase = FASES().at(static_cast<std::size_t>(indice));
  const std::string arquivo = "fase_" + std::to_string(indice + 1) + ".json";
  const Mapa mapa = ler_mapa_fase(carregar_mapa_fase(indice), arquivo);

  // Life is filled in below, once the carried values are known.
  Estado e = _novo_estado_base(0, mapa.documentos.value_or(fase.docs), mapa.itens.value_or(fase.itens),
                               mapa.saida.value_or(fase.saida), fase.caes, false, fase.arma);
  e.caixas = mapa.caixas;
  e.carros = mapa.carros;
  e.lojas = mapa.lojas;
  e.paredes = mapa.paredes;
  e.paredes_quebraveis = mapa.paredes_quebraveis;

  // Assignment copies the contents into the record's own containers, so the
  // phase never touches the campaign's until the carry-over.
  e.inventario = meta.inventario;
  e.armas_liberadas = meta.armas_liberadas;
  auto& armas = *e.armas_liberadas;
  if (std::find(armas.begin(), armas.end(), fase.arma) == armas.end()) armas.push_back(fase.arma);

  e.vida_max = std::max(meta.vida_max, fase.vida);
  e.vida = std::min(e.vida_max, std::max(meta.vida, fase.vida));
  e.arma_atual = fase.arma;
  e.municao = meta.municao;
  e.reserva = meta.reserva;
  e.armor = meta.armor;
  e.cenario = cenario_pela_chave(mapa.cenario.value_or("urbano"));

  _configurar_objetivo_fase(e, indice, mapa);
  return e;
}

void _configurar_objetivo_fase(Estado& estado, int indice, const Mapa& mapa) {
  const int i = std::max(0, indice);
  estado.objetivo_tipo = objetivo_da_fase(i);
  estado.objetivo_concluido = false;
  estado.abates = 0;
  estado.refem_resgatado = false;

  const Pos jogador{estado.player_x, estado.player_y};
  estado.gerador = mapa.gerador.value_or(gerador_calculado(jogador));
  estado.refem = mapa.refem.value_or(refem_calculado(jogador));
  estado.horda_alvo = horda_alvo_da_fase(i);
}

Meta _novo_meta_campanha() {
  Meta m;
  m.vida = 3;
  m.vida_max = 3;
  m.armor = 0;
  *m.inventario = Contagens{{"kit_medico", 1}, {"carne", 1}, {"spray", 1}, {"colete", 0}, {"adrenalina", 0}};
  *m.armas_liberadas = {"pistola"};
  m.arma_atual = "pistola";
  m.municao = Contagens{{"pistola", 10}, {"escopeta", 4}, {"smg", 18}};
  *m.reserva = Contagens{{"pistola", 30}, {"escopeta", 12}, {"smg", 45}};
  m.suprimentos_zona = suprimentos_iniciais();
  return m;
}

void _atualizar_meta_pos_fase(Meta& meta, const Estado& estado) {
  meta.vida = std::max(1, estado.vida);
  meta.vida_max = estado.vida_max;
  meta.armor = estado.armor;
  meta.arma_atual = estado.arma_atual;
  // Written through, so containers the hub shares with the campaign stay shared.
  meta.inventario = estado.inventario;
  meta.armas_liberadas = estado.armas_liberadas;
  meta.municao = estado.municao;
  meta.reserva = estado.reserva;
  meta.suprimentos_zona = suprimentos_iniciais();
  meta.suprimentos_zona.push_back(SUPRIMENTO_APOS_FASE());
}

}  // namespace ulvarim
