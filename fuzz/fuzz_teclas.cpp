// Fuzzes the teclas.json reader: whatever bytes the file holds, reading it
// ends in a key table or in ErroAtalhos with a catalogue reason, nothing
// else; a table that reads never gives one key two actions on a screen nor
// leaves an action without a key, and the fixed keys keep their actions.
#include <cstddef>
#include <cstdint>
#include <string>

#include "atalhos.h"
#include "comum.h"

using ulvarim::medidas::falha_inesperada;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ulvarim::medidas::preparar_base_fuzz("fuzz-teclas");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace ulvarim;
  const std::string entrada(reinterpret_cast<const char*>(dados), tamanho);
  Atalhos a = Atalhos::padrao();
  try {
    a = ler_atalhos(entrada, ARQUIVO_TECLAS);
  } catch (const ErroAtalhos& e) {
    if (e.motivo.id.rfind("teclas.motivo.", 0) != 0)
      falha_inesperada("motivo fora do catálogo: " + e.motivo.id);
    if (texto(e.motivo, Idioma::PtBR).empty()) falha_inesperada("motivo sem texto");
    return 0;
  } catch (const std::exception& e) {
    falha_inesperada(std::string("ler_atalhos deixou escapar: ") + e.what());
  }
  for (Contexto c : {Contexto::Partida, Contexto::ZonaSegura}) {
    for (const DefinicaoAcao& d : tabela_de_acoes()) {
      if (!acao_existe_em(d, c)) continue;
      if (a.teclas(d.acao).empty()) falha_inesperada(std::string("ação sem tecla: ") + d.nome);
      if (d.fixa && a.teclas(d.acao) != d.padrao)
        falha_inesperada(std::string("ação fixa trocada: ") + d.nome);
      for (Tecla t : a.teclas(d.acao))
        if (a.acao(c, t) != d.acao)
          falha_inesperada(std::string("tecla com duas ações: ") + nome_da_tecla(t));
    }
  }
  return 0;
}
