// "Som direcional" measured on samples, and the table of the game's sounds
// checked against what the code plays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "game/conteudo.h"
#include "som_direcional.h"
#include "sons_do_jogo.h"

namespace fs = std::filesystem;
using namespace ulvarim;

namespace {

constexpr int TAXA = 44100;

// A bright test sound: a 440 Hz tone with its harmonics up to 8 kHz (a
// sawtooth, crossing zero twice a period), for half a second, in `canais`
// interleaved channels.
std::vector<std::int16_t> som_claro(int canais) {
  std::vector<std::int16_t> v;
  for (int i = 0; i < TAXA / 2; ++i) {
    double t = static_cast<double>(i) / TAXA, x = 0;
    for (int k = 1; k * 440 < 8000; ++k) x += std::sin(2 * M_PI * 440 * k * t) / k;
    for (int c = 0; c < canais; ++c) v.push_back(static_cast<std::int16_t>(x * 8000));
  }
  return v;
}

struct Medida {
  double segundos, cruzamentos_por_segundo, brilho, rms;
};

// Channel 0: length, zero crossings a second (follows the pitch), the share
// of the energy in the sample-to-sample difference (follows the highs) and
// the RMS level.
Medida medir(const std::vector<std::int16_t>& v, int canais) {
  const std::size_t n = v.size() / static_cast<std::size_t>(canais);
  double energia = 0, dif = 0;
  int cruz = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double x = v[i * canais];
    energia += x * x;
    if (i > 0) {
      double a = v[(i - 1) * canais];
      dif += (x - a) * (x - a);
      cruz += (a < 0) != (x < 0);
    }
  }
  const double s = static_cast<double>(n) / TAXA;
  return {s, cruz / s, dif / std::max(energia, 1.0), std::sqrt(energia / std::max<std::size_t>(n, 1))};
}

TEST(SomDirecional, SulEMaisGraveEAbafadoNorteMaisAgudoMesmaLinhaIntacta) {
  for (int canais : {1, 2}) {
    const auto orig = som_claro(canais);
    const std::size_t quadros = orig.size() / static_cast<std::size_t>(canais);
    const auto norte = variante_do_rumo(orig.data(), quadros, canais, TAXA, Rumo::Norte);
    const auto mesma = variante_do_rumo(orig.data(), quadros, canais, TAXA, Rumo::Mesma);
    const auto sul = variante_do_rumo(orig.data(), quadros, canais, TAXA, Rumo::Sul);
    EXPECT_EQ(mesma, orig);
    const Medida o = medir(orig, canais), n = medir(norte, canais), s = medir(sul, canais);
    // Pitch follows the playback speed: a crossing rate scaled by it.
    EXPECT_NEAR(n.cruzamentos_por_segundo / o.cruzamentos_por_segundo, VELOCIDADE_NORTE, 0.08) << canais;
    EXPECT_NEAR(n.segundos, o.segundos / VELOCIDADE_NORTE, 0.01);
    EXPECT_LT(s.cruzamentos_por_segundo, o.cruzamentos_por_segundo * 0.85) << "south is lower";
    EXPECT_NEAR(s.segundos, o.segundos / VELOCIDADE_SUL, 0.01);
    // Duller: far less of its energy in the highs than the north variant.
    EXPECT_LT(s.brilho, n.brilho * 0.25) << canais;
    EXPECT_LT(s.brilho, o.brilho * 0.25) << canais;
    // Not mistaken for a far sound: most of the level kept.
    EXPECT_NEAR(s.rms / o.rms, NIVEL_SUL, 0.05);
    if (canais == 2) {
      for (std::size_t i = 0; i < sul.size(); i += 2) ASSERT_EQ(sul[i], sul[i + 1]) << "channels stay alike";
    }
  }
}

TEST(SomDirecional, RumoEDistancia) {
  EXPECT_EQ(rumo_de(-3), Rumo::Norte);
  EXPECT_EQ(rumo_de(0), Rumo::Mesma);
  EXPECT_EQ(rumo_de(2), Rumo::Sul);
  struct Caso {
    int dx, dy;
    double db;
  };
  const Caso casos[] = {{0, 0, 0},  {1, 0, 0},   {0, -3, -2},  {3, 0, -2},
                        {3, 4, -4}, {-6, 0, -5}, {0, 13, -12}, {20, 20, -12}};
  for (const Caso& c : casos)
    EXPECT_NEAR(20 * std::log10(ganho_da_distancia(c.dx, c.dy)), c.db, 1e-9) << c.dx << "," << c.dy;
  EXPECT_EQ(ganho_da_distancia(2, -1), ganho_da_distancia(-2, 1)) << "the same for every side";
}

