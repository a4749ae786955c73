// Cues that guide without a key: the objective ping, the nearest item and
// landmark after each step, the dog radar, the danger report and the gate.
#include "game/pistas.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "atalhos.h"
#include "contexto.h"
#include "efeitos.h"
#include "game/conteudo.h"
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
constexpr int ALCANCE_ALARME = 3;
// The quiet, in frames after the previous line ended, before the danger
// report speaks: a change the player needs after a breath (1.5 s); the same
// news again ("completo") after two seconds while the dog is within five
// steps, where it may close in at any moment, and after five seconds when
// it is further, so the dogs' own sounds have most of the time.
constexpr int SILENCIO_NOVIDADE = 90;
constexpr int SILENCIO_REPETICAO_PERTO = 120;
constexpr int SILENCIO_REPETICAO = 300;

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

// The bands of distance a report is news for: the three levels, and the
// low level split at ten steps.
constexpr int FAIXA_LONGE = 3;
int faixa_de_perigo(double d) { return d <= 2.5 ? 0 : d <= 5.5 ? 1 : d <= 10.0 ? 2 : FAIXA_LONGE; }

// The oldest news waiting, once the game has been quiet for a breath.
bool dar_aviso(Mundo& estado, int silencio) {
  if (estado.avisos.empty() || silencio <= SILENCIO_NOVIDADE) return false;
  dizer(estado.avisos.front());
  estado.avisos.pop_front();
  return true;
}

// "à esquerda", "acima", or both in one word pair ("esquerda acima"): the
// side first, then above or below, as short as each language says it.
Mensagem lados(int dx, int dy) {
  // By the signs of dx and dy, each -1, 0 or 1; the centre is the player's tile.
  static const char* const ids[3][3] = {
      {"lado.esquerda_acima", "lado.esquerda", "lado.esquerda_abaixo"},
      {"lado.acima", "ameaca.junto", "lado.abaixo"},
      {"lado.direita_acima", "lado.direita", "lado.direita_abaixo"},
  };
  const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
  return M(ids[sx + 1][sy + 1]);
}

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

