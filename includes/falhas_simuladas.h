// The faults tests stand in for (see simular_espaco_livre in plataforma.h),
// shared by both systems' file writers. Inside the platform files only.
#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace ulvarim::falhas_simuladas {

inline std::optional<std::uint64_t> espaco_livre;
inline std::optional<std::filesystem::path> pasta_somente_leitura;

// How many of `n` bytes the simulated disk still takes (all of them on the
// real disk); what it takes is used up.
inline std::size_t bytes_que_cabem(std::size_t n) {
  if (!espaco_livre) return n;
  const auto cabem = static_cast<std::size_t>(std::min<std::uint64_t>(n, *espaco_livre));
  *espaco_livre -= cabem;
  return cabem;
}

// Whether `arquivo` lies in the folder made read-only.
inline bool em_pasta_somente_leitura(const std::filesystem::path& arquivo) {
  if (!pasta_somente_leitura) return false;
  std::error_code ec;
  const std::filesystem::path pasta = arquivo.parent_path();
  return std::filesystem::equivalent(pasta, *pasta_somente_leitura, ec) && !ec;
}

inline bool e_a_pasta_somente_leitura(const std::filesystem::path& pasta) {
  if (!pasta_somente_leitura) return false;
  std::error_code ec;
  return std::filesystem::equivalent(pasta, *pasta_somente_leitura, ec) && !ec;
}

}  // namespace ulvarim::falhas_simuladas
