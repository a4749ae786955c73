// Recordings: every session is written as it is played (the seed, the
// settings at start and each event the game took, with the frame it was
// taken on: the player's orders, the focus lost, the window closed), so that
// any run can be played again exactly. The format is
// described in the README ("Gravações").
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "registro.h"
#include "teclas.h"

namespace ulvarim {

// Version 2 added the campaign's saved progress to the header; version 3
// holds the player's orders (the actions keys had on their screens) where
// versions 1 and 2 held keys already turned into the default keys of their
// actions. Every version is read; new recordings are version 3.
inline constexpr int VERSAO_GRAVACAO = 3;
// The first version whose events are orders.
inline constexpr int VERSAO_GRAVACAO_ORDENS = 3;
inline constexpr char ARQUIVO_GRAVACAO[] = "gravacao.rec";
// The copy a crash leaves beside zambrel.log.
inline constexpr char ARQUIVO_GRAVACAO_ERRO[] = "zambrel.rec";

struct EventoGravado {
  std::uint64_t quadro = 0;  // frames of the session completed when the game took it
  Evento evento;
};

struct Gravacao {
  // Versions below VERSAO_GRAVACAO_ORDENS hold keys, played again through the
  // table's default keys; from it on, orders.
  int versao = VERSAO_GRAVACAO;
  std::uint64_t semente = 0;
  Registro config = Registro::object();
  // The campaign progress the session found at its start (see
  // game/progresso.h): the saved record, or the damaged file set aside.
  std::optional<Registro> campanha;
  std::optional<Registro> campanha_danificada;
  std::vector<EventoGravado> eventos;
  // Frames the session is known to have run; with `terminou`, it ended
  // there on its own (the player left), otherwise it was cut short.
  std::uint64_t quadros = 0;
  bool terminou = false;
  // The file stops in the middle of this line (a full disk, a power cut, a
  // kill while it was written): every line before it is read, it is not.
  std::optional<std::size_t> linha_cortada;
  // Whole lines read.
  std::size_t linhas = 0;
};

// A recording that cannot be replayed; the message names the file and says
// what is wrong, for the player or developer reading it.
class ErroGravacao : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reading. `nome` is the file's name as the messages show it. A last line
// cut short is left out (see Gravacao::linha_cortada), unless the header
// itself is cut.
Gravacao ler_gravacao(const std::string& arquivo);
Gravacao ler_gravacao_de_texto(const std::string& texto, const std::string& nome);
// The text of a recording, as the recorder writes it.
std::string texto_da_gravacao(const Gravacao& g);

// Names of events in the file: orders by their action's name ("confirmar",
// "+interagir" with Shift), keys in older files ("Enter", "+Enter"), "foco",
// "fechar".
std::string nome_do_evento(const Evento& e);

// Recording the running session. Until iniciar_gravacao nothing is recorded.
// The file is replaced; each event is written out as it is taken and the
// frame count at least once a second, so a killed process loses at most the
// last second of waiting. A file that cannot be written leaves the game
// unrecorded, with one printed warning; one that fails later (a full disk)
// stops the recording at its last whole line, printed and told once (avisos.h).
void iniciar_gravacao(const std::string& arquivo, std::uint64_t semente, const Registro& config);
// The same with a whole header (seed, settings, campaign progress).
void iniciar_gravacao(const std::string& arquivo, const Gravacao& cabecalho);
bool gravando();
void gravar_evento(const Evento& e);
// Called by every frame's end (novo_quadro).
void gravacao_no_quadro();
// The session ended on its own: writes the last frame count and closes.
void encerrar_gravacao();
// Stops recording without marking an end (tests, a replay's own process).
void descartar_gravacao();

// Crash routes: the recording, written out whole, copied as `destino`.
// False when there is none or the copy failed.
bool copiar_gravacao(const std::string& destino);
// The same from a fatal signal's handler: async-signal-safe, copies what the
// file already holds (every event) to ARQUIVO_GRAVACAO_ERRO in the working folder.
void copiar_gravacao_no_sinal();

}  // namespace ulvarim
