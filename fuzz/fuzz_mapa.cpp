// Fuzzes the map reader: whatever bytes lie in a phase file and in the
// safe-zone file, reading them and building the phase world ends in a map or
// in the clear map failure, nothing else.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "comum.h"
#include "constants.h"
#include "game/estado.h"
#include "mapa_loader.h"

using ulvarim::medidas::falha_inesperada;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ulvarim::medidas::preparar_base_fuzz("fuzz-mapa");
  return 0;
}

namespace {

template <class F>
void so_erro_de_mapa(const char* etapa, F&& f) {
  try {
    f();
  } catch (const ulvarim::ErroMapa&) {
    // The designed failure for a bad map.
  } catch (const std::exception& e) {
    falha_inesperada(std::string(etapa) + " deixou escapar: " + e.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace ulvarim;
  namespace fs = std::filesystem;
  // The length picks the phase, so every phase's set-up gets its turn.
  const int indice = static_cast<int>(tamanho % 10);
  const std::string arquivo = "fase_" + std::to_string(indice + 1) + ".json";
  const std::string caminho = (fs::path(MAPAS_DIR) / arquivo).string();
  medidas::gravar_bytes(caminho, dados, tamanho);
  medidas::gravar_bytes((fs::path(MAPAS_DIR) / "zona_segura.json").string(), dados, tamanho);

  so_erro_de_mapa("ler_mapa_fase", [&] { (void)ler_mapa_fase(carregar_mapa_fase(indice), arquivo); });
  so_erro_de_mapa("ler_zona_segura", [&] { (void)ler_zona_segura(carregar_zona_segura(), "zona_segura.json"); });
  so_erro_de_mapa("_novo_estado_fase", [&] {
    Campanha meta = _nova_campanha();
    MundoDaFase e = _novo_estado_fase(indice, meta);
    (void)e;
  });
  std::error_code ec;
  fs::remove(caminho, ec);
  return 0;
}
