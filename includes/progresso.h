// A campaign that goes on: what the campaign carried into the hub it has
// reached, kept in the data folder as campanha.json, so a lost or abandoned
// campaign resumes at that hub instead of at the first one. The file is the
// truth: it is written on every hub's first entry, read whenever the main
// menu builds its entries, and removed when the campaign is finished.
#pragma once
#include "textos.h"
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "registro.h"
#include "game/estado.h"

namespace ulvarim {

inline constexpr int VERSAO_PROGRESSO = 1;
inline constexpr char ARQUIVO_PROGRESSO[] = "campanha.json";
// Larger than any file the game writes by far; a bigger one is damaged.
inline constexpr std::size_t TAMANHO_MAXIMO_PROGRESSO = 64 * 1024;

// How one won phase went. Frames of play at 60 a second; paused frames do
// not count.
struct ResumoFase {
  std::uint64_t quadros = 0;
  int mordidas = 0;
  int abates = 0;
  int itens = 0;
  bool operator==(const ResumoFase&) const = default;
};

struct Progresso {
  // The phase whose hub the campaign resumes at, 1 to 10.
  int fase = 1;
  // The difficulty the campaign was last played at ("original", "assistida").
  std::string dificuldade = "original";
  // What the player carried on first entering that hub.
  Campanha campanha;
  // The phases won so far, in order: one per phase before `fase`.
  std::vector<ResumoFase> resumos;
};

// A progress text the game cannot play on; the message says why, in words
// for the player's log.
class ErroProgresso : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's text and back. The reader takes only a record the game can play
// on (known keys, weapons and items, every count in range) and throws
// ErroProgresso for anything else.
Progresso progresso_de_texto(const std::string& texto);
Progresso progresso_de_registro(const Registro& r);
Registro registro_do_progresso(const Progresso& p);
std::string texto_do_progresso(const Progresso& p);

// The store, in the data folder. The path of the file:
std::string arquivo_progresso();
// The saved campaign, if any. A file that cannot be read is set aside and
// its spoken notice kept for the main menu (see tomar_aviso_progresso), with
// "Erro ao carregar campanha: {motivo}" printed at once.
std::optional<Progresso> progresso_salvo();
// Written beside the file and renamed over it, so a failed write never loses
// the progress already saved; a failure prints "Erro ao salvar campanha: …"
// and its notice waits for the screen (avisos.h). False when it failed.
bool salvar_progresso(const Progresso& p);
// The campaign was finished (or replaced by a new one): nothing to continue.
// A file that cannot be removed is told as a failed save.
void apagar_progresso();
// The notice of a damaged file set aside, once, in the player's language;
// empty when there is none.
std::string tomar_aviso_progresso();
void esquecer_aviso_progresso();
// The notice itself, for the copy's file name (empty: it could not be set
// aside).
Mensagem aviso_progresso_danificado(const std::string& copia);

// Recordings carry the progress a session found at its start, so the replay
// (which never reads the player's real file) starts from the same one:
// `campanha {record}` for a saved campaign, `campanha-danificada {"copia":…}`
// for a damaged file set aside at start-up. The game's start-up reads the
// file once here (printing and setting aside a damaged one) and returns the
// header lines; the replay hands the header back to set up its own folder.
struct InicioProgresso {
  std::optional<Registro> campanha;
  std::optional<Registro> danificada;
};
InicioProgresso iniciar_progresso();
// Throws ErroProgresso when the header's record is not one the game can play on.
void aplicar_inicio_progresso(const InicioProgresso& inicio);

// "2 minutos e 10 segundos", from frames at 60 a second.
Mensagem duracao_falada(std::uint64_t quadros);
// "1 mordida, 3 cães abatidos, 4 itens coletados" (zero: "nenhuma mordida").
Mensagem contagens_faladas(int mordidas, int abates, int itens);

}  // namespace ulvarim
