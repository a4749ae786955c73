// Fuzzes the settings loader: whatever bytes lie in config.json, loading ends
// either in the file's pairs merged over the defaults, the six keys first, or
// for a file that is not JSON in the pairs of its lines that read alone (a
// damaged file, with the load message, set aside); and what is saved reads
// back the same.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "comum.h"
#include "config.h"
#include "constants.h"
#include "plataforma.h"

using ulvarim::Registro;
using ulvarim::medidas::falha_inesperada;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ulvarim::medidas::preparar_base_fuzz("fuzz-config");
  return 0;
}

namespace {

void conferir_seis_primeiro(const Registro& r) {
  const Registro padrao = ulvarim::registro_das_configuracoes(ulvarim::Configuracoes{});
  if (!r.is_object() || r.size() < padrao.size()) falha_inesperada("o registro perdeu chaves: " + r.dump());
  auto it = r.begin();
  for (auto p = padrao.begin(); p != padrao.end(); ++p, ++it) {
    if (it.key() != p.key()) falha_inesperada("a chave " + p.key() + " saiu do seu lugar");
  }
}

// A line of a damaged file that still says one pair: `"key": value`, with or
// without its comma.
void juntar_linhas_legiveis(const std::string& texto, Registro& esperado) {
  std::istringstream linhas(texto);
  for (std::string linha; std::getline(linhas, linha);) {
    while (!linha.empty() && std::string(" \t\r,").find(linha.back()) != std::string::npos) linha.pop_back();
    const auto inicio = linha.find_first_not_of(" \t");
    if (inicio == std::string::npos || linha[inicio] != '"') continue;
    std::string objeto = "{";  // in steps: GCC 12 warns falsely on "{" + a temporary
    objeto.append(linha, inicio);
    objeto += '}';
    const Registro par = Registro::parse(objeto, nullptr, false);
    if (par.is_discarded() || par.size() != 1 || ulvarim::profundidade_do_registro(par) > 512) continue;
    esperado[par.begin().key()] = par.begin().value();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace ulvarim;
  medidas::gravar_bytes(CONFIG_FILE, dados, tamanho);
  inicializar_config();
  config().nvda = false;
  try {
    carregar();
  } catch (const std::exception& e) {
    falha_inesperada(std::string("carregar() deixou escapar: ") + e.what());
  }
  const Registro depois = registro_das_configuracoes(config());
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
  Registro esperado = registro_das_configuracoes(Configuracoes{});
  esperado["nvda"] = false;
  if (!fundo_demais && !lido.is_discarded() && lido.is_object()) {
    for (auto& [k, v] : lido.items()) esperado[k] = v;
  } else if (lido.is_discarded()) {
    juntar_linhas_legiveis(std::string(reinterpret_cast<const char*>(dados), tamanho), esperado);
  }
  // A damaged file is set aside, never left to be overwritten.
  const bool danificado = fundo_demais || lido.is_discarded() || !lido.is_object();
  std::error_code ec;
  const std::filesystem::path arquivo = ulvarim::caminho_de(CONFIG_FILE);
  std::filesystem::path copia = arquivo;
  copia += ulvarim::SUFIXO_DANIFICADO;
  if (danificado && (std::filesystem::exists(arquivo, ec) || !std::filesystem::exists(copia, ec)))
    falha_inesperada("o arquivo danificado não foi posto de lado");
  std::filesystem::remove(copia, ec);
  if (depois != esperado) falha_inesperada("registro " + depois.dump() + " em vez de " + esperado.dump());

  // A save and a fresh load give the same record back.
  salvar();
  inicializar_config();
  carregar();
  const Registro de_novo = registro_das_configuracoes(config());
  if (de_novo != depois)
    falha_inesperada("salvar e carregar mudou " + depois.dump() + " para " + de_novo.dump());
  return 0;
}
