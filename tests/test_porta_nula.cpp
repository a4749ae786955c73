// The screens on the null platform, in a program that does not link SDL,
// the mixer, the fonts or a speech client: the main menu, the tutorial, the
// hub and a phase, played by scripted keys and heard through what was said,
// and the stack of screens that runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "aleatorio.h"
#include "apoio/apoio.h"
#include "fala.h"
#include "game/estado.h"
#include "jogo.h"
#include "menu.h"
#include "pilha.h"
#include "porta_nula.h"

namespace ulvarim::teste {
namespace {

Evento tecla(Tecla t) { return Evento{Evento::Tipo::Tecla, {t, false}}; }
Evento ordem(Acao a) { return Evento{Evento::Tipo::Ordem, {}, {a, false}}; }
const Evento FECHAR{Evento::Tipo::Fechar, {}};

class PortaNula : public AmbienteTeste {
 protected:
  // Runs `tela` on the null platform, open as the door; at the end of frame
  // n the script's nth step runs (check what was said, queue keys); once the
  // script is spent the window closes, which must end any screen.
  Desfecho rodar(const std::function<Desfecho(Plataforma&)>& tela,
                 std::vector<std::function<void(PlataformaNula&)>> passos,
                 std::optional<std::size_t> passos_esperados = std::nullopt) {
    std::size_t i = 0;
    PlataformaNula nula;
    nula.definir_gancho([&](std::uint64_t quadro) {
      ASSERT_LT(quadro, 2000u) << "the screen did not end";
      if (i < passos.size())
        passos[i++](nula);
      else
        nula.eventos.push_back(FECHAR);
    });
    PlataformaEmUso em_uso(nula);
    const Desfecho r = tela(nula);
    EXPECT_EQ(i, passos_esperados.value_or(passos.size())) << "the screen ended before the script did";
    fps_ = nula.ultimo_fps();
    return r;
  }
  bool ouvida(const std::string& linha) const {
    return std::find(falas().begin(), falas().end(), linha) != falas().end();
  }
  // The lines said since the last call.
  std::vector<std::string> novas() {
    std::vector<std::string> r(falas().begin() + static_cast<long>(lidas_), falas().end());
    lidas_ = falas().size();
    return r;
  }
  std::size_t lidas_ = 0;
  int fps_ = 0;
  DicasDaSessao dicas_;
};

TEST_F(PortaNula, MenuPrincipalOuveAsTeclasDaFila) {
  const Desfecho r = rodar([&](Plataforma& p) { return menu_principal(p, dicas_); },
                           {[&](PlataformaNula& p) {
                              EXPECT_TRUE(ouvida("Ulvarim. Bem-vindo, Vigia."))
                                  << testing::PrintToString(falas());
                              novas();
                              p.eventos.push_back(tecla(Tecla::Baixo));
                            },
                            [&](PlataformaNula& p) {
                              // One step down from "Jogar", and back up.
                              const std::vector<std::string> ditas = novas();
                              ASSERT_EQ(ditas.size(), 1u);
                              EXPECT_NE(ditas[0], "Jogar");
                              p.eventos.push_back(tecla(Tecla::Cima));
                            },
                            [&](PlataformaNula&) { EXPECT_EQ(novas(), std::vector<std::string>{"Jogar"}); }});
  EXPECT_EQ(r, Desfecho::Encerrar);
  EXPECT_EQ(fps_, 30);
}

TEST_F(PortaNula, TutorialAndaEOuveOPasso) {
  roteirizar({0.0});
  std::size_t passos_antes = 0;
  const Desfecho r = rodar(
      [&](Plataforma& p) { return jogar(p, dicas_, true); },
      {[&](PlataformaNula& p) {
         EXPECT_TRUE(ouvida("Tutorial. Ande usando setas ou W A S D.")) << testing::PrintToString(falas());
         const auto d = deixas();
         passos_antes = static_cast<std::size_t>(std::count(d.begin(), d.end(), "step_1"));
         p.eventos.push_back(tecla(Tecla::Direita));
       },
       [&](PlataformaNula& p) {
         const auto d = deixas();
         EXPECT_EQ(static_cast<std::size_t>(std::count(d.begin(), d.end(), "step_1")), passos_antes + 1);
         // The step done, the tutorial's next stage.
         EXPECT_TRUE(ouvida("Agora pressione N para localizar o documento."));
         p.eventos.push_back(tecla(Tecla::Escape));
       }});
  EXPECT_EQ(r, Desfecho::Voltar);
  EXPECT_EQ(fps_, 60);
}

TEST_F(PortaNula, ZonaSeguraAbreEFecha) {
  Campanha campanha = _nova_campanha();
  const Desfecho r = rodar(
      [&](Plataforma& p) { return _abrir_zona_segura(p, campanha, 0, dicas_); }, {[&](PlataformaNula& p) {
        ASSERT_FALSE(falas().empty());
        EXPECT_EQ(falas()[0].rfind("Zona segura. Próxima: Fase 1.", 0), 0u) << falas()[0];
        EXPECT_TRUE(tela_em_jogo().zona_segura());
        p.eventos.push_back(tecla(Tecla::Escape));
      }});
  EXPECT_EQ(r, Desfecho::Voltar);
  EXPECT_EQ(tela_em_jogo().estado, nullptr);
}

TEST_F(PortaNula, FaseAndaComAsTeclasEPausa) {
  roteirizar({0.0});
  MundoDaFase e;
  e.carga().vida = e.carga().vida_max = 3;
  e.player_x = e.player_y = 10;
  e.saida = {28, 28};
  e.docs = {{25, 25}};
  const Desfecho r =
      rodar([&](Plataforma& p) { return _rodar_fase(p, e); },
            {[&](PlataformaNula& p) {
               EXPECT_EQ(tela_em_jogo().fase, &e);
               p.eventos.push_back(tecla(Tecla::Direita));
             },
             [&](PlataformaNula& p) {
               EXPECT_EQ(e.player_x, 11);
               novas();
               p.eventos.push_back(tecla(Tecla::P));
             },
             [&](PlataformaNula& p) {
               EXPECT_EQ(novas(), std::vector<std::string>{"Jogo pausado. Pressione P para continuar."});
               // Paused, a step goes nowhere.
               p.eventos.push_back(tecla(Tecla::Direita));
             },
             [&](PlataformaNula& p) {
               EXPECT_EQ(e.player_x, 11);
               p.eventos.push_back(tecla(Tecla::Escape));
             }});
  EXPECT_EQ(r, Desfecho::Voltar);
}

// A screen that writes down every call the stack makes on it, and answers
// each order with what its script says for that action.
class Registrada : public Painel {
 public:
  using Roteiro = std::function<Transicao(Acao)>;
  Registrada(std::string nome, std::vector<std::string>& diario, int fps, Roteiro roteiro,
             std::function<Transicao()> ao_entrar = {})
      : nome_(std::move(nome)),
        diario_(diario),
        fps_(fps),
        roteiro_(std::move(roteiro)),
        ao_entrar_(std::move(ao_entrar)) {}
  ~Registrada() override { anotar("fim"); }
  int quadros_por_segundo() const override { return fps_; }
  Transicao entrar(Plataforma&) override {
    anotar("entrar");
    return ao_entrar_ ? ao_entrar_() : Transicao::ficar();
  }
  Transicao retomar(Plataforma&, Desfecho d) override {
    anotar("retomar " + std::to_string(static_cast<int>(d)));
    // Ends with what the screen above ended with, so the caller sees it.
    return passar_adiante ? Transicao::fechar(d) : Transicao::ficar();
  }
  bool passar_adiante = true;
  Transicao ordem(Plataforma&, const Ordem& o) override {
    anotar("ordem " + std::to_string(static_cast<int>(o.acao)));
    return roteiro_(o.acao);
  }
  Desfecho fechar() override {
    anotar("fechar");
    return Desfecho::Derrota;
  }

