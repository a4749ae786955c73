// The main menu and the settings menu, driven by scripted key presses through
// SDL's queue under the dummy video driver, and one frame read back to check
// what is drawn.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "apoio/apoio.h"
#include "apoio/plataforma_teste.h"
#include "atalhos.h"
#include "audio.h"
#include "config.h"
#include "constants.h"
#include "escuta.h"
#include "fala.h"
#include "fala_rota.h"
#include "fonte.h"
#include "game/conteudo.h"
#include "game/dificuldade.h"
#include "jogo.h"
#include "menu.h"
#include "menu_config.h"
#include "plataforma.h"
#include "progresso.h"
#include "sons_do_jogo.h"
#include "tela.h"

namespace fs = std::filesystem;
using namespace ulvarim;
using teste::em_portugues;
using teste::ler_arquivo;

namespace {

void tecla(SDL_Keycode k, bool repeticao = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeticao ? 1 : 0;
  e.key.keysym.sym = k;
  SDL_PushEvent(&e);
}

void tecla_com_shift(SDL_Keycode k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = k;
  e.key.keysym.mod = KMOD_LSHIFT;
  SDL_PushEvent(&e);
}

void fechar_janela() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

// What happens at the end of one frame: keys pushed for the next, and checks.
using Passo = std::function<void()>;

Passo teclas(std::initializer_list<SDL_Keycode> ks) {
  std::vector<SDL_Keycode> v(ks);
  return [v] {
    for (auto k : v) tecla(k);
  };
}

// Tests speak with no screen reader's client and no system voice: every text
// goes to standard output, and the game says so.
const char* const SEM_VOZ = "NVDA: ligado, mas sem voz; texto no terminal";

bool tem_programa(const char* nome) {
  return std::system((std::string("command -v ") + nome + " >/dev/null 2>&1").c_str()) == 0;
}

class Menus : public teste::AmbienteTeste {
 protected:
  void SetUp() override {
    AmbienteTeste::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    // The dummy audio driver still gives a real mixer, so music and cues run.
    inicializar_audio();
    tela_ = criar_tela();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    parar_musica();
    liberar_fontes();
    destruir_tela(tela_);
    AmbienteTeste::TearDown();
  }

  // Runs the main menu; at the end of each frame the script's next step runs
  // (a step may ask to run again on the next frame). When the script is spent
  // the window is closed, which must end the menu.
  Desfecho rodar(std::vector<Passo> passos) {
    size_t i = 0;
    teste::PlataformaDeTeste relogio(tela_, [&](std::uint64_t quadro) {
      ASSERT_LE(quadro, 3000u) << "the menu did not end";
      if (i >= passos.size()) return fechar_janela();
      passos[i]();
      if (repetir_)
        repetir_ = false;
      else
        ++i;
    });
    const Desfecho r = menu_principal(relogio, dicas_);
    EXPECT_EQ(i, passos.size()) << "the menu ended before the script did";
    EXPECT_EQ(relogio.ultimo_fps(), 30);
    return r;
  }

  // Inside the game: close its window until the main menu speaks again, since
  // closing the window in any other screen only leaves that screen.
  Passo sair_do_jogo(std::function<void()> no_jogo = {}) {
    return [this, no_jogo] {
      // Back from a submenu the selected entry follows, queued.
      const auto& todas = falas();
      const bool de_volta = !todas.empty() && (todas.back() == "Menu principal." ||
                                               (todas.size() >= 2 && todas.end()[-2] == "Menu principal." &&
                                                !falas_com_modo().back().starts_with("!")));
      if (de_volta) {
        auto f = novas();
        if (f.back() != "!Menu principal.") f.pop_back();
        EXPECT_EQ(f.back(), "!Menu principal.");
        if (f.size() >= 2) {
          EXPECT_NE(f.end()[-2], "!Jogar") << "the entry's name is not repeated";
        }
        return;
      }
      repetir_ = true;
      if (no_jogo) no_jogo();
      if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) == 0) fechar_janela();
    };
  }

  // Speech since the last mark, "!" marking the interrupting lines.
  std::vector<std::string> novas() {
    auto todas = falas_com_modo();
    std::vector<std::string> r(todas.begin() + static_cast<long>(marca_), todas.end());
    marca_ = todas.size();
    return r;
  }
  Passo ouvir(std::vector<std::string> esperado, const char* onde) {
    return [this, esperado, onde] { EXPECT_EQ(novas(), esperado) << onde; };
  }
  bool ouvida(const std::string& linha) const {
    return std::find(falas().begin(), falas().end(), linha) != falas().end();
  }
  long contar(const char* cue) const {
    auto d = deixas();
    return std::count(d.begin(), d.end(), cue);
  }
  Registro arquivo() { return Registro::parse(ler_arquivo(CONFIG_FILE)); }

  Tela tela_;
  // The tips of this run of the game: each test is a run of its own.
  DicasDaSessao dicas_;
  size_t marca_ = 0;
  bool repetir_ = false;
};

TEST_F(Menus, GreetsByNameAndClosingTheWindowStopsMusicSavesAndLeaves) {
  config().player_name = "Ana";
  EXPECT_EQ(rodar({ouvir({"!Ulvarim. Bem-vindo, Ana.", "Jogar"}, "greeting")}), Desfecho::Encerrar);
  EXPECT_TRUE(novas().empty());
  EXPECT_EQ(arquivo()["player_name"], "Ana");
  EXPECT_FALSE(tocando_musica());
}

TEST_F(Menus, ArrowsWrapBothWaysAndHeldKeysDoNotRepeat) {
  const Desfecho r = rodar({
      [&] { novas(); tecla(SDLK_UP); },
      ouvir({"!Sair"}, "up from Jogar wraps"),
      teclas({SDLK_DOWN}),
      ouvir({"!Jogar"}, "down from Sair wraps"),
      teclas({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN}),
      ouvir({"!Tutorial", "!Sons do jogo", "!Configurações", "!Sair"}, "four downs"),
      [&] { tecla(SDLK_UP, true); tecla(SDLK_RETURN, true); tecla(SDLK_a); tecla(SDLK_KP_ENTER); },
      ouvir({}, "repeats, other keys and the keypad's Enter do nothing"),
  });
  EXPECT_EQ(r, Desfecho::Encerrar);
  EXPECT_EQ(contar("menu_move"), 6);
  EXPECT_EQ(contar("menu_confirm"), 0);
}

// The menus' keys are the player's too: a teclas.json that moves the menu to
// I and K, and the effects volume up to U, is obeyed, the keys it replaced do
// nothing, and Enter, which no file takes, still confirms.
TEST_F(Menus, TheMenusAnswerTheKeysThePlayerBound) {
  const fs::path arquivo = caminho_de(APPDATA) / ARQUIVO_TECLAS;
  fs::create_directories(arquivo.parent_path());
  std::ofstream(arquivo) << R"({"menu_cima": "I", "menu_baixo": ["K", "Baixo"], "volume_efeitos_mais": "U"})";
  ASSERT_EQ(carregar_atalhos(), "");
  const Desfecho r = rodar({
      [&] { novas(); tecla(SDLK_k); },
      ouvir({"!Tutorial"}, "K moves down"),
      teclas({SDLK_UP, SDLK_HOME}),
      ouvir({}, "the keys it replaced do nothing"),
      teclas({SDLK_DOWN, SDLK_i, SDLK_i}),
      ouvir({"!Sons do jogo", "!Tutorial", "!Jogar"}, "Down kept, I moves up"),
      teclas({SDLK_u}),
      ouvir({"!Volume dos efeitos em 90 por cento"}, "U raises the effects"),
      teclas({SDLK_i, SDLK_RETURN}),
  });
  EXPECT_EQ(r, Desfecho::Encerrar);
  EXPECT_EQ(contar("menu_confirm"), 1);
  EXPECT_DOUBLE_EQ(config().volume_efeitos, 0.9);
}

TEST_F(Menus, VolumeHotKeysAnnounceAndSaveAtOnce) {
  struct Caso {
    SDL_Keycode k;
    const char* chave;
    double valor;
  };
  const Caso casos[] = {{SDLK_HOME, "volume_efeitos", 0.9},  {SDLK_END, "volume_efeitos", 0.85},
                        {SDLK_END, "volume_efeitos", 0.8},   {SDLK_PAGEUP, "volume_musica", 0.45},
                        {SDLK_PAGEDOWN, "volume_musica", 0.4}, {SDLK_PAGEDOWN, "volume_musica", 0.35}};
  std::vector<Passo> passos;
  for (const auto& c : casos) {
    passos.push_back([&c, this] {
      novas();
      tecla(c.k);
    });
    passos.push_back([&c, this] {
      SCOPED_TRACE(c.chave);
      auto f = novas();
      ASSERT_EQ(f.size(), 1u);
      std::string pct = std::to_string(static_cast<int>(std::lround(c.valor * 100))) + " por cento";
      EXPECT_NE(f[0].find(pct), std::string::npos) << f[0];
      EXPECT_DOUBLE_EQ(
          std::string(c.chave) == "volume_musica" ? config().volume_musica : config().volume_efeitos,
          c.valor);
      EXPECT_DOUBLE_EQ(arquivo()[c.chave].get<double>(), c.valor);
    });
  }
  rodar(passos);
}

TEST_F(Menus, GameAndTutorialComeBackToTheSameEntryWithOnlyMenuPrincipal) {
  config().dificuldade = NivelDificuldade::Original;  // chosen before: "Jogar" asks nothing
  const Desfecho r = rodar({
      [&] { novas(); tecla(SDLK_RETURN); },
      sair_do_jogo(),
      teclas({SDLK_DOWN, SDLK_RETURN}),
      sair_do_jogo(),
      teclas({SDLK_DOWN}),
      ouvir({"!Sons do jogo"}, "the selection stayed on Tutorial"),
  });
  EXPECT_EQ(r, Desfecho::Encerrar);
  EXPECT_EQ(contar("menu_confirm"), 2);
}

