// Fixture for the screens' tests: the usual test environment plus a hidden
// window on SDL's dummy video driver, and a check for lines heard in order.
#pragma once
#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "apoio/apoio.h"
#include "apoio/plataforma_teste.h"
#include "config.h"
#include "fala.h"
#include "percurso.h"
#include "tela.h"

namespace ulvarim::teste {

class JogoTeste : public AmbienteTeste {
 protected:
  void SetUp() override {
    AmbienteTeste::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    tela_ = criar_tela();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    destruir_tela(tela_);
    AmbienteTeste::TearDown();
  }

  // A fresh transcript and history, and an empty event queue. The queue must really be
  // empty: a screen that returned on a key leaves SDL's poll marker behind,
  // and keys pushed after it would only be seen a frame late.
  void novo_caso() {
    limpar();
    limpar_historico_falas();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // Each of `chaves` must be heard, in this order, anywhere in the transcript
  // (other lines may come between). Reports the first one missing.
  void ouvidas_em_ordem(const std::vector<std::string>& chaves) const {
    const auto& f = falas();
    std::size_t i = 0;
    for (std::size_t k = 0; k < chaves.size(); ++k) {
      while (i < f.size() && f[i] != chaves[k]) ++i;
      if (i == f.size()) {
        ADD_FAILURE() << "fala " << k << " não ouvida (ou fora de ordem): \"" << chaves[k] << "\"";
        return;
      }
      ++i;
    }
  }

  // `linhas` must reach the speech output one right after the other, none
  // but the first cutting off speech: a burst heard whole and in order.
  void ouvidas_juntas(const std::vector<std::string>& linhas) const {
    ASSERT_FALSE(linhas.empty());
    const auto e = falas_entregues();
    auto sem_marca = [](const std::string& s) { return !s.empty() && s[0] == '!' ? s.substr(1) : s; };
    auto em_sequencia = [&](std::size_t i) {
      for (std::size_t k = 0; k < linhas.size(); ++k)
        if (i + k >= e.size() || sem_marca(e[i + k]) != linhas[k]) return false;
      return true;
    };
    std::size_t i = 0;
    while (i < e.size() && !em_sequencia(i)) ++i;
    ASSERT_LT(i, e.size()) << "não ouvidas em sequência, a partir de \"" << linhas[0] << "\"";
    for (std::size_t k = 1; k < linhas.size(); ++k)
      EXPECT_EQ(e[i + k], linhas[k]) << "cortou a fala anterior, \"" << linhas[k - 1] << "\"";
  }

  bool ouvida(const std::string& linha) const {
    for (const auto& f : falas())
      if (f == linha) return true;
    return false;
  }

  Tela tela_;
  // The tips of this run of the game: each test is a run of its own.
  DicasDaSessao dicas_;
};

}  // namespace ulvarim::teste
