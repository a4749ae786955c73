// Building the records play runs on: the common constructor, the tutorial and
// phase worlds (with their objective), the campaign record and what a won
// phase leaves in it.
#include "game/estado.h"

#include <algorithm>

#include "constants.h"
#include "game/conteudo.h"
#include "mapa_loader.h"

namespace ulvarim {

namespace {

// Returns its own copy, so each hub gets a fresh, untouched set of supplies.
std::vector<Item> suprimentos_iniciais() { return SUPRIMENTOS_INICIAIS(); }

}  // namespace

// Builds a world that owns its `Carga`, since none is borrowed here. The world starts at full
// life, because `vida` and `vida_max` are both set to `vida`.
MundoDaFase _novo_estado_base(int vida, const std::vector<Pos>& docs, const std::vector<Item>& itens,
                              Pos saida, const std::vector<CaoInicial>& caes, bool tutorial,
                              const std::string& arma) {
  MundoDaFase e;
  e.carga().vida = vida;
  e.carga().vida_max = vida;
  e.docs = docs;
  e.itens = itens;
  e.saida = saida;
  e.caes.reserve(caes.size());
  // Each starting entry becomes a live `CaoZumbi`.
  for (const CaoInicial& c : caes) e.caes.emplace_back(c.x, c.y, c.tipo);
  e.tutorial = tutorial;
  e.carga().arma_atual = arma;
  // The difficulty and speed are read once, here; a later settings change waits for the next
  // world.
  e.nivel_dificuldade = dificuldade_escolhida();
  e.dificuldade = valores_escolhidos();
  e.velocidade = velocidade_jogo_escolhida();
  return e;
}

MundoDaFase _novo_estado_tutorial() {
  // Three lives, one document at (16,10), exit at (28,28), one common dog at (22,8), pistol in
  // hand.
  return _novo_estado_base(3, {{16, 10}}, {{"kit_medico", 8, 8}, {"carne", 12, 7}, {"municao", 17, 11}}, {28, 28},
                           {{22, 8, TipoCao::Comum}}, true, "pistola");
}

MundoDaFase _novo_estado_fase(int indice, Campanha& campanha) {
  // `at` throws for an index outside the phase table.
  const Fase& fase = FASES().at(static_cast<std::size_t>(indice));
  // Index 0 reads "fase_1.json".
  const std::string arquivo = "fase_" + std::to_string(indice + 1) + ".json";
  const Mapa mapa = ler_mapa_fase(carregar_mapa_fase(indice), arquivo);

  // Borrows the campaign's `Carga`, so the changes below through `campanha.carga` are the world's
  // own.
  MundoDaFase e(campanha.carga);
  // What the map file sets wins; absent fields fall back to the built-in phase.
  e.docs = mapa.documentos.value_or(fase.docs);
  e.itens = mapa.itens.value_or(fase.itens);
  e.saida = mapa.saida.value_or(fase.saida);
  e.caes.reserve(fase.caes.size());
  // Dogs always come from the built-in phase, never from the map.
  for (const CaoInicial& c : fase.caes) e.caes.emplace_back(c.x, c.y, c.tipo);
  e.nivel_dificuldade = dificuldade_escolhida();
  e.dificuldade = valores_escolhidos();
  e.velocidade = velocidade_jogo_escolhida();
  e.caixas = mapa.caixas;
  e.carros = mapa.carros;
  e.lojas = mapa.lojas;
  e.paredes = mapa.paredes;
  e.paredes_quebraveis = mapa.paredes_quebraveis;

  // The phase's own weapon is unlocked and in hand, and the player starts
  // with at least the phase's life and the difficulty's extra lives.
  Carga& carga = campanha.carga;
  auto& armas = carga.armas_liberadas;
  if (std::find(armas.begin(), armas.end(), fase.arma) == armas.end()) armas.push_back(fase.arma);
  const int vida = fase.vida + e.dificuldade.vidas_extras;
  carga.vida_max = std::max(carga.vida_max, vida);
  // Life is raised but never lowered. With a phase life of 3 and no extras, carrying 4 of 6 keeps
  // 4 of 6; carrying 2 of 3 becomes 3 of 3.
  carga.vida = std::min(carga.vida_max, std::max(carga.vida, vida));
  carga.arma_atual = fase.arma;
  // A map without a scenery reads as "urbano".
  e.cenario = cenario_pela_chave(mapa.cenario.value_or("urbano"));

  _configurar_objetivo_fase(e, indice, mapa);
  return e;
}

void _configurar_objetivo_fase(MundoDaFase& estado, int indice, const Mapa& mapa) {
  // A negative index is treated as phase 0.
  const int i = std::max(0, indice);
  estado.objetivo_tipo = objetivo_da_fase(i);
  estado.objetivo_concluido = false;
  estado.abates = 0;
  estado.refem_resgatado = false;

  const Pos jogador{estado.player_x, estado.player_y};
  // The map's positions win; otherwise they are computed from the player's starting tile.
  estado.gerador = mapa.gerador.value_or(gerador_calculado(jogador));
  estado.refem = mapa.refem.value_or(refem_calculado(jogador));
  estado.horda_alvo = horda_alvo_da_fase(i);
}

Campanha _nova_campanha() {
  Campanha c;
  Carga& m = c.carga;
  m.vida = 3;
  m.vida_max = 3;
  m.armor = 0;
  m.inventario = Contagens{{"kit_medico", 1}, {"carne", 1}, {"spray", 1}, {"colete", 0}, {"adrenalina", 0}};
  m.armas_liberadas = {"pistola"};
  m.arma_atual = "pistola";
  // The pistol's reserve is set to 30, above `Carga`'s default of 20.
  m.municao = Contagens{{"pistola", 10}, {"escopeta", 4}, {"smg", 18}};
  m.reserva = Contagens{{"pistola", 30}, {"escopeta", 12}, {"smg", 45}};
  c.suprimentos_zona = suprimentos_iniciais();
  return c;
}

void _atualizar_campanha_pos_fase(Campanha& campanha) {
  // The phase played on the campaign's own `Carga`: only the life is mended.
  campanha.carga.vida = std::max(1, campanha.carga.vida);
  // Replaces the list rather than adding to it, so supplies left in the last hub are gone; one
  // post-phase supply is then added.
  campanha.suprimentos_zona = suprimentos_iniciais();
  campanha.suprimentos_zona.push_back(SUPRIMENTO_APOS_FASE());
}

}  // namespace ulvarim
