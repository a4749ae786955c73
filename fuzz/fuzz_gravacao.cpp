// Fuzzes the recording reader: whatever bytes a recording holds, reading it
// ends in a recording or in the clear refusal naming the file, nothing else;
// and a recording that reads is written back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "comum.h"
#include "gravacao.h"

using ulvarim::medidas::falha_inesperada;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ulvarim::medidas::preparar_base_fuzz("fuzz-gravacao");
  return 0;
}

namespace {

bool iguais(const ulvarim::Gravacao& a, const ulvarim::Gravacao& b) {
  if (a.semente != b.semente || a.config != b.config || a.campanha != b.campanha ||
      a.campanha_danificada != b.campanha_danificada || a.quadros != b.quadros || a.terminou != b.terminou ||
      a.eventos.size() != b.eventos.size())
    return false;
  for (std::size_t i = 0; i < a.eventos.size(); ++i) {
    const auto &x = a.eventos[i], &y = b.eventos[i];
    if (x.quadro != y.quadro || ulvarim::nome_do_evento(x.evento) != ulvarim::nome_do_evento(y.evento))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace ulvarim;
  const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
  Gravacao g;
  try {
    g = ler_gravacao_de_texto(texto, "fuzz.rec");
  } catch (const ErroGravacao& e) {
    if (std::string(e.what()).find("fuzz.rec") == std::string::npos)
      falha_inesperada(std::string("a mensagem não nomeia o arquivo: ") + e.what());
    return 0;
  } catch (const std::exception& e) {
    falha_inesperada(std::string("ler_gravacao deixou escapar: ") + e.what());
  }
  try {
    if (!iguais(g, ler_gravacao_de_texto(texto_da_gravacao(g), "fuzz.rec")))
      falha_inesperada("a gravação reescrita não se lê igual");
  } catch (const std::exception& e) {
    falha_inesperada(std::string("a gravação reescrita não se lê: ") + e.what());
  }
  return 0;
}
