// The scan, the beacon and the wall tones: cues that tell where things are
// without a sentence, each from the tile of what it stands for.
#include "game/guia.h"

#include <algorithm>
#include <array>

#include "constants.h"
#include "efeitos.h"
#include "game/clima.h"
#include "game/estado.h"
#include "game/movimento.h"
#include "game/pistas.h"
#include "game/proximidade.h"
#include "contexto.h"

namespace ulvarim {

namespace {

// Beacon periods, in frames, at 1 step and for each step beyond it.
constexpr int FAROL_PERTO = 15;
constexpr int FAROL_POR_PASSO = 5;
// Beyond this many steps the beacon keeps its slowest pace.
constexpr int FAROL_PASSOS_MAXIMO = 16;

void soar_de(const Mundo& estado, const char* som, Pos p) {
  soar_na_grade(som, p.x - estado.player_x, p.y - estado.player_y);
}

// Nearest first; equally near ones keep the order they were listed in.
void ordenar(const Mundo& estado, std::vector<SinalDaVarredura>& sinais) {
  std::stable_sort(sinais.begin(), sinais.end(), [&](const SinalDaVarredura& a, const SinalDaVarredura& b) {
    return distancia_jogador(estado, a.pos) < distancia_jogador(estado, b.pos);
  });
}

void itens_perto(const Mundo& estado, std::vector<SinalDaVarredura>& sinais) {
  for (const Item& i : estado.itens)
    if (distancia_jogador(estado, {i.x, i.y}) <= ALCANCE_ITENS_VARREDURA)
      sinais.push_back({Sinal::Item, {i.x, i.y}});
}

long long quantos(const std::vector<SinalDaVarredura>& sinais, Sinal tipo) {
  return std::count_if(sinais.begin(), sinais.end(),
                       [&](const SinalDaVarredura& s) { return s.tipo == tipo; });
}

void soar_sinal(const Mundo& estado, const SinalDaVarredura& s) {
  soar_de(estado, som_do_sinal(s.tipo), s.pos);
}

void iniciar(Mundo& estado, std::vector<SinalDaVarredura> sinais, Mensagem contagem) {
  Guia& g = estado.guia;
  if (g.varrendo) return _parar_varredura(estado);
  g.varrendo = true;
  g.sinais = std::move(sinais);
  g.proximo = 0;
  g.varredura_timer = 0;
  g.origem = {estado.player_x, estado.player_y};
  g.contagem = std::move(contagem);
  // The first cue answers the key at once; the rest follow on the frames.
  if (g.sinais.empty()) {
    g.varrendo = false;
    dizer(g.contagem);
    return;
  }
  soar_sinal(estado, g.sinais[0]);
  g.proximo = 1;
}

}  // namespace

const char* som_do_sinal(Sinal s) {
  switch (s) {
    case Sinal::Cao: return "scan_dog";
    case Sinal::Item: return "scan_item";
    case Sinal::Objetivo: return "scan_objective";
    case Sinal::Saida: return "scan_exit";
    case Sinal::Sobrevivente: return "scan_survivor";
    case Sinal::Loja: return "scan_shop";
  }
  return "scan_item";
}

void _ler_escolhas_do_guia(Guia& guia) {
  guia.farol = config().farol.value_or(false);
  guia.paredes = config().sons_paredes.value_or(false);
}

std::vector<SinalDaVarredura> _sinais_da_fase(const MundoDaFase& estado) {
  std::vector<SinalDaVarredura> sinais;
  // A dog "within hearing" is one that would hear the player's next step:
  // its kind's noise radius in this weather.
  const double ouvido = mod_ouvido(estado.clima_atual);
  for (const CaoZumbi& c : estado.caes)
    if (distancia_jogador(estado, {c.x, c.y}) <= linha(c.tipo).raio * ouvido)
      sinais.push_back({Sinal::Cao, {c.x, c.y}});
  itens_perto(estado, sinais);
  if (const std::optional<Pos> alvo = _alvo_do_objetivo(estado))
    sinais.push_back({estado.objetivo_concluido ? Sinal::Saida : Sinal::Objetivo, *alvo});
  ordenar(estado, sinais);
  return sinais;
}

std::vector<SinalDaVarredura> _sinais_da_zona(const Mundo& hub, const std::vector<Npc>& sobreviventes,
                                              Pos portao) {
  std::vector<SinalDaVarredura> sinais;
  itens_perto(hub, sinais);
  for (const Npc& n : sobreviventes) sinais.push_back({Sinal::Sobrevivente, {n.x, n.y}});
  for (const Loja& l : hub.lojas) sinais.push_back({Sinal::Loja, {l.x, l.y}});
  sinais.push_back({Sinal::Saida, portao});
  ordenar(hub, sinais);
  return sinais;
}

void _varrer_fase(MundoDaFase& estado) {
  std::vector<SinalDaVarredura> sinais = _sinais_da_fase(estado);
  Mensagem contagem = M("varredura.contagem")
                          .sub("caes", M("varredura.caes").num("n", quantos(sinais, Sinal::Cao)))
                          .sub("itens", M("varredura.itens").num("n", quantos(sinais, Sinal::Item)));
  iniciar(estado, std::move(sinais), std::move(contagem));
}

void _varrer_zona(Mundo& hub, const std::vector<Npc>& sobreviventes, Pos portao) {
  std::vector<SinalDaVarredura> sinais = _sinais_da_zona(hub, sobreviventes, portao);
  Mensagem contagem =
      M("varredura.contagem_zona")
          .sub("suprimentos", M("varredura.suprimentos").num("n", quantos(sinais, Sinal::Item)))
          .sub("sobreviventes", M("varredura.sobreviventes").num("n", quantos(sinais, Sinal::Sobrevivente)))
          .sub("lojas", M("varredura.lojas").num("n", quantos(sinais, Sinal::Loja)));
  iniciar(hub, std::move(sinais), std::move(contagem));
}

void _parar_varredura(Mundo& estado) {
  Guia& g = estado.guia;
  g.varrendo = false;
  g.sinais.clear();
  g.proximo = 0;
  g.varredura_timer = 0;
}

void _passo_da_varredura(Mundo& estado) {
  Guia& g = estado.guia;
  if (!g.varrendo) return;
  // Sent elsewhere (a bite sends the player back to the start): what is left
  // would be heard from the wrong place, and out of order.
  if (g.origem != Pos{estado.player_x, estado.player_y}) return _parar_varredura(estado);
  if (++g.varredura_timer < INTERVALO_VARREDURA) return;
  g.varredura_timer = 0;
  if (g.proximo < g.sinais.size()) {
    soar_sinal(estado, g.sinais[g.proximo]);
    g.proximo += 1;
    return;
  }
  // Queued: a line the game is saying (a dog's alarm that came during the
  // scan) is heard whole first.
  dizer(g.contagem, false);
  _parar_varredura(estado);
}

int _periodo_do_farol(int passos) {
  return FAROL_PERTO + FAROL_POR_PASSO * (std::clamp(passos, 1, FAROL_PASSOS_MAXIMO) - 1);
}

void _passo_do_farol(Mundo& estado, std::optional<Pos> alvo) {
  Guia& g = estado.guia;
  if (!g.farol || !alvo) return;
  const int passos = static_cast<int>(distancia_jogador(estado, *alvo));
  // On the target there is nowhere left to lead to; stepping off starts the
  // count afresh.
  if (passos == 0) {
    g.farol_timer = 0;
    return;
  }
  // Judged on the current distance, so a step closer can bring the next cue
  // at once.
  if (++g.farol_timer < _periodo_do_farol(passos)) return;
  g.farol_timer = 0;
  soar_de(estado, "beacon", *alvo);
}

void _alternar_farol(Mundo& estado) {
  Guia& g = estado.guia;
  g.farol = !g.farol;
  g.farol_timer = 0;
  dizer(M(g.farol ? "farol.ligado" : "farol.desligado"));
}

void _tons_das_paredes(const Mundo& estado) {
  if (!estado.guia.paredes) return;
  struct Lado {
    int dx, dy;
    const char* solida;
    const char* fragil;
  };
  static constexpr std::array<Lado, 4> LADOS{{
      {0, -1, "wall_north", "wall_fragile_north"},
      {0, 1, "wall_south", "wall_fragile_south"},
      {-1, 0, "wall_west", "wall_fragile_west"},
      {1, 0, "wall_east", "wall_fragile_east"},
  }};
  for (const Lado& l : LADOS) {
    const int x = estado.player_x + l.dx, y = estado.player_y + l.dy;
    const bool fora = x < 0 || y < 0 || x >= MAP_SIZE || y >= MAP_SIZE;
    if (!fora && !_posicao_bloqueada(estado, x, y)) continue;
    // A tile that is both keeps the solid wall's tone: it never breaks.
    const bool fragil = !fora && !estado.paredes.count(Pos{x, y});
    soar_na_grade(fragil ? l.fragil : l.solida, l.dx, l.dy);
  }
}

}  // namespace ulvarim
