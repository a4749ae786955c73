// The few things that differ between Windows and the other systems, each
// behind one small function; plataforma_windows.cpp or plataforma_posix.cpp
// supplies them. Text is UTF-8 everywhere in the game. (The game's door to
// the machine, the Plataforma interface, is porta.h.)
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ulvarim {

// A UTF-8 text as a path and back, so folder names with accents survive on
// every system (Windows keeps paths as UTF-16).
inline std::filesystem::path caminho_de(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string texto_de(const std::filesystem::path& p) {
  std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

// The folder holding the running executable.
std::string pasta_do_executavel();

// The program's arguments after its name, as UTF-8 (Windows hands them over in
// the system's code page, which loses accents; they are read wide there).
std::vector<std::string> argumentos_do_programa(int argc, char** argv);

// An environment variable as UTF-8; empty when unset.
std::string variavel_de_ambiente(const char* nome);

// The text with every line break in the system's own form (CR LF on Windows).
std::string com_quebras_do_sistema(const std::string& texto);

// Loading a library at run time. nullptr and `erro` filled on failure.
void* abrir_biblioteca(const std::filesystem::path& arquivo, std::string& erro);
void* simbolo_da_biblioteca(void* biblioteca, const char* nome);

// Whether a status returned by the screen reader's client means it took the
// text. Windows' client fails when no screen reader runs; the project's own
// client on other systems prints what it cannot deliver itself.
bool cliente_aceitou(int status);

// What the screen reader's client speaks through, when that is not the screen
// reader itself: "speech-dispatcher" for the project's own client on Linux,
// empty on Windows (NVDA, or whichever screen reader ships the client).
std::string via_do_leitor();

// The system's own voice, for texts the screen reader's client did not take.
// False when there is none, or it refused the text.
bool falar_no_sistema(const std::string& texto, bool interromper);
// Whether the system's voice is still saying what it was given (SAPI's own
// running state). False where there is no such voice, none was used yet, or
// it cannot tell.
bool voz_do_sistema_ocupada();
// The system voice's rate in its own scale (SAPI: -10 to 10), applied before
// its next text. Never called while the player leaves the rate alone.
void definir_velocidade_do_sistema(int taxa);
// The language of the texts that follow ("pt-BR" or "en"): before its next
// text the system's voice takes an installed voice of that language, else
// its default one.
void definir_idioma_do_sistema(const std::string& chave);
// True once after the system's voice found no voice of the language set, so
// the player can be told why the voice sounds foreign.
bool faltou_voz_do_idioma_no_sistema();
// On by default; tests switch it off to read every text on standard output.
void usar_voz_do_sistema(bool sim);

// Whether this console program got a console window of its own, which closes
// with it (started by a double-click on Windows, not from a terminal): what it
// printed would vanish before anyone could read it. Never on other systems.
bool console_proprio();
// Waits for one key press on that console.
void esperar_uma_tecla();

// Copies a file from inside a fatal signal's handler (async-signal-safe on
// POSIX). Paths are UTF-8. False when the copy failed.
bool copiar_arquivo_no_sinal(const char* de, const char* para);

// Why a file of the player's could not be written, in kinds the catalogue has
// words for; `detalhe` is the system's own text, for the kind it has no word for.
struct FalhaDeEscrita {
  enum class Tipo { DiscoCheio, SomenteLeitura, SemPermissao, ArquivoNoCaminho, Outra };
  Tipo tipo = Tipo::Outra;
  std::string detalhe;
  bool operator==(const FalhaDeEscrita&) const = default;
};

// Writes a whole file so that a failure, a kill or a power cut never leaves
// less than the old one: the text goes to `destino` + ".tmp", created anew
// (never through a link planted there; one left by a killed copy is removed
// first), flushed to the disk, renamed over `destino`, and the folder's entry
// flushed too where the system can. Nothing when it was written.
std::optional<FalhaDeEscrita> gravar_arquivo_inteiro(const std::filesystem::path& destino,
                                                     const std::string& conteudo);

// A file written a line at a time (the session's recording). A line that
// cannot be written whole is taken back, so the file always ends at the end
// of a line; after a failure nothing more is written.
class ArquivoDeLinhas {
 public:
  ArquivoDeLinhas() = default;
  ~ArquivoDeLinhas();
  ArquivoDeLinhas(const ArquivoDeLinhas&) = delete;
  ArquivoDeLinhas& operator=(const ArquivoDeLinhas&) = delete;
  // Creates or empties the file.
  std::optional<FalhaDeEscrita> abrir(const std::filesystem::path& arquivo);
  std::optional<FalhaDeEscrita> escrever(const std::string& texto);
  void fechar();
  bool aberto() const;

 private:
  std::intptr_t alca_ = -1;
  std::uint64_t tamanho_ = 0;
};

// Whether this process may add and replace files in the folder. Asked of the
// system, so nothing is created or touched in a folder that is already there.
// The reason, when it may not.
std::optional<FalhaDeEscrita> pasta_gravavel(const std::filesystem::path& pasta);

// One game at a time: a lock on a file in the data folder that the system
// drops with the process, so a copy that was killed never blocks the next
// start. False when another running copy holds it. A folder where the lock
// cannot even be made (read-only) is not guarded: nothing can be written there.
bool travar_pasta_de_dados(const std::filesystem::path& pasta);
// Lets the lock go (tests: a copy that ended).
void soltar_pasta_de_dados();

// Tests stand in for a machine's faults: a disk with this many bytes free
// for every write the game makes from now on (nothing: the real disk), and a
// folder whose files cannot be written as if it were read-only.
void simular_espaco_livre(std::optional<std::uint64_t> bytes);
void simular_pasta_somente_leitura(std::optional<std::filesystem::path> pasta);

}  // namespace ulvarim