// A player who never chose a difficulty is asked once, before a new
// campaign: Enter keeps "original", the arrows offer the others, Escape
// starts nothing and asks again next time; the answer is saved at once and
// the question never comes back.
TEST_F(Menus, ADificuldadeEPerguntadaUmaVezAntesDaPrimeiraCampanha) {
  auto valor = [this](const char* k) { return arquivo()[k]; };
  const std::string pergunta =
      "!Escolha a dificuldade: setas mudam, Enter confirma. Original: o jogo como foi feito, com cães muito "
      "rápidos.";
  const Desfecho r = rodar({
      [&] { novas(); tecla(SDLK_RETURN); },
      ouvir({pergunta}, "Jogar with no difficulty chosen"),
      teclas({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_UP, SDLK_g}),
      ouvir({"!Normal: um desafio, entre a original e a assistida.", "!Assistida: feita para vencer só de ouvido.",
             "!Original: o jogo como foi feito, com cães muito rápidos.",
             "!Assistida: feita para vencer só de ouvido.",
             "!Setas escolhem a dificuldade, Enter confirma e Escape volta ao menu."},
            "the arrows go round; another key says which answer"),
      teclas({SDLK_ESCAPE}),
      [&] {
        EXPECT_EQ(novas(), std::vector<std::string>{"!Nenhuma campanha começou. Jogar"});
        EXPECT_FALSE(config().dificuldade.has_value()) << "nothing chosen";
        tecla(SDLK_RETURN);
      },
      ouvir({pergunta}, "asked again"),
      teclas({SDLK_RETURN}),
      sair_do_jogo([&] {
        if (tela_em_jogo().estado) {
          EXPECT_TRUE(tela_em_jogo().zona_segura());
        }
      }),
      [&] {
        EXPECT_TRUE(ouvida("Dificuldade original. Ela muda em Configurações."));
        EXPECT_EQ(valor("dificuldade"), "original") << "Enter keeps original, and it is saved";
        novas();
        tecla(SDLK_RETURN);
      },
      sair_do_jogo(),
  });
  EXPECT_EQ(r, Desfecho::Encerrar);
  EXPECT_EQ(std::count(falas().begin(), falas().end(), pergunta.substr(1)), 2) << "never asked once chosen";
}

// The beacon switched in play is saved at once, from the hub as from the
// tutorial, so the next screen and the settings find it as the player left it.
TEST_F(Menus, OFarolTrocadoNoJogoFicaSalvo) {
  // Pressed once the screen has begun to speak: a key in flight as the screen
  // changed is kept from it (a short guard, under 20 frames).
  auto no_jogo = [this](SDL_Keycode k) -> Passo {
    auto quadros = std::make_shared<int>(0);
    return [this, k, quadros] {
      if (!tela_em_jogo().estado || ++*quadros < 20) {
        repetir_ = true;
        return;
      }
      tecla(k);
    };
  };
  config().dificuldade = NivelDificuldade::Original;  // chosen before: "Jogar" asks nothing
  bool salvo_na_zona = false;
  const Desfecho r = rodar({
      teclas({SDLK_RETURN}),
      no_jogo(SDLK_o),
      [&] {
        salvo_na_zona = arquivo().value("farol", false);
        EXPECT_EQ(ultima_fala(), "Farol do objetivo: ligado");
      },
      sair_do_jogo(),
      teclas({SDLK_DOWN, SDLK_RETURN}),
      no_jogo(SDLK_o),
      [&] { EXPECT_EQ(ultima_fala(), "Farol do objetivo: desligado"); },
      sair_do_jogo(),
  });
  EXPECT_EQ(r, Desfecho::Encerrar);
  EXPECT_TRUE(salvo_na_zona) << "saved the moment it was switched in the hub";
  EXPECT_EQ(arquivo()["farol"], false) << "and again in the tutorial";
}

TEST_F(Menus, SairSavesAndEndsWithoutWaitingForMoreKeys) {
  config().volume_musica = 0.1;
  const Desfecho r = rodar({
      [&] { tecla(SDLK_UP); tecla(SDLK_RETURN); tecla(SDLK_DOWN); },
  });
  EXPECT_EQ(r, Desfecho::Encerrar);
  EXPECT_EQ(ultima_fala(), "Sair") << "the Down after Sair's Enter is never handled";
  EXPECT_DOUBLE_EQ(arquivo()["volume_musica"].get<double>(), 0.1);
  EXPECT_EQ(deixas().back(), "menu_confirm");
}

// The whole settings menu, entry by entry, from the main menu and back.
TEST_F(Menus, EverySettingsEntrySpeaksSavesAndReturns) {
  config().tutorial_concluido = true;
  config().volume_efeitos = 0.95;
  auto valor = [this](const char* k) { return arquivo()[k]; };
  struct Dito {
    std::string texto;
    bool interromper;
    bool nvda;  // whether the screen reader could still take it
    bool operator==(const Dito&) const = default;
  };
  std::vector<Dito> ditos;
  const Desfecho r = rodar({
      [&] { novas(); tecla(SDLK_DOWN); tecla(SDLK_DOWN); tecla(SDLK_DOWN); tecla(SDLK_RETURN); },
      ouvir({"!Tutorial", "!Sons do jogo", "!Configurações",
             "!Configurações. Use setas para navegar. Enter altera opções e Escape volta.",
             "Volume de efeitos, 95 por cento"},
            "opening"),
      teclas({SDLK_RETURN}),
      [&] {
        EXPECT_DOUBLE_EQ(valor("volume_efeitos").get<double>(), 1.0);
        EXPECT_EQ(novas().size(), 1u);
        tecla(SDLK_RETURN);  // already at 100: stays there and says so again
      },
      [&] {
        EXPECT_DOUBLE_EQ(valor("volume_efeitos").get<double>(), 1.0);
        EXPECT_EQ(novas().size(), 1u);
        tecla(SDLK_LEFT);
      },
      [&] {
        EXPECT_DOUBLE_EQ(valor("volume_efeitos").get<double>(), 0.95);
        novas();
        tecla(SDLK_DOWN);
        tecla(SDLK_RIGHT);
      },
      [&] {
        auto f = novas();
        ASSERT_EQ(f.size(), 2u);
        EXPECT_EQ(f[0], "!Volume de música, 40 por cento");
        EXPECT_DOUBLE_EQ(valor("volume_musica").get<double>(), 0.45);
        tecla(SDLK_LEFT);
        tecla(SDLK_LEFT);
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_DOUBLE_EQ(valor("volume_musica").get<double>(), 0.4);
        EXPECT_EQ(novas().size(), 3u);
        limpar();
        marca_ = 0;
        tecla(SDLK_DOWN);
        tecla(SDLK_LEFT);
        tecla(SDLK_RIGHT);
      },
      [&] {
        EXPECT_EQ(novas(), std::vector<std::string>{std::string("!") + SEM_VOZ});
        EXPECT_EQ(deixas(), std::vector<std::string>{"menu_move"}) << "arrows on NVDA play nothing";
        // From here, note whether speech could still reach the screen reader.
        definir_ouvinte_fala([&](const std::string& t, bool i) { ditos.push_back({t, i, config().nvda}); });
        testing::internal::CaptureStdout();
        tecla(SDLK_RETURN);
      },
      [&] {
        std::string saida = testing::internal::GetCapturedStdout();
        EXPECT_NE(saida.find("NVDA desligado.\n"), std::string::npos) << saida;
        EXPECT_FALSE(valor("nvda").get<bool>());
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_TRUE(valor("nvda").get<bool>());
        tecla(SDLK_DOWN);
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_FALSE(valor("menu_music").get<bool>());
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_TRUE(valor("menu_music").get<bool>());
        tecla(SDLK_DOWN);
        tecla(SDLK_RIGHT);
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_FALSE(valor("tutorial_concluido").get<bool>());
        tecla(SDLK_RETURN);  // clearing it again is allowed
      },
      [&] {
        EXPECT_FALSE(valor("tutorial_concluido").get<bool>());
        EXPECT_FALSE(arquivo().contains("dificuldade")) << "absent until the player switches it";
        tecla(SDLK_DOWN);
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_EQ(valor("dificuldade"), "assistida");
        EXPECT_EQ(config().dificuldade, NivelDificuldade::Assistida);
        tecla(SDLK_LEFT);  // back the way Enter went
      },
      [&] {
        EXPECT_EQ(valor("dificuldade"), "original");
        EXPECT_FALSE(arquivo().contains("som_direcional")) << "absent until the player switches it";
        // Past "Ajustes da dificuldade" and "Velocidade do jogo".
        tecla(SDLK_DOWN);
        tecla(SDLK_DOWN);
        tecla(SDLK_DOWN);
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_EQ(valor("som_direcional"), true);
        EXPECT_EQ(config().som_direcional, true);
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_EQ(valor("som_direcional"), false) << "once set, written even when off";
        EXPECT_FALSE(arquivo().contains("som_mono")) << "absent until the player switches it";
        tecla(SDLK_DOWN);
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_EQ(valor("som_mono"), true);
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_EQ(valor("som_mono"), false) << "once set, written even when off";
        EXPECT_FALSE(arquivo().contains("farol")) << "absent until the player switches it";
        tecla(SDLK_DOWN);
        tecla(SDLK_RIGHT);
        tecla(SDLK_DOWN);
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_EQ(valor("farol"), true);
        EXPECT_EQ(config().farol, true);
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_EQ(valor("farol"), false) << "once set, written even when off";
        EXPECT_FALSE(arquivo().contains("sons_paredes")) << "absent until the player switches it";
        tecla(SDLK_DOWN);
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_EQ(valor("sons_paredes"), true);
        EXPECT_EQ(config().sons_paredes, true);
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_EQ(valor("sons_paredes"), false) << "once set, written even when off";
        EXPECT_FALSE(arquivo().contains("detalhe_fala")) << "absent until the player switches it";
        tecla(SDLK_DOWN);
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_EQ(valor("detalhe_fala"), "breve");
        EXPECT_EQ(config().detalhe_fala, DetalheFala::Breve);
        tecla(SDLK_LEFT);  // either arrow goes to the other level too
      },
      [&] {
        EXPECT_EQ(valor("detalhe_fala"), "completo") << "once set, written even when back to the default";
        EXPECT_FALSE(arquivo().contains("idioma")) << "absent until the player switches it";
        tecla(SDLK_DOWN);
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_EQ(valor("idioma"), "en");
        EXPECT_EQ(idioma_atual(), Idioma::En);
        tecla(SDLK_LEFT);  // either arrow goes to the other language too
      },
      [&] {
        EXPECT_EQ(valor("idioma"), "pt-BR") << "once set, written even when back to the default";
        EXPECT_EQ(idioma_atual(), Idioma::PtBR);
        tecla(SDLK_RIGHT);
      },
      [&] {
        EXPECT_EQ(valor("idioma"), "en");
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_EQ(valor("idioma"), "pt-BR");
        tecla(SDLK_DOWN);
        tecla(SDLK_DOWN);
        tecla(SDLK_UP);
        tecla(SDLK_RETURN);
      },
      [&] { tecla(SDLK_DOWN); },
  });
  EXPECT_EQ(r, Desfecho::Encerrar);
  const std::vector<Dito> esperado = {
      {"NVDA desligado.", true, false},
      {"NVDA ligado.", true, true},
      {"Música do menu: ligada", true, true},
      {"Música do menu desligada.", true, true},
      {"Música do menu ligada.", true, true},
      {"Reiniciar tutorial. Tutorial: concluído", true, true},
      {"Tutorial reiniciado.", true, true},
      {"Tutorial reiniciado.", true, true},
      {"Dificuldade: original", true, true},
      {"Dificuldade: assistida", true, true},
      {"Dificuldade: original", true, true},
      {"Ajustes da dificuldade, agora original. Enter abre.", true, true},
      {"Velocidade do jogo, 100 por cento", true, true},
      {"Som direcional: desligado", true, true},
      {"Som direcional: ligado", true, true},
      {"Som direcional: desligado", true, true},
      {"Som mono: desligado", true, true},
      {"Som mono: ligado", true, true},
      {"Som mono: desligado", true, true},
      // No voice of the game's own here: the rate is not the game's to set.
      {"Velocidade da fala: sem voz, a fala sai em texto", true, true},
      {"Velocidade da fala: sem voz, a fala sai em texto.", true, true},
      {"Farol do objetivo: desligado", true, true},
      {"Farol do objetivo: ligado", true, true},
      {"Farol do objetivo: desligado", true, true},
      {"Paredes: som desligado", true, true},
      {"Paredes: som ligado", true, true},
      {"Paredes: som desligado", true, true},
      {"Detalhe da fala: completo", true, true},
      {"Detalhe da fala: breve", true, true},
      {"Detalhe da fala: completo", true, true},
      // Said in the new language, naming the way back in its own.
      {"Idioma: Português (Brasil)", true, true},
      {"Language: English. Enter again goes back to Português (Brasil).", true, true},
      {"Idioma: Português (Brasil). Enter de novo volta para English.", true, true},
      {"Language: English. Enter again goes back to Português (Brasil).", true, true},
      {"Idioma: Português (Brasil). Enter de novo volta para English.", true, true},
      {"Voltar", true, true},
      {"Volume de efeitos, 95 por cento", true, true},
      {"Voltar", true, true},
      {"Menu principal.", true, true},
      {"Configurações", false, true},
      {"Sair", true, true},
  };
  ASSERT_EQ(ditos.size(), esperado.size());
  for (size_t i = 0; i < esperado.size(); ++i) {
    EXPECT_EQ(ditos[i].texto, esperado[i].texto) << i;
    EXPECT_EQ(ditos[i].interromper, esperado[i].interromper) << ditos[i].texto;
    EXPECT_EQ(ditos[i].nvda, esperado[i].nvda) << ditos[i].texto;
  }
}

