// The null platform, and the door every session's speech and sound leave by.
#include "porta_nula.h"

#include "relogio.h"
#include "terminal.h"

namespace ulvarim {

namespace {
PlataformaNula g_nula;
Plataforma* g_porta = &g_nula;
}  // namespace

Plataforma& plataforma() { return *g_porta; }

PlataformaEmUso::PlataformaEmUso(Plataforma& p) : anterior_(g_porta) { g_porta = &p; }
PlataformaEmUso::~PlataformaEmUso() { g_porta = anterior_; }

std::optional<Evento> PlataformaNula::proximo_evento() {
  if (eventos.empty()) return std::nullopt;
  Evento e = eventos.front();
  eventos.pop_front();
  return e;
}

ViaDaFala PlataformaNula::dizer(const std::string& texto, bool) {
  imprimir_linha(texto);
  return ViaDaFala::Texto;
}

void PlataformaNula::tick(int fps) {
  ++quadros_;
  novo_quadro(fps);
  ultimo_fps_ = fps;
  if (gancho_) gancho_(quadros_);
}

}  // namespace ulvarim
