// Fuzzes the settings loader: whatever bytes lie in config.json, loading ends
// either in the defaults (a bad file, with the load message) or in the file's
// pairs merged over them, the six keys first; and what is saved reads back
// the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "comum.h"
#include "config.h"
#include "constants.h"

using ulvarim::Registro;
using ulvarim::medidas::falha_inesperada;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ulvarim::medidas::preparar_base_fuzz("fuzz-config");
  return 0;
}

namespace {

void conferir_seis_primeiro(const Registro& r) {
  const Registro& padrao = ulvarim::config_padrao();
  if (!r.is_object() || r.size() < padrao.size()) falha_inesperada("o registro perdeu chaves: " + r.dump());
  auto it = r.begin();
  for (auto p = padrao.begin(); p != padrao.end(); ++p, ++it) {
    if (it.key() != p.key()) falha_inesperada("a chave " + p.key() + " saiu do seu lugar");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace ulvarim;
  medidas::gravar_bytes(CONFIG_FILE, dados, tamanho);
  inicializar_config();
  config()["nvda"] = false;
  try {
    carregar();
  } catch (const std::exception& e) {
    falha_inesperada(std::string("carregar() deixou escapar: ") + e.what());
  }
  const Registro depois = config();
  conferir_seis_primeiro(depois);

  // The file on its own: a bad file leaves the defaults, a good one merges.
  // A file nested too deep for the game is a bad file too; the deep parts are
  // dropped here so this check itself never recurses that far.
  bool fundo_demais = false;
  const Registro lido = Registro::parse(
      dados, dados + tamanho,
      [&](int profundidade, Registro::parse_event_t, Registro&) {
        if (profundidade >= 512) fundo_demais = true;  // the game counts the top level as 1
        return profundidade < 512;
      },
      false);
  Registro esperado = config_padrao();
  esperado["nvda"] = false;
  if (!fundo_demais && !lido.is_discarded() && lido.is_object()) {
    for (auto& [k, v] : lido.items()) esperado[k] = v;
  }
  if (depois != esperado) falha_inesperada("registro " + depois.dump() + " em vez de " + esperado.dump());

  // A save and a fresh load give the same record back.
  salvar();
  inicializar_config();
  carregar();
  if (config() != depois) falha_inesperada("salvar e carregar mudou " + depois.dump() + " para " + config().dump());
  return 0;
}
