// Weather: names, setting, the periodic weighted draw, and the ambience layers.
#include <gtest/gtest.h>

#include <map>

#include "aleatorio.h"
#include "apoio/apoio.h"
#include "saida.h"
#include "game/clima.h"
#include "game/estado.h"

namespace ulvarim {
namespace {

// Each test starts from the default Mundo held here, which is in fog: the announcement test reads
// "neblina fria" and the timed change expects neblina before the first switch.
class Clima : public teste::AmbienteTeste {
 protected:
  Mundo estado;
};

TEST_F(Clima, NomesEFatores) {
  struct Caso {
    const char* chave;
    const char* nome;
    double ouvido, ruido;
  };
  // Each case pairs a table key with its spoken name, its hearing factor and its noise factor;
  // EXPECT_DOUBLE_EQ means the factors must come out exactly as listed.
  const Caso casos[] = {{"neblina", "neblina fria", 1.05, 1.0}, {"garoa", "garoa fina", 0.92, 0.8},
                        {"tempestade", "tempestade", 0.8, 0.65},  {"chuva_forte", "chuva forte", 0.85, 0.7},
                        {"nevasca", "nevasca", 0.9, 0.75}};
  for (const auto& c : casos) {
    const auto clima = teste::clima_de(c.chave);
    EXPECT_EQ(texto(_nome_clima(clima)), c.nome);
    EXPECT_DOUBLE_EQ(mod_ouvido(clima), c.ouvido);
    EXPECT_DOUBLE_EQ(ruido_mod(clima), c.ruido);
  }
  // The table has these five and no other.
  EXPECT_EQ(CLIMAS.size(), std::size(casos));
  // A key outside the table gives an empty optional rather than a fallback weather.
  EXPECT_FALSE(clima_pela_chave("sol").has_value());
  // Step noise truncates 18 × factor: 11, 12, 14, 13, 18.
  EXPECT_EQ(static_cast<int>(18 * ruido_mod(teste::clima_de("tempestade"))), 11);
  EXPECT_EQ(static_cast<int>(18 * ruido_mod(teste::clima_de("chuva_forte"))), 12);
}

TEST_F(Clima, AnuncioNumRegistroNovo) {
  _anunciar_clima(estado);
  EXPECT_EQ(falas(), std::vector<std::string>{"Clima atual: neblina fria."});
  // Asked for with V: it cuts in.
  EXPECT_EQ(falas_com_modo(), std::vector<std::string>{"!Clima atual: neblina fria."});
}

TEST_F(Clima, DefinirClima) {
  struct Caso {
    const char* novo;
    bool anunciar;
    std::vector<std::string> falas;
    std::vector<std::string> deixas;
  };
  // Every case starts from fog. A change with anunciar false still plays its cues, snowstorm plays
  // two, and choosing the weather already current gives neither words nor sounds even with
  // anunciar true.
  const Caso casos[] = {
      {"tempestade", true, {"Clima atual: tempestade."}, {"weather_thunder"}},
      {"chuva_forte", true, {"Clima atual: chuva forte."}, {"clima_chuva_forte"}},
      {"nevasca", true, {"Clima atual: nevasca."}, {"clima_nevasca", "clima_vento_gelado"}},
      {"garoa", false, {}, {"clima_chuva"}},
      {"neblina", true, {}, {}},  // already current: nothing at all
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.novo);
    // Clears the captured lines and cues, so each case checks only its own output.
    limpar();
    estado.clima_atual = teste::clima_de("neblina");
    _definir_clima(estado, teste::clima_de(c.novo), c.anunciar);
    EXPECT_EQ(estado.clima_atual, teste::clima_de(c.novo));
    EXPECT_EQ(falas(), c.falas);
    EXPECT_EQ(deixas(), c.deixas);
  }
  // Back to fog from elsewhere plays the wind.
  limpar();
  estado.clima_atual = teste::clima_de("garoa");
  // With the last argument left out the change is announced, as the spoken line below shows.
  _definir_clima(estado, teste::clima_de("neblina"));
  EXPECT_EQ(deixas(), std::vector<std::string>{"weather_wind"});
  EXPECT_EQ(ultima_fala(), "Clima atual: neblina fria.");
}

TEST_F(Clima, CadaSomComSuaPosicaoAleatoria) {
  // One scripted draw per snowstorm cue, in order: the first lands on pan 0 and the second on the
  // far end, 1024.
  roteirizar({0.0, 0.9999});
  _definir_clima(estado, teste::clima_de("nevasca"), false);
  ASSERT_EQ(diario_de_deixas().size(), 2u);
  EXPECT_DOUBLE_EQ(*diario_de_deixas()[0].pan, 0.0);
  EXPECT_DOUBLE_EQ(*diario_de_deixas()[1].pan, 1024.0);
  EXPECT_EQ(sorteios_roteirizados_restantes(), 0u);
}

TEST_F(Clima, TrocaACada900Quadros) {
  estado.cenario = cenario_pela_chave("porto_inundado");
  // In this scenario's table a draw of 0.0 lands on garoa.
  roteirizar({0.0, 0.5});  // garoa, then the drip's pan
  for (int i = 0; i < 899; ++i) _atualizar_clima(estado);
  EXPECT_EQ(estado.clima_atual, teste::clima_de("neblina"));
  // Two draws still unused after 899 frames shows nothing is drawn before the 900th.
  EXPECT_EQ(sorteios_roteirizados_restantes(), 2u);
  _atualizar_clima(estado);
  // The timer returns to 0 on the 900th frame, starting the next 900-frame wait.
  EXPECT_EQ(estado.clima_timer, 0);
  EXPECT_EQ(estado.clima_atual, teste::clima_de("garoa"));
  // On its own schedule: its sounds at once, its words left for the next
  // quiet moment, never over a line.
  EXPECT_TRUE(falas().empty());
  ASSERT_EQ(estado.avisos.size(), 1u);
  EXPECT_EQ(texto(estado.avisos.front()), "Clima atual: garoa fina.");
  EXPECT_EQ(deixas(), std::vector<std::string>{"clima_chuva"});
  EXPECT_EQ(sorteios_roteirizados_restantes(), 0u);

  // Drawing the current weather says nothing; the next chance is 900 frames on.
  limpar();
  roteirizar({0.1});
  // Skips the wait; with porto_inundado's table 0.1 lands on garoa again, the weather already
  // current.
  estado.clima_timer = 899;
  _atualizar_clima(estado);
  EXPECT_TRUE(falas().empty());
  EXPECT_TRUE(deixas().empty());
}

TEST_F(Clima, SorteioPonderadoPorCenario) {
  struct Caso {
    const char* cenario;
    std::map<std::string, double> pesos;
  };
  const Caso casos[] = {
      {"porto_inundado", {{"garoa", 0.25}, {"chuva_forte", 0.4}, {"tempestade", 0.25}, {"neblina", 0.1}}},
      {"serra_congelada", {{"nevasca", 0.45}, {"neblina", 0.4}, {"garoa", 0.15}}},
      {"urbano", {{"neblina", 0.35}, {"garoa", 0.25}, {"tempestade", 0.2}, {"chuva_forte", 0.2}}},
      {"deserto", {{"neblina", 0.35}, {"garoa", 0.25}, {"tempestade", 0.2}, {"chuva_forte", 0.2}}},
  };
  // For a weight of 0.4 the standard deviation of the share over 6000 draws is about sqrt(0.24 /
  // 6000) ≈ 0.0063, so the 0.025 tolerance is roughly four deviations.
  constexpr int N = 6000;
  gravar_diario_de_deixas(false);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cenario);
    // The same seed for every scenario keeps each one reproducible regardless of the cases before
    // it.
    semear(2024);
    std::map<std::string, int> contagem;
    testing::internal::CaptureStdout();  // thousands of spoken announcements
    for (int i = 0; i < N; ++i) {
      // A fresh world each time, so every draw starts from fog with the timer one frame short of
      // its change.
      Mundo e;
      // An unknown name is the city's table.
      e.cenario = cenario_pela_chave(c.cenario);
      e.clima_timer = 899;
      _atualizar_clima(e);
      // Drawn or kept, the weather afterwards is the draw.
      ++contagem[std::string(linha(e.clima_atual).chave)];
    }
    testing::internal::GetCapturedStdout();
    // Equal sizes mean no weather outside the scenario's table was ever drawn.
    EXPECT_EQ(contagem.size(), c.pesos.size());
    for (const auto& [chave, peso] : c.pesos) {
      EXPECT_NEAR(contagem[chave] / double(N), peso, 0.025) << chave;
    }
  }
}