// The NVDA entry says which way the texts actually go, and the main menu says
// the same once, at its start, whenever the screen reader is not what speaks:
// straight to the voice or the terminal, outside the history and the
// transcript (a replay cannot know the voice of the recorded run).
TEST_F(Menus, NvdaEntryNamesTheRouteSpeechTakes) {
#ifdef _WIN32
  const std::string leitor = "NVDA: ligado";
#else
  const std::string leitor = "NVDA: ligado; fala pelo speech-dispatcher";
#endif
  struct Caso {
    const char* nome;
    bool biblioteca;
    const char* status;  // the client's answer: 1 is a refusal on Windows, a printed text on Linux
    bool nvda;
    std::string esperado;
  };
  const std::vector<Caso> casos = {
      {"no client library", false, "0", true, SEM_VOZ},
      {"the client speaks", true, "0", true, leitor},
      {"the client cannot speak", true, "1", true, SEM_VOZ},
      {"speech switched off", true, "0", false, "NVDA: desligado; texto no terminal"},
  };
  for (size_t i = 0; i < casos.size(); ++i) {
    const Caso& c = casos[i];
    SCOPED_TRACE(c.nome);
    // A game folder per case: a loaded library stays loaded, and Windows
    // will not remove or replace its file.
    configurar_caminhos(texto_de(pasta_.caminho() / ("caso" + std::to_string(i))));
    inicializar_config();
    fs::create_directories(LIBRARY_DIR);
    if (c.biblioteca) fs::copy_file(NVDA_GRAVADOR, fs::path(LIBRARY_DIR) / "nvdaControllerClient64.dll");
    setenv("ULVARIM_NVDA_STATUS", c.status, 1);
    const fs::path registro = fs::path(LIBRARY_DIR) / "registro.txt";
    setenv("ULVARIM_NVDA_REGISTRO", registro.string().c_str(), 1);
    inicializar_nvda();
    config().nvda = c.nvda;
    std::vector<std::string> inicio, entrada, entregues;
    std::string impresso;
    testing::internal::CaptureStdout();
    rodar({
        [&] {
          impresso = testing::internal::GetCapturedStdout();
          entregues = teste::ler_linhas(registro);
          inicio = novas();
          teclas({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN})();
        },
        [&] { novas(); teclas({SDLK_DOWN, SDLK_DOWN})(); },
        [&] { entrada = novas(); tecla(SDLK_ESCAPE); },
    });
    novas();
    EXPECT_EQ(inicio, (std::vector<std::string>{"!Ulvarim. Bem-vindo, Vigia.", "Jogar"})) << "the session's words";
    // What reached the player, through the client or printed: the word on the
    // voice right after the greeting, unless the screen reader speaks.
    std::vector<std::string> do_cliente, da_saida;
    for (const std::string& l : entregues)
      if (l.rfind("falar:", 0) == 0) do_cliente.push_back(l.substr(6));
    std::istringstream linhas(impresso);
    for (std::string l; std::getline(linhas, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      da_saida.push_back(l);
    }
    const std::string depois = c.esperado == leitor ? "Jogar" : c.esperado;
    int fontes = 0;
    for (const auto* ouvido : {&do_cliente, &da_saida}) {
      auto saudacao = std::find(ouvido->begin(), ouvido->end(), "Ulvarim. Bem-vindo, Vigia.");
      if (saudacao == ouvido->end()) continue;
      ++fontes;
      ASSERT_NE(saudacao + 1, ouvido->end());
      EXPECT_EQ(saudacao[1], depois);
    }
    EXPECT_GE(fontes, 1) << "the greeting reached the player neither way";
    EXPECT_EQ(entrada, (std::vector<std::string>{"!Volume de música, 40 por cento", "!" + c.esperado}));
  }
  unsetenv("ULVARIM_NVDA_STATUS");
  unsetenv("ULVARIM_NVDA_REGISTRO");
  configurar_caminhos(texto_de(pasta_.caminho()));
  inicializar_config();
  inicializar_nvda();
}

#ifdef _WIN32
// With no screen reader's client, Windows' own voice speaks if it can: the
// entry names it only when it took the text, and the terminal otherwise.
TEST_F(Menus, WithoutTheClientTheEntryNamesWindowsVoiceOnlyWhenItSpoke) {
  inicializar_nvda();
  usar_voz_do_sistema(true);
  std::vector<std::string> entrada;
  testing::internal::CaptureStdout();
  rodar({
      teclas({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}),
      [&] { novas(); teclas({SDLK_DOWN, SDLK_DOWN})(); },
      [&] { entrada = novas(); tecla(SDLK_ESCAPE); },
  });
  const std::string saida = testing::internal::GetCapturedStdout();
  usar_voz_do_sistema(false);
  const bool voz = saida.find("Volume de música, 40 por cento") == std::string::npos;
  std::printf("voz do Windows %s\n", voz ? "falou" : "indisponível: texto no terminal");
  ASSERT_EQ(entrada.size(), 2u);
  EXPECT_EQ(entrada[1],
            voz ? "!NVDA: ligado, mas não encontrado; fala a voz do Windows" : std::string("!") + SEM_VOZ);
}
#endif

TEST_F(Menus, EscapeVoltarAndClosingTheWindowLeaveOnlyTheSettingsMenuSaving) {
  enum Saida { Escape, Voltar, Fechar };
  for (Saida saida : {Escape, Voltar, Fechar}) {
    SCOPED_TRACE(saida == Escape ? "Escape" : saida == Voltar ? "Voltar" : "window close");
    fs::remove(CONFIG_FILE);
    novas();
    const Desfecho r = rodar({
        teclas({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}),
        [&] {
          EXPECT_FALSE(fs::exists(CONFIG_FILE));
          novas();
          if (saida == Escape) tecla(SDLK_ESCAPE);
          if (saida == Voltar) teclas({SDLK_UP, SDLK_RETURN})();
          if (saida == Fechar) fechar_janela();
        },
        [&] {
          EXPECT_TRUE(fs::exists(CONFIG_FILE));
          auto f = novas();
          ASSERT_GE(f.size(), 2u);
          // The entry still selected is named after the menu's name.
          EXPECT_EQ(f.end()[-2], "!Menu principal.");
          EXPECT_EQ(f.back(), "Configurações");
          tecla(SDLK_DOWN);
        },
        ouvir({"!Sair"}, "still in the main menu, on the same entry"),
    });
    EXPECT_EQ(r, Desfecho::Encerrar);
  }
}

// "Sons do jogo": each sound spoken with its meaning; Enter plays it where the
// player stands; a sound that comes from a place plays three steps to the
// side of each key; Escape goes back.
TEST_F(Menus, SonsDoJogoNomeiaTocaEPoeCadaSomDoLadoDaTecla) {
  config().som_direcional = true;
  const auto& sons = sons_do_jogo();
  ASSERT_TRUE(sons.front().posicional);
  ASSERT_FALSE(sons.back().posicional);
  struct Lado {
    std::function<void()> apertar;
    int dx, dy;
  };
  const std::vector<Lado> lados = {
      {[] { tecla(SDLK_RETURN); }, 0, 0},          {[] { tecla(SDLK_LEFT); }, -3, 0},
      {[] { tecla(SDLK_RIGHT); }, 3, 0},           {[] { tecla(SDLK_a); }, -3, 0},
      {[] { tecla(SDLK_d); }, 3, 0},               {[] { tecla(SDLK_w); }, 0, -3},
      {[] { tecla(SDLK_s); }, 0, 3},               {[] { tecla_com_shift(SDLK_UP); }, 0, -3},
      {[] { tecla_com_shift(SDLK_DOWN); }, 0, 3},
  };
  std::vector<Passo> passos = {
      [&] {
        novas();
        teclas({SDLK_DOWN, SDLK_DOWN, SDLK_RETURN})();
      },
      ouvir({"!Tutorial", "!Sons do jogo",
             "!Sons do jogo. Setas para cima e para baixo escolhem, Enter toca, Escape volta. F1 diz as outras "
             "teclas.",
             fala_do_som(sons.front())},
            "opening"),
  };
  for (const Lado& l : lados) {
    passos.push_back([&l] {
      limpar_diario_de_deixas();
      l.apertar();
    });
    passos.push_back([&l, this, &sons] {
      ASSERT_EQ(diario_de_deixas().size(), 1u) << l.dx << "," << l.dy;
      const Deixa& d = diario_de_deixas().back();
      EXPECT_EQ(d.nome, sons.front().nome);
      EXPECT_EQ(d.dx, l.dx);
      EXPECT_EQ(d.dy, l.dy);
      EXPECT_TRUE(novas().empty()) << "a side key only plays";
    });
  }
  passos.push_back(teclas({SDLK_UP}));
  passos.push_back(ouvir({"!" + fala_do_som(sons.back())}, "up from the first sound wraps"));
  passos.push_back([] {
    limpar_diario_de_deixas();
    tecla(SDLK_RETURN);
    tecla(SDLK_LEFT);
  });
  passos.push_back([&] {
    ASSERT_EQ(diario_de_deixas().size(), 1u);
    EXPECT_EQ(diario_de_deixas()[0].nome, sons.back().nome);
    EXPECT_FALSE(diario_de_deixas()[0].dx.has_value()) << "played as it is, from nowhere";
    EXPECT_EQ(novas(), std::vector<std::string>{"!Este som não vem de um lugar: Enter o toca."});
    tecla(SDLK_F1);
  });
  passos.push_back([&] {
    auto f = novas();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].rfind("!Ajuda dos sons do jogo. ", 0), 0u) << f[0];
    tecla(SDLK_ESCAPE);
  });
  passos.push_back(ouvir({"!Menu principal.", "Sons do jogo"}, "Escape goes back, to the entry still selected"));
  passos.push_back(teclas({SDLK_DOWN}));
  passos.push_back(ouvir({"!Configurações"}, "on the same entry"));
  EXPECT_EQ(rodar(passos), Desfecho::Encerrar);
}

