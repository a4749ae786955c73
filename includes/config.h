// The player's settings: one live ordered record, saved as config.json.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "plataforma.h"
#include "textos.h"

namespace ulvarim {

using Registro = nlohmann::ordered_json;

// The built-in defaults, in file order, and the live record every module reads.
const Registro& config_padrao();
Registro& config();

// Fills the live record with the defaults (start-up step, and tests).
void inicializar_config();
// Reads only "idioma" from the settings file, quietly, ahead of everything
// said or printed at start-up, and makes it the language of the live record.
// A missing or bad file (one carregar would refuse), or a value that is no
// language of the game, leaves the record as it is: Portuguese, the default.
void adotar_idioma_salvo();
// A damaged file keeps every pair that still reads (its lines), is set
// aside as config.json.danificado (see por_de_lado) and its notice waits for
// the screen (avisos.h); its reason is printed at once.
void carregar();
// False when the file could not be written; the failure is printed and its
// notice waits for the screen (avisos.h). Nothing is tried in a data folder
// that cannot be written.
bool salvar();
// Writes a whole file beside its place and renames it over, so a failed write
// never loses the old one (gravar_arquivo_inteiro); a failure prints `aviso`
// with its reason, in the catalogue's words, as the argument "motivo". The
// settings and the saved campaign both keep the player's things this way.
std::optional<FalhaDeEscrita> escrever_com_seguranca(const std::filesystem::path& destino,
                                                     const std::string& conteudo, const Mensagem& aviso);
// A damaged file is set aside under its name plus this (".2", ".3"... when
// an older one is already there), never overwritten.
inline constexpr char SUFIXO_DANIFICADO[] = ".danificado";
// Moves the file there; the copy's file name, or empty when it could not be moved.
std::string por_de_lado(const std::filesystem::path& arquivo);
void ajustar_volume(const std::string& chave, double delta);
bool alternar(const std::string& chave);

// Typed readers. A value of the wrong type reads as that key's default, and a
// volume is clamped to 0..1, so a hand-edited file never breaks the game.
bool config_bool(const std::string& chave);
double config_volume(const std::string& chave);
std::string config_texto(const std::string& chave);

// Keys that a new settings file leaves out, so the defaults file stays as it
// always was, but that read as a value when absent ("dificuldade" reads as
// "original", "idioma" as "pt-BR", "som_direcional" as false). Such a key is
// written once the player has set it.
const Registro& config_implicitos();

// Copying and writing a value recurse once per nesting level, so a record
// nested hundreds of thousands deep would overflow the stack: readers refuse
// one deeper than this. Measured without recursion, for the same reason.
inline constexpr std::size_t PROFUNDIDADE_MAXIMA_REGISTRO = 512;
std::size_t profundidade_do_registro(const Registro& raiz);

}  // namespace ulvarim
