// The listener bot (see ouvinte.h). It never looks at the game's records: it
// learns where it is from the coordinates key and its own footsteps, where to
// go from the objective and gate reports, where walls are from the rattle of a
// blocked step, and where dogs are from barks and the danger reports. Guided
// by sound alone ("guia"), it asks nothing: it counts its own steps from where
// it began, follows the beacon, hears the walls' tones and the dogs' cues.
#include "ouvinte.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string_view>
#include <utility>

#include "atalhos.h"
#include "config.h"
#include "constants.h"
#include "fala.h"
#include "game/dificuldade.h"
#include "game/tabelas.h"
#include "gravacao.h"
#include "jogo.h"
#include "main.h"
#include "porta_nula.h"
#include "porta_sdl.h"
#include "progresso.h"
#include "saida.h"
#include "tela.h"
#include "textos.h"

namespace ulvarim::ouvinte {

namespace {

// Fewest frames between hearing something and a key that answers it (350 ms
// at 60 frames a second), and between two keys (250 ms).
constexpr std::uint64_t ATRASO_MINIMO = 21;
constexpr std::uint64_t INTERVALO_TECLA = 15;
// How long a dog reported close keeps the bot standing still.
constexpr std::uint64_t ESPERA_PERIGO = 80;
// The game says a danger report again only after seconds of quiet (two with
// a dog within five steps, after a line of about as long): what it said last
// holds until then.
constexpr std::uint64_t ESPERA_RELATO = 240;

struct Ponto {
  int x = 0, y = 0;
  bool operator==(const Ponto&) const = default;
  bool operator<(const Ponto& o) const { return x != o.x ? x < o.x : y < o.y; }
};

double dist(Ponto a, Ponto b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Something heard in a frame: a spoken line or a cue as it started.
struct Ouvido {
  std::uint64_t quadro;
  bool fala;
  std::string texto;  // the line as heard, or the cue's bank name
  // For a line: the catalogue message it says (the bot reads what happened
  // from its id and arguments, in any language). Empty for a line that is
  // not a catalogue message.
  std::optional<Mensagem> mensagem;
  std::optional<double> pan;
  // What "Som direcional" adds to a placed cue, when it is on: the steps to
  // its source (from its loudness) and whether it lies north (-1), on the
  // row (0) or south (1) (from its pitch and brightness).
  std::optional<int> passos;
  std::optional<int> rumo;
  // Guided by sound: the side a cue comes from as one ear or two tell it
  // (left -1, the player's column 0, right 1), from its balance or, in mono,
  // from the mark it starts with.
  std::optional<int> lado;
};

// The column offset a grid cue's balance tells: (dx + 15) * WIDTH / 30.
int coluna_do_pan(double pan) { return static_cast<int>(std::lround(pan * 30.0 / WIDTH - 15.0)); }

// How far a placed cue sounds, in the bands loudness lets a person tell
// apart ("Som direcional" lowers a cue 1 dB a step): near, middle and far,
// each heard as a typical number of steps.
int faixa_de_distancia(double passos) { return passos <= 2.0 ? 1 : passos <= 6.0 ? 4 : 8; }

// Guided by sound, the bot knows no coordinates: it counts its steps on a
// grid twice the map's size, from its middle, where each screen began.
constexpr int GRADE_GUIA = 2 * MAP_SIZE + 1;
constexpr Ponto ORIGEM_GUIA{MAP_SIZE, MAP_SIZE};

enum class Onde { Nenhum, Zona, Fase };
enum class Pendente { Nada, Mover, Consulta };

PlataformaNula* g_plataforma = nullptr;

void apertar(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
  g_plataforma->eventos.push_back(Evento{Evento::Tipo::Tecla, {traduzir_tecla(k), (mod & KMOD_SHIFT) != 0}});
}


// The message itself, or one of its arguments' messages, with this id.
const Mensagem* achar(const Mensagem& m, std::string_view id) {
  if (m.id == id) return &m;
  for (const Argumento& a : m.args)
    for (const Mensagem& dentro : a.mensagem)
      if (const Mensagem* r = achar(dentro, id)) return r;
  return nullptr;
}

long long numero(const Mensagem& m, std::string_view nome) {
  for (const Argumento& a : m.args)
    if (a.nome == nome && a.tipo == Argumento::Tipo::Numero) return a.numero;
  return 0;
}

long long numero_em(const Mensagem& m, std::string_view id, std::string_view nome = "n") {
  const Mensagem* dentro = achar(m, id);
  return dentro ? numero(*dentro, nome) : 0;
}

// "3 steps south and 12 east" -> (12, 3). Nothing said: (0, 0).
Ponto deslocamento(const Mensagem& m) {
  return Ponto{static_cast<int>(numero_em(m, "passos.direita") - numero_em(m, "passos.esquerda")),
               static_cast<int>(numero_em(m, "passos.abaixo") - numero_em(m, "passos.acima"))};
}

// The phase a "fase.N.nome" message names (0 for the first), or -1.
int fase_nomeada(const Mensagem& m) {
  if (m.id.rfind("fase.", 0) != 0 || m.id.size() < 10 || m.id.compare(m.id.size() - 5, 5, ".nome") != 0) return -1;
  return std::atoi(m.id.c_str() + 5) - 1;
}

class Bot {
 public:
  explicit Bot(std::uint64_t atraso, bool so_sons = false, bool guia = false, bool espera_a_fala = false)
      : ATRASO(std::max(atraso, ATRASO_MINIMO)), SO_SONS(so_sons || guia), GUIA(guia),
        GRADE(guia ? GRADE_GUIA : MAP_SIZE), ESPERA_A_FALA(espera_a_fala) {}
  const std::uint64_t ATRASO;
  const bool SO_SONS;
  const bool GUIA;
  const int GRADE;
  // Hearing as a person does: an answer takes as long as it is spoken.
  const bool ESPERA_A_FALA;
  static constexpr std::uint64_t ESPERA_MAXIMA_DA_RESPOSTA = 600;
  static constexpr std::uint64_t ESPERA_PELA_VOZ = 480;
  std::uint64_t teclas = 0;
  std::uint64_t menor_intervalo = 0;
  std::vector<std::uint64_t> saidas_do_inicio;
  int mordidas_no_inicio = 0;

  void ouvir(Ouvido o) { fila_.push_back(std::move(o)); }
  // Whether the bot takes anything from this line (its reading, tried on a
  // copy of itself, so the lines it reads are listed in one place).
  bool le(const Mensagem& m) const {
    Bot copia = *this;
    return copia.perceber_fala(m, percebido_ate_);
  }

  // Hearing as a person does: whether the voice is still saying something,
  // or has a line queued to say next. A person lets it finish before asking
  // a question, which would cut it.
  void voz_falando(bool sim) { voz_falando_ = sim; }

  // Once per frame, after the frame `q` ended.
  void quadro(std::uint64_t q) {
    // Frames are taken in order, silent ones too, so a key whose frame
    // brought nothing to hear still gets its outcome settled.
    while (percebido_ate_ + ATRASO < q) perceber_quadro(++percebido_ate_);
    if (q < ultima_tecla_ + INTERVALO_TECLA) return;
    // A shot does not wait for a step's outcome, only for the last shot's.
    if (onde_ == Onde::Fase && tiro_quadro_ <= percebido_ate_ && !precisa_recarregar() && ameaca(q))
      return atirar(q);
    if (pendente_ != Pendente::Nada) return;
    decidir(q);
  }

  // The session is over: whatever was still to be heard is heard, so the
  // last bites count too.
  void ouvir_o_resto() {
    while (!fila_.empty()) perceber_quadro(++percebido_ate_);
  }

 private:
  std::deque<Ouvido> fila_;
  std::uint64_t percebido_ate_ = 0;
  bool voz_falando_ = false;
  // The frame a question first waited for the voice (0: not waiting).
  std::uint64_t esperando_a_voz_ = 0;
  Onde onde_ = Onde::Nenhum;
  std::optional<Ponto> pos_;
  std::set<Ponto> paredes_;
  std::optional<Ponto> alvo_;
  double raio_ = 1.5;
  std::string nome_alvo_;
  Objetivo objetivo_ = Objetivo::Documentos;
  bool objetivo_feito_ = false;
  int vida_ = 3;
  bool quer_curar_ = false;
  bool sem_itens_ = false;
  std::string arma_ = "pistola";
  int tiros_desde_recarga_ = 0;
  bool recarregar_ = false;
  bool sem_reserva_ = false;
  std::uint64_t ultimo_tiro_ = 0;
  std::uint64_t ultima_tecla_ = 0;
  bool acao_falhou_ = false;
  // The last bite's frame, while the bot still stands on the start tile.
  std::optional<std::uint64_t> mordida_no_inicio_;

  // Dogs, as last heard.
  std::uint64_t latido_ = 0;
  std::uint64_t rosnado_ = 0;  // sounds only: the last growl
  // The last alarm's sound: a dog just stepped within a shot's reach.
  std::uint64_t alerta_ = 0;
  int cao_coluna_ = 0;
  std::optional<int> cao_linha_;
  std::optional<Ponto> cao_visto_em_;
  std::uint64_t perigo_ = 0;
  int perigo_passos_ = 99;
  bool perigo_alto_ = false;
  std::uint64_t ultima_pergunta_horda_ = 0;
  std::uint64_t gatilho_usado_ = 0;
  bool atirar_de_novo_ = false;

  // Guided by sound: the beacon as last heard (frame, side, north or south,
  // distance band), an item in reach of G, and the frame of the last step
  // taken, since the beacon falls silent on its target.
  std::uint64_t farol_ = 0;
  int farol_lado_ = 0, farol_rumo_ = 0, farol_faixa_ = 8;
  bool item_perto_ = false;
  std::uint64_t ultimo_passo_ = 0;
  std::uint64_t ultima_acao_ = 0;
  std::uint64_t parado_desde_ = 0;
  std::set<Ponto> frageis_;
  // Guided by sound: how often each tile was walked on this screen, so a
  // walk round a wall tries new ground before going back over the old.
  std::map<Ponto, int> visitas_;

  // The key waiting for its outcome, and the frame that handles it.
  Pendente pendente_ = Pendente::Nada;
  std::uint64_t quadro_da_tecla_ = 0;
  std::uint64_t tiro_quadro_ = 0;  // frame that handles the last shot
  Ponto passo_{0, 0};

  void nova_tela(Onde onde) {
    onde_ = onde;
    pos_.reset();
    frageis_.clear();
    visitas_.clear();
    if (GUIA && onde != Onde::Nenhum) pos_ = ORIGEM_GUIA;
    farol_ = 0;
    farol_faixa_ = 8;
    item_perto_ = false;
    paredes_.clear();
    alvo_.reset();
    objetivo_feito_ = false;
    acao_falhou_ = false;
    perigo_passos_ = 99;
    perigo_alto_ = false;
    // A phase may hand over a weapon with a short magazine: reload first.
    tiros_desde_recarga_ = onde == Onde::Fase ? 2 : 0;
    recarregar_ = false;
    sem_reserva_ = false;
    sem_itens_ = false;
    quer_curar_ = false;
    pendente_ = Pendente::Nada;
    mordida_no_inicio_.reset();
  }

  // Everything heard in frame f, in order: first the outcome of the key that
  // frame handled, then the lines.
  void perceber_quadro(std::uint64_t f) {
    std::vector<Ouvido> doq;
    while (!fila_.empty() && fila_.front().quadro <= f) {
      doq.push_back(std::move(fila_.front()));
      fila_.pop_front();
    }
    if (pendente_ == Pendente::Mover && quadro_da_tecla_ == f) {
      bool passo = false;
      for (const auto& o : doq) passo = passo || (!o.fala && o.texto == "step_1");
      if (pos_) {
        Ponto alvo{pos_->x + passo_.x, pos_->y + passo_.y};
        if (passo && mordida_no_inicio_) {
          saidas_do_inicio.push_back(f - *mordida_no_inicio_);
          mordida_no_inicio_.reset();
        }
        if (passo) {
          pos_ = alvo;
          ultimo_passo_ = f;
          if (GUIA) ++visitas_[alvo];
        } else if (!frageis_.count(alvo)) {
          paredes_.insert(alvo);
        }
      }
    }
    for (const auto& o : doq) {
      if (o.fala && o.mensagem)
        perceber_fala(*o.mensagem, f);
      else if (o.texto == "dog_bark")
        latido_ = f;
      else if (o.texto == "dog_alert" && !SO_SONS)
        ouvir_alerta(f);
      if (!o.fala && SO_SONS) perceber_cao(o, f);
      if (!o.fala && GUIA) perceber_guia(o, f);
    }
    // A question is answered by a line; heard as a person does, the answer
    // comes once spoken whole (or never, when something cut it off: asked
    // again after a while).
    bool respondeu = !ESPERA_A_FALA || pendente_ != Pendente::Consulta;
    for (const auto& o : doq) respondeu = respondeu || o.fala;
    if (pendente_ != Pendente::Nada && quadro_da_tecla_ <= f &&
        (respondeu || f > quadro_da_tecla_ + ESPERA_MAXIMA_DA_RESPOSTA))
      pendente_ = Pendente::Nada;
  }

  // The alarm's sound: a dog has just come within the alarm's reach (three
  // steps, four with the shotgun). It is shot at once, as a person who
  // hears it would, without waiting for the words that follow it.
  void ouvir_alerta(std::uint64_t f) {
    if (onde_ != Onde::Fase) return;
    alerta_ = f;
    perigo_ = f;
    perigo_passos_ = std::min(perigo_passos_, 3);
  }

  // Sounds only: a growl is a dog within 3 steps, so within a shot's reach,
  // a breath one within 6, on the side its balance tells. Without "Som
  // direcional" the distance is bounded only by the column offset and the
  // row is unknown; with it the cue tells the steps and north or south, so
  // the dog's tile is known.
  void perceber_cao(const Ouvido& o, std::uint64_t f) {
    const bool rosnado = o.texto == "dog_growl", respiro = o.texto == "enemy_breath";
    if (!(rosnado || respiro) || !o.pan || onde_ != Onde::Fase) return;
    const int coluna = coluna_do_pan(*o.pan);
    const int passos = o.passos ? *o.passos : rosnado ? std::max(std::abs(coluna), 2) : std::max(std::abs(coluna), 4);
    perigo_ = f;
    perigo_passos_ = passos;
    perigo_alto_ = passos <= 2;
    if (rosnado) rosnado_ = f;
    cao_coluna_ = coluna;
    cao_linha_.reset();
    if (o.rumo && o.passos) {
      const int linha = static_cast<int>(std::lround(std::sqrt(std::max(0, passos * passos - coluna * coluna))));
      cao_linha_ = *o.rumo * std::max(linha, *o.rumo != 0 ? 1 : 0);
    }
    cao_visto_em_ = pos_;
  }

  // Guided by sound: the beacon says where the target lies, the wall tones
  // after a step which sides are blocked, the sparkle that an item is in
  // reach.
  void perceber_guia(const Ouvido& o, std::uint64_t f) {
    if (o.texto == "beacon" && o.lado) {
      farol_ = f;
      farol_lado_ = *o.lado;
      farol_rumo_ = o.rumo.value_or(0);
      farol_faixa_ = o.passos.value_or(8);
      // Where the target may lie from here, as the bands tell it; asked
      // again at every beacon, so the guess narrows as the player nears.
      if (pos_) {
        // The side alone never says how far across: one step that way at a
        // time, the band's steps along north or south, or across when the
        // target lies on the player's row.
        const int k = farol_faixa_;
        const int lx = farol_rumo_ != 0 ? 1 : k;
        alvo_ = Ponto{std::clamp(pos_->x + farol_lado_ * lx, 0, GRADE - 1),
                      std::clamp(pos_->y + farol_rumo_ * k, 0, GRADE - 1)};
        raio_ = 0;
      }
      return;
    }
    if (o.texto == "item_reach") {
      item_perto_ = true;
      return;
    }
    if (!pos_) return;
    static const std::pair<const char*, Ponto> lados[] = {
        {"wall_north", {0, -1}}, {"wall_south", {0, 1}}, {"wall_west", {-1, 0}}, {"wall_east", {1, 0}},
        {"wall_fragile_north", {0, -1}}, {"wall_fragile_south", {0, 1}},
        {"wall_fragile_west", {-1, 0}}, {"wall_fragile_east", {1, 0}}};
    for (const auto& [nome, d] : lados) {
      if (o.texto != nome) continue;
      const Ponto p{pos_->x + d.x, pos_->y + d.y};
      // A fragile wall is a way through once broken: F, not a detour.
      if (std::string_view(nome).find("fragile") != std::string_view::npos) {
        frageis_.insert(p);
        paredes_.erase(p);
      } else {
        paredes_.insert(p);
      }
    }
  }

  // Sounds only: whether the next step would take the player towards the
  // dog heard last. With its row known, any step that brings it nearer; with
  // only its side, a step towards that side, or any step when it is heard
  // straight ahead or behind.
  bool passo_para_o_cao(Ponto passo) const {
    if (!cao_visto_em_ || !pos_) return false;
    const Ponto cao{cao_visto_em_->x + cao_coluna_, cao_visto_em_->y + cao_linha_.value_or(0)};
    if (cao_linha_) return dist(Ponto{pos_->x + passo.x, pos_->y + passo.y}, cao) < dist(*pos_, cao);
    const int lado = cao.x - pos_->x;
    if (std::abs(lado) <= 1) return true;
    return passo.x != 0 && (passo.x > 0) == (lado > 0);
  }

  // True when the line was one the bot reads.
  bool perceber_fala(const Mensagem& m, std::uint64_t f) {
    const std::string& id = m.id;
    const auto e = [&](std::initializer_list<std::string_view> ids) {
      return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    if (id == "zona.boas_vindas") {
      nova_tela(Onde::Zona);
    } else if (e({"zona.portao_aberto", "tutorial.estagio_0", "tutorial.estagio_0.breve"})) {
      nova_tela(Onde::Fase);
      objetivo_ = Objetivo::Documentos;
    } else if (auto o = std::find_if(OBJETIVOS.begin(), OBJETIVOS.end(),
                                     [&](const LinhaObjetivo& l) { return l.briefing == id; });
               o != OBJETIVOS.end()) {
      // Each objective's briefing names it.
      objetivo_ = o->tipo;
    } else if (id == "relatos.horda") {
      // N in a horde phase names the horde: the briefing, if it was missed.
      objetivo_ = Objetivo::Horda;
    } else if (e({"fase.falhou", "campanha.concluida", "tutorial.concluido"}) || achar(m, "campanha.resumo_fase")) {
      nova_tela(Onde::Nenhum);
    } else if (id == "relatos.coordenadas") {
      pos_ = Ponto{static_cast<int>(numero(m, "x")), static_cast<int>(numero(m, "y"))};
    } else if (id == "relatos.portao") {
      if (pos_) {
        Ponto d = deslocamento(m);
        alvo_ = Ponto{pos_->x + d.x, pos_->y + d.y};
        raio_ = 2.5;
        acao_falhou_ = false;
      }
    } else if (id == "relatos.distancia") {
      if (pos_) {
        Ponto d = deslocamento(m);
        alvo_ = Ponto{pos_->x + d.x, pos_->y + d.y};
        nome_alvo_.clear();
        for (const char* a : {"alvo.documento", "alvo.gerador", "alvo.refem", "alvo.saida"})
          if (achar(m, a)) nome_alvo_ = a;
        raio_ = nome_alvo_ == "alvo.saida" ? 1.0 : 2.0;
        acao_falhou_ = false;
        // The objective is pointed at the exit only once it is met.
        if (nome_alvo_ == "alvo.saida") objetivo_feito_ = true;
      }
    } else if (id == "relatos.no_alvo") {
      // Standing on it: the target is here.
      if (pos_) {
        alvo_ = pos_;
        nome_alvo_.clear();
        for (const char* a : {"documento", "gerador", "refem", "saida"})
          if (achar(m, std::string("alvo.em_cima.") + a)) nome_alvo_ = std::string("alvo.") + a;
        raio_ = achar(m, "alvo.em_cima.portao") ? 2.5 : nome_alvo_ == "alvo.saida" ? 1.0 : 2.0;
        acao_falhou_ = false;
      }
    } else if (e({"fase.mordida", "fase.colete_absorveu"})) {
      if (id == "fase.mordida") vida_ = static_cast<int>(numero(m, "vida"));
      // A bitten player is put back on the start tile.
      pos_ = GUIA ? ORIGEM_GUIA : Ponto{2, 2};
      if (mordida_no_inicio_) ++mordidas_no_inicio;
      mordida_no_inicio_ = f;
      quer_curar_ = vida_ <= 2 && !sem_itens_;
      perigo_passos_ = 99;
      gatilho_usado_ = f;
    } else if (id == "itens.kit_usado") {
      vida_ = static_cast<int>(numero(m, "vida"));
      quer_curar_ = false;
    } else if (id == "itens.nada_util") {
      quer_curar_ = false;
      sem_itens_ = true;
    } else if (e({"itens.colete_equipado", "itens.adrenalina_usada", "itens.spray_usado", "itens.carne_lancada"})) {
      quer_curar_ = false;
      sem_reserva_ = false;
    } else if (e({"itens.documento_coletado", "itens.todos_documentos", "fase.objetivo_concluido",
                  "fase.gerador_reativado", "fase.refem_resgatado"})) {
      alvo_.reset();
      if (id != "itens.documento_coletado") objetivo_feito_ = true;
    } else if (e({"itens.nada_para_coletar", "fase.nada_para_interagir", "zona.longe_do_portao"})) {
      acao_falhou_ = true;
    } else if (e({"perigo.relato", "perigo.relato_passos", "perigo.cao", "perigo.relato.breve",
                  "perigo.relato_passos.breve", "perigo.cao.breve"})) {
      if (SO_SONS) return false;  // not listened to: the sounds must tell
      perigo_ = f;
      perigo_alto_ = achar(m, "perigo.alto") != nullptr;
      if (achar(m, "ameaca.junto"))
        perigo_passos_ = 0;
      else if (const Mensagem* passos = achar(m, "ameaca.a_lado"))
        perigo_passos_ = static_cast<int>(numero(*passos, "n"));
      else if (const Mensagem* breve = achar(m, "ameaca.breve"))
        perigo_passos_ = static_cast<int>(numero(*breve, "n"));
      else if (const Mensagem* perto = achar(m, "ameaca.perto"))
        perigo_passos_ = static_cast<int>(numero(*perto, "n"));
      else if (achar(m, "ameaca.longe"))
        perigo_passos_ = 99;
      else
        perigo_passos_ = perigo_alto_ ? 2 : 99;
    } else if (id == "armas.sem_municao") {
      recarregar_ = true;
    } else if (id == "armas.sem_reserva") {
      recarregar_ = false;
      sem_reserva_ = true;
    } else if (e({"armas.recarregada", "armas.pente_cheio"})) {
      recarregar_ = false;
      tiros_desde_recarga_ = 0;
    } else if (id == "armas.de_pe") {
      atirar_de_novo_ = true;
    } else if (e({"armas.acertou", "armas.errou"})) {
      atirar_de_novo_ = false;
      if (id == "armas.acertou") perigo_passos_ = 99;
    } else if (id == "armas.atual") {
      arma_ = achar(m, "arma.escopeta") ? "escopeta" : achar(m, "arma.smg") ? "smg" : "pistola";
    } else {
      return false;
    }
    return true;
  }

  bool precisa_recarregar() const { return recarregar_ && !sem_reserva_; }

  void atirar(std::uint64_t q) {
    // Whatever was heard up to the shot is answered by it.
    gatilho_usado_ = q + 1;
    atirar_de_novo_ = false;
    ++tiros_desde_recarga_;
    ultimo_tiro_ = q;
    tiro_quadro_ = q + 1;
    const Pendente p = pendente_;
    const std::uint64_t f = quadro_da_tecla_;
    tecla(q, SDLK_SPACE);
    pendente_ = p;
    quadro_da_tecla_ = f;
  }

  void tecla(std::uint64_t q, SDL_Keycode k, Pendente p = Pendente::Nada, Uint16 mod = KMOD_NONE) {
    // A question waits for the voice to finish, a few seconds at most.
    if (ESPERA_A_FALA && p == Pendente::Consulta && voz_falando_) {
      if (esperando_a_voz_ == 0) esperando_a_voz_ = q;
      if (q < esperando_a_voz_ + ESPERA_PELA_VOZ) return;
    }
    esperando_a_voz_ = 0;
    apertar(k, mod);
    if (teclas > 0 && (menor_intervalo == 0 || q - ultima_tecla_ < menor_intervalo)) menor_intervalo = q - ultima_tecla_;
    ++teclas;
    ultima_tecla_ = q;
    pendente_ = p;
    quadro_da_tecla_ = q + 1;
  }

  int alcance_em_passos() const { return arma_ == "escopeta" ? 3 : 2; }

  // A dog heard close enough for a shot to land, not yet answered.
  bool ameaca(std::uint64_t q) const {
    if (atirar_de_novo_) return true;
    const std::uint64_t recente = q > 2 * ATRASO ? q - 2 * ATRASO : 0;
    if (latido_ > gatilho_usado_ && latido_ >= recente) return true;
    if (SO_SONS) return rosnado_ > gatilho_usado_ && rosnado_ >= recente;
    if (alerta_ > gatilho_usado_ && alerta_ >= recente) return true;
    return perigo_ > gatilho_usado_ && perigo_ >= recente && perigo_passos_ <= alcance_em_passos();
  }

  // In a phase, before going anywhere: a reload, a heal, the next weapon
  // when this one has no rounds left, a reload after a quiet spell. True when
  // a key was pressed.
  bool cuidar_de_si(std::uint64_t q) {
    SDL_Keycode k = SDLK_UNKNOWN;
    if (precisa_recarregar()) {
      k = SDLK_r;
    } else if (quer_curar_) {
      quer_curar_ = false;
      k = SDLK_h;
    } else if (sem_reserva_) {
      sem_reserva_ = false;
      k = SDLK_e;
    } else if (tiros_desde_recarga_ >= 2 && q > perigo_ + 90 && q > ultimo_tiro_ + 60) {
      tiros_desde_recarga_ = 0;
      k = SDLK_r;
    }
    if (k == SDLK_UNKNOWN) return false;
    tecla(q, k);
    return true;
  }

  void decidir(std::uint64_t q) {
    if (onde_ == Onde::Nenhum) return;
    if (GUIA) return decidir_guiado(q);
    if (!pos_) return tecla(q, SDLK_c, Pendente::Consulta);
    if (onde_ == Onde::Fase) {
      if (cuidar_de_si(q)) return;
      if (objetivo_ == Objetivo::Horda && !objetivo_feito_) {
        // The pack is called by a missed shot, then met as it comes. Heard
        // as a person hears, the line that says the horde is down may have
        // been cut off: now and then N tells how many are left, or that the
        // way out is open.
        if (q > ultimo_tiro_ + 900 && q > perigo_ + 120) {
          if (ESPERA_A_FALA && q > ultima_pergunta_horda_ + 1800) {
            ultima_pergunta_horda_ = q;
            return tecla(q, SDLK_n, Pendente::Consulta);
          }
          return atirar(q);
        }
        return;
      }
    }
    if (!alvo_ || acao_falhou_) {
      acao_falhou_ = false;
      alvo_.reset();
      return tecla(q, SDLK_n, Pendente::Consulta);
    }
    if (dist(*pos_, *alvo_) <= raio_) return agir(q);
    // A dog a few steps away: stand and let it come into the shot rather
    // than walk into its bite.
    if (SO_SONS) {
      // Sounds only: stand while the step would lead towards a dog heard
      // within 4 steps just now, and let it come into the shot.
      if (onde_ == Onde::Fase && perigo_passos_ <= 4 && perigo_ + ESPERA_PERIGO + ATRASO >= q) {
        auto p = primeiro_passo();
        if (p && passo_para_o_cao(Ponto{p->x - pos_->x, p->y - pos_->y})) return;
      }
    } else if (onde_ == Onde::Fase && perigo_passos_ <= 3 && perigo_ + ESPERA_RELATO + ATRASO >= q) {
      return;
    }
    andar(q);
  }

  // Guided by sound: never N, B or C. It walks where the beacon says, acts
  // where the beacon falls silent (or, at the hub's gate, once it is near),
  // and leaves dogs and shots to what the sounds tell.
  void decidir_guiado(std::uint64_t q) {
    if (onde_ == Onde::Fase) {
      if (cuidar_de_si(q)) return;
      if (item_perto_) {
        item_perto_ = false;
        return tecla(q, SDLK_g, Pendente::Consulta);
      }
      if (objetivo_ == Objetivo::Horda && !objetivo_feito_) {
        if (q > ultimo_tiro_ + 900 && q > perigo_ + 120) return atirar(q);
        return;
      }
    }
    if (farol_ == 0) return;  // the beacon comes within a second and a half
    // The beacon's slowest pace is one cue every 90 frames: silent longer
    // since the last step, the player stands on its target.
    const bool calado = farol_ < ultimo_passo_ && q > ultimo_passo_ + 100 && q > ultima_acao_ + 100;
    if (onde_ == Onde::Zona) {
      if ((farol_faixa_ == 1 || calado) && q > ultima_acao_ + 120 && !acao_falhou_) {
        ultima_acao_ = q;
        return tecla(q, SDLK_RETURN, Pendente::Consulta, KMOD_LSHIFT);
      }
    } else if (calado && !objetivo_feito_) {
      ultima_acao_ = q;
      const bool gerador = objetivo_ == Objetivo::Gerador;
      return tecla(q, gerador ? SDLK_RETURN : SDLK_g, Pendente::Consulta);
    }
    acao_falhou_ = false;
    if (!alvo_ || *alvo_ == *pos_) return;
    // A dog heard near, where the next step leads: stand and let it come
    // into the shot, but never for longer than a dog's few steps take, since
    // a dog that does not come is one that has not heard the player.
    if (onde_ == Onde::Fase && perigo_passos_ <= 1 && perigo_ + ESPERA_PERIGO + ATRASO >= q &&
        q < parado_desde_ + 180) {
      auto p = primeiro_passo();
      if (p && passo_para_o_cao(Ponto{p->x - pos_->x, p->y - pos_->y})) return;
    }
    parado_desde_ = q;
    andar(q);
  }

  void agir(std::uint64_t q) {
    if (onde_ == Onde::Zona) return tecla(q, SDLK_RETURN, Pendente::Consulta, KMOD_LSHIFT);
    if (nome_alvo_ == "alvo.documento" || nome_alvo_ == "alvo.refem") return tecla(q, SDLK_g, Pendente::Consulta);
    if (nome_alvo_ == "alvo.gerador") return tecla(q, SDLK_RETURN, Pendente::Consulta);
    // At the exit the phase ends by itself; still here means the report was
    // off: ask again.
    alvo_.reset();
  }

  // One step of a shortest walk on the walls heard so far.
  void andar(std::uint64_t q) {
    auto passo = primeiro_passo();
    if (!passo) {
      paredes_.clear();
      passo = primeiro_passo();
      if (!passo) return;
    }
    // A fragile wall in the way is broken where it stands; the wall tones
    // after the next step say whether it still does.
    if (frageis_.count(*passo)) {
      frageis_.erase(*passo);
      return tecla(q, SDLK_f, Pendente::Consulta);
    }
    passo_ = Ponto{passo->x - pos_->x, passo->y - pos_->y};
    const SDL_Keycode k = passo_.x > 0 ? SDLK_RIGHT : passo_.x < 0 ? SDLK_LEFT : passo_.y > 0 ? SDLK_DOWN : SDLK_UP;
    tecla(q, k, Pendente::Mover);
  }

  // Guided by sound: a tile on the beacon's side of the player and on its
  // side of the player's row (the same column or row where it is centred).
  // The nearest such tile reachable on the walls heard so far is the next
  // goal, so a wall between the player and the beacon is walked round.
  bool na_direcao_do_farol(Ponto p) const {
    const int dx = p.x - pos_->x, dy = p.y - pos_->y;
    const bool x_ok = farol_lado_ == 0 ? dx == 0 : dx * farol_lado_ >= 1;
    const bool y_ok = farol_rumo_ == 0 ? dy == 0 : dy * farol_rumo_ >= 1;
    return x_ok && y_ok;
  }

  // Guided by sound: the cheapest walk to a tile on the beacon's side, where
  // each tile costs more the more often it was walked already.
  std::optional<Ponto> primeiro_passo_guiado() const {
    std::vector<int> custo(GRADE * GRADE, -1), veio(GRADE * GRADE, -1);
    using Item = std::pair<int, int>;  // cost, cell
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> fila;
    const int inicio = pos_->x * GRADE + pos_->y;
    custo[inicio] = 0;
    fila.push({0, inicio});
    while (!fila.empty()) {
      auto [c, i] = fila.top();
      fila.pop();
      if (c != custo[i]) continue;
      const Ponto p{i / GRADE, i % GRADE};
      if (i != inicio && na_direcao_do_farol(p)) {
        while (veio[i] != inicio) i = veio[i];
        return Ponto{i / GRADE, i % GRADE};
      }
      const Ponto viz[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
      for (Ponto n : viz) {
        if (n.x < 0 || n.y < 0 || n.x >= GRADE || n.y >= GRADE || paredes_.count(n)) continue;
        const auto v = visitas_.find(n);
        const int novo = c + 1 + 2 * (v == visitas_.end() ? 0 : v->second);
        const int k = n.x * GRADE + n.y;
        if (custo[k] >= 0 && custo[k] <= novo) continue;
        custo[k] = novo;
        veio[k] = i;
        fila.push({novo, k});
      }
    }
    return std::nullopt;
  }

  std::optional<Ponto> primeiro_passo() const {
    if (GUIA) return primeiro_passo_guiado();
    std::array<std::array<int, GRADE_GUIA>, GRADE_GUIA> veio{};
    for (auto& l : veio) l.fill(-1);
    std::deque<Ponto> fila{*pos_};
    veio[pos_->x][pos_->y] = pos_->x * GRADE + pos_->y;
    while (!fila.empty()) {
      Ponto p = fila.front();
      fila.pop_front();
      if (GUIA ? na_direcao_do_farol(p) : dist(p, *alvo_) <= raio_) {
        if (p == *pos_) return std::nullopt;
        Ponto passo = p;
        while (true) {
          const int v = veio[passo.x][passo.y];
          Ponto ant{v / GRADE, v % GRADE};
          if (ant == *pos_) return passo;
          passo = ant;
        }
      }
      const Ponto viz[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
      for (Ponto n : viz) {
        if (n.x < 0 || n.y < 0 || n.x >= GRADE || n.y >= GRADE || veio[n.x][n.y] >= 0) continue;
        if (paredes_.count(n)) continue;
        veio[n.x][n.y] = p.x * GRADE + p.y;
        fila.push_back(n);
      }
    }
    return std::nullopt;
  }
};

// What the harness counts, from the same lines the player hears.
struct Contador {
  Partida& p;
  int fase = -1;
  std::optional<std::uint64_t> ultima_mordida;

  void fala(const Mensagem& m, std::uint64_t quadro) {
    const bool mordida = m.id == "fase.mordida" || m.id == "fase.colete_absorveu";
    if (mordida) {
      if (ultima_mordida) {
        const std::uint64_t entre = quadro - *ultima_mordida;
        if (!p.menor_entre_mordidas || entre < *p.menor_entre_mordidas) p.menor_entre_mordidas = entre;
      }
      ultima_mordida = quadro;
    }
    if (m.id == "zona.portao_aberto") {
      ++p.hubs_concluidos;
    } else if (const int n = fase_nomeada(m); n >= 0) {
      fase = n;
      if (fase < NUM_FASES) ++p.tentativas[fase];
    } else if (const Mensagem* resumo = achar(m, "campanha.resumo_fase")) {
      const long long ganha = numero(*resumo, "n") - 1;
      if (ganha >= 0 && ganha < NUM_FASES) ++p.vitorias[ganha];
    } else if (m.id == "campanha.concluida") {
      // The tenth phase's win was counted by its own summary line.
      p.campanha_concluida = true;
    } else if (mordida && fase >= 0 && fase < NUM_FASES) {
      ++p.mordidas[fase];
    }
  }
};

// Drives the main menu (and leaving the campaign) in a whole session; the bot
// itself only plays hubs and phases.
struct Condutor {
  Condutor(const Opcoes& opcoes, std::uint64_t a) : o(opcoes), atraso(a) {}
  const Opcoes& o;
  std::uint64_t atraso;
  bool no_comando = false;
  int selecao = 0;  // the main menu's entry
  int vitorias = 0;
  bool sair_na_zona = false;
  std::deque<std::pair<std::uint64_t, SDL_Keycode>> teclas;

  void agendar(std::uint64_t quando, std::initializer_list<SDL_Keycode> ks) {
    no_comando = true;
    for (SDL_Keycode k : ks) {
      teclas.emplace_back(quando, k);
      quando += atraso;
    }
  }

  void fala(const Mensagem& m, std::uint64_t q) {
    std::uint64_t quando = q + atraso;
    const std::string& id = m.id;
    // The menu's and the hub's greetings are answered once heard (neither
    // answers a key over the game's last words): told before the line is
    // handed out, so what is still being said and the line itself, at the
    // menu's 30 or the hub's 60 frames a second.
    const bool no_menu = id.rfind("menu.", 0) == 0;
    if (no_menu || id == "zona.boas_vindas")
      quando += static_cast<std::uint64_t>(
          std::ceil((segundos_ate_calar() + segundos_de_fala(texto(m))) * (no_menu ? 30 : 60)));
    if (id == "menu.saudacao") {
      if (o.sessao == Opcoes::Sessao::Tutorial) {
        selecao = 1;
        agendar(quando, {SDLK_DOWN, SDLK_RETURN});
      } else {
        agendar(quando, {SDLK_RETURN});
      }
    } else if (id == "menu.principal") {
      // To "Sair", the last entry (up from the first wraps to it), and out.
      if (selecao == 0)
        agendar(quando, {SDLK_UP, SDLK_RETURN});
      else
        agendar(quando, {SDLK_UP, SDLK_UP, SDLK_RETURN});
    } else if (id == "tutorial.estagio_0" || id == "tutorial.estagio_0.breve") {
      no_comando = o.primeiro_tiro;
      if (o.primeiro_tiro) {
        // The shot, 600 frames standing still, one step, a second to hear
        // what it brought, and Escape.
        agendar(quando, {SDLK_SPACE});
        teclas.emplace_back(quando + 1 + 600, SDLK_RIGHT);
        teclas.emplace_back(quando + 1 + 660, SDLK_ESCAPE);
      }
    } else if (id == "zona.boas_vindas") {
      no_comando = sair_na_zona;
      if (sair_na_zona) agendar(quando, {SDLK_ESCAPE});
    } else if (achar(m, "campanha.resumo_fase")) {
      sair_na_zona = o.fases_ate_sair > 0 && ++vitorias >= o.fases_ate_sair;
    }
  }

  // True while the menu is the driver's: the bot waits.
  bool quadro(std::uint64_t q) {
    while (!teclas.empty() && teclas.front().first <= q) {
      apertar(teclas.front().second);
      teclas.pop_front();
    }
    return no_comando;
  }
};

}  // namespace

Partida jogar_campanha(const Opcoes& opcoes) {
  Partida partida;
  Bot bot(opcoes.atraso, opcoes.so_sons, opcoes.guia, opcoes.como_pessoa);
  Contador contador{partida, -1, std::nullopt};
  std::uint64_t agora = 0;
  std::uint64_t inicio_tela = 0;

  // The level and the knobs by their settings keys, as the file says them.
  for (const AjusteDificuldade& a : ajustes_da_dificuldade()) config().*a.campo = std::nullopt;
  Registro escolhas = {{"dificuldade", opcoes.dificuldade}};
  for (const auto& [chave, valor] : opcoes.ajustes) escolhas[chave] = valor;
  mesclar_configuracoes(config(), escolhas);
  if (opcoes.so_sons) config().som_direcional = opcoes.som_direcional;
  if (opcoes.guia) {
    // The bot's ears: the beacon, the walls' tones, north and south in the
    // sound, and one ear if asked.
    config().farol = true;
    config().sons_paredes = true;
    config().som_direcional = true;
    config().som_mono = opcoes.mono;
  } else {
    config().farol = config().sons_paredes = config().som_mono = std::nullopt;
  }
  semear(opcoes.semente);
  gravar_diario_de_deixas(true);
  limpar_diario_de_deixas();
  Condutor condutor(opcoes, bot.ATRASO);
  // A catalogue message is told just before its text: the two are heard as
  // one line.
  std::optional<Mensagem> mensagem;
  std::optional<Ouvido> linha_dita;
  definir_ouvinte_mensagem([&](const Mensagem& m) { mensagem = m; });
  definir_ouvinte_fala([&](const std::string& t, bool) {
    const std::optional<Mensagem> m = std::exchange(mensagem, std::nullopt);
    if (m && opcoes.sessao != Opcoes::Sessao::Nenhuma) condutor.fala(*m, agora + 1);
    if (opcoes.guardar_transcricao) partida.transcricao.push_back(t);
    if (opcoes.diario) std::fprintf(opcoes.diario, "%6llu  %s\n", static_cast<unsigned long long>(agora + 1), t.c_str());
    if (m) contador.fala(*m, agora + 1);
    Ouvido o{agora + 1, true, t, m, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    if (opcoes.como_pessoa)
      linha_dita = std::move(o);
    else
      bot.ouvir(std::move(o));
  });
  // The voice, for a bot that hears as a person: each line from the moment it
  // begins (at once when it cuts off older speech, after what is queued
  // otherwise) to its guessed end; a cut takes every line not yet ended.
  struct NaVoz {
    Ouvido o;
    double inicio, fim;
  };
  std::deque<NaVoz> na_voz;
  if (opcoes.como_pessoa)
    definir_ouvinte_fala_entregue([&](const std::string& t, bool cancelou) {
      if (!linha_dita) return;
      const double ja = agora_da_fala();
      if (cancelou) {
        for (const NaVoz& v : na_voz) {
          ++(v.inicio < ja ? partida.falas_cortadas : partida.falas_nunca);
          if (v.o.mensagem && bot.le(*v.o.mensagem)) ++partida.lidas_perdidas;
          if (opcoes.diario)
            std::fprintf(opcoes.diario, "%6llu      (cortada %s: \"%s\" por \"%s\")\n",
                         static_cast<unsigned long long>(agora + 1), v.inicio < ja ? "ao meio" : "antes de começar",
                         v.o.texto.c_str(), t.c_str());
        }
        na_voz.clear();
      }
      const double inicio = cancelou ? ja : ja + segundos_ate_calar();
      na_voz.push_back({std::move(*linha_dita), inicio, inicio + segundos_de_fala(t)});
      linha_dita.reset();
    });

  // Screens are told apart only to close one that drags on.
  const void* tela_atual = nullptr;
  PlataformaNula relogio([&](std::uint64_t q) {
    agora = q;
    // Lines heard to their end reach the bot now.
    while (!na_voz.empty() && na_voz.front().fim <= agora_da_fala()) {
      Ouvido o = std::move(na_voz.front().o);
      na_voz.pop_front();
      o.quadro = q;
      ++partida.falas_inteiras;
      if (o.mensagem && bot.le(*o.mensagem)) ++partida.lidas_inteiras;
      bot.ouvir(std::move(o));
    }
    for (const Deixa& d : diario_de_deixas()) {
      Ouvido o{q, false, d.nome, std::nullopt, d.pan, std::nullopt, std::nullopt, std::nullopt};
      if (opcoes.guia && d.dx && d.dy) {
        // As a person hears a placed cue: its side (the balance, or in mono
        // the mark it starts with), north, the row or south (the sound's
        // colour) and how far only by loudness bands; the balance is taken as
        // that of a thing a typical distance away on its side.
        const int lado = *d.dx < 0 ? -1 : *d.dx > 0 ? 1 : 0;
        o.lado = lado;
        o.rumo = *d.dy < 0 ? -1 : *d.dy > 0 ? 1 : 0;
        o.passos = faixa_de_distancia(std::hypot(*d.dx, *d.dy));
        o.pan = pan_grade(lado * std::min(*o.passos, 3), 0);
      } else if (opcoes.so_sons && opcoes.som_direcional && d.dx && d.dy) {
        o.passos = static_cast<int>(std::hypot(*d.dx, *d.dy));
        o.rumo = *d.dy < 0 ? -1 : *d.dy > 0 ? 1 : 0;
      }
      bot.ouvir(std::move(o));
      if (opcoes.diario && d.nome != "dog_growl" && d.nome != "enemy_breath")
        std::fprintf(opcoes.diario, "%6llu    [%s %.0f]\n", static_cast<unsigned long long>(q), d.nome.c_str(),
                     d.pan.value_or(-1));
    }
    limpar_diario_de_deixas();
    const void* t = tela_em_jogo().estado;
    if (t != tela_atual) {
      tela_atual = t;
      inicio_tela = q;
    }
    if (q - inicio_tela > opcoes.limite_por_tela) {
      ++partida.tempos_esgotados;
      inicio_tela = q;
      relogio.eventos.push_back(Evento{Evento::Tipo::Fechar, {}});
      return;
    }
    bot.voz_falando(!na_voz.empty());
    if (!condutor.quadro(q)) bot.quadro(q);
  });

  g_plataforma = &relogio;
  PlataformaEmUso em_uso(relogio);
  if (opcoes.sessao == Opcoes::Sessao::Nenhuma) {
    // A run of the game of its own: the new player's tips still to come.
    DicasDaSessao dicas;
    _rodar_campanha(relogio, dicas);
  } else {
    // A session of its own, as the game starts one: speech from silence,
    // and the campaign saved in the data folder (if any) in the header.
    novo_momento_fala();
    esquecer_fala_em_curso();
    limpar_historico_falas();
    if (!opcoes.gravacao.empty()) {
      Gravacao cabecalho;
      cabecalho.semente = opcoes.semente;
      cabecalho.config = registro_das_configuracoes(config());
      const InicioProgresso progresso = iniciar_progresso();
      cabecalho.campanha = progresso.campanha;
      cabecalho.campanha_danificada = progresso.danificada;
      iniciar_gravacao(opcoes.gravacao, cabecalho);
    }
    rodar_sessao(relogio);
    encerrar_gravacao();
  }
  g_plataforma = nullptr;

  bot.ouvir_o_resto();
  definir_ouvinte_fala({});
  definir_ouvinte_fala_entregue({});
  definir_ouvinte_mensagem({});
  gravar_diario_de_deixas(false);
  limpar_diario_de_deixas();
  partida.quadros = relogio.quadros();
  partida.teclas = bot.teclas;
  partida.menor_intervalo = bot.menor_intervalo;
  partida.saidas_do_inicio = bot.saidas_do_inicio;
  partida.mordidas_no_inicio = bot.mordidas_no_inicio;
  return partida;
}

}  // namespace ulvarim::ouvinte