// With "Som direcional" off a sound played from the north or south is the
// centre's sound: the screen says why, once a visit, after the sound.
TEST_F(Menus, SonsDoJogoSemSomDirecionalDizPorQueNorteESulSoamComoOCentro) {
  const std::string porque = "Com o Som direcional desligado, norte e sul soam como o centro. Ligue-o em Configurações.";
  std::vector<Passo> passos = {
      teclas({SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}),
      [&] {
        novas();
        tecla(SDLK_a);
      },
      [&] {
        EXPECT_TRUE(novas().empty()) << "left and right need no word";
        tecla(SDLK_w);
      },
      [&] {
        EXPECT_EQ(novas(), std::vector<std::string>{porque});
        ASSERT_FALSE(diario_de_deixas().empty());
        EXPECT_EQ(diario_de_deixas().back().dy, -3) << "the sound itself still plays";
        tecla(SDLK_s);
      },
      [&] {
        EXPECT_TRUE(novas().empty()) << "said once a visit";
        tecla(SDLK_ESCAPE);
      },
      teclas({SDLK_RETURN}),
      [&] {
        novas();
        tecla(SDLK_s);
      },
      ouvir({porque}, "a new visit says it again"),
  };
  EXPECT_EQ(rodar(passos), Desfecho::Encerrar);
}

// A saved campaign: "Continuar" first; "Jogar" asks before replacing it
// (Escape keeps it, Enter starts anew); back from the game the first entry
// is named when the entries changed.
TEST_F(Menus, ContinuarPrimeiroEJogarPerguntaAntesDeApagarACampanha) {
  Progresso salvo;
  salvo.fase = 3;
  salvo.campanha = _nova_campanha();
  salvo.resumos = {{600, 0, 1, 0}, {900, 1, 2, 3}};
  salvar_progresso(salvo);
  config().dificuldade = NivelDificuldade::Assistida;  // chosen before: only the save is asked about
  const std::string pergunta =
      "!Uma nova campanha apaga o progresso salvo na fase 3. Pressione Enter para confirmar ou Escape para "
      "cancelar.";
  const Desfecho r = rodar({
      ouvir({"!Ulvarim. Bem-vindo, Vigia.", "Continuar: fase 3"}, "greeting"),
      teclas({SDLK_DOWN, SDLK_RETURN}),
      ouvir({"!Jogar", pergunta}, "Jogar over a saved campaign"),
      teclas({SDLK_DOWN}),
      ouvir({"!Enter confirma a nova campanha; Escape cancela."}, "only Enter or Escape answer"),
      teclas({SDLK_ESCAPE}),
      ouvir({"!Nova campanha cancelada. O progresso salvo continua. Jogar"}, "cancelled"),
      [&] {
        EXPECT_TRUE(progresso_salvo().has_value());
        teclas({SDLK_UP, SDLK_RETURN})();
      },
      sair_do_jogo([&] {
        if (tela_em_jogo().estado) {
          EXPECT_TRUE(tela_em_jogo().zona_segura());
        }
      }),
      [&] {
        EXPECT_TRUE(ouvida("Zona segura. Próxima: " + texto(nome_da_fase(2)) +
                           ". Recolha suprimentos e fale com os sobreviventes."));
        EXPECT_FALSE(ouvida("Zona segura. Próxima: " + texto(nome_da_fase(0)) +
                            ". Recolha suprimentos e fale com os sobreviventes."));
        ASSERT_TRUE(progresso_salvo().has_value());
        EXPECT_EQ(progresso_salvo()->fase, 3) << "leaving the hub keeps the save";
        teclas({SDLK_DOWN, SDLK_RETURN})();
      },
      ouvir({"!Jogar", pergunta}, "asked again"),
      teclas({SDLK_RETURN}),
      [&] {
        // In the new campaign's first hub: the save is gone; leave it.
        if (!tela_em_jogo().estado) {
          repetir_ = true;
          return;
        }
        EXPECT_FALSE(progresso_salvo().has_value());
        fechar_janela();
      },
      [&] {
        auto f = novas();
        ASSERT_GE(f.size(), 2u);
        EXPECT_EQ(f.end()[-2], "!Menu principal.");
        EXPECT_EQ(f.back(), "Jogar") << "the entries changed: the first is named";
        tecla(SDLK_UP);
      },
      ouvir({"!Sair"}, "Continuar is gone"),
  });
  EXPECT_EQ(r, Desfecho::Encerrar);
}

