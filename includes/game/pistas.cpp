// Cues that guide without a key: the objective ping, the nearest item and
// landmark after each step, the dog radar, the danger report and the gate.
#include "game/pistas.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "atalhos.h"
#include "efeitos.h"
#include "game/estado.h"
#include "game/relatos.h"
#include "game/proximidade.h"
#include "game/tabelas.h"

namespace ulvarim {

namespace {

constexpr double ALCANCE_PING_OBJETIVO = 5.0;
constexpr double ALCANCE_ITEM = 6.0;
constexpr double ITEM_AO_ALCANCE = 2.5;
constexpr double ALCANCE_CENARIO = 6.0;
constexpr double CENARIO_MUITO_PERTO = 2.0;
constexpr double RADAR_ROSNADO = 3.0;
constexpr double RADAR_RESPIRACAO = 6.0;
// How long each radar cue of the sound pack lasts, in frames (a one-second
// growl, a breath of 1.15 s).
constexpr int QUADROS_ROSNADO = 60;
constexpr int QUADROS_RESPIRACAO = 69;
constexpr int INTERVALO_PERIGO = 150;
constexpr int ALCANCE_ALARME = 3;

// A candidate for a "nearest thing" choice, listed in priority order so the
// first of equally near ones wins.
struct Coisa {
  Pos pos;
  std::string som;
  std::string dica;  // a message id, or empty
};

void tocar_em(const Mundo& estado, const std::string& som, Pos p) {
  soar_na_grade(som, p.x - estado.player_x, p.y - estado.player_y);
}

Mensagem nivel_de_perigo(double d) { return M(d <= 2.5 ? "perigo.alto" : d <= 5.5 ? "perigo.medio" : "perigo.baixo"); }

std::optional<Pos> posicao_do_cao_mais_proximo(const Mundo& estado) {
  auto i = cao_mais_proximo(estado);
  if (!i) return std::nullopt;
  return Pos{estado.caes[*i].x, estado.caes[*i].y};
}

std::optional<Pos> alvo_do_ping(const MundoDaFase& estado) {
  if (estado.objetivo_concluido) return estado.saida;
  switch (estado.objetivo_tipo) {
    case Objetivo::Gerador:
      return estado.gerador;
    case Objetivo::Refem:
      if (!estado.refem_resgatado) return estado.refem;
      break;
    case Objetivo::Horda:
      return std::nullopt;
    case Objetivo::Documentos:
      break;
  }
  if (estado.docs_coletados.size() < estado.docs.size()) {
    if (auto doc = documento_restante_mais_proximo(estado)) return doc;
    // Two documents on one tile leave the count short with nothing left to
    // find; the exit is then the useful place to point at.
  }
  return estado.saida;
}

}  // namespace

std::optional<Pos> _alvo_do_objetivo(const MundoDaFase& estado) { return alvo_do_ping(estado); }

void _tocar_ping_objetivo(const MundoDaFase& estado) {
  auto alvo = alvo_do_ping(estado);
  if (alvo && distancia_jogador(estado, *alvo) <= ALCANCE_PING_OBJETIVO)
    tocar_em(estado, "objective_ping", *alvo);
}

void _anunciar_item_proximo(const Mundo& estado) {
  std::vector<Pos> candidatos;
  for (const Item& i : estado.itens) candidatos.push_back({i.x, i.y});
  for (const Item& c : estado.caixas) candidatos.push_back({c.x, c.y});
  auto i = mais_proximo(estado, candidatos, [](Pos p) { return p; });
  if (!i) return;
  Pos p = candidatos[*i];
  double d = distancia_jogador(estado, p);
  if (d > ALCANCE_ITEM) return;
  tocar_em(estado, "pickup", p);
  if (d <= ITEM_AO_ALCANCE) tocar_em(estado, "item_reach", p);
}

void _anunciar_cenario_proximo(const Mundo& estado) {
  std::vector<Coisa> marcos;
  for (const Item& c : estado.caixas) marcos.push_back({{c.x, c.y}, "crate_near", ""});
  for (const Loja& l : estado.lojas) marcos.push_back({{l.x, l.y}, "shop_bell", ""});
  for (const Pos& c : estado.carros)
    marcos.push_back({c, "door_alt", "pistas.carro_perto"});
  for (const ParedeQuebravel& p : estado.paredes_quebraveis)
    marcos.push_back({{p.x, p.y}, "metal_rattle", "pistas.parede_perto"});
  auto i = mais_proximo(estado, marcos, [](const Coisa& c) { return c.pos; });
  if (!i) return;
  const Coisa& marco = marcos[*i];
  double d = distancia_jogador(estado, marco.pos);
  if (d > ALCANCE_CENARIO) return;
  tocar_em(estado, marco.som, marco.pos);
  if (d <= CENARIO_MUITO_PERTO && !marco.dica.empty())
    dizer(M(marco.dica).sub("tecla", teclas_do_jogador(Acao::Quebrar)));
}

void _radar_horda(MundoDaFase& estado) {
  if (estado.radar_rosnado > 0) --estado.radar_rosnado;
  if (estado.radar_respiracao > 0) --estado.radar_respiracao;
  auto cao = posicao_do_cao_mais_proximo(estado);
  if (!cao) return;
  double d = distancia_jogador(estado, *cao);
  if (d > RADAR_RESPIRACAO) return;
  const bool rosnado = d <= RADAR_ROSNADO;
  // The radar asks every frame, but a cue still sounding is left to finish:
  // restarting a one-second growl sixty times a second would stack sixty
  // copies, fill every mixing channel and silence the steps and shots. The
  // cue's length is counted in frames, so a replay hears the same radar.
  int& soando = rosnado ? estado.radar_rosnado : estado.radar_respiracao;
  if (soando > 0) return;
  tocar_em(estado, rosnado ? "dog_growl" : "enemy_breath", *cao);
  soando = rosnado ? QUADROS_ROSNADO : QUADROS_RESPIRACAO;
}

Mensagem _onde_ameaca(int dx, int dy) {
  std::vector<Mensagem> partes;
  if (dx < 0) partes.push_back(M("lado.esquerda"));
  if (dx > 0) partes.push_back(M("lado.direita"));
  if (dy < 0) partes.push_back(M("lado.acima"));
  if (dy > 0) partes.push_back(M("lado.abaixo"));
  const int passos = static_cast<int>(distancia(0, 0, dx, dy));
  if (passos == 0) return M("ameaca.junto");
  if (partes.empty()) return M("ameaca.a").sub("passos", em_passos(passos));
  return M("ameaca.a_lado").sub("passos", em_passos(passos)).sub("lado", lista(partes));
}

void _anunciar_nivel_perigo(MundoDaFase& estado) {
  estado.perigo_timer += 1;
  bool periodico = estado.perigo_timer >= INTERVALO_PERIGO;
  // The report on its own schedule never cuts off a line the game is still
  // speaking (a phase's opening, a status the player asked for): it waits for
  // that speech to end and then comes at once.
  if (periodico && fala_ocupada()) {
    periodico = false;
    estado.perigo_timer = INTERVALO_PERIGO - 1;
  }
  if (periodico) estado.perigo_timer = 0;
  auto cao = posicao_do_cao_mais_proximo(estado);
  if (estado.dificuldade.relatos_detalhados) {
    // Besides the periodic report, a dog that comes a whole step closer
    // within reach of a shot is reported at once.
    const int passos = cao ? static_cast<int>(distancia_jogador(estado, *cao)) : 99;
    const bool chegou = passos <= ALCANCE_ALARME && passos < estado.perigo_passos;
    estado.perigo_passos = passos;
    if (!cao || !(periodico || chegou)) return;
    const Mensagem onde = _onde_ameaca(cao->x - estado.player_x, cao->y - estado.player_y);
    // The alarm is short, its distance first, so it is heard in time.
    if (!periodico) return dizer(M("perigo.cao").sub("onde", onde));
    return dizer(M("perigo.relato").sub("nivel", nivel_de_perigo(distancia_jogador(estado, *cao))).sub("onde", onde));
  }
  if (!periodico || !cao) return;
  const char* lateral = cao->x < estado.player_x ? "lado.esquerda" : cao->x > estado.player_x ? "lado.direita" : "lado.centro";
  dizer(M("perigo.relato").sub("nivel", nivel_de_perigo(distancia_jogador(estado, *cao))).sub("onde", M(lateral)));
}

void _sinalizar_portao_zona(const Mundo& hub, Pos portao, int& ping_timer) {
  ping_timer += 1;
  double d = distancia_jogador(hub, portao);
  // Judged on the current distance, so stepping closer can fire at once.
  int intervalo = d <= 3 ? 18 : d <= 7 ? 30 : 45;
  if (ping_timer < intervalo) return;
  ping_timer = 0;
  tocar_em(hub, d <= 2.5 ? "gate_wood" : "gate_beacon", portao);
}

}  // namespace ulvarim
