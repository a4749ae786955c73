// A phase (or the tutorial) step by step: the key table, bites, and the
// world's frame in its fixed order, from the opening weather to one of its
// result words.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "atalhos.h"
#include "constants.h"
#include "efeitos.h"
#include "game/armas.h"
#include "game/clima.h"
#include "game/diretor.h"
#include "game/guia.h"
#include "game/itens.h"
#include "game/passo.h"
#include "game/mordida.h"
#include "game/movimento.h"
#include "game/pistas.h"
#include "game/quebrar.h"
#include "game/relatos.h"
#include "game/tabelas.h"

namespace ulvarim {

namespace {

void avancar_tutorial(MundoDaFase& estado, int novo_estagio) {
  estado.fase_texto = novo_estagio;
  _falar_tutorial(estado);
}

// G: the hostage goes first when in reach; otherwise the ordinary pick-up.
void tecla_coletar(MundoDaFase& estado) {
  if (estado.objetivo_tipo == Objetivo::Refem && !estado.refem_resgatado &&
      distancia(estado.player_x, estado.player_y, estado.refem.x, estado.refem.y) <= linha(Objetivo::Refem).alcance) {
    estado.refem_resgatado = true;
    estado.objetivo_concluido = true;
    soar_com_pan("pickup_confirm", PAN_CENTRO);
    dizer(M("fase.refem_resgatado"));
    return;
  }
  const std::size_t documentos = estado.docs_coletados.size();
  bool coletou = _tentar_coletar(estado);
  if (coletou && estado.docs_coletados.size() == documentos) estado.itens_coletados += 1;
  if (estado.tutorial && coletou && estado.fase_texto < 3) avancar_tutorial(estado, 3);
}

// Enter: generator, then shop, then car.
void tecla_interagir(MundoDaFase& estado) {
  const int px = estado.player_x, py = estado.player_y;
  if (estado.objetivo_tipo == Objetivo::Gerador && !estado.objetivo_concluido &&
      distancia(px, py, estado.gerador.x, estado.gerador.y) <= linha(Objetivo::Gerador).alcance) {
    estado.objetivo_concluido = true;
    soar_com_pan("generator_on", PAN_CENTRO);
    dizer(M("fase.gerador_reativado"));
    return;
  }
  for (const Loja& loja : estado.lojas) {
    if (distancia(px, py, loja.x, loja.y) <= ALCANCE_LOJA) {
      _interagir_loja(estado.carga(), estado.lojas_visitadas, loja);
      return;
    }
  }
  for (const Pos& carro : estado.carros) {
    if (distancia(px, py, carro.x, carro.y) <= ALCANCE_LOJA) {
      soar_na_grade("door_alt", carro.x - px, carro.y - py);
      dizer(M("fase.carro"));
      return;
    }
  }
  dizer(M("fase.nada_para_interagir"));
}

void tecla_mover(MundoDaFase& estado, Acao acao) {
  if (acao == Acao::Norte || acao == Acao::Sul || acao == Acao::Oeste || acao == Acao::Leste)
    _parar_varredura(estado);
  if (!_processar_movimento(estado, acao, "fase")) return;
  _tocar_ping_objetivo(estado);
  _anunciar_item_proximo(estado);
  _anunciar_cenario_proximo(estado);
  _tons_das_paredes(estado);
  if (!estado.tutorial) return;
  estado.protecao_parado = false;
  if (estado.fase_texto == 0) {
    avancar_tutorial(estado, 1);
  } else if (estado.fase_texto == 3 && estado.objetivo_concluido) {
    // The last coaching step: once the document is in hand, the first step
    // towards the exit reminds where it lies.
    avancar_tutorial(estado, 4);
  }
}

// One action of the phase. A word ends the phase.
Resultado tratar_acao(MundoDaFase& estado, Acao acao) {
  switch (acao) {
    case Acao::Sair:
      return Desfecho::Voltar;
    case Acao::Objetivo:
      _anunciar_objetivo(estado);
      if (estado.tutorial && estado.fase_texto == 1) avancar_tutorial(estado, 2);
      break;
    case Acao::Coordenadas:
      _anunciar_coordenadas(estado);
      break;
    case Acao::Clima:
      _anunciar_clima(estado);
      break;
    case Acao::Bussola:
      _anunciar_bussola(estado);
      break;
    case Acao::Estado:
      _status(estado);
      break;
    case Acao::Varredura:
      _varrer_fase(estado);
      break;
    case Acao::Farol:
      _alternar_farol(estado);
      break;
    case Acao::Coletar:
      tecla_coletar(estado);
      break;
    case Acao::Quebrar:
      if (!_quebrar_parede(estado)) _quebrar_caixa_avancada(estado);
      break;
    case Acao::UsarItem:
      _usar_item(estado);
      break;
    case Acao::Interagir:
      tecla_interagir(estado);
      break;
    case Acao::Atirar:
      _atirar(estado);
      break;
    case Acao::Recarregar:
      _recarregar(estado);
      break;
    case Acao::ArmaAnterior:
      _trocar_arma(estado, -1);
      break;
    case Acao::ArmaSeguinte:
      _trocar_arma(estado, 1);
      break;
    default:
      if (const int slot = slot_da_acao(acao); slot >= 0) {
        _selecionar_arma_por_slot(estado, slot);
      } else {
        tecla_mover(estado, acao);
      }
      break;
  }
  return std::nullopt;
}

void atualizar_objetivo(MundoDaFase& estado) {
  const bool antes = estado.objetivo_concluido;
  switch (linha(estado.objetivo_tipo).conclusao) {
    case Conclusao::TodosOsDocumentos:
      estado.objetivo_concluido = estado.docs_coletados.size() == estado.docs.size();
      break;
    case Conclusao::Abates:
      estado.objetivo_concluido = estado.abates >= estado.horda_alvo;
      break;
    case Conclusao::AcaoNoLocal:
      break;  // set by the act itself
  }
  // The last document's pickup already said that the way out is next; the
  // same news twice would only keep the player waiting.
  const bool dito_na_coleta =
      linha(estado.objetivo_tipo).conclusao == Conclusao::TodosOsDocumentos && !estado.docs.empty();
  if (!antes && estado.objetivo_concluido && !dito_na_coleta) dizer(M("fase.objetivo_concluido"));
}

// True when the bite ended the run.
bool aplicar_mordida(MundoDaFase& estado, CaoZumbi& cao) {
  // For a while after a bite no dog bites, so one instant never costs two
  // lives and the player gets off the start tile before the pack closes in.
  if (estado.graca_mordida > 0) {
    cao.alerta = false;
    return false;
  }
  if (estado.tutorial && estado.tutorial_protecao > 0) {
    cao.alerta = false;
    // A dog that stays beside the player touches every frame; the line is
    // said once per window, not many times a second.
    const bool sorteio = uniforme() < 0.35;
    if (sorteio && !estado.protecao_avisada) {
      dizer(no_detalhe("tutorial.protegido"));
      estado.protecao_avisada = true;
    }
    return false;
  }
  estado.mordidas += 1;
  if (estado.carga().armor > 0) {
    estado.carga().armor = 0;
    dizer_inteira(M("fase.colete_absorveu"));
  } else {
    estado.carga().vida -= 1;
    dizer_inteira(M("fase.mordida").num("vida", estado.carga().vida));
  }
  cao.alerta = false;
  estado.player_x = 2;
  estado.player_y = 2;
  estado.graca_mordida = graca_apos_mordida(estado);
  if (estado.carga().vida == 1) soar("siren");
  if (estado.carga().vida <= 0) {
    soar("mission_failed");
    dizer(M("fase.falhou"));
    return true;
  }
  return false;
}

}  // namespace

void iniciar_partida(Partida& p) {
  ColetaDeEfeitos coleta(p.efeitos);
  soar_musica("dark-ambience-loop.ogg");
  _ler_escolhas_do_guia(p.estado.guia);
  // The opening weather is any of the table's, whatever the scenery.
  static const std::vector<Clima> climas = [] {
    std::vector<Clima> c;
    for (const LinhaClima& l : CLIMAS) c.push_back(l.clima);
    return c;
  }();
  _definir_clima(p.estado, escolher(climas), true);
}

Resultado ordem_partida(Partida& p, const Ordem& ordem) {
  ColetaDeEfeitos coleta(p.efeitos);
  if (p.pausa.tomar(ordem.acao, p.estado.tutorial ? TelaAjuda::Tutorial : TelaAjuda::Fase)) return std::nullopt;
  return tratar_acao(p.estado, ordem.acao);
}

Resultado quadro_partida(Partida& p) {
  // Paused, the world waits whole: no counter, dog, report or weather moves;
  // a scan in progress ends, since it would go on about a moment long past.
  if (p.pausa.ativa()) {
    _parar_varredura(p.estado);
    return std::nullopt;
  }
  ColetaDeEfeitos coleta(p.efeitos, p.fala_em_curso);
  MundoDaFase& estado = p.estado;
  estado.quadros_jogados += 1;
  // Below 100 % the whole world step (dogs, timers, weather, the director)
  // runs on that share of the frames; the keys are answered on every frame.
  if (estado.velocidade < 100) {
    estado.velocidade_acumulada += estado.velocidade;
    if (estado.velocidade_acumulada < 100) return std::nullopt;
    estado.velocidade_acumulada -= 100;
  }

  contar_protecao_do_treino(estado);
  if (estado.graca_mordida > 0) estado.graca_mordida -= 1;

  atualizar_objetivo(estado);

  // Only the dogs present when this step begins are updated.
  const std::size_t total = estado.caes.size();
  bool mandado_ao_inicio = false;
  for (std::size_t i = 0; i < total && i < estado.caes.size(); ++i) {
    CaoZumbi& cao = estado.caes[i];
    if (!cao.atualizar(estado.player_x, estado.player_y, &estado)) continue;
    // A touch that bites nothing (tutorial protection, the grace after a
    // bite) sends nobody back.
    const bool protegido = estado.graca_mordida > 0 || (estado.tutorial && estado.tutorial_protecao > 0);
    if (aplicar_mordida(estado, cao)) return Desfecho::Derrota;
    mandado_ao_inicio = mandado_ao_inicio || !protegido;
  }
  // Queued behind the bite's own lines, once however many dogs bit, and
  // only at the phase's first such bite: from then on the player knows
  // where a bite leaves them, and the words would only fill the seconds
  // after each bite, when the dogs' sounds matter most.
  if (mandado_ao_inicio) {
    if (!std::exchange(estado.voltou_dito, true)) dizer(M("fase.voltou_ao_inicio"), false);
    // A newcomer needs the time to hear those lines: in the tutorial the
    // dogs near the start back off, so the next bite never comes before the
    // player has heard the last one and could move.
    if (estado.tutorial && recuar_caes_do_treino(estado))
      dizer(no_detalhe("tutorial.recuaram_da_partida"), false);
  }

  _aplicar_diretor(estado);
  _radar_horda(estado);
  _atualizar_ambiencia_dinamica(estado);
  _atualizar_clima(estado);
  _anunciar_nivel_perigo(estado);
  _passo_da_varredura(estado);
  _passo_do_farol(estado, _alvo_do_objetivo(estado));
  if (estado.ruido_timer > 0) estado.ruido_timer -= 1;

  if (estado.objetivo_concluido &&
      distancia(estado.player_x, estado.player_y, estado.saida.x, estado.saida.y) <= ALCANCE_SAIDA) {
    soar_porta();
    parar_musica_efeito();
    return Desfecho::Vitoria;
  }
  return std::nullopt;
}

void _falar_tutorial(const MundoDaFase& estado) {
  if (estado.fase_texto < 0 || estado.fase_texto > 4) return;
  // Each stage names the keys it teaches as the player bound them; "breve"
  // gives the keys and the goal without the sentence around them.
  dizer(no_detalhe("tutorial.estagio_" + std::to_string(estado.fase_texto))
            .sub("andar", teclas_de_andar_do_jogador())
            .sub("objetivo", teclas_do_jogador(Acao::Objetivo))
            .sub("coletar", teclas_do_jogador(Acao::Coletar))
            .sub("atirar", teclas_do_jogador(Acao::Atirar)));
}

}  // namespace ulvarim
