// The records play runs on. What the player carries (life, vest, weapons,
// rounds, items) is a `Carga`, owned by the campaign record (`Campanha`). The
// hub plays on a `Mundo`: the map, the player's tile, ground items, weather.
// A phase and the tutorial play on a `MundoDaFase`, the same plus the
// objective, the director, the bite grace, the reports and the run's counts.
// A world borrows the campaign's `Carga` while it is played, so what the
// player picks up or spends is the campaign's at once; the tutorial and tests
// build worlds that own a `Carga` of their own.
#pragma once
#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/cao.h"
#include "game/dificuldade.h"
#include "game/guia_estado.h"
#include "game/tabelas.h"
#include "game/tipos.h"
#include "textos.h"

namespace ulvarim {

using Contagens = std::map<std::string, int>;

// What the player carries from one hub and phase to the next.
struct Carga {
  int vida = 0, vida_max = 0;
  int armor = 0;
  Contagens inventario{{"kit_medico", 0}, {"carne", 0}, {"spray", 0}, {"colete", 0}, {"adrenalina", 0}};
  std::vector<std::string> armas_liberadas{"pistola"};
  std::string arma_atual = "pistola";
  // Rounds in each weapon's magazine and in reserve.
  Contagens municao{{"pistola", 10}, {"escopeta", 4}, {"smg", 18}};
  Contagens reserva{{"pistola", 20}, {"escopeta", 12}, {"smg", 45}};
  bool operator==(const Carga&) const = default;
};

// The campaign: what the player carries and what waits in the next hub.
struct Campanha {
  Carga carga;
  // The supplies laid out in the next hub.
  std::vector<Item> suprimentos_zona;
  // The hub's shops already emptied ("nome:x:y"), for the whole campaign.
  std::set<std::string> lojas_visitadas;
};

// The `Carga` a world plays with: borrowed from the campaign, or its own.
// A copy is a snapshot that owns a copy of what was carried, so it never
// outlives the campaign it came from; a move keeps borrowing the same.
class CargaDoMundo {
 public:
  CargaDoMundo() = default;
  explicit CargaDoMundo(Carga& emprestada) : emprestada_(&emprestada) {}
  CargaDoMundo(const CargaDoMundo& o) : propria_(o.carga()) {}
  CargaDoMundo& operator=(const CargaDoMundo& o) {
    if (this != &o) {
      propria_ = o.carga();
      emprestada_ = nullptr;
    }
    return *this;
  }
  CargaDoMundo(CargaDoMundo&&) = default;
  CargaDoMundo& operator=(CargaDoMundo&&) = default;
  ~CargaDoMundo() = default;

  Carga& carga() { return emprestada_ ? *emprestada_ : propria_; }
  const Carga& carga() const { return emprestada_ ? *emprestada_ : propria_; }
  bool emprestada() const { return emprestada_ != nullptr; }

 private:
  Carga propria_;
  Carga* emprestada_ = nullptr;
};

// What every world has, the hub's as much as a phase's: the map (walls,
// crates, cars, shops, ground items), the player's tile, the weather and
// ambience, the dogs and the noise they hear (the hub has no dogs, but the
// item use and the ambience it shares with a phase ask for them), and the
// `Carga` it borrows (the campaign's) or owns when built without one.
struct MundoDaFase;
struct Mundo {
  Mundo() = default;
  explicit Mundo(Carga& emprestada) : carga_(emprestada) {}
  // A phase's world is never cut down to the common one by a copy: its
  // objective and counts would be lost without a word.
  Mundo(const MundoDaFase&) = delete;
  Mundo& operator=(const MundoDaFase&) = delete;

  Carga& carga() { return carga_.carga(); }
  const Carga& carga() const { return carga_.carga(); }
  bool carga_emprestada() const { return carga_.emprestada(); }

  int player_x = 2, player_y = 2;
  std::vector<Item> itens;
  std::vector<CaoZumbi> caes;
  std::set<Pos> paredes;
  std::vector<ParedeQuebravel> paredes_quebraveis;
  std::vector<Item> caixas;
  std::vector<Pos> carros;
  std::vector<Loja> lojas;
  Cenario cenario = Cenario::Urbano;
  int ambiencia_timer = 0;
  int clima_timer = 0;
  Clima clima_atual = Clima::Neblina;
  int bloqueio_msg_cooldown = 0;
  // The landmark whose hint was said as the player came near it: said once,
  // and again only after the player has walked away from it.
  std::optional<Pos> cenario_avisado;
  // News on the game's own schedule (a change of weather, the director's),
  // waiting to be said in a quiet moment rather than over a line; and the
  // hub's count of quiet frames for it (a phase counts in `perigo_timer`).
  std::deque<Mensagem> avisos;
  int avisos_silencio = 0;
  // Where the radio's last supply was dropped: while it lies there, another
  // is no news (the coin blip leads to both).
  std::optional<Pos> suprimento_avisado;
  Pos ultimo_ruido{2, 2};
  int ruido_timer = 0;
  // The scan, the beacon and the wall tones.
  Guia guia;