void _anunciar_cenario_proximo(Mundo& estado) {
  std::vector<Coisa> marcos;
  for (const Item& c : estado.caixas) marcos.push_back({{c.x, c.y}, "crate_near", ""});
  for (const Loja& l : estado.lojas) marcos.push_back({{l.x, l.y}, "shop_bell", ""});
  for (const Pos& c : estado.carros)
    marcos.push_back({c, "door_alt", "pistas.carro_perto"});
  for (const ParedeQuebravel& p : estado.paredes_quebraveis)
    marcos.push_back({{p.x, p.y}, "metal_rattle", "pistas.parede_perto"});
  auto i = mais_proximo(estado, marcos, [](const Coisa& c) { return c.pos; });
  const Coisa* marco = i ? &marcos[*i] : nullptr;
  const double d = marco ? distancia_jogador(estado, marco->pos) : ALCANCE_CENARIO + 1;
  const bool com_dica = marco && d <= CENARIO_MUITO_PERTO && !marco->dica.empty();
  // Walking away from the landmark hinted lets it be hinted again next time.
  if (!com_dica || estado.cenario_avisado != marco->pos) estado.cenario_avisado.reset();
  if (!marco || d > ALCANCE_CENARIO) return;
  tocar_em(estado, marco->som, marco->pos);
  // Said once as the player comes near; the rattle or creak after each step
  // is enough from then on.
  if (!com_dica || estado.cenario_avisado) return;
  estado.cenario_avisado = marco->pos;
  if (detalhe_fala_breve()) return dizer(M(marco->dica + ".breve"));
  dizer(M(marco->dica).sub("tecla", teclas_do_jogador(Acao::Quebrar)));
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

Mensagem _onde_ameaca(int dx, int dy, bool breve) {
  const double d = distancia(0, 0, dx, dy);
  if (dx == 0 && dy == 0) return M("ameaca.junto");
  // Past the last band of distance the count is no news (the report speaks
  // again only when a dog crosses a band): "longe" says as much, shorter.
  if (faixa_de_perigo(d) == FAIXA_LONGE) return M("ameaca.longe").sub("lado", lados(dx, dy));
  return M(breve ? "ameaca.breve" : "ameaca.a_lado").num("n", static_cast<int>(d)).sub("lado", lados(dx, dy));
}

Mensagem _lado_do_cao(int dx, int dy) {
  // The side alone, as the game was designed; above or below only where
  // there is no side to say.
  return dx != 0 ? lados(dx, 0) : lados(0, dy);
}

bool detalhe_fala_breve() { return config().detalhe_fala == DetalheFala::Breve; }

Mensagem no_detalhe(const std::string& id) { return M(detalhe_fala_breve() ? id + ".breve" : id); }

void _anunciar_nivel_perigo(MundoDaFase& estado) {
  // Counted from the end of the previous line, whoever said it: a line the
  // player asked for, a bite, the weather, this report.
  const bool ocupada = fala_ocupada();
  estado.perigo_timer = ocupada ? 0 : estado.perigo_timer + 1;
  const auto i = cao_mais_proximo(estado);
  const int passos =
      i ? static_cast<int>(distancia_jogador(estado, {estado.caes[*i].x, estado.caes[*i].y})) : 99;
  if (estado.dificuldade.relatos_detalhados) {
    // A dog that comes a whole step closer within reach of a shot is news
    // that cannot wait: three steps, or the reach of the weapon in hand when
    // it is longer (the shotgun's four). A dog steps faster than any words
    // about it are heard, so the news is a sound, at once, from where the
    // dog is; its words follow once the voice is free. One that stepped
    // back out of reach is no longer worth the words.
    const auto arma = WEAPONS().find(estado.carga().arma_atual);
    const int alcance =
        std::max(ALCANCE_ALARME, arma == WEAPONS().end() ? 0 : static_cast<int>(arma->second.alcance));
    const bool ao_alcance = i && passos <= alcance;
    if (ao_alcance && passos < estado.perigo_passos) {
      estado.perigo_alarme = true;
      tocar_em(estado, "dog_alert", {estado.caes[*i].x, estado.caes[*i].y});
    }
    if (!ao_alcance) estado.perigo_alarme = false;
    estado.perigo_passos = passos;
  }
  if (!i) {
    estado.perigo_cao = -1;
    estado.perigo_alarme = false;
  }
  // Nothing here cuts a line off: the alarm's sound has already told the
  // news, and its words wait for the voice. The weather's and the
  // director's news take the quiet before the next report; only the alarm's
  // words go ahead of them, and without the quiet.
  if (ocupada) return;
  if (!estado.perigo_alarme && dar_aviso(estado, estado.perigo_timer)) return;
  if (!i) return;
  const CaoZumbi& cao = estado.caes[*i];
  const double d = distancia_jogador(estado, {cao.x, cao.y});
  const int dx = cao.x - estado.player_x, dy = cao.y - estado.player_y;
  const bool breve = detalhe_fala_breve();
  // "assistida" gives the steps, which say the level too. The alarm and the
  // report sound alike; their ids tell them apart for a listener that reads
  // them. The alarm's words say only how near, as it is when the voice is
  // free (a dog that stepped closer twice meanwhile is told once, where it
  // is now): a shot hits whichever dog is within its reach, and the alarm's
  // sound and the growl already come from its side.
  const bool alarme_agora = estado.perigo_alarme;
  Mensagem linha = [&] {
    if (!estado.dificuldade.relatos_detalhados)
      return M(breve ? "perigo.relato.breve" : "perigo.relato")
          .sub("nivel", nivel_de_perigo(d))
          .sub("onde", _lado_do_cao(dx, dy));
    if (!alarme_agora)
      return M(breve ? "perigo.relato_passos.breve" : "perigo.relato_passos")
          .sub("onde", _onde_ameaca(dx, dy, breve));
    const Mensagem perto =
        dx == 0 && dy == 0 ? M("ameaca.junto") : M("ameaca.perto").num("n", static_cast<int>(d));
    return M(breve ? "perigo.cao.breve" : "perigo.cao").sub("onde", perto);
  }();
  // Without the steps the report says only the level, so the low level's
  // split at ten steps would repeat the same words as news.
  const int faixa =
      estado.dificuldade.relatos_detalhados ? faixa_de_perigo(d) : std::min(faixa_de_perigo(d), 2);
  // News the player needs soon: a dog fewer, another nearest dog, or the
  // dog a band closer. Another dog (one that came nearer than the last, or a
  // new one) told in the very words of the last report is no news to the
  // ear. The dog a band further off is news too, but no danger: it waits as
  // long as the same news said again would ("breve" says nothing again).
  const bool abatido = estado.caes.size() < estado.perigo_caes;
  const bool outro =
      abatido || ((static_cast<int>(*i) != estado.perigo_cao || estado.caes.size() != estado.perigo_caes) &&
                  !(estado.perigo_dito && *estado.perigo_dito == linha));
  const bool mais_perto = outro || faixa < estado.perigo_faixa;
  const bool mais_longe = !mais_perto && faixa > estado.perigo_faixa;
  if (!alarme_agora) {
    const int repeticao = faixa <= 1 ? SILENCIO_REPETICAO_PERTO : SILENCIO_REPETICAO;
    // Spoken on the frame after that many quiet ones.
    if (mais_perto ? estado.perigo_timer <= SILENCIO_NOVIDADE
                   : (breve && !mais_longe) || estado.perigo_timer <= repeticao)
      return;
  }
  estado.perigo_alarme = false;
  estado.perigo_cao = static_cast<int>(*i);
  estado.perigo_caes = estado.caes.size();
  estado.perigo_faixa = faixa;
  estado.perigo_dito = linha;
  dizer(std::move(linha));
}

void _dar_avisos(Mundo& hub) {
  hub.avisos_silencio = fala_ocupada() ? 0 : hub.avisos_silencio + 1;
  dar_aviso(hub, hub.avisos_silencio);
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
