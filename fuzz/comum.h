// What both fuzz targets share: a private temporary base folder, quiet
// standard output, and a loud stop on any outcome the game does not design.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace ulvarim::medidas {

// Creates a fresh base folder (in memory when /dev/shm exists), points the
// data root into it, sets every path and sends standard output to /dev/null.
// Returns the base folder.
std::string preparar_base_fuzz(const char* nome);

// Writes `tamanho` bytes to `caminho`, replacing it.
void gravar_bytes(const std::string& caminho, const std::uint8_t* dados, std::size_t tamanho);

// Reports an undesigned outcome on standard error and aborts, so the fuzzer
// keeps the input.
[[noreturn]] void falha_inesperada(const std::string& motivo);

}  // namespace ulvarim::medidas
