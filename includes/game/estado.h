// The records play runs on: the phase and tutorial record, the hub record and
// the campaign record are one struct, whose member initialisers are the values
// a record has when it lacks a field, so one operation serves every kind.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/caes.h"
#include "game/tabelas.h"
#include "game/tipos.h"

namespace ulvarim {

// A container that a record owns, unless it is explicitly shared with
// another record's (the hub holds the campaign's weapons, reserve and
// inventory). Copying a record copies the contents; assigning writes through,
// so a shared container stays shared.
template <class T>
class Partilhado {
 public:
  Partilhado() : p_(std::make_shared<T>()) {}
  Partilhado(T v) : p_(std::make_shared<T>(std::move(v))) {}  // NOLINT: implicit on purpose
  Partilhado(const Partilhado& o) : p_(std::make_shared<T>(*o.p_)) {}
  Partilhado& operator=(const Partilhado& o) {
    if (this != &o) *p_ = *o.p_;
    return *this;
  }
  Partilhado& operator=(T v) {
    *p_ = std::move(v);
    return *this;
  }
  void partilhar_com(const Partilhado& o) { p_ = o.p_; }
  bool mesmo_objeto_que(const Partilhado& o) const { return p_ == o.p_; }
  T& operator*() { return *p_; }
  const T& operator*() const { return *p_; }
  T* operator->() { return p_.get(); }
  const T* operator->() const { return p_.get(); }

 private:
  std::shared_ptr<T> p_;
};

using Contagens = std::map<std::string, int>;

struct Estado {
  int player_x = 2, player_y = 2;
  int vida = 0, vida_max = 0;
  int armor = 0;
  std::vector<Pos> docs;
  std::vector<Pos> docs_coletados;
  std::vector<Item> itens;
  Pos saida{0, 0};
  std::vector<CaoZumbi> caes;
  bool tutorial = false;
  int fase_texto = 0;
  Partilhado<Contagens> inventario{
      Contagens{{"kit_medico", 0}, {"carne", 0}, {"spray", 0}, {"colete", 0}, {"adrenalina", 0}}};
  Partilhado<std::vector<std::string>> armas_liberadas{std::vector<std::string>{"pistola"}};
  std::string arma_atual = "pistola";
  Contagens municao{{"pistola", 10}, {"escopeta", 4}, {"smg", 18}};
  Partilhado<Contagens> reserva{Contagens{{"pistola", 20}, {"escopeta", 12}, {"smg", 45}}};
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
  // Phase records only (empty elsewhere).
  std::vector<Item> caixas;
  std::vector<Pos> carros;
  std::vector<Loja> lojas;
  // Created by the pressure director's first turn; 0 until then.
  int diretor_timer = 0;
  // Campaign record only: the supplies laid out in the next hub.
  std::vector<Item> suprimentos_zona;
  // The "assistida" difficulty, fixed when the record is built.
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
};

// The campaign record is the same kind of record.
using Meta = Estado;

}  // namespace ulvarim

namespace ulvarim {

struct Fase;
struct CaoInicial;

Estado _novo_estado_base(int vida, const std::vector<Pos>& docs, const std::vector<Item>& itens, Pos saida,
                         const std::vector<CaoInicial>& caes, bool tutorial = false,
                         const std::string& arma = "pistola");
Estado _novo_estado_tutorial();
// Reads the phase's map file; a bad file throws ErroMapa (see mapa_loader.h).
Estado _novo_estado_fase(int indice, const Meta& meta);
// Where `mapa` is the phase's map as read (for "gerador" and "refem").
struct Mapa;
void _configurar_objetivo_fase(Estado& estado, int indice, const Mapa& mapa);
Meta _novo_meta_campanha();
// True when the player chose the "assistida" difficulty; an absent or unknown
// setting is the original game. The one place that reads the setting.
bool dificuldade_assistida();
void _atualizar_meta_pos_fase(Meta& meta, const Estado& estado);

}  // namespace ulvarim