 private:
  CargaDoMundo carga_;
};

// Leaves `aviso` to be said at the next quiet moment (see pistas.h); news of
// the same kind still waiting is replaced, so only the newest is said.
inline void avisar(Mundo& estado, Mensagem aviso) {
  std::erase_if(estado.avisos, [&](const Mensagem& m) { return m.id == aviso.id; });
  estado.avisos.push_back(std::move(aviso));
}

// The world of a phase or the tutorial: the common world plus the objective,
// the documents and the exit, the tutorial's coaching and protection, the
// pressure director, the bite grace, the danger report and radar, and the
// run's counts for the summary. The hub has none of these.
struct MundoDaFase : Mundo {
  MundoDaFase() = default;
  explicit MundoDaFase(Carga& emprestada) : Mundo(emprestada) {}

  std::vector<Pos> docs;
  std::vector<Pos> docs_coletados;
  Pos saida{0, 0};
  bool tutorial = false;
  int fase_texto = 0;
  // A phase's shops already emptied; the hub's are the campaign's.
  std::set<std::string> lojas_visitadas;
  int tutorial_protecao = 0;
  // The protection line was spoken in the current protection window.
  bool protecao_avisada = false;
  // The player has not moved since the tutorial's last shot: the protection
  // holds until they do.
  bool protecao_parado = false;
  // Frames the game has been quiet since its last line ended (0 while it
  // speaks): the danger report leaves that silence to the sounds.
  int perigo_timer = 0;
  Objetivo objetivo_tipo = Objetivo::Documentos;
  bool objetivo_concluido = false;
  Pos gerador{15, 15};
  Pos refem{14, 14};
  bool refem_resgatado = false;
  int horda_alvo = 0;
  int abates = 0;
  // Created by the pressure director's first turn; 0 until then.
  int diretor_timer = 0;
  // The difficulty's knobs and the game speed (percent), fixed when the
  // world is built, so a change in the settings takes effect at the next phase.
  NivelDificuldade nivel_dificuldade = NivelDificuldade::Original;
  Dificuldade dificuldade;
  int velocidade = 100;
  // At a speed below 100 %: the percent gathered towards the next world step.
  int velocidade_acumulada = 0;
  // Frames left after a bite in which no dog bites.
  int graca_mordida = 0;
  // Whether this phase already said that a bite sends the player back to
  // the start.
  bool voltou_dito = false;
  // "assistida": the nearest dog's whole steps on the last frame, and an
  // alarm whose words wait for the voice to be free.
  int perigo_passos = 99;
  bool perigo_alarme = false;
  // What the last danger report told: the nearest dog (its place in the list
  // and the list's size, which a kill or a new dog changes) and its band of
  // distance; -1 before any.
  int perigo_cao = -1;
  std::size_t perigo_caes = 0;
  int perigo_faixa = -1;
  // The words of the last danger report or alarm.
  std::optional<Mensagem> perigo_dito;
  // Frames the dog radar's growl and breath still sound for: a cue still
  // sounding is not started again.
  int radar_rosnado = 0;
  int radar_respiracao = 0;
  // How the run went, for the summary after a won phase: bites that landed
  // (the vest's too), items picked up from the ground (documents aside) and
  // the frames the world ran (paused frames not counted).
  int mordidas = 0;
  int itens_coletados = 0;
  std::uint64_t quadros_jogados = 0;
};

}  // namespace ulvarim

namespace ulvarim {

struct Fase;
struct CaoInicial;

// A world that owns its `Carga`, with this life and weapon.
MundoDaFase _novo_estado_base(int vida, const std::vector<Pos>& docs, const std::vector<Item>& itens,
                              Pos saida, const std::vector<CaoInicial>& caes, bool tutorial = false,
                              const std::string& arma = "pistola");
MundoDaFase _novo_estado_tutorial();
// Reads the phase's map file; a bad file throws ErroMapa (see mapa_loader.h).
// The phase borrows the campaign's `Carga` and sets it up for the phase: its
// life at least the phase's, its weapon unlocked and in hand.
MundoDaFase _novo_estado_fase(int indice, Campanha& campanha);
// Where `mapa` is the phase's map as read (for "gerador" and "refem").
struct Mapa;
void _configurar_objetivo_fase(MundoDaFase& estado, int indice, const Mapa& mapa);
Campanha _nova_campanha();
// After a won phase: at least one life carried on, and the next hub's supplies.
void _atualizar_campanha_pos_fase(Campanha& campanha);

}  // namespace ulvarim