TEST_F(Menus, ProgressoDanificadoEAvisadoNaSaudacaoEOMenuSegue) {
  {
    std::ofstream out(fs::path(APPDATA) / "campanha.json", std::ios::binary);
    out << "{\"fase\": ";
  }
  const Desfecho r = rodar({
      ouvir({"!Ulvarim. Bem-vindo, Vigia.",
             "O progresso salvo da campanha estava danificado e foi guardado à parte como "
             "campanha.json.danificado, na pasta de dados. Jogar começa uma nova campanha.",
             "Jogar"},
            "greeting, notice, first entry"),
      [&] {
        EXPECT_TRUE(fs::exists(fs::path(APPDATA) / "campanha.json.danificado"));
        EXPECT_FALSE(fs::exists(fs::path(APPDATA) / "campanha.json"));
        tecla(SDLK_DOWN);
      },
      ouvir({"!Tutorial"}, "the menu goes on"),
  });
  EXPECT_EQ(r, Desfecho::Encerrar);
}

// A player who chose English hears and reads English only: a session through
// the main menu (a damaged save, then a saved campaign and the question before
// losing it), "Game sounds" with every sound, every settings entry, the help
// and the history, the tutorial and a continued campaign's hub. Every line
// spoken, printed or drawn is checked.
TEST_F(Menus, EmInglesNadaSeOuveLeOuImprimeEmPortugues) {
  EXPECT_TRUE(em_portugues({"Jogar"}).size() == 1 && em_portugues({"Você falhou."}).size() == 1 &&
              em_portugues({"Passos de um cão"}).size() == 1 && em_portugues({"Main menu."}).empty() &&
              em_portugues({"Language: English. Enter again goes back to Português (Brasil)."}).empty())
      << "the check itself tells the languages apart";
  config().idioma = Idioma::En;
  {
    std::ofstream out(fs::path(APPDATA) / "campanha.json", std::ios::binary);
    out << "{\"fase\": ";
  }
  std::vector<std::string> desenhados;
  definir_observador_de_texto([&](const std::string& t) { desenhados.push_back(t); });
  const auto en = [](const Mensagem& m) { return texto(m, Idioma::En); };
  const int sons = static_cast<int>(sons_do_jogo().size());
  // Waits for the game screen, then presses `ks`.
  auto no_jogo = [&](std::vector<SDL_Keycode> ks) -> Passo {
    return [this, ks] {
      if (!tela_em_jogo().estado) {
        repetir_ = true;
        return;
      }
      for (auto k : ks) tecla(k);
    };
  };
  // Closes the game's window until the main menu speaks again.
  auto ao_menu = [this, en]() -> Passo {
    return [this, en] {
      if (ultima_fala() == en(M("menu.principal"))) return;
      repetir_ = true;
      if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) == 0) fechar_janela();
    };
  };
  std::vector<Passo> passos = {
      teclas({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_HOME, SDLK_END, SDLK_PAGEUP,
              SDLK_PAGEDOWN, SDLK_F1, SDLK_F3}),
      [&] {
        // Through the whole history, past both of its ends.
        for (int i = 0; i < 15; ++i) tecla(SDLK_F4);
        for (int i = 0; i < 15; ++i) tecla(SDLK_F5);
      },
      teclas({SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}),
  };
  // One sound a frame, so each one's name and meaning are drawn too.
  for (int i = 0; i < sons; ++i) passos.push_back(teclas({SDLK_LEFT, SDLK_DOWN}));
  passos.push_back(teclas({SDLK_F1, SDLK_ESCAPE}));
  const std::vector<Passo> resto = {
      [&] {
        // Saved meanwhile: the menu offers to continue it.
        Progresso salvo;
        salvo.fase = 3;
        salvo.campanha = _nova_campanha();
        salvo.resumos = {{600, 0, 1, 0}, {900, 1, 2, 3}};
        salvar_progresso(salvo);
        teclas({SDLK_DOWN, SDLK_RETURN})();
      },
      teclas({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN,
              SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN}),
      // A frame on "Language", so the list scrolls to show it; then every
      // entry from the first, one by one: the difficulty through assistida
      // and normal and back, the difficulty settings opened with a knob's
      // help, the game speed down and up again.
      teclas({SDLK_DOWN,   SDLK_DOWN,   SDLK_RIGHT,  SDLK_DOWN,   SDLK_DOWN,   SDLK_RETURN, SDLK_RETURN,
              SDLK_DOWN,   SDLK_RETURN, SDLK_RETURN, SDLK_DOWN,   SDLK_RETURN, SDLK_DOWN,   SDLK_RETURN,
              SDLK_RETURN, SDLK_LEFT,   SDLK_LEFT,   SDLK_DOWN,   SDLK_RETURN, SDLK_DOWN,   SDLK_F1,
              SDLK_ESCAPE, SDLK_DOWN,   SDLK_RETURN, SDLK_RIGHT,  SDLK_DOWN,   SDLK_RETURN, SDLK_RETURN,
              SDLK_DOWN,   SDLK_RETURN, SDLK_RETURN, SDLK_DOWN,   SDLK_RIGHT,  SDLK_DOWN,   SDLK_RETURN,
              SDLK_RETURN, SDLK_DOWN,   SDLK_RETURN, SDLK_RETURN, SDLK_DOWN,   SDLK_RETURN, SDLK_RETURN,
              SDLK_F1,     SDLK_ESCAPE}),
      [&] {
        EXPECT_EQ(ultima_fala(), en(M("menu.continuar").num("n", 3))) << "back with a campaign to continue";
        EXPECT_EQ(idioma_atual(), Idioma::En);
        teclas({SDLK_DOWN, SDLK_RETURN})();
      },
      teclas({SDLK_DOWN}),
      teclas({SDLK_ESCAPE}),
      teclas({SDLK_DOWN, SDLK_RETURN}),
      no_jogo({SDLK_n, SDLK_b, SDLK_c, SDLK_v,     SDLK_TAB,   SDLK_F1,    SDLK_p,
               SDLK_n, SDLK_g, SDLK_p, SDLK_RIGHT, SDLK_RIGHT, SDLK_SPACE, SDLK_r,
               SDLK_g, SDLK_h, SDLK_f, SDLK_q,     SDLK_e,     SDLK_1,     SDLK_RETURN}),
      [] {},
      ao_menu(),
      teclas({SDLK_UP, SDLK_UP, SDLK_RETURN}),
      no_jogo({SDLK_n, SDLK_b, SDLK_c, SDLK_v, SDLK_TAB, SDLK_F1, SDLK_RETURN, SDLK_g, SDLK_h, SDLK_f,
               SDLK_LEFT, SDLK_LEFT, SDLK_p, SDLK_p}),
      [] {},
      ao_menu(),
      teclas({SDLK_UP, SDLK_RETURN}),
  };
  passos.insert(passos.end(), resto.begin(), resto.end());
  testing::internal::CaptureStdout();
  const Desfecho r = rodar(passos);
  const std::string impresso = testing::internal::GetCapturedStdout();
  definir_observador_de_texto(nullptr);
  EXPECT_EQ(r, Desfecho::Encerrar);

  // The session went where it was meant to, in English.
  for (const Mensagem& m :
       {M("menu.saudacao").lit("nome", "Vigia"),
        M("aviso.campanha_danificada").lit("copia", "campanha.json.danificado"), M("menu.sons_do_jogo"),
        M("config.abertura"), M("config.nvda_desligado"), M("menu.nova_campanha.pergunta").num("n", 3),
        M("menu.nova_campanha.teclas"), M("tutorial.estagio_0").sub("andar", M("teclas.andar.padrao")),
        M("historico.inicio"), M("historico.fim")})
    EXPECT_TRUE(ouvida(en(m))) << en(m);
  EXPECT_TRUE(ouvida(texto(M("sons.fala")
                               .sub("rotulo", M("som.dog_growl.rotulo"))
                               .sub("significado", M("som.dog_growl.significado")),
                           Idioma::En)));
  for (const Mensagem& m :
       {M("config.titulo"), M("sons.titulo"), M("som.menu_confirm.rotulo"), M("som.menu_confirm.significado"),
        M("menu.sons_do_jogo"), M("menu.continuar").num("n", 3), M("menu.jogador").lit("nome", "Vigia"),
        M("config.detalhe.idioma").sub("idioma", M("idioma.en"))})
    EXPECT_NE(std::find(desenhados.begin(), desenhados.end(), en(m)), desenhados.end()) << en(m);
  EXPECT_GT(falas().size(), 150u);

  EXPECT_EQ(em_portugues(falas()), std::vector<std::string>{}) << "spoken";
  EXPECT_EQ(em_portugues(desenhados), std::vector<std::string>{}) << "drawn";
  std::vector<std::string> linhas;
  std::istringstream in(impresso);
  for (std::string l; std::getline(in, l);) linhas.push_back(l);
  EXPECT_EQ(em_portugues(linhas), std::vector<std::string>{}) << "printed";
}

