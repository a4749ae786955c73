// The notices about the machine's files, waiting for the frame's end.
#include "avisos.h"

#include <array>
#include <optional>
#include <utility>

namespace ulvarim {

namespace {

// Notices waiting for the frame's end, oldest first; tomar_avisos empties it.
std::vector<Mensagem> g_avisos;
// The failure last told, per kind of thing kept.
std::array<std::optional<FalhaDeEscrita>, 3> g_contadas;

// One slot per kind, indexed by the enum's value, so Configuracoes, Campanha and Gravacao take
// slots 0, 1 and 2 in declaration order.
std::optional<FalhaDeEscrita>& contada(Guardado o_que) { return g_contadas[static_cast<std::size_t>(o_que)]; }

// Picks the catalogue line for the kind and substitutes the reason; Gravacao falls through to the
// recording-stopped line.
Mensagem aviso_de(Guardado o_que, const FalhaDeEscrita& falha) {
  const Mensagem motivo = motivo_da_falha(falha);
  switch (o_que) {
    case Guardado::Configuracoes: return M("salvar.falhou.config").sub("motivo", motivo);
    case Guardado::Campanha: return M("salvar.falhou.campanha").sub("motivo", motivo);
    case Guardado::Gravacao: break;
  }
  return M("gravacao.parou").sub("motivo", motivo);
}

}  // namespace

Mensagem motivo_da_falha(const FalhaDeEscrita& falha) {
  switch (falha.tipo) {
    case FalhaDeEscrita::Tipo::DiscoCheio: return M("falha.disco_cheio");
    case FalhaDeEscrita::Tipo::SomenteLeitura: return M("falha.somente_leitura");
    case FalhaDeEscrita::Tipo::SemPermissao: return M("falha.sem_permissao");
    case FalhaDeEscrita::Tipo::ArquivoNoCaminho: return M("falha.arquivo_no_caminho");
    case FalhaDeEscrita::Tipo::Outra: break;
  }
  // Only Outra carries a detail, the system's own message, inserted as a literal.
  return M("falha.outra").lit("detalhe", falha.detalhe);
}

// Compares by std::errc equivalence, so EACCES and EPERM both become SemPermissao; an unmatched
// code keeps its message as the detail.
FalhaDeEscrita falha_de_codigo(const std::error_code& erro) {
  if (erro == std::errc::no_space_on_device) return {FalhaDeEscrita::Tipo::DiscoCheio, {}};
  if (erro == std::errc::read_only_file_system) return {FalhaDeEscrita::Tipo::SomenteLeitura, {}};
  if (erro == std::errc::permission_denied || erro == std::errc::operation_not_permitted)
    return {FalhaDeEscrita::Tipo::SemPermissao, {}};
  if (erro == std::errc::not_a_directory || erro == std::errc::file_exists)
    return {FalhaDeEscrita::Tipo::ArquivoNoCaminho, {}};
  return {FalhaDeEscrita::Tipo::Outra, erro.message()};
}

void anotar_falha(Guardado o_que, const FalhaDeEscrita& falha) {
  std::optional<FalhaDeEscrita>& ja = contada(o_que);
  // A failure equal to the last one told for this kind queues nothing; a different failure
  // replaces it and is told.
  if (ja == falha) return;
  ja = falha;
  g_avisos.push_back(aviso_de(o_que, falha));
}

void anotar_sucesso(Guardado o_que) { contada(o_que).reset(); }

void anotar_aviso(Mensagem aviso) { g_avisos.push_back(std::move(aviso)); }

// The queue is left empty and its contents returned.
std::vector<Mensagem> tomar_avisos() { return std::exchange(g_avisos, {}); }

void esquecer_avisos() {
  g_avisos.clear();
  // Also forgets what was told, so each kind's next failure is queued again.
  for (auto& c : g_contadas) c.reset();
}

}  // namespace ulvarim
