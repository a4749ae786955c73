// The play screens: a phase (or the tutorial) and the safe-zone hub, each one
// loop that gathers the frame's keys, runs the step, draws and waits.
#include <algorithm>
#include <cmath>
#include <string>

#include "config.h"
#include "constants.h"
#include "fala.h"
#include "game/passo.h"
#include "jogo.h"
#include "quadro.h"
#include "saida.h"
#include "tela.h"

namespace ulvarim {

namespace {

TelaEmJogo g_em_jogo;

// While the game is paused every sound holds where it is; leaving the screen
// lets them go on, whatever the next screen does with them.
struct SonsEmPausa {
  bool pausado = false;
  void pausar(bool p) {
    if (p != pausado) pausar_sons(p);
    pausado = p;
  }
  ~SonsEmPausa() { pausar(false); }
};

// The beacon switched in play is a setting like any other: saved at once, so
// the next phase, the hub and the settings menu find it as the player left it.
void guardar_escolhas_do_guia(const Guia& guia) {
  if (config_bool("farol") == guia.farol) return;
  config()["farol"] = guia.farol;
  salvar();
}

}  // namespace

const TelaEmJogo& tela_em_jogo() { return g_em_jogo; }

GuardaDeTeclas::GuardaDeTeclas(bool ouvir_o_fim, int quadros_por_segundo) {
  // The new screen's first line follows what the screen before said in the
  // same moment, or cuts it off and begins at once. A key at a person's pace
  // (one every 250 ms) still in flight when the screen changed falls inside
  // the short guard; the last words of a screen are waited for whole, within
  // reason.
  constexpr double GUARDA_CURTA = 0.3, GUARDA_MAXIMA = 10.0;
  const double resta = segundos_ate_comecar();
  const double segundos = std::min(resta, ouvir_o_fim ? GUARDA_MAXIMA : GUARDA_CURTA);
  ate_ = quadros_do_jogo() + static_cast<std::uint64_t>(std::ceil(segundos * quadros_por_segundo));
}

bool GuardaDeTeclas::deixa() const { return quadros_do_jogo() >= ate_; }

MarcaTelaEmJogo::MarcaTelaEmJogo(const MundoDaFase& fase) : anterior_(g_em_jogo) {
  g_em_jogo = TelaEmJogo{&fase, &fase, Pos{0, 0}};
}

MarcaTelaEmJogo::MarcaTelaEmJogo(const Mundo& hub, Pos portao) : anterior_(g_em_jogo) {
  g_em_jogo = TelaEmJogo{&hub, nullptr, portao};
}

MarcaTelaEmJogo::~MarcaTelaEmJogo() { g_em_jogo = anterior_; }

Desfecho _rodar_fase(Plataforma& plataforma, MundoDaFase& estado) {
  return _rodar_fase(plataforma, estado, GuardaDeTeclas());
}

Desfecho _rodar_fase(Plataforma& plataforma, MundoDaFase& estado, const GuardaDeTeclas& guarda) {
  MarcaTelaEmJogo marca(estado);
  ContextoDeTeclas teclas(Contexto::Partida);
  Partida partida(estado);
  iniciar_partida(partida);
  entregar(partida.efeitos);
  auto ao_tecla = [&](const Ordem& ordem) -> Resultado {
    if (!guarda.deixa()) return std::nullopt;
    Resultado r = ordem_partida(partida, ordem);
    entregar(partida.efeitos);
    guardar_escolhas_do_guia(estado.guia);
    return r;
  };
  auto ao_perder_foco = [&] {
    {
      ColetaDeEfeitos coleta(partida.efeitos);
      partida.pausa.perder_foco();
    }
    entregar(partida.efeitos);
  };
  // A key that comes while the clock waits is answered at once; a word it
  // gives ends the screen at the top of the loop, before the world steps.
  Resultado palavra;
  auto eventos = [&] {
    palavra = tratar_eventos(
        plataforma, [] { return Desfecho::Voltar; }, ao_tecla, ao_perder_foco);
    return palavra.has_value();
  };
  SonsEmPausa sons;
  Pintura pintura;
  while (true) {
    if (palavra || eventos()) return *palavra;
    partida.fala_em_curso = fala_em_curso();
    Resultado fim = quadro_partida(partida);
    entregar(partida.efeitos);
    if (fim) return *fim;
    // The picture never changes: a background and a dot.
    if (pintura.precisa("fase")) {
      plataforma.limpar({8, 12, 22});
      plataforma.desenhar_ponto(WIDTH / 2, HEIGHT / 2, 10, {255, 0, 0});
      plataforma.mostrar();
    }
    sons.pausar(partida.pausa.ativa());
    plataforma.esperar(60, eventos, partida.pausa.ativa());
  }
}

Desfecho _abrir_zona_segura(Plataforma& plataforma, Campanha& campanha, int indice_fase) {
  ZonaSegura zona(campanha);
  MarcaTelaEmJogo marca(zona.registro, zona.portao);
  ContextoDeTeclas teclas(Contexto::ZonaSegura);
  // After a won phase the hub opens over its summary: heard whole first.
  const GuardaDeTeclas guarda(indice_fase > 0);
  iniciar_zona_segura(zona, indice_fase);
  entregar(zona.efeitos);
  {
    EfeitosDaTela efeitos;
    _falar_dica_f1();
  }
  auto ao_tecla = [&](const Ordem& ordem) -> Resultado {
    if (!guarda.deixa()) return std::nullopt;
    Resultado r = ordem_zona_segura(zona, ordem);
    entregar(zona.efeitos);
    guardar_escolhas_do_guia(zona.registro.guia);
    return r;
  };
  auto ao_fechar = [] {
    EfeitosDaTela efeitos;
    return sair_da_zona_segura();
  };
  auto ao_perder_foco = [&] {
    {
      ColetaDeEfeitos coleta(zona.efeitos);
      zona.pausa.perder_foco();
    }
    entregar(zona.efeitos);
  };
  Resultado palavra;
  auto eventos = [&] {
    palavra = tratar_eventos(plataforma, ao_fechar, ao_tecla, ao_perder_foco);
    return palavra.has_value();
  };
  SonsEmPausa sons;
  Pintura pintura;
  while (true) {
    if (palavra || eventos()) return *palavra;
    zona.fala_em_curso = fala_em_curso();
    quadro_zona_segura(zona);
    entregar(zona.efeitos);
    if (pintura.precisa("zona segura")) {
      plataforma.limpar({16, 20, 14});
      plataforma.desenhar_ponto(WIDTH / 2, HEIGHT / 2, 10, {0, 180, 0});
      plataforma.mostrar();
    }
    sons.pausar(zona.pausa.ativa());
    plataforma.esperar(60, eventos, zona.pausa.ativa());
  }
}

}  // namespace ulvarim
