// The JSON records the player keeps, and keeping them safe on disk.
#include "registro.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "avisos.h"
#include "terminal.h"

namespace fs = std::filesystem;

namespace ulvarim {

// Measured without recursion (see registro.h).
std::size_t profundidade_do_registro(const Registro& raiz) {
  std::size_t maxima = 0;
  std::vector<std::pair<const Registro*, std::size_t>> pilha{{&raiz, 1}};
  while (!pilha.empty()) {
    auto [v, nivel] = pilha.back();
    pilha.pop_back();
    maxima = std::max(maxima, nivel);
    if (maxima > PROFUNDIDADE_MAXIMA_REGISTRO) break;
    if (v->is_array() || v->is_object()) {
      for (const auto& filho : *v) pilha.emplace_back(&filho, nivel + 1);
    }
  }
  return maxima;
}

std::string por_de_lado(const fs::path& arquivo) {
  std::error_code ec;
  // No last number: with every name up to some count taken, the next copy
  // would otherwise be left where the next save overwrites it. The folder's
  // own entries end the count.
  for (std::uint64_t n = 1;; ++n) {
    fs::path copia = arquivo;
    copia += SUFIXO_DANIFICADO;
    // Two appends, not "." + number: GCC 12 warns falsely on that sum.
    if (n > 1) {
      copia += ".";
      copia += std::to_string(n);
    }
    if (fs::exists(fs::symlink_status(copia, ec))) continue;
    fs::rename(arquivo, copia, ec);
    return ec ? std::string() : texto_de(copia.filename());
  }
}

std::optional<FalhaDeEscrita> escrever_com_seguranca(const fs::path& destino, const std::string& conteudo,
                                                     const Mensagem& aviso) {
  std::optional<FalhaDeEscrita> falha;
  try {
    falha = gravar_arquivo_inteiro(destino, conteudo);
  } catch (const std::exception& e) {
    falha = FalhaDeEscrita{FalhaDeEscrita::Tipo::Outra, e.what()};
  }
  if (falha) imprimir_linha(texto(Mensagem(aviso).sub("motivo", motivo_da_falha(*falha))));
  return falha;
}

}  // namespace ulvarim
