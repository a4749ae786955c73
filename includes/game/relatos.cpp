// Spoken reports asked for by key: where the objective lies, the hub's gate,
// the compass, the coordinates and the status line.
#include "game/relatos.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "config.h"
#include "fala.h"
#include "game/clima.h"
#include "game/conteudo.h"
#include "game/estado.h"
#include "game/proximidade.h"

namespace ulvarim {

namespace {

struct Alvo {
  Pos pos;
  std::string nome;
  // Said when the player stands on it.
  std::string em_cima;
};

const char* const EM_CIMA_SAIDA = "você está na saída";

int passos_ate(const Estado& estado, Pos alvo) {
  return static_cast<int>(distancia(estado.player_x, estado.player_y, alvo.x, alvo.y));
}

void falar_distancia(const Estado& estado, const Alvo& alvo) {
  int dx = alvo.pos.x - estado.player_x, dy = alvo.pos.y - estado.player_y;
  falar(alvo.nome + " a " + em_passos(passos_ate(estado, alvo.pos)) + ". " +
        _texto_direcao_passos(dx, dy, alvo.em_cima) + ".");
}

int contagem(const Estado& estado, const std::string& tipo) {
  auto it = estado.inventario->find(tipo);
  return it == estado.inventario->end() ? 0 : it->second;
}

int contagem(const Contagens& c, const std::string& chave) {
  auto it = c.find(chave);
  return it == c.end() ? 0 : it->second;
}

}  // namespace

std::string _direcao_cardeal(int dx, int dy) {
  if (std::abs(dx) <= 1 && std::abs(dy) <= 1) return "centro";
  if (dy < 0 && dx > 0) return "nordeste";
  if (dy < 0 && dx < 0) return "noroeste";
  if (dy > 0 && dx > 0) return "sudeste";
  if (dy > 0 && dx < 0) return "sudoeste";
  if (dy < 0) return "norte";
  if (dy > 0) return "sul";
  return dx > 0 ? "leste" : "oeste";
}

// One step is "1 passo": the report is heard, and "1 passos" is heard as a slip.
std::string em_passos(int n) { return std::to_string(n) + (n == 1 ? " passo" : " passos"); }

std::string _texto_direcao_passos(int dx, int dy, const std::string& em_cima) {
  std::vector<std::string> partes;
  if (dy > 0) partes.push_back(em_passos(dy) + " abaixo");
  if (dy < 0) partes.push_back(em_passos(-dy) + " acima");
  if (dx > 0) partes.push_back(em_passos(dx) + " à direita");
  if (dx < 0) partes.push_back(em_passos(-dx) + " à esquerda");
  if (partes.empty()) return em_cima;
  std::string texto = partes[0];
  for (std::size_t i = 1; i < partes.size(); ++i) texto += " e " + partes[i];
  return texto;
}

void _anunciar_objetivo(const Estado& estado) {
  const std::string& tipo = estado.objetivo_tipo;
  Alvo alvo{estado.saida, "saída", EM_CIMA_SAIDA};
  if (estado.objetivo_concluido) {
    // the exit, already chosen
  } else if (tipo == "reativar_gerador") {
    alvo = {estado.gerador, "gerador", "você está junto ao gerador"};
  } else if (tipo == "resgatar_refem") {
    alvo = {estado.refem, "refém", "você está junto ao refém"};
  } else if (tipo == "eliminar_horda") {
    int faltam = std::max(0, estado.horda_alvo - estado.abates);
    if (faltam > 0) {
      falar("Elimine a horda. Faltam " + std::to_string(faltam) + " alvos.");
      return;
    }
  } else if (auto doc = documento_restante_mais_proximo(estado)) {
    alvo = {*doc, "documento", "você está em cima do documento"};
  }
  falar_distancia(estado, alvo);
}

void _anunciar_portao_zona(const Estado& estado, Pos saida) {
  int dx = saida.x - estado.player_x, dy = saida.y - estado.player_y;
  falar("Portão da zona de segurança está a " + em_passos(passos_ate(estado, saida)) + ". " +
        _texto_direcao_passos(dx, dy) + ".");
}

void _anunciar_bussola(const Estado& estado) {
  const std::string& tipo = estado.objetivo_tipo;
  Alvo alvo{estado.saida, "saída", EM_CIMA_SAIDA};
  if (tipo == "reativar_gerador" && !estado.objetivo_concluido) {
    alvo = {estado.gerador, "gerador", ""};
  } else if (tipo == "resgatar_refem" && !estado.refem_resgatado) {
    alvo = {estado.refem, "refém", ""};
  } else if (estado.objetivo_concluido) {
    // the exit, already chosen
  } else if (auto doc = documento_restante_mais_proximo(estado)) {
    // Also during a horde hunt: the documents are the only other landmarks.
    alvo = {*doc, "objetivo", ""};
  }
  int dx = alvo.pos.x - estado.player_x, dy = alvo.pos.y - estado.player_y;
  falar("Bússola: " + alvo.nome + " em " + _direcao_cardeal(dx, dy) + ".");
}

void _anunciar_coordenadas(const Estado& estado) {
  falar("Coordenadas atuais. X " + std::to_string(estado.player_x) + ", Y " + std::to_string(estado.player_y) +
        ", Z 0.");
}

void _status(const Estado& estado) {
  std::string objetivo = estado.objetivo_tipo;
  std::replace(objetivo.begin(), objetivo.end(), '_', ' ');
  const std::string& arma = estado.arma_atual;
  auto n = [](int v) { return std::to_string(v); };
  std::string texto = "Vida " + n(estado.vida);
  texto += ". Colete " + n(estado.armor);
  texto += ". Documentos " + n(static_cast<int>(estado.docs_coletados.size()));
  texto += " de " + n(static_cast<int>(estado.docs.size()));
  texto += ". Objetivo " + objetivo;
  texto += ". Clima " + _nome_clima(estado.clima_atual);
  texto += ". Arma " + nome_arma(arma);
  texto += ". Munição no pente " + n(contagem(estado.municao, arma));
  texto += ". Reserva " + n(contagem(*estado.reserva, arma));
  texto += ". Kits " + n(contagem(estado, "kit_medico"));
  texto += ". Carnes " + n(contagem(estado, "carne"));
  texto += ". Sprays " + n(contagem(estado, "spray"));
  texto += ". Coletes " + n(contagem(estado, "colete"));
  texto += ". Adrenalina " + n(contagem(estado, "adrenalina"));
  texto += ". Posição X " + n(estado.player_x);
  texto += ", Y " + n(estado.player_y);
  texto += ", Z 0.";
  falar(texto);
}

}  // namespace ulvarim