// With "Som direcional" on, a thing beside the player is heard on its side:
// the level difference between the ears, in dB, by the column offset.
TEST(SomDirecional, UmPassoAoLadoJaSoaDoLado) {
  auto diferenca = [](int dx) {
    const double p = balanco_direcional(dx);
    return 20 * std::log10(p / (1 - p));
  };
  EXPECT_EQ(balanco_direcional(0), 0.5) << "the player's column stays in the middle";
  struct Caso {
    int dx;
    double db;
  };
  const Caso casos[] = {{1, 8}, {2, 12}, {3, 16}, {4, 20}, {9, 20}, {-1, -8}, {-3, -16}, {-12, -20}};
  for (const Caso& c : casos) EXPECT_NEAR(diferenca(c.dx), c.db, 1e-9) << "dx " << c.dx;
  double antes = 0.5;
  for (int dx = 1; dx <= 15; ++dx) {
    const double p = balanco_direcional(dx);
    EXPECT_GE(p, antes) << "farther never sounds nearer the middle, dx " << dx;
    EXPECT_GE(p, (dx + 15) / 30.0) << "never narrower than the grid rule, dx " << dx;
    EXPECT_DOUBLE_EQ(balanco_direcional(-dx), 1 - p) << "the same on both sides, dx " << dx;
    antes = p;
  }
  EXPECT_EQ(balanco_direcional(15), 1.0) << "the map's width away: all on that side, as the grid rule";
}

TEST(SomDirecional, VazioNaoQuebra) {
  std::int16_t nada = 0;
  EXPECT_TRUE(variante_do_rumo(&nada, 0, 2, TAXA, Rumo::Sul).empty());
}

// Every sound name the code plays, read from the sources: the string
// literals on the lines that play a sound (tocar, tocar_com_pan,
// tocar_na_grade, the rules' own helpers, and the sound effects named soar…)
// or list a landmark's sound, and the weapon table's sounds.
std::set<std::string> nomes_tocados() {
  const char* f = std::getenv("ULVARIM_FONTE");
  const fs::path raiz = fs::path(f ? f : ULVARIM_FONTE_PADRAO) / "includes";
  const std::regex linha_que_toca(R"((tocar|soar)(?!_musica)|marcos\.push_back)");
  const std::regex literal(R"re("([a-z][a-z0-9_]*)")re");
  // A setting read on the way (the setting "som_direcional") is no sound.
  const std::regex ajuste(R"re(config_\w+\("[^"]*"\))re");
  std::set<std::string> nomes;
  for (const auto& e : fs::recursive_directory_iterator(raiz)) {
    if (e.path().extension() != ".cpp") continue;
    std::ifstream in(e.path());
    std::string l;
    while (std::getline(in, l)) {
      if (!std::regex_search(l, linha_que_toca)) continue;
      l = std::regex_replace(l, ajuste, "");
      for (std::sregex_iterator it(l.begin(), l.end(), literal), fim; it != fim; ++it) nomes.insert((*it)[1]);
    }
  }
  for (const auto& [chave, arma] : WEAPONS()) nomes.insert(arma.som);
  return nomes;
}

// A sound the game starts to play must be taught in "Sons do jogo" too.
TEST(SonsDoJogo, CadaSomQueOJogoTocaEstaNaTabela) {
  const auto tocados = nomes_tocados();
  ASSERT_GT(tocados.size(), 30u) << "the scan found the sources";
  for (const std::string& nome : tocados)
    EXPECT_NE(som_do_jogo(nome), nullptr) << nome << " is played but not taught";
}

TEST(SonsDoJogo, TabelaSemRepeticaoNemTextoVazio) {
  std::set<std::string> vistos;
  for (const SomDoJogo& s : sons_do_jogo()) EXPECT_TRUE(vistos.insert(s.nome).second) << s.nome;
  // In each language, no two sounds are named alike, and each is said as
  // its name, then what it means.
  for (const Idioma idioma : {Idioma::PtBR, Idioma::En}) {
    std::set<std::string> rotulos;
    for (const SomDoJogo& s : sons_do_jogo()) {
      const std::string rotulo = texto(rotulo_do_som(s), idioma);
      EXPECT_TRUE(rotulos.insert(rotulo).second) << "two sounds spoken alike: " << rotulo;
      const std::string fala = texto(
          M("sons.fala").sub("rotulo", rotulo_do_som(s)).sub("significado", significado_do_som(s)), idioma);
      EXPECT_EQ(fala.back(), '.') << fala;
      EXPECT_EQ(fala.find(rotulo + ": "), 0u) << fala;
    }
  }
  EXPECT_EQ(fala_do_som(*som_do_jogo("dog_growl")), "Rosnado: um cão a até 3 passos, do lado em que soa.");
}

}  // namespace