 private:
  void anotar(const std::string& o) { diario_.push_back(nome_ + " " + o); }
  std::string nome_;
  std::vector<std::string>& diario_;
  int fps_;
  Roteiro roteiro_;
  std::function<Transicao()> ao_entrar_;
};

std::string acao(Acao a) { return std::to_string(static_cast<int>(a)); }

// Opening, giving way and ending: each screen is put on top once, a screen
// given way to is gone before its successor begins, an outcome reaches the
// screen below, and the orders after the one that changed the stack go to
// the screen on top then, in the same frame.
TEST_F(PortaNula, PilhaAbreTrocaEFechaComODesfechoParaABaixo) {
  std::vector<std::string> diario;
  std::vector<int> taxas;
  auto fim = [](Acao a) {
    return a == Acao::Voltar ? Transicao::fechar(Desfecho::Vitoria) : Transicao::ficar();
  };
  auto troca = [&](Acao a) {
    if (a != Acao::Confirmar) return Transicao::ficar();
    return Transicao::trocar(std::make_unique<Registrada>("B", diario, 60, fim));
  };
  auto raiz = std::make_unique<Registrada>(
      "raiz", diario, 30, [](Acao) { return Transicao::ficar(); },
      [&] { return Transicao::abrir(std::make_unique<Registrada>("A", diario, 30, troca)); });
  int quadro = 0;
  PlataformaNula nula([&](std::uint64_t) {
    taxas.push_back(nula.ultimo_fps());
    // Frame 1: A gives way to B, which takes the order after it; frame 3:
    // B ends.
    if (++quadro == 1) {
      nula.eventos.push_back(ordem(Acao::Confirmar));
      nula.eventos.push_back(ordem(Acao::MenuBaixo));
    }
    if (quadro == 3) nula.eventos.push_back(ordem(Acao::Voltar));
    ASSERT_LT(quadro, 10) << "the stack did not end";
  });
  PlataformaEmUso em_uso(nula);
  EXPECT_EQ(rodar_pilha(nula, std::move(raiz)), Desfecho::Vitoria);
  EXPECT_EQ(diario, (std::vector<std::string>{
                        "raiz entrar", "A entrar", "A ordem " + acao(Acao::Confirmar), "A fim", "B entrar",
                        "B ordem " + acao(Acao::MenuBaixo), "B ordem " + acao(Acao::Voltar), "B fim",
                        "raiz retomar " + std::to_string(static_cast<int>(Desfecho::Vitoria)), "raiz fim"}));
  // Each frame waits at the rate of the screen on top as it ends: A's, then B's.
  EXPECT_EQ(taxas, (std::vector<int>{30, 60, 60}));
}

// The window closed ends the screen on top alone, with its own outcome, and
// drops the events behind it; the screen below goes on.
TEST_F(PortaNula, FecharAJanelaEncerraSoATelaDeCima) {
  std::vector<std::string> diario;
  auto nada = [](Acao) { return Transicao::ficar(); };
  auto raiz = std::make_unique<Registrada>("raiz", diario, 30, [&](Acao a) {
    if (a != Acao::Confirmar) return Transicao::ficar();
    return Transicao::abrir(std::make_unique<Registrada>("filha", diario, 30, nada));
  });
  raiz->passar_adiante = false;
  int quadro = 0;
  PlataformaNula nula([&](std::uint64_t) {
    ++quadro;
    if (quadro == 1) {
      nula.eventos.push_back(ordem(Acao::Confirmar));
      nula.eventos.push_back(FECHAR);
      nula.eventos.push_back(ordem(Acao::MenuCima));
    }
    if (quadro == 2) nula.eventos.push_back(FECHAR);
    ASSERT_LT(quadro, 10) << "the stack did not end";
  });
  PlataformaEmUso em_uso(nula);
  // The second close ends the screen below with its own outcome.
  EXPECT_EQ(rodar_pilha(nula, std::move(raiz)), Desfecho::Derrota);
  EXPECT_EQ(diario, (std::vector<std::string>{
                        "raiz entrar", "raiz ordem " + acao(Acao::Confirmar), "filha entrar", "filha fechar",
                        "filha fim", "raiz retomar " + std::to_string(static_cast<int>(Desfecho::Derrota)),
                        "raiz fechar", "raiz fim"}));
  // The order queued behind the first close never reached the screen below.
  EXPECT_EQ(quadro, 2);
}

// On the game's own screens: the settings closed by the window give the main
// menu back, which says so and goes on; the main menu closed quits the game,
// and so does a question over it.
TEST_F(PortaNula, FecharAJanelaNosMenus) {
  struct Caso {
    const char* nome;
    std::vector<Evento> teclas;  // from "Jogar", before the window closes
    bool menu_de_volta;
  };
  const std::vector<Caso> casos{
      {"no menu principal", {}, false},
      {"na pergunta da dificuldade", {tecla(Tecla::Enter)}, false},
      {"nas configurações",
       {tecla(Tecla::Baixo), tecla(Tecla::Baixo), tecla(Tecla::Baixo), tecla(Tecla::Enter)},
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    limpar();
    lidas_ = 0;
    bool fechou = false;
    const Desfecho r =
        rodar([&](Plataforma& p) { return menu_principal(p, dicas_); },
              {[&](PlataformaNula& p) {
                 for (const Evento& e : c.teclas) p.eventos.push_back(e);
               },
               [&](PlataformaNula& p) {
                 novas();
                 fechou = true;
                 p.eventos.push_back(FECHAR);
               },
               [&](PlataformaNula&) {
                 // Still running only where the close left the main menu.
                 EXPECT_TRUE(c.menu_de_volta);
                 EXPECT_EQ(novas(), (std::vector<std::string>{"Menu principal.", "Configurações"}));
               }},
              c.menu_de_volta ? 3u : 2u);
    EXPECT_TRUE(fechou);
    EXPECT_EQ(r, Desfecho::Encerrar);
  }
}

}  // namespace
}  // namespace ulvarim::teste
