// The difficulty as the rules see it: one record of knobs, a row of it for
// each preset, and the player's own row ("personalizada") read from the
// settings; and the game speed, which slows the whole world step.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "textos.h"

namespace ulvarim {

struct Dificuldade {
  // Frames between two moves of a dog of a slow kind and of a fast one (fast
  // dogs and leaders); 0 moves every frame, at the kind's chase steps.
  int passo_lento = 0;
  int passo_rapido = 0;
  // How far dogs hear a noise, in percent of their kind's radius.
  int ouvido = 100;
  // Frames after a bite in which no dog bites.
  int graca = 36;
  // Lives a phase starts with above its own.
  int vidas_extras = 0;
  // How often the director adds a dog, in percent of the game's chance.
  int diretor = 100;
  // No new dog from the director while this many roam; 0: no cap.
  int limite_caes = 0;
  // Frames a dog hit but still standing staggers, still and silent.
  int atordoamento = 0;
  // Documents weigh on the director's pressure only when they are the objective.
  bool documentos_so_no_objetivo = false;
  // Danger reports with the distance and above or below, and a short line
  // when a dog steps closer within a shot's reach.
  bool relatos_detalhados = false;
  bool operator==(const Dificuldade&) const = default;
};

struct LinhaDificuldade {
  NivelDificuldade nivel;
  std::string_view chave;
  Dificuldade valores;
};

// The presets, in the order the settings menu offers them after "original".
// "personalizada" has no row: its values are the knobs in the settings.
inline constexpr std::array<LinhaDificuldade, 3> DIFICULDADES{{
    // The game as designed. Its grace after a bite, 0.6 s, is the shortest in
    // which the listener bot (350 ms to answer what it hears, a key every
    // 250 ms) always got off the start tile before a second bite, even when
    // its first answer was another key (a heal, a shot).
    {NivelDificuldade::Original, "original", {0, 0, 100, 36, 0, 100, 0, 0, false, false}},
    // Made to be won by ear at a human pace: dogs on a slow beat, 3 s of
    // grace, a stagger after a hit, at most four dogs from the director.
    {NivelDificuldade::Assistida, "assistida", {45, 33, 100, 180, 0, 100, 4, 40, true, true}},
    // Between the two, tuned with the listener bot that hears only as a
    // person can (README "Dificuldade"): "assistida" with the dogs more than
    // twice as fast, 1.5 s of grace and half the stagger.
    {NivelDificuldade::Normal, "normal", {20, 15, 100, 90, 0, 100, 4, 20, true, true}},
}};

// "original", "assistida", "normal", "personalizada": the settings' words
// for the levels, and the end of their catalogue ids.
inline constexpr std::string_view CHAVE_PERSONALIZADA = "personalizada";
constexpr std::string_view chave_da_dificuldade(NivelDificuldade nivel) {
  for (const LinhaDificuldade& l : DIFICULDADES)
    if (l.nivel == nivel) return l.chave;
  return CHAVE_PERSONALIZADA;
}
constexpr std::optional<NivelDificuldade> dificuldade_pela_chave(std::string_view chave) {
  for (const LinhaDificuldade& l : DIFICULDADES)
    if (l.chave == chave) return l.nivel;
  if (chave == CHAVE_PERSONALIZADA) return NivelDificuldade::Personalizada;
  return std::nullopt;
}
// A preset's row; "personalizada" reads as "original".
const Dificuldade& valores_do_preset(NivelDificuldade nivel);
// Its spoken name ("assistida"...).
Mensagem nome_da_dificuldade(NivelDificuldade nivel);
// The fast kinds' beat for a slow kinds' beat, in the presets' proportion.
int passo_rapido_para(int passo_lento);

// One knob of "personalizada": its field in the settings and the values it
// takes, in the order the menu steps through them.
struct AjusteDificuldade {
  std::optional<int> Configuracoes::*campo;
  // The end of its catalogue ids: "ajustes.entrada.<nome>", "ajustes.explica.<nome>".
  std::string_view nome;
  std::span<const int> valores;
  int (*ler)(const Dificuldade&);
  void (*escrever)(Dificuldade&, int);
};
std::span<const AjusteDificuldade> ajustes_da_dificuldade();

// What the player chose in the settings: an absent or unknown "dificuldade"
// is "original". The one place the rules read it.
NivelDificuldade dificuldade_escolhida();
// The knobs a world built now plays with: the chosen preset's row, or the
// knobs in the settings (an absent or out-of-list knob reads as "original").
Dificuldade valores_escolhidos();
// Writes `valores` into the knobs' settings keys (the caller saves).
void copiar_para_os_ajustes(const Dificuldade& valores);

// "velocidade_jogo": the world's speed in percent, 50 to 100 in steps of 10;
// absent or out of range is 100.
inline constexpr int VELOCIDADE_JOGO_MINIMA = 50;
inline constexpr int VELOCIDADE_JOGO_PASSO = 10;
int velocidade_jogo_escolhida();

}  // namespace ulvarim