// With the game's own voice speaking, "Velocidade da fala" steps the rate,
// saves it at once and says it at the new rate (the voice gets the rate
// before the line). The defaults file never holds the key.
TEST_F(Menus, VelocidadeDaFalaNaVozDoJogo) {
  // A game folder of its own: Windows will not replace a library another
  // test of this program loaded from the shared one.
  configurar_caminhos(texto_de(pasta_.caminho() / "velocidade"));
  inicializar_config();
  const fs::path registro = pasta_.caminho() / "voz.txt";
  setenv("ULVARIM_NVDA_REGISTRO", registro.string().c_str(), 1);
  fs::create_directories(LIBRARY_DIR);
  fs::copy_file(VOZ_PROPRIA_GRAVADOR, fs::path(LIBRARY_DIR) / "nvdaControllerClient64.dll",
                fs::copy_options::overwrite_existing);
  inicializar_nvda();
  salvar();
  EXPECT_FALSE(arquivo().contains("velocidade_fala"));
  rodar({
      teclas({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}),
      [&] {
        novas();
        for (int i = 0; i < 6; ++i) tecla(SDLK_UP);
      },
      ouvir({"!Voltar", "!Idioma: Português (Brasil)", "!Detalhe da fala: completo", "!Paredes: som desligado", "!Farol do objetivo: desligado",
             "!Velocidade da fala, 100 por cento"},
            "the voice's own rate"),
      teclas({SDLK_RIGHT, SDLK_RIGHT}),
      [&] {
        EXPECT_EQ(novas(), (std::vector<std::string>{"!Velocidade da fala em 110 por cento",
                                                     "!Velocidade da fala em 120 por cento"}));
        EXPECT_EQ(arquivo()["velocidade_fala"], 120) << "saved at once";
        const auto linhas = teste::ler_linhas(registro);
        const auto em = [&](const std::string& l) { return std::find(linhas.begin(), linhas.end(), l); };
        ASSERT_NE(em("velocidade:8"), linhas.end());
        EXPECT_LT(em("velocidade:8"), em("falar:Velocidade da fala em 110 por cento")) << "said at the new rate";
        EXPECT_LT(em("velocidade:15"), em("falar:Velocidade da fala em 120 por cento"));
        for (int i = 0; i < 30; ++i) tecla(SDLK_RIGHT);
      },
      [&] {
        EXPECT_EQ(novas().back(), "!Velocidade da fala em 300 por cento");
        tecla(SDLK_ESCAPE);
      },
  });
  unsetenv("ULVARIM_NVDA_REGISTRO");
  // The other tests speak on standard output again (Windows keeps a loaded
  // library's file: it is left in this test's own folder).
  std::error_code ec;
  fs::remove(fs::path(LIBRARY_DIR) / "nvdaControllerClient64.dll", ec);
  configurar_caminhos(texto_de(pasta_.caminho()));
  inicializar_nvda();
}

TEST_F(Menus, SettingsArrowsWrapBothWays) {
  rodar({
      teclas({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}),
      [&] { novas(); tecla(SDLK_UP); },
      ouvir({"!Voltar"}, "up from the first entry"),
      teclas({SDLK_DOWN}),
      ouvir({"!Volume de efeitos, 85 por cento"}, "down from Voltar"),
      teclas({SDLK_ESCAPE}),
  });
}

// "Dificuldade" steps through four values both ways; "personalizada" starts
// from the preset left. "Ajustes da dificuldade" speaks each knob with its
// value and F1 explains it; a change makes the difficulty the player's own,
// from the preset's values, saved at once. "Velocidade do jogo" is absent
// until changed, steps by 10 % between 50 and 100 and Enter wraps.
TEST_F(Menus, DificuldadeAjustesEVelocidadeDoJogo) {
  auto valor = [this](const char* k) { return arquivo()[k]; };
  rodar({
      teclas({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}),
      [&] {
        novas();
        for (int i = 0; i < 5; ++i) tecla(SDLK_DOWN);
      },
      [&] {
        EXPECT_EQ(novas().back(), "!Dificuldade: original");
        tecla(SDLK_RETURN);
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_EQ(novas(), (std::vector<std::string>{"!Dificuldade: assistida", "!Dificuldade: normal"}));
        EXPECT_EQ(valor("dificuldade"), "normal");
        EXPECT_FALSE(arquivo().contains("dificuldade_passo_caes")) << "a preset writes no knob";
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_EQ(novas(), std::vector<std::string>{"!Dificuldade: personalizada"});
        const Dificuldade& normal = valores_do_preset(NivelDificuldade::Normal);
        EXPECT_EQ(valor("dificuldade_passo_caes"), normal.passo_lento) << "normal's values, the starting point";
        EXPECT_EQ(valor("dificuldade_tregua"), normal.graca);
        tecla(SDLK_RIGHT);  // wraps to the first
        tecla(SDLK_LEFT);   // and back: from "original" this time
      },
      [&] {
        EXPECT_EQ(novas(), (std::vector<std::string>{"!Dificuldade: original", "!Dificuldade: personalizada"}));
        EXPECT_EQ(valor("dificuldade_passo_caes"), 0);
        EXPECT_EQ(valor("dificuldade_tregua"), 36);
        tecla(SDLK_LEFT);
        tecla(SDLK_LEFT);
        tecla(SDLK_DOWN);
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_EQ(novas(), (std::vector<std::string>{
                               "!Dificuldade: normal", "!Dificuldade: assistida",
                               "!Ajustes da dificuldade, agora assistida. Enter abre.",
                               "!Ajustes da dificuldade, agora assistida. Setas para cima e para baixo escolhem, "
                               "esquerda e direita mudam. F1 explica cada ajuste.",
                               "Passo dos cães: 80 passos por minuto"}));
        tecla(SDLK_F1);
      },
      [&] {
        const std::vector<std::string> ditas = novas();
        ASSERT_EQ(ditas.size(), 1u);
        EXPECT_EQ(ditas[0].rfind("!Passo dos cães: com que frequência um cão anda uma casa.", 0), 0u) << ditas[0];
        EXPECT_NE(ditas[0].find("Escape volta."), std::string::npos);
        tecla(SDLK_RIGHT);
      },
      [&] {
        EXPECT_EQ(novas(), std::vector<std::string>{
                               "!Passo dos cães: 60 passos por minuto. A dificuldade agora é personalizada."});
        EXPECT_EQ(valor("dificuldade"), "personalizada");
        EXPECT_EQ(valor("dificuldade_passo_caes"), 60);
        EXPECT_EQ(valor("dificuldade_tregua"), 180) << "the knobs not touched keep assistida's";
        EXPECT_EQ(valor("dificuldade_relatos"), 1);
        tecla(SDLK_RIGHT);
        tecla(SDLK_RIGHT);  // the last value holds
        tecla(SDLK_DOWN);
        tecla(SDLK_DOWN);
        tecla(SDLK_LEFT);
      },
      [&] {
        EXPECT_EQ(novas(), (std::vector<std::string>{"!Passo dos cães: 40 passos por minuto",
                                                     "!Passo dos cães: 40 passos por minuto",
                                                     "!Audição dos cães: 100 por cento",
                                                     "!Trégua após uma mordida: 3 segundos",
                                                     "!Trégua após uma mordida: 2 segundos"}));
        EXPECT_EQ(valor("dificuldade_tregua"), 120);
        for (int i = 0; i < 3; ++i) tecla(SDLK_LEFT);
      },
      [&] {
        EXPECT_EQ(novas().back(), "!Trégua após uma mordida: 0,6 segundo");
        EXPECT_EQ(valor("dificuldade_tregua"), 36);
        tecla(SDLK_ESCAPE);
        tecla(SDLK_DOWN);
      },
      [&] {
        EXPECT_EQ(novas(), (std::vector<std::string>{"!Ajustes da dificuldade, agora personalizada. Enter abre.",
                                                     "!Velocidade do jogo, 100 por cento"}));
        EXPECT_FALSE(arquivo().contains("velocidade_jogo")) << "absent until the player changes it";
        tecla(SDLK_LEFT);
        tecla(SDLK_RIGHT);
        tecla(SDLK_RIGHT);
      },
      [&] {
        EXPECT_EQ(novas(), (std::vector<std::string>{
                               "!Velocidade do jogo em 90 por cento. Vale a partir da próxima fase.",
                               "!Velocidade do jogo em 100 por cento. Vale a partir da próxima fase.",
                               "!Velocidade do jogo em 100 por cento. Vale a partir da próxima fase."}));
        EXPECT_EQ(valor("velocidade_jogo"), 100);
        for (int i = 0; i < 5; ++i) tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_EQ(novas().back(), "!Velocidade do jogo em 50 por cento. Vale a partir da próxima fase.");
        EXPECT_EQ(valor("velocidade_jogo"), 50);
        tecla(SDLK_RETURN);
      },
      [&] {
        EXPECT_EQ(novas().back(), "!Velocidade do jogo em 100 por cento. Vale a partir da próxima fase.");
        tecla(SDLK_ESCAPE);
      },
  });
}

TEST_F(Menus, MenuMusicOnlyEverStartsAndFollowsTheSetting) {
  if (!tem_programa("lame")) GTEST_SKIP() << "lame is missing, so no menu track to play";
  fs::create_directories(AMBIENTES_DIR);
  fs::path wav = fs::path(AMBIENTES_DIR) / "tom.wav";
  {
    std::ofstream out(wav, std::ios::binary);
    const uint32_t n = 44100, bytes = n * 2;
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4); u32(36 + bytes); out.write("WAVEfmt ", 8); u32(16); u16(1); u16(1);
    u32(44100); u32(88200); u16(2); u16(16); out.write("data", 4); u32(bytes);
    for (uint32_t i = 0; i < n; ++i) u16(static_cast<uint16_t>(i * 37));
  }
  ASSERT_EQ(std::system(("lame --quiet '" + wav.string() + "' '" +
                         (fs::path(AMBIENTES_DIR) / "stealth-in-the-woods.mp3").string() + "'").c_str()), 0);
  ASSERT_TRUE(MIXER_DISPONIVEL);

  config().menu_music = false;
  rodar({
      [&] {
        EXPECT_FALSE(tocando_musica()) << "menu music switched off";
        tecla(SDLK_DOWN);
        tecla(SDLK_DOWN);
        tecla(SDLK_DOWN);
        tecla(SDLK_RETURN);
        tecla(SDLK_DOWN);
        tecla(SDLK_DOWN);
        tecla(SDLK_DOWN);
        tecla(SDLK_RETURN);
        tecla(SDLK_ESCAPE);
      },
      [&] {
        EXPECT_TRUE(tocando_musica()) << "switched on in the settings, started on the return";
        tecla(SDLK_RETURN);
        tecla(SDLK_DOWN);
        tecla(SDLK_DOWN);
        tecla(SDLK_DOWN);
        tecla(SDLK_RETURN);
        tecla(SDLK_ESCAPE);
      },
      [&] {
        EXPECT_FALSE(config().menu_music);
        EXPECT_FALSE(tocando_musica()) << "switching it off stops the track at once";
        tecla(SDLK_UP);
        tecla(SDLK_RETURN);  // the tutorial plays no menu music
      },
      sair_do_jogo([&] { EXPECT_FALSE(tocando_musica()) << "entering the tutorial stops the track"; }),
      [&] { EXPECT_FALSE(tocando_musica()) << "back with the setting off, nothing starts it"; },
  });
  EXPECT_FALSE(tocando_musica());
}

