// The records play runs on. What the player carries (life, vest, weapons,
// rounds, items) is a `Carga`, owned by the campaign record (`Campanha`). A
// phase, the tutorial and the hub each have a world record (`Mundo`): the
// map, the player's tile, dogs, ground items, timers and the objective. A
// world borrows the campaign's `Carga` while it is played, so what the player
// picks up or spends is the campaign's at once; the tutorial and tests build
// worlds that own a `Carga` of their own.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/caes.h"
#include "game/tabelas.h"
#include "game/tipos.h"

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

// The world of a phase, the tutorial or the hub. It borrows the `Carga` it
// is built with (the campaign's), or owns one when built without.
struct Mundo {
  Mundo() = default;
  explicit Mundo(Carga& emprestada) : carga_(emprestada) {}

  Carga& carga() { return carga_.carga(); }
  const Carga& carga() const { return carga_.carga(); }
  bool carga_emprestada() const { return carga_.emprestada(); }

  int player_x = 2, player_y = 2;
  std::vector<Pos> docs;
  std::vector<Pos> docs_coletados;
  std::vector<Item> itens;
  Pos saida{0, 0};
  std::vector<CaoZumbi> caes;
  bool tutorial = false;
  int fase_texto = 0;
  // A phase's shops already emptied; the hub's are the campaign's.
  std::set<std::string> lojas_visitadas;
  std::set<Pos> paredes;
  std::vector<ParedeQuebravel> paredes_quebraveis;
  int ambiencia_timer = 0;
  int clima_timer = 0;
  Clima clima_atual = Clima::Neblina;
  int tutorial_protecao = 0;
  // The protection line was spoken in the current protection window.
  bool protecao_avisada = false;
  // The player has not moved since the tutorial's last shot: the protection
  // holds until they do.
  bool protecao_parado = false;
  int portao_ping_timer = 0;
  int bloqueio_msg_cooldown = 0;
  Pos ultimo_ruido{2, 2};
  int ruido_timer = 0;
  int perigo_timer = 0;
  Objetivo objetivo_tipo = Objetivo::Documentos;
  bool objetivo_concluido = false;
  Pos gerador{15, 15};
  Pos refem{14, 14};
  bool refem_resgatado = false;
  int horda_alvo = 0;
  int abates = 0;
  Cenario cenario = Cenario::Urbano;
  std::vector<Item> caixas;
  std::vector<Pos> carros;
  std::vector<Loja> lojas;
  // Created by the pressure director's first turn; 0 until then.
  int diretor_timer = 0;
  // The "assistida" difficulty, fixed when the world is built.
  bool assistida = false;
  // Frames left after a bite in which no dog bites.
  int graca_mordida = 0;
  // "assistida": the nearest dog's whole steps as last reported.
  int perigo_passos = 99;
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

 private:
  CargaDoMundo carga_;
};

}  // namespace ulvarim

namespace ulvarim {

struct Fase;
struct CaoInicial;

// A world that owns its `Carga`, with this life and weapon.
Mundo _novo_estado_base(int vida, const std::vector<Pos>& docs, const std::vector<Item>& itens, Pos saida,
                        const std::vector<CaoInicial>& caes, bool tutorial = false,
                        const std::string& arma = "pistola");
Mundo _novo_estado_tutorial();
// Reads the phase's map file; a bad file throws ErroMapa (see mapa_loader.h).
// The phase borrows the campaign's `Carga` and sets it up for the phase: its
// life at least the phase's, its weapon unlocked and in hand.
Mundo _novo_estado_fase(int indice, Campanha& campanha);
// Where `mapa` is the phase's map as read (for "gerador" and "refem").
struct Mapa;
void _configurar_objetivo_fase(Mundo& estado, int indice, const Mapa& mapa);
Campanha _nova_campanha();
// True when the player chose the "assistida" difficulty; an absent or unknown
// setting is the original game. The one place that reads the setting.
bool dificuldade_assistida();
// After a won phase: at least one life carried on, and the next hub's supplies.
void _atualizar_campanha_pos_fase(Campanha& campanha);

}  // namespace ulvarim