// Ambience in fog whose wind does not win its draw (the first 0.99), so only
// the presence layer sounds.
TEST_F(Clima, CamadaDePresenca) {
  // Pans follow (x − player_x + 15) × 1024 / 30, so a source 15 columns away spans 0 to 1024: the
  // dog on 25 gives 30 × 1024 / 30 = 1024. A first draw below 0.5 picks a dog, the next draw picks
  // which one, and a failed dog draw falls to a wall, then to the drip.
  struct Caso {
    const char* nome;
    int caes;
    int paredes;
    std::vector<double> sorteios;
    std::string deixa;
    double pan;
  };
  // Player on column 10; dogs on columns 3 and 25, walls on 12 and 0.
  const Caso casos[] = {
      {"gemido do segundo cão", 2, 2, {0.49, 0.6}, "zombie_moan", (25 - 10 + 15) * 1024.0 / 30},
      {"gemido à esquerda", 2, 0, {0.1, 0.0}, "zombie_moan", (3 - 10 + 15) * 1024.0 / 30},
      {"cão falha: parede", 2, 2, {0.5, 0.0}, "metal_rattle", (12 - 10 + 15) * 1024.0 / 30},
      {"sem cão: parede sem sorteio do gemido", 0, 2, {0.7}, "metal_rattle", (0 - 10 + 15) * 1024.0 / 30},
      {"cão falha, sem paredes: gota", 1, 0, {0.9, 0.5}, "depot_drip", 512.0},
      {"nada: gota", 0, 0, {0.0}, "depot_drip", 0.0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    limpar();
    Mundo e;
    e.clima_atual = teste::clima_de("neblina");
    e.player_x = 10;
    const int xs_caes[] = {3, 25};
    for (int i = 0; i < c.caes; ++i) e.caes.emplace_back(xs_caes[i], 5);
    const int xs_paredes[] = {12, 0};
    for (int i = 0; i < c.paredes; ++i) e.paredes_quebraveis.push_back({"metal", xs_paredes[i], 5, 2});
    // The next call is the 240th frame, which fires the layer and resets the timer.
    e.ambiencia_timer = 239;
    // The leading 0.99 is the fog wind's chance, placed ahead of the case's own draws.
    std::vector<double> sorteios{0.99};
    sorteios.insert(sorteios.end(), c.sorteios.begin(), c.sorteios.end());
    roteirizar(sorteios);
    _atualizar_ambiencia_dinamica(e);
    EXPECT_EQ(e.ambiencia_timer, 0);
    ASSERT_EQ(deixas(), std::vector<std::string>{c.deixa});
    EXPECT_NEAR(*diario_de_deixas()[0].pan, c.pan, 1e-9);
    EXPECT_EQ(sorteios_roteirizados_restantes(), 0u);
  }
}

TEST_F(Clima, CamadaDoClima) {
  struct Caso {
    const char* clima;
    std::vector<double> sorteios;  // chances and pans, in order; the drip's pan last
    std::vector<std::string> deixas;
  };
  // The cases pin these thresholds. In a storm, thunder plays below 0.45 and wind otherwise. In
  // heavy rain, thunder plays below 0.28 and in drizzle, wind plays below 0.3. In fog, wind plays
  // below 0.45, and when it misses no pan is drawn. Snowstorm always plays both of its cues.
  const Caso casos[] = {
      {"tempestade", {0.44, 0.5, 0.5}, {"weather_thunder", "depot_drip"}},
      {"tempestade", {0.45, 0.5, 0.5}, {"weather_wind", "depot_drip"}},
      {"chuva_forte", {0.5, 0.27, 0.5, 0.5}, {"clima_chuva_forte", "weather_thunder", "depot_drip"}},
      {"chuva_forte", {0.5, 0.28, 0.5}, {"clima_chuva_forte", "depot_drip"}},
      {"garoa", {0.5, 0.29, 0.5, 0.5}, {"clima_chuva", "weather_wind", "depot_drip"}},
      {"garoa", {0.5, 0.3, 0.5}, {"clima_chuva", "depot_drip"}},
      {"nevasca", {0.5, 0.5, 0.5}, {"clima_nevasca", "clima_vento_gelado", "depot_drip"}},
      {"neblina", {0.44, 0.5, 0.5}, {"weather_wind", "depot_drip"}},
      {"neblina", {0.45, 0.5}, {"depot_drip"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.clima);
    limpar();
    Mundo e;
    e.clima_atual = teste::clima_de(c.clima);
    roteirizar(c.sorteios);
    // The first 239 frames only count down; the 240th plays the whole layer at once.
    for (int i = 0; i < 239; ++i) _atualizar_ambiencia_dinamica(e);
    EXPECT_TRUE(deixas().empty());
    _atualizar_ambiencia_dinamica(e);
    EXPECT_EQ(deixas(), c.deixas);
    // Every scripted draw must be used, so a draw too many or too few fails the case.
    EXPECT_EQ(sorteios_roteirizados_restantes(), 0u);
  }
}

}  // namespace
}  // namespace ulvarim
