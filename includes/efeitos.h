// What the rules make happen, told as data: a message to say, a sound to
// play, the music or the ambience to start or stop. A frame step, a menu's
// key or the pause collects them in order into a list it hands back; the
// screen gives that list to speech and to the cues' way out (efeitos_entrega.cpp,
// outside the rules' libraries). The rules include this header only: never
// speech, sound, the clock or SDL.
#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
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
  // Queued, and nothing on its own schedule waits for it (falar_de_fundo).
  bool de_fundo = false;
  // Heard whole: what comes after it queues behind it (falar_inteira).
  bool inteira = false;
  bool operator==(const EfeitoFala&) const = default;
};

// Words a screen already has in the player's language (a menu entry, the
// help), said as they are.
struct EfeitoPalavras {
  std::string palavras;
  bool interromper = true;
  // Kept out of the message history (the help).
  bool fora_do_historico = false;
  bool operator==(const EfeitoPalavras&) const = default;
};

// One of the history's keys: the newest text again, or a step back or forward.
struct EfeitoHistorico {
  enum class Passo { Repetir, Anterior, Seguinte };
  Passo passo = Passo::Repetir;
  bool operator==(const EfeitoHistorico&) const = default;
};

struct EfeitoSom {
  enum class Tipo {
    Plano,   // a bank sound, unpanned, once or looping
    ComPan,  // a bank sound at a balance
    Grade,   // a bank sound from a place dx columns and dy rows away
    Parar,   // stop every channel playing this bank sound
    Musica,  // start a track (nome is its file)
    PararMusica,
    Ambiente,  // the phase's ambience loop
    PararAmbiente,
    Volumes,  // the volume settings changed: apply them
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

// A word about how the game speaks on this machine, said queued and outside
// the history, never in a replay: the route speech takes, or `texto` (a
// teclas.json the game refused).
struct EfeitoAviso {
  enum class Tipo { RotaDaFala, Maquina };
  Tipo tipo = Tipo::RotaDaFala;
  std::string texto;
  bool operator==(const EfeitoAviso&) const = default;
};

using Efeito = std::variant<EfeitoFala, EfeitoSom, EfeitoHistorico, EfeitoAviso, EfeitoPalavras>;
using Efeitos = std::vector<Efeito>;

// While one lives, every effect the rules make goes to its list, in order;
// the one opened last wins until it ends. An effect made with none open is a
// fault of the code that made it: it throws EfeitoSemLista, and nothing is
// said or played.
class ColetaDeEfeitos {
 public:
  // `fala_em_curso`: whether the player is still hearing what was said
  // before this step (the screen asks speech, the rules never do).
  explicit ColetaDeEfeitos(Efeitos& destino, bool fala_em_curso = false);
  // Each effect handed on as it is made: for tests of a rule called by
  // itself, which read speech and the cue journal right after the call.
  explicit ColetaDeEfeitos(std::function<void(const Efeito&)> receptor);
  ~ColetaDeEfeitos();
  ColetaDeEfeitos(const ColetaDeEfeitos&) = delete;
  ColetaDeEfeitos& operator=(const ColetaDeEfeitos&) = delete;

  void receber(Efeito e);
  bool fala_ocupada() const;
  // What the list holds so far, taken out of it.
  Efeitos tomar();

 private:
  Efeitos* destino_ = nullptr;
  std::function<void(const Efeito&)> receptor_;
  bool fala_em_curso_ = false;
  ColetaDeEfeitos* anterior_;
};

class EfeitoSemLista : public std::logic_error {
 public:
  EfeitoSemLista() : std::logic_error("ulvarim: effect made with no list open") {}
};

// The rules' side.
void dizer(Mensagem m, bool interromper = true);
// Queued behind what is said, and the danger report does not wait for it: a
// phase's story and the tips after its opening.
void dizer_de_fundo(Mensagem m);
// A line no later line cuts off: a bite's, which the player must hear even
// when a key of theirs answers in the next instant.
void dizer_inteira(Mensagem m);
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
void soar_ambiente();
void parar_ambiente_efeito();
// The volume settings changed: the mixer takes them up.
void atualizar_volumes_efeito();
// Words the screen already has (see EfeitoPalavras).
void dizer_texto(const std::string& palavras, bool interromper = true);
// Said outside the message history (the help).
void dizer_fora_do_historico(const std::string& palavras, bool interromper = true);
// The history's keys.
void pedir_historico(EfeitoHistorico::Passo passo);
void avisar_rota_efeito();
void avisar_maquina_efeito(const std::string& texto);
// Whether the player is still hearing the game's own speech: what was said
// before this step (the open list's input), or anything the step has said so
// far. Reports that come on their own schedule wait for it.
bool fala_ocupada();

// The screen's side (efeitos_entrega.cpp, never in the rules' libraries):
// hands each effect to speech and to the cues' way out, in order, and empties
// the list.
void entregar(Efeitos& efeitos);
void entregar(const Efeito& efeito);
// What the innermost open list holds so far, taken out of it.
Efeitos tomar_efeitos_abertos();
// Delivers what the innermost open list holds so far: a screen does it before
// handing over to another screen, so what it said is heard first.
void entregar_efeitos_abertos();

// A screen's own list: open while it lives, delivered when it ends, or so
// far whenever entregar() is called (before the screen hands over to another
// one, so what it said comes first).
class EfeitosDaTela {
 public:
  EfeitosDaTela();
  ~EfeitosDaTela();
  EfeitosDaTela(const EfeitosDaTela&) = delete;
  EfeitosDaTela& operator=(const EfeitosDaTela&) = delete;
  void entregar();

 private:
  Efeitos lista_;
  std::optional<ColetaDeEfeitos> coleta_;
};

// Transcripts: each sound printed as a line when it starts ("[som] nome",
// with its balance when panned), between the spoken lines.
void imprimir_sons(bool sim);

}  // namespace ulvarim