TEST_F(Menus, AjudaEHistoricoNosDoisMenus) {
  auto comeca = [this](const char* inicio) {
    return [this, inicio] {
      auto f = novas();
      ASSERT_EQ(f.size(), 1u);
      EXPECT_EQ(f[0].rfind(std::string("!") + inicio, 0), 0u) << f[0];
    };
  };
  rodar({
      [&] { novas(); tecla(SDLK_DOWN); },
      ouvir({"!Tutorial"}, "down"),
      teclas({SDLK_F1}),
      comeca("Ajuda do menu principal. "),
      teclas({SDLK_F3}),
      ouvir({"!Tutorial"}, "F3 repeats the last line, never the help"),
      teclas({SDLK_F4}),
      ouvir({"!Jogar"}, "F4 steps back"),
      teclas({SDLK_F4}),
      ouvir({"!Ulvarim. Bem-vindo, Vigia."}, "F4 again: the word on the voice stays out"),
      teclas({SDLK_F4}),
      ouvir({"!Início do histórico."}, "nothing older"),
      teclas({SDLK_F5}),
      ouvir({"!Jogar"}, "F5 steps forward"),
      teclas({SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}),
      [&] { novas(); tecla(SDLK_F1); },
      comeca("Ajuda das configurações. "),
      teclas({SDLK_ESCAPE}),
  });
}

class Ajuda : public teste::AmbienteTeste {};

// Each screen's help names every key the screen answers, the history's and
// the difficulty entry included.
TEST_F(Ajuda, CadaTelaNomeiaSuasTeclas) {
  struct Caso {
    TelaAjuda tela;
    const char* inicio;
    std::vector<const char*> partes;
  };
  const std::vector<Caso> casos{
      {TelaAjuda::MenuPrincipal, "Ajuda do menu principal. ",
       {"Enter", "Home", "End", "Page Up", "Page Down", "Sons do jogo", "Configurações", "Dificuldade", "assistida"}},
      {TelaAjuda::Configuracoes, "Ajuda das configurações. ",
       {"esquerda e direita", "Enter", "Escape", "Dificuldade", "assistida", "Som direcional", "norte", "sul"}},
      {TelaAjuda::SonsDoJogo, "Ajuda dos sons do jogo. ",
       {"cima e para baixo", "Enter toca", "esquerda e direita", "Shift", "W, A, S e D", "Escape"}},
      {TelaAjuda::ZonaSegura, "Ajuda da zona segura. ",
       {"W, A, S ou D", "N diz", "B dá", "C diz as", "V diz o", "Tab ou F2", "G coleta", "H usa", "F quebra",
        "Enter fala", "Shift mais Enter", "P pausa", "Escape"}},
      {TelaAjuda::Fase, "Ajuda da fase. ",
       {"W, A, S ou D", "N diz", "B dá", "C diz as", "V diz o", "Tab ou F2", "G coleta", "Enter", "H usa",
        "F quebra", "Espaço ou Control", "R recarrega", "Q troca", "E troca", "números", "P pausa", "Escape",
        "Dificuldade original"}},
      {TelaAjuda::Tutorial, "Ajuda do tutorial. ", {"W, A, S ou D", "Espaço ou Control", "P pausa"}},
  };
  for (const Caso& c : casos) {
    const std::string texto = texto_ajuda(c.tela);
    SCOPED_TRACE(texto);
    EXPECT_EQ(texto.rfind(c.inicio, 0), 0u);
    for (const char* parte : c.partes) EXPECT_NE(texto.find(parte), std::string::npos) << parte;
    for (const char* tecla : {"F1", "F3", "F4", "F5"}) EXPECT_NE(texto.find(tecla), std::string::npos) << tecla;
  }
  config().dificuldade = NivelDificuldade::Assistida;
  EXPECT_NE(texto_ajuda(TelaAjuda::Fase).find("Dificuldade assistida"), std::string::npos);
}

// ---- what is drawn ----

struct Texto {
  std::string texto;
  int tamanho;
  bool negrito;
  SDL_Color cor;
  int topo;
};

class Quadro {
 public:
  explicit Quadro(Tela& t) : px_(static_cast<size_t>(WIDTH) * HEIGHT) {
    EXPECT_EQ(SDL_RenderReadPixels(t.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px_.data(), WIDTH * 4), 0)
        << SDL_GetError();
  }
  SDL_Color em(int x, int y) const {
    Uint32 p = px_[static_cast<size_t>(y) * WIDTH + x];
    return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 255};
  }

 private:
  std::vector<Uint32> px_;
};

bool igual(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Every fully covered pixel of the text, as the font draws it, must sit in the
// frame at left edge WIDTH/2 - width/2 and the given top edge, in its colour;
// and the edges must show blended shades, since the text is antialiased.
// Pixels under `cobertos` (boxes of texts drawn later, which may overlap the
// bottom rows of this one) are left out.
SDL_Rect caixa(const Texto& t) {
  int w = 0, h = 0;
  TTF_SizeUTF8(fonte_menu(t.tamanho, t.negrito), t.texto.c_str(), &w, &h);
  return {WIDTH / 2 - w / 2, t.topo, w, h};
}

void conferir_texto(const Quadro& q, const Texto& t, SDL_Color fundo, const std::vector<SDL_Rect>& cobertos = {}) {
  SCOPED_TRACE(t.texto);
  TTF_Font* f = fonte_menu(t.tamanho, t.negrito);
  ASSERT_NE(f, nullptr);
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, t.texto.c_str(), SDL_Color{255, 255, 255, 255});
  ASSERT_NE(s, nullptr);
  SDL_Surface* a = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  const int esquerda = WIDTH / 2 - a->w / 2;
  int cheios = 0, errados = 0, tons = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      Uint32 p = static_cast<Uint32*>(a->pixels)[y * (a->pitch / 4) + x];
      Uint8 alfa = static_cast<Uint8>(p >> 24);
      SDL_Point ponto{esquerda + x, t.topo + y};
      bool coberto = false;
      for (const auto& r : cobertos) coberto = coberto || SDL_PointInRect(&ponto, &r);
      if (coberto) continue;
      SDL_Color c = q.em(ponto.x, ponto.y);
      if (alfa == 255) {
        ++cheios;
        if (!igual(c, t.cor) && errados++ == 0)
          ADD_FAILURE() << "at " << esquerda + x << "," << t.topo + y << ": " << int(c.r) << " " << int(c.g) << " " << int(c.b);
      } else if (alfa > 0 && !igual(c, t.cor) && !igual(c, fundo)) {
        ++tons;
      }
    }
  SDL_FreeSurface(a);
  EXPECT_GT(cheios, 20);
  EXPECT_EQ(errados, 0) << "of " << cheios << " fully covered pixels";
  EXPECT_GT(tons, 0) << "no antialiased edge";
}

#ifdef _WIN32
// Windows: GDI answers for "Arial" (Arial itself, or its metric twin under
// wine) and the bytes it hands over open in SDL_ttf, bold face included.
TEST_F(Menus, FontIsArialThroughTheSystemWithItsBoldFace) {
  TTF_Font* regular = fonte_menu(24, false);
  TTF_Font* negrito = fonte_menu(38, true);
  ASSERT_NE(regular, nullptr);
  ASSERT_NE(negrito, nullptr);
  std::string familia = TTF_FontFaceFamilyName(regular);
  EXPECT_TRUE(familia == "Arial" || familia == "Liberation Sans") << familia;
  EXPECT_STREQ(TTF_FontFaceStyleName(regular), "Regular");
  EXPECT_TRUE(std::string(TTF_FontFaceStyleName(negrito)) == "Bold" || (TTF_GetFontStyle(negrito) & TTF_STYLE_BOLD))
      << TTF_FontFaceStyleName(negrito);
  EXPECT_EQ(fonte_menu(38, true), negrito) << "opened once per size";
  // A name GDI does not know still gives a usable face.
  TTF_Font* outra = abrir_fonte_do_sistema("Fonte Que Nao Existe 123", 20, false);
  EXPECT_NE(outra, nullptr);
  if (outra) TTF_CloseFont(outra);
}
#else
TEST_F(Menus, FontIsArialByNameWithItsBoldFace) {
  FonteEncontrada regular = procurar_fonte("Arial", false), negrito = procurar_fonte("Arial", true);
  ASSERT_FALSE(regular.arquivo.empty());
  ASSERT_FALSE(negrito.arquivo.empty());
  EXPECT_NE(regular.arquivo, negrito.arquivo);
  EXPECT_TRUE(negrito.negrita);
  EXPECT_FALSE(regular.negrita);
  if (regular.arquivo.find("LiberationSans") == std::string::npos)
    GTEST_SKIP() << "fonts-liberation2 is not installed: " << regular.arquivo;
  EXPECT_STREQ(TTF_FontFaceFamilyName(fonte_menu(24, false)), "Liberation Sans");
  EXPECT_STREQ(TTF_FontFaceStyleName(fonte_menu(38, true)), "Bold");
  EXPECT_EQ(fonte_menu(38, true), fonte_menu(38, true)) << "opened once per size";
  // A name nobody answers gets the platform's default face.
  EXPECT_EQ(procurar_fonte("Fonte Que Nao Existe 123", false).arquivo, procurar_fonte("", false).arquivo);
}

