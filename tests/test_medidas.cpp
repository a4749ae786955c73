// Inputs the fuzzers found, kept as cases: each must end in the designed
// outcome (defaults with the load message, or the clear map failure).
#include <filesystem>
#include <fstream>
#include <string>

#include "apoio/apoio.h"
#include "config.h"
#include "constants.h"
#include "mapa_loader.h"

namespace ulvarim {
namespace {

class EntradasDoFuzz : public teste::AmbienteTeste {};

std::string aninhado(const std::string& chave, std::size_t niveis) {
  return "{\"" + chave + "\": " + std::string(niveis, '[') + std::string(niveis, ']') + "}";
}

TEST_F(EntradasDoFuzz, ConfigAninhadaFundoDemaisFicaNoPadraoComAviso) {
  // Deep enough to overflow the stack when copied or written recursively.
  std::ofstream(CONFIG_FILE) << aninhado("extra", 300000);
  testing::internal::CaptureStdout();
  carregar();
  const std::string saida = testing::internal::GetCapturedStdout();
  EXPECT_EQ(registro_das_configuracoes(config()), registro_das_configuracoes(Configuracoes{}));
  EXPECT_EQ(saida.rfind("Erro ao carregar as configurações: ", 0), 0u) << saida;
}

TEST_F(EntradasDoFuzz, ConfigAninhadaRasaAindaEntra) {
  std::ofstream(CONFIG_FILE) << aninhado("extra", 100);
  carregar();
  const Registro lido = registro_das_configuracoes(config());
  ASSERT_TRUE(lido.contains("extra"));
  EXPECT_EQ(lido.size(), registro_das_configuracoes(Configuracoes{}).size() + 1);
}

TEST_F(EntradasDoFuzz, MapaAninhadoFundoDemaisEhFalhaDeMapa) {
  std::filesystem::create_directories(MAPAS_DIR);
  std::ofstream(std::filesystem::path(MAPAS_DIR) / "fase_1.json") << aninhado("paredes", 300000);
  EXPECT_THROW((void)ler_mapa_fase(carregar_mapa_fase(0), "fase_1.json"), ErroMapa);
}

}  // namespace
}  // namespace ulvarim
