// A short run of the listener bot: one new campaign per difficulty on the
// game's maps, to see that it plays through the real hub and phase loops.
// Its win rates are figures printed by the `ouvinte` command, not tested here.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "apoio/apoio.h"
#include "config.h"
#include "constants.h"
#include "fala.h"
#include "gravacao.h"
#include "ouvinte.h"
#include "plataforma.h"
#include "repeticao.h"

namespace ulvarim::teste {
namespace {

namespace fs = std::filesystem;

class OuvinteTeste : public AmbienteTeste {
 protected:
  void SetUp() override {
    AmbienteTeste::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    const char* fonte = std::getenv("ULVARIM_FONTE");
    ASSERT_NE(fonte, nullptr);
    fs::create_directories(MAPAS_DIR);
    for (const auto& f : fs::directory_iterator(fs::path(fonte) / "mapas"))
      fs::copy_file(f.path(), fs::path(MAPAS_DIR) / f.path().filename(), fs::copy_options::overwrite_existing);
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    AmbienteTeste::TearDown();
  }
};

TEST_F(OuvinteTeste, JogaDoPortaoDoHubAteUmaFasePorDificuldade) {
  for (bool assistida : {false, true}) {
    SCOPED_TRACE(assistida ? "assistida" : "original");
    ouvinte::Opcoes o;
    o.semente = 7;
    o.dificuldade = assistida ? "assistida" : "original";
    o.guardar_transcricao = true;
    const ouvinte::Partida p = ouvinte::jogar_campanha(o);
    ASSERT_FALSE(p.transcricao.empty());
    // It found the first hub's gate by ear and opened it, so phase 1 was played.
    EXPECT_GE(p.hubs_concluidos, 1);
    EXPECT_EQ(p.tentativas[0], 1);
    // Every game ends: won, lost or left, never by the frame limit.
    EXPECT_EQ(p.tempos_esgotados, 0);
    // A player's pace: never two keys within 250 ms.
    EXPECT_GT(p.teclas, 10u);
    EXPECT_GE(p.menor_intervalo, 15u);
  }
}

// Dogs heard by sound alone, with "Som direcional" off and on: the game is
// played with the setting as asked, and the bot still gets through.
TEST_F(OuvinteTeste, SoDeOuvidoComESemSomDirecional) {
  for (bool direcional : {false, true}) {
    SCOPED_TRACE(direcional ? "som direcional" : "sem som direcional");
    ouvinte::Opcoes o;
    o.semente = 7;
    o.dificuldade = "assistida";
    o.so_sons = true;
    o.som_direcional = direcional;
    const ouvinte::Partida p = ouvinte::jogar_campanha(o);
    EXPECT_EQ(config().som_direcional.value_or(false), direcional);
    EXPECT_GE(p.hubs_concluidos, 1);
    EXPECT_EQ(p.tentativas[0], 1);
    EXPECT_EQ(p.tempos_esgotados, 0);
    EXPECT_GE(p.menor_intervalo, 15u);
  }
}

// No instant costs two lives: over a few campaigns per difficulty, two bites
// are never closer than the grace after a bite (0.6 s in "original", 3 s in
// "assistida"). In "original" the bot, answering at a person's pace, always
// got off the start tile before the next bite; in "assistida" it may choose to
// wait there for a dog to walk into its shot, so that is not counted.
TEST_F(OuvinteTeste, DuasMordidasNuncaMaisPertoQueATregua) {
  for (auto [assistida, graca] : {std::pair{false, 36u}, std::pair{true, 180u}}) {
    SCOPED_TRACE(assistida ? "assistida" : "original");
    std::optional<std::uint64_t> menor;
    int mordidas_no_inicio = 0;
    for (std::uint64_t semente = 1; semente <= 6; ++semente) {
      ouvinte::Opcoes o;
      o.semente = semente;
      o.dificuldade = assistida ? "assistida" : "original";
      const ouvinte::Partida p = ouvinte::jogar_campanha(o);
      if (p.menor_entre_mordidas && (!menor || *p.menor_entre_mordidas < *menor))
        menor = p.menor_entre_mordidas;
      mordidas_no_inicio += p.mordidas_no_inicio;
    }
    ASSERT_TRUE(menor) << "nenhum jogo com duas mordidas: nada foi medido";
    EXPECT_GE(*menor, graca);
    if (!assistida) {
      EXPECT_EQ(mordidas_no_inicio, 0);
    }
  }
}

// A session played by keys, from the main menu to "Sair", replays to the very
// lines the player heard: the recording holds everything the run depended on.
TEST_F(OuvinteTeste, UmaSessaoGravadaSeRepeteComAsMesmasFalas) {
  const std::string arquivo = texto_de(pasta_.caminho() / "gravacao.rec");
  for (auto sessao : {ouvinte::Opcoes::Sessao::Tutorial, ouvinte::Opcoes::Sessao::Campanha}) {
    ouvinte::Opcoes o;
    o.semente = 11;
    o.sessao = sessao;
    o.fases_ate_sair = 1;
    o.guardar_transcricao = true;
    o.gravacao = arquivo;
    const ouvinte::Partida jogada = ouvinte::jogar_campanha(o);
    ASSERT_GT(jogada.transcricao.size(), 10u);
    EXPECT_EQ(jogada.transcricao.back(), "Sair");

    std::vector<std::string> repetida;
    definir_ouvinte_fala([&](const std::string& t, bool) { repetida.push_back(t); });
    EXPECT_EQ(repetir_gravacao(arquivo, BASE_DIR), REPETICAO_OK);
    definir_ouvinte_fala({});
    EXPECT_EQ(repetida, jogada.transcricao);
  }
}

// A recording the full disk stopped, or one cut in the middle of a line,
// replays every whole line, the same lines the player heard up to there, and
// ends with its own status, saying where the recording stops.
TEST_F(OuvinteTeste, UmaGravacaoInterrompidaSeRepeteAteAUltimaLinhaInteira) {
  const std::string arquivo = texto_de(pasta_.caminho() / "gravacao.rec");
  ouvinte::Opcoes o;
  o.semente = 11;
  o.sessao = ouvinte::Opcoes::Sessao::Tutorial;
  o.guardar_transcricao = true;
  o.gravacao = arquivo;
  // Room for the header and a few lines: the disk fills up during the tutorial.
  simular_espaco_livre(400);
  const ouvinte::Partida jogada = ouvinte::jogar_campanha(o);
  simular_espaco_livre(std::nullopt);
  const std::string gravado = ler_arquivo(arquivo);
  ASSERT_FALSE(gravado.empty());
  ASSERT_EQ(gravado.back(), '\n');
  EXPECT_NE(std::find(jogada.transcricao.begin(), jogada.transcricao.end(),
                      "A gravação da sessão parou: disco cheio."),
            jogada.transcricao.end());

  for (bool cortada : {false, true}) {
    SCOPED_TRACE(cortada ? "cut mid-line" : "stopped at a line's end");
    if (cortada) std::ofstream(arquivo, std::ios::binary | std::ios::app) << "9999 Ent";
    const Gravacao g = ler_gravacao(arquivo);
    std::vector<std::string> repetida;
    definir_ouvinte_fala([&](const std::string& t, bool) { repetida.push_back(t); });
    testing::internal::CaptureStderr();
    EXPECT_EQ(repetir_gravacao(arquivo, BASE_DIR), REPETICAO_INTERROMPIDA);
    const std::string erro = testing::internal::GetCapturedStderr();
    definir_ouvinte_fala({});
    const Mensagem onde = cortada ? M("repetir.cortada")
                                        .lit("arquivo", arquivo)
                                        .num("linha", static_cast<long long>(g.linhas + 1))
                                        .num("quadro", static_cast<long long>(g.quadros))
                                  : M("repetir.interrompida")
                                        .lit("arquivo", arquivo)
                                        .num("linha", static_cast<long long>(g.linhas))
                                        .num("quadro", static_cast<long long>(g.quadros));
    EXPECT_EQ(erro, texto(onde) + "\n");
    ASSERT_FALSE(repetida.empty());
    ASSERT_LT(repetida.size(), jogada.transcricao.size());
    EXPECT_EQ(repetida, std::vector<std::string>(
                            jogada.transcricao.begin(),
                            jogada.transcricao.begin() + static_cast<std::ptrdiff_t>(repetida.size())));
  }
}

}  // namespace
}  // namespace ulvarim::teste
