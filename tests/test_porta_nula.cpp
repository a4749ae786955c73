// The screens on the null platform, in a program that does not link SDL,
// the mixer, the fonts or a speech client: the main menu, the tutorial, the
// hub and a phase, played by scripted keys and heard through what was said.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "aleatorio.h"
#include "apoio/apoio.h"
#include "fala.h"
#include "game/estado.h"
#include "jogo.h"
#include "menu.h"
#include "porta_nula.h"

namespace ulvarim::teste {
namespace {

Evento tecla(Tecla t) { return Evento{Evento::Tipo::Tecla, {t, false}}; }
const Evento FECHAR{Evento::Tipo::Fechar, {}};

class PortaNula : public AmbienteTeste {
 protected:
  // Runs `tela` on the null platform, open as the door; at the end of frame
  // n the script's nth step runs (check what was said, queue keys); once the
  // script is spent the window closes, which must end any screen.
  Desfecho rodar(const std::function<Desfecho(Plataforma&)>& tela,
                    std::vector<std::function<void(PlataformaNula&)>> passos) {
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
    EXPECT_EQ(i, passos.size()) << "the screen ended before the script did";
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
};

TEST_F(PortaNula, MenuPrincipalOuveAsTeclasDaFila) {
  const Desfecho r =
      rodar([](Plataforma& p) { return menu_principal(p); },
            {[&](PlataformaNula& p) {
               EXPECT_TRUE(ouvida("Ulvarim. Bem-vindo, Vigia.")) << testing::PrintToString(falas());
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
      [](Plataforma& p) { return jogar(p, true); },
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
  const Desfecho r =
      rodar([&](Plataforma& p) { return _abrir_zona_segura(p, campanha, 0); }, {[&](PlataformaNula& p) {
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

}  // namespace
}  // namespace ulvarim::teste
