// What the rules make happen, told as data: a message to say, a sound to
// play, the music or the ambience to start or stop. A frame step collects
// them in order and hands them back as a list; the screen gives that list to
// speech and to the sound seam. The rules include this header only: never
// speech, sound, the clock or SDL.
#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "aleatorio.h"
#include "constants.h"
#include "textos.h"

namespace ulvarim {

// Pan positions by the game's three rules.
// Grid rule: a thing dx columns from the player sits at (dx + 15) * WIDTH / 30.
inline double pan_grade(int alvo_x, int jogador_x) {
  return (alvo_x - jogador_x + 15) * (static_cast<double>(WIDTH) / 30.0);
}
// Centre rule: WIDTH // 2.
inline constexpr double PAN_CENTRO = WIDTH / 2;
// Random rule: a uniform whole number from 0 to WIDTH, both included.
inline double pan_aleatorio() { return inteiro(0, WIDTH); }

struct EfeitoFala {
  Mensagem mensagem;
  // Cut off what is being said (the default), or queue behind it.
  bool interromper = true;
  bool operator==(const EfeitoFala&) const = default;
};

struct EfeitoSom {
  enum class Tipo {
    Plano,   // a bank sound, unpanned, once or looping
    ComPan,  // a bank sound at a balance
    Grade,   // a bank sound from a place dx columns and dy rows away
    Parar,   // stop every channel playing this bank sound
    Musica,  // start a track (nome is its file)
    PararMusica,
  };
  Tipo tipo = Tipo::Plano;
  std::string nome;
  double pan = 0;      // 0 (left) to WIDTH (right), for ComPan and Grade
  int dx = 0, dy = 0;  // for Grade; north is a negative dy
  bool repetir = false;
  // Played instead when the bank has no `nome` (Plano only).
  std::string alternativa;
  bool operator==(const EfeitoSom&) const = default;
};

using Efeito = std::variant<EfeitoFala, EfeitoSom>;
using Efeitos = std::vector<Efeito>;

// While one lives, every effect the rules make goes to its list, in order.
// Without one (a rule called by itself, in a test or a tool) each effect is
// delivered the moment it is made.
class ColetaDeEfeitos {
 public:
  explicit ColetaDeEfeitos(Efeitos& destino);
  ~ColetaDeEfeitos();
  ColetaDeEfeitos(const ColetaDeEfeitos&) = delete;
  ColetaDeEfeitos& operator=(const ColetaDeEfeitos&) = delete;

 private:
  Efeitos* anterior_;
};

// The rules' side.
void dizer(Mensagem m, bool interromper = true);
void soar(const std::string& nome, bool repetir = false);
void soar_com_pan(const std::string& nome, double pan);
// A thing dx columns and dy rows from the player: balanced by the grid rule,
// and with "Som direcional" on also north or south and how far.
void soar_na_grade(const std::string& nome, int dx, int dy);
// The first sound the bank holds, or the second.
void soar_ou(const std::string& nome, const std::string& alternativa);
void soar_porta();
void calar_som(const std::string& nome);
void soar_musica(const std::string& arquivo);
void parar_musica_efeito();
// Whether the player is still hearing the game's own speech: what was said
// before this step, or anything the step has said so far. Reports that come on
// their own schedule wait for it.
bool fala_ocupada();

// The screen's side: hands each effect to speech and to the sound seam, in
// order, and empties the list.
void entregar(Efeitos& efeitos);
void entregar(const Efeito& efeito);

// Transcripts: each sound printed as a line when it starts ("[som] nome",
// with its balance when panned), between the spoken lines.
void imprimir_sons(bool sim);

}  // namespace ulvarim
