// Fuzzes the campaign progress reader: whatever bytes campanha.json holds,
// reading it ends in a progress record or in a clear ErroProgresso, nothing
// else; a record that reads is written back to a text that reads the same;
// and the store sets a damaged file aside instead of tripping over it again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "comum.h"
#include "progresso.h"

using ulvarim::medidas::falha_inesperada;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ulvarim::medidas::preparar_base_fuzz("fuzz-campanha");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace ulvarim;
  const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
  bool legivel = false;
  try {
    const Progresso p = progresso_de_texto(texto);
    legivel = true;
    const Progresso de_novo = progresso_de_texto(texto_do_progresso(p));
    if (registro_do_progresso(de_novo) != registro_do_progresso(p))
      falha_inesperada("o progresso reescrito não se lê igual");
  } catch (const ErroProgresso& e) {
    if (legivel) falha_inesperada(std::string("o progresso reescrito não se lê: ") + e.what());
    if (std::string(e.what()).empty()) falha_inesperada("recusa sem motivo");
  } catch (const std::exception& e) {
    falha_inesperada(std::string("a leitura do progresso deixou escapar: ") + e.what());
  }

  // The store: a readable file stays, a damaged one is set aside.
  const std::string arquivo = arquivo_progresso();
  medidas::gravar_bytes(arquivo, dados, tamanho);
  const bool achou = progresso_salvo().has_value();
  std::error_code ec;
  if (achou != legivel) falha_inesperada("a loja e o leitor discordam");
  if (fs::exists(arquivo, ec) != legivel) falha_inesperada("o arquivo danificado não foi posto de lado");
  fs::path copia = arquivo;
  copia += SUFIXO_DANIFICADO;
  fs::remove(copia, ec);
  fs::remove(arquivo, ec);
  esquecer_aviso_progresso();
  return 0;
}