#endif

TEST_F(Menus, FramesAreDrawnAsTheTablesSay) {
  config().player_name = "Vigia";
  const SDL_Color fundo_menu{5, 12, 20, 255}, fundo_config{10, 16, 24, 255};
  const SDL_Color ouro{255, 215, 0, 255}, azul{170, 220, 255, 255}, branco{255, 255, 255, 255},
      cinza{110, 110, 110, 255};
  const char* principais[] = {"Jogar", "Tutorial", "Sons do jogo", "Configurações", "Sair"};
  auto principal = [&](int sel) {
    std::vector<Texto> v = {{"ULVARIM", 38, true, ouro, 90}, {"Jogador: Vigia", 24, false, azul, 150}};
    for (int i = 0; i < 5; ++i)
      v.push_back({principais[i], 38, true, i == sel ? branco : cinza, 220 + 55 * i});
    return v;
  };
  const char* ajustes[] = {"Volume de efeitos",
                           "Volume de música",
                           "NVDA",
                           "Música do menu",
                           "Reiniciar tutorial",
                           "Dificuldade",
                           "Ajustes da dificuldade",
                           "Velocidade do jogo",
                           "Som direcional",
                           "Som mono",
                           "Velocidade da fala",
                           "Farol do objetivo",
                           "Paredes",
                           "Detalhe da fala",
                           "Idioma",
                           "Voltar"};
  const char* detalhes[] = {"Efeitos: 85%",
                            "Música: 40%",
                            SEM_VOZ,
                            "Música do menu: ligada",
                            "Tutorial: pendente",
                            "Dificuldade: original",
                            "Ajustes da dificuldade, agora original. Enter abre.",
                            "Velocidade do jogo: 100%",
                            "Som direcional: desligado",
                            "Som mono: desligado",
                            "Velocidade da fala: sem voz, a fala sai em texto",
                            "Farol do objetivo: desligado",
                            "Paredes: som desligado",
                            "Detalhe da fala: completo",
                            "Idioma: Português (Brasil)",
                            "Voltar ao menu principal"};
  auto conferir = [&](const std::vector<Texto>& textos, SDL_Color fundo) {
    Quadro q(tela_);
    EXPECT_TRUE(igual(q.em(0, 0), fundo));
    EXPECT_TRUE(igual(q.em(WIDTH - 1, HEIGHT - 1), fundo));
    for (size_t i = 0; i < textos.size(); ++i) {
      std::vector<SDL_Rect> depois;
      for (size_t j = i + 1; j < textos.size(); ++j) depois.push_back(caixa(textos[j]));
      conferir_texto(q, textos[i], fundo, depois);
    }
  };
  rodar({
      [&] {
        conferir(principal(0), fundo_menu);
        // The title's own pixels, found without the font: centred, from its top edge on.
        Quadro q(tela_);
        int x0 = WIDTH, x1 = -1, y0 = HEIGHT;
        for (int y = 0; y < 150; ++y)
          for (int x = 0; x < WIDTH; ++x)
            if (igual(q.em(x, y), ouro)) {
              x0 = std::min(x0, x);
              x1 = std::max(x1, x);
              y0 = std::min(y0, y);
            }
        EXPECT_NEAR((x0 + x1) / 2.0, WIDTH / 2.0, 4.0);
        EXPECT_GE(y0, 90);
        EXPECT_LE(y0, 90 + 12);
        tecla(SDLK_UP);
      },
      // Each frame is drawn before its keys are handled, so the Up shows one frame later.
      [&] { conferir(principal(0), fundo_menu); },
      [&] {
        conferir(principal(4), fundo_menu);
        tecla(SDLK_UP);
        tecla(SDLK_RETURN);
      },
      [&] {
        // Ten entries and their lines fit the window, the list moved up; the
        // rest come into view as the selection reaches them.
        std::vector<Texto> v = {{"CONFIGURAÇÕES", 34, true, ouro, 40}};
        // The NVDA entry and the speech rate name the voice this machine
        // has (under wine, its own voice may speak): drawn as the game says.
        const std::string rota = descrever_rota_da_fala();
        const std::string velocidade =
            via_da_fala() == ViaDaFala::VozPropria
                ? "Velocidade da fala: " + std::to_string(velocidade_fala().value_or(100)) + "%"
            : via_da_fala() == ViaDaFala::LeitorDeTela ? "Velocidade da fala: a do seu leitor de tela"
                                                       : detalhes[10];
        for (int i = 0; i < 10; ++i) {
          v.push_back({ajustes[i], 34, true, i == 0 ? branco : cinza, 100 + 48 * i});
          v.push_back({i == 2   ? rota
                       : i == 10 ? velocidade
                                : std::string(detalhes[i]),
                       22, false, azul, 134 + 48 * i});
        }
        for (const Texto& t : v) EXPECT_LE(caixa(t).y + caixa(t).h, HEIGHT) << t.texto << " is cut off";
        conferir(v, fundo_config);
        tecla(SDLK_RIGHT);
        tecla(SDLK_DOWN);
      },
      [] {},
      [&] {
        Quadro q(tela_);
        conferir_texto(q, {"Efeitos: 90%", 22, false, azul, 134}, fundo_config);
        conferir_texto(q, {"Volume de efeitos", 34, true, cinza, 100}, fundo_config);
        conferir_texto(q, {"Volume de música", 34, true, branco, 148}, fundo_config);
        tecla(SDLK_UP);
        tecla(SDLK_UP);
      },
      [] {},
      [&] {
        // Up from the first entry: the last ten, "Voltar" selected at the bottom.
        std::vector<Texto> v;
        for (int i = 6; i < 16; ++i)
          v.push_back({ajustes[i], 34, true, i == 15 ? branco : cinza, 100 + 48 * (i - 6)});
        v.push_back({detalhes[15], 22, false, azul, 134 + 48 * 9});
        conferir(v, fundo_config);
        tecla(SDLK_ESCAPE);
      },
  });
}

// A machine without a single font still runs the menus, drawing no text.
// (fontconfig is emptied through its own settings file; Windows always has fonts.)
#ifndef _WIN32
TEST(SemFonte, MenusRunWithoutAnyFont) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        teste::PastaTemporaria pasta;
        fs::path conf = pasta.caminho() / "vazio.conf";
        std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                               "<fontconfig><cachedir>" << (pasta.caminho() / "cache").string()
                            << "</cachedir></fontconfig>\n";
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        configurar_caminhos(pasta.caminho().string());
        inicializar_config();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) std::_Exit(2);
        if (fonte_menu(38, true) != nullptr) std::_Exit(3);
        Tela t = criar_tela();
        DicasDaSessao dicas;
        teste::PlataformaDeTeste relogio(t, [](std::uint64_t q) {
          if (q == 1) {
            tecla(SDLK_DOWN);
            tecla(SDLK_DOWN);
            tecla(SDLK_DOWN);
            tecla(SDLK_RETURN);
          }
          if (q == 2) tecla(SDLK_ESCAPE);
          if (q == 3) fechar_janela();
        });
        const Desfecho r = menu_principal(relogio, dicas);
        std::_Exit(r == Desfecho::Encerrar && relogio.quadros() == 3 ? 0 : 4);
      },
      testing::ExitedWithCode(0), "");
}

#endif

// A screen where nothing changes rests: it draws once, then again only when
// its picture changes (a new selection, a new value), when another screen has
// drawn over it, or when the window lost its picture.
TEST_F(Menus, DrawsOnlyWhenThePictureChanges) {
  auto janela = [this](SDL_WindowEventID evento) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(evento);
    e.window.windowID = SDL_GetWindowID(tela_.janela);
    SDL_PushEvent(&e);
  };
  const std::uint64_t antes = imagens_mostradas();
  auto desenhos = [antes] { return imagens_mostradas() - antes; };
  struct Etapa {
    const char* o_que;
    std::function<void()> fazer;
    std::uint64_t esperados;  // pictures shown once it has settled
  };
  const std::vector<Etapa> etapas = {
      {"the main menu, idle", [] {}, 1},
      {"Down", [] { tecla(SDLK_DOWN); }, 2},
      {"a key that changes nothing on screen", [] { tecla(SDLK_F3); }, 2},
      {"the window uncovered", [&] { janela(SDL_WINDOWEVENT_EXPOSED); }, 3},
      {"the window shown again", [&] { janela(SDL_WINDOWEVENT_RESTORED); }, 4},
      {"the focus lost, nothing to draw", [&] { janela(SDL_WINDOWEVENT_FOCUS_LOST); }, 4},
      // Down twice and Enter in one frame: the settings menu opens before the
      // main menu draws its new selection.
      {"the settings menu", teclas({SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}), 5},
      {"a volume step", [] { tecla(SDLK_RIGHT); }, 6},
      {"back in the main menu, drawn over", [] { tecla(SDLK_ESCAPE); }, 7},
  };
  std::vector<Passo> passos;
  for (const Etapa& e : etapas) {
    passos.push_back(e.fazer);
    // Five frames to settle: the menus draw before they take the frame's keys.
    for (int i = 0; i < 4; ++i) passos.push_back([] {});
    passos.push_back([&desenhos, &e] { EXPECT_EQ(desenhos(), e.esperados) << e.o_que; });
  }
  EXPECT_EQ(rodar(passos), Desfecho::Encerrar);
}

}  // namespace
