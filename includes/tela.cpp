// Event intake, the menus' loop and the picture's generation.
#include "tela.h"

#include "atalhos.h"
#include "gravacao.h"

namespace ulvarim {

namespace {

// Raised whenever the window's picture is no longer the one a screen last
// drew: another screen drew, or the window lost what it showed.
std::uint64_t g_geracao_da_imagem = 0;
bool g_desenhar_todo_quadro = false;

}  // namespace

void imagem_perdida() { ++g_geracao_da_imagem; }

Desfecho rodar_menu(Plataforma& plataforma, const std::function<void()>& desenhar,
                       const std::function<Desfecho()>& ao_fechar,
                       const std::function<Resultado(const Ordem&)>& ao_tecla) {
  Resultado r;
  auto eventos = [&] {
    r = tratar_eventos(plataforma, ao_fechar, ao_tecla);
    return r.has_value();
  };
  for (;;) {
    desenhar();
    if (r || eventos()) return *r;
    plataforma.esperar(30, eventos, false);
  }
}

Resultado tratar_eventos(Plataforma& plataforma, const std::function<Desfecho()>& ao_fechar,
                         const std::function<Resultado(const Ordem&)>& ao_tecla) {
  return tratar_eventos(plataforma, ao_fechar, ao_tecla, {});
}

Resultado tratar_eventos(Plataforma& plataforma, const std::function<Desfecho()>& ao_fechar,
                         const std::function<Resultado(const Ordem&)>& ao_tecla,
                         const std::function<void()>& ao_perder_foco) {
  while (std::optional<Evento> ev = plataforma.proximo_evento()) {
    // A key becomes its action on this screen here, once: the screen, the
    // rules and the recording read the order, never the key.
    if (ev->tipo == Evento::Tipo::Tecla)
      ev = Evento{Evento::Tipo::Ordem, {}, ordem_da_tecla(contexto_de_teclas(), ev->tecla)};
    gravar_evento(*ev);
    switch (ev->tipo) {
      case Evento::Tipo::Fechar: plataforma.descartar_eventos(); return ao_fechar();
      case Evento::Tipo::FocoPerdido:
        if (ao_perder_foco) ao_perder_foco();
        break;
      case Evento::Tipo::Tecla:  // turned into its order above
      case Evento::Tipo::Ordem:
        if (Resultado r = ao_tecla(ev->ordem)) return r;
        break;
    }
  }
  return std::nullopt;
}

bool Pintura::precisa(const std::string& quadro) {
  if (!g_desenhar_todo_quadro && ultimo_ == quadro && geracao_ == g_geracao_da_imagem) return false;
  ultimo_ = quadro;
  geracao_ = ++g_geracao_da_imagem;
  return true;
}

void desenhar_todo_quadro(bool sim) { g_desenhar_todo_quadro = sim; }

}  // namespace ulvarim
