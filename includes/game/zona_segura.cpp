// The safe-zone hub before each phase, step by step: supplies, shops, crates,
// survivors and the gate. Its world borrows what the campaign carries, so
// what changes here is the campaign's from the first moment.
#include <string>
#include <vector>

#include "atalhos.h"
#include "constants.h"
#include "efeitos.h"
#include "game/clima.h"
#include "game/conteudo.h"
#include "game/guia.h"
#include "game/itens.h"
#include "game/passo.h"
#include "game/movimento.h"
#include "game/pistas.h"
#include "game/quebrar.h"
#include "game/relatos.h"
#include "game/tabelas.h"
#include "mapa_loader.h"

namespace ulvarim {

namespace {

// The stock roster stands in only when the file says nothing about survivors;
// a file that lists none on purpose keeps the hub empty.
std::vector<Npc> sobreviventes_da_zona(const std::optional<nlohmann::json>& conteudo, const Mapa& mapa) {
  // Any "npcs" key counts as the file speaking, even an empty list; no content at all, or content
  // that is not an object, falls back to the stock roster.
  const bool arquivo_fala_de_npcs = conteudo && conteudo->is_object() && conteudo->contains("npcs");
  if (arquivo_fala_de_npcs) return mapa.npcs;
  return NPCS_ZONA_SEGURA();
}

// The hub's world: the common one, with no documents, dogs or objective.
void preparar_registro(Mundo& hub, const Campanha& campanha, const Mapa& mapa) {
  // Each visit starts the player at INICIO_ZONA (3, 8); the floor's items come from the campaign's
  // supplies and the scenery from the map, while documents, dogs and objective keep the world's
  // defaults.
  hub.player_x = INICIO_ZONA.x;
  hub.player_y = INICIO_ZONA.y;
  hub.itens = campanha.suprimentos_zona;
  hub.caixas = mapa.caixas;
  hub.lojas = mapa.lojas;
  hub.carros = mapa.carros;
  hub.paredes = mapa.paredes;
  hub.paredes_quebraveis = mapa.paredes_quebraveis;
}

// Reports life, the names of the unlocked weapons joined into one list, and how many supplies
// still lie on the hub's floor.
Mensagem resumo(const Mundo& hub) {
  const Carga& carga = hub.carga();
  std::vector<Mensagem> armas;
  for (const std::string& a : carga.armas_liberadas) armas.push_back(nome_arma(a));
  return M("zona.resumo")
      .num("vida", carga.vida)
      .sub("armas", lista(armas))
      .num("suprimentos", static_cast<long long>(hub.itens.size()));
}

void coletar(ZonaSegura& z) {
  Mundo& hub = z.registro;
  // Takes the first item in list order within 2.5 tiles, not the nearest one. The kind is copied
  // before the erase, which destroys the element, and the loop returns at once because the erase
  // invalidates the iterator.
  for (auto it = hub.itens.begin(); it != hub.itens.end(); ++it) {
    if (distancia(hub.player_x, hub.player_y, it->x, it->y) <= ALCANCE_COLETA) {
      const std::string tipo = it->tipo;
      hub.itens.erase(it);
      _coletar_item(hub, tipo);
      return;
    }
  }
  soar_com_pan("nothing_here", PAN_CENTRO);
  dizer(no_detalhe("itens.nada_para_coletar"));
}

void conversar(ZonaSegura& z) {
  Campanha& campanha = z.campanha;
  Mundo& hub = z.registro;
  // Shops are checked before survivors, so where a shop and a survivor are both within 2.0 tiles,
  // the shop answers.
  for (const Loja& loja : hub.lojas) {
    if (distancia(hub.player_x, hub.player_y, loja.x, loja.y) <= ALCANCE_LOJA) {
      _interagir_loja(hub.carga(), campanha.lojas_visitadas, loja);
      return;
    }
  }
  for (const Npc& npc : z.sobreviventes) {
    if (distancia(hub.player_x, hub.player_y, npc.x, npc.y) <= ALCANCE_LOJA) {
      dizer(M("zona.npc_diz").sub("nome", texto_do_mapa(npc.nome)).sub("fala", texto_do_mapa(npc.fala)));
      return;
    }
  }
  dizer(M("zona.ninguem"));
}

void mover(const ZonaSegura& z, Mundo& hub, Acao acao) {
  // Only the four steps stop a running scan; other actions that reach mover leave it going.
  if (acao == Acao::Norte || acao == Acao::Sul || acao == Acao::Oeste || acao == Acao::Leste)
    _parar_varredura(hub);
  // When the movement call returns false, nothing below plays.
  if (!_processar_movimento(hub, acao, "zona segura")) return;
  const int px = hub.player_x, py = hub.player_y;
  _anunciar_item_proximo(hub);
  _anunciar_cenario_proximo(hub);
  _tons_das_paredes(hub);
  // At most one pickup cue, for the first item in list order within 5 tiles, panned by its offset
  // from the player; after it the survivor's hum, when one plays, returns before the shop bell is
  // tried.
  for (const Item& item : hub.itens) {
    if (distancia(px, py, item.x, item.y) <= 5) {
      soar_na_grade("pickup", item.x - px, item.y - py);
      break;
    }
  }
  for (const Npc& npc : z.sobreviventes) {
    if (distancia(px, py, npc.x, npc.y) <= ALCANCE_LOJA) {
      soar_na_grade("survivor_hum", npc.x - px, npc.y - py);
      return;
    }
  }
  for (const Loja& loja : hub.lojas) {
    if (distancia(px, py, loja.x, loja.y) <= ALCANCE_LOJA) {
      soar_na_grade("shop_bell", loja.x - px, loja.y - py);
      return;
    }
  }
}

// An empty result keeps the player in the hub; a Desfecho leaves it, through the gate or back.
Resultado tratar_ordem(ZonaSegura& z, const Ordem& ordem) {
  Mundo& hub = z.registro;
  switch (ordem.acao) {
    case Acao::Sair:
      return sair_da_zona_segura();
    case Acao::Estado:
      dizer(resumo(hub));
      break;
    case Acao::Objetivo:
      _anunciar_portao_zona(hub, z.portao);
      break;
    case Acao::Clima:
      _anunciar_clima(hub);
      break;
    case Acao::Bussola:
      _anunciar_bussola_portao(hub, z.portao);
      break;
    case Acao::Varredura:
      _varrer_zona(hub, z.sobreviventes, z.portao);
      break;
    case Acao::Farol:
      _alternar_farol(hub);
      break;
    case Acao::Coordenadas:
      _anunciar_coordenadas(hub);
      break;
    case Acao::Coletar:
      coletar(z);
      break;
    case Acao::UsarItem:
      _usar_item(hub);
      break;
    case Acao::Quebrar:
      // A breakable wall in reach takes the blow first; a crate is tried only when no wall was
      // hit.
      if (!_quebrar_parede(hub)) _quebrar_caixa_avancada(hub);
      break;
    case Acao::Interagir:
      // Without Shift, Interagir talks; with Shift, it opens the gate when the player stands
      // within 2.5 tiles of it.
      if (!ordem.shift) {
        conversar(z);
        break;
      }
      if (distancia(hub.player_x, hub.player_y, z.portao.x, z.portao.y) <= ALCANCE_PORTAO) {
        soar_porta();
        dizer(M("zona.portao_aberto"));
        // The night ambience plays on into the phase.
        parar_musica_efeito();
        return Desfecho::Portao;
      }
      dizer(M("zona.longe_do_portao"));
      break;
    default:
      mover(z, hub, ordem.acao);
      break;
  }
  return std::nullopt;
}

}  // namespace

// The hub's world is built on the campaign's carga in the initializer list; the map is then read
// from the loaded content, and the gate falls back to PORTAO_PADRAO (2, 15) when the map names
// none.
ZonaSegura::ZonaSegura(Campanha& c) : campanha(c), registro(c.carga) {
  const auto conteudo = carregar_zona_segura();
  const Mapa mapa = ler_zona_segura(conteudo, "zona_segura.json");
  preparar_registro(registro, campanha, mapa);
  portao = mapa.saida_zona_segura.value_or(PORTAO_PADRAO);
  sobreviventes = sobreviventes_da_zona(conteudo, mapa);
}

void iniciar_zona_segura(ZonaSegura& z, int indice_fase) {
  ColetaDeEfeitos coleta(z.efeitos);
  soar_musica("stealth-in-the-woods.mp3");
  soar("night", true);
  _ler_escolhas_do_guia(z.registro.guia);
  dizer(M("zona.boas_vindas").sub("fase", nome_da_fase(indice_fase)));
  dizer(M("zona.instrucoes").sub("tecla", teclas_do_jogador(Acao::Interagir)));
}

Resultado ordem_zona_segura(ZonaSegura& z, const Ordem& ordem) {
  ColetaDeEfeitos coleta(z.efeitos);
  // The pause screen sees each order first; an order it takes never reaches the hub.
  if (z.pausa.tomar(ordem.acao, TelaAjuda::ZonaSegura)) return std::nullopt;
  return tratar_ordem(z, ordem);
}

void quadro_zona_segura(ZonaSegura& z) {
  // Paused, the gate signal and the weather wait too, and a scan ends.
  if (z.pausa.ativa()) return _parar_varredura(z.registro);
  ColetaDeEfeitos coleta(z.efeitos, z.fala_em_curso);
  // Each frame runs, in this order, the scan's step, then either the beacon or the gate's ping
  // (its timer kept on the hub), the ambience, the weather and the warnings.
  _passo_da_varredura(z.registro);
  // With the beacon on, it is the gate's signal: one cue leading to one place.
  if (z.registro.guia.farol)
    _passo_do_farol(z.registro, z.portao);
  else
    _sinalizar_portao_zona(z.registro, z.portao, z.portao_ping_timer);
  _atualizar_ambiencia_dinamica(z.registro);
  _atualizar_clima(z.registro);
  _dar_avisos(z.registro);
}

Desfecho sair_da_zona_segura() {
  // Ends the music effect and the night loop that iniciar_zona_segura started.
  parar_musica_efeito();
  calar_som("night");
  return Desfecho::Voltar;
}

}  // namespace ulvarim
