// The JSON records the player keeps (the settings, the saved campaign, a
// recording's header): their type, the depth a reader accepts, and the two
// ways such a file is kept safe on disk.
#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "plataforma.h"
#include "textos.h"

namespace ulvarim {

using Registro = nlohmann::ordered_json;

// Copying and writing a value recurse once per nesting level, so a record
// nested hundreds of thousands deep would overflow the stack: readers refuse
// one deeper than this. Measured without recursion, for the same reason.
inline constexpr std::size_t PROFUNDIDADE_MAXIMA_REGISTRO = 512;
std::size_t profundidade_do_registro(const Registro& raiz);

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

}  // namespace ulvarim
