// Checks the built sound pack as the game's mixer hears it: every bank slot
// filled, every file decodable, peaks, mono sources for panned cues, cue
// lengths, levels per group, seamless loops and the credits.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "apoio/apoio.h"
#include "audio.h"
#include "constants.h"
#include "dsp.h"
#include "limites_som.h"

namespace fs = std::filesystem;
using namespace ulvarim;

namespace {

// Picks how a file's level is measured (cues by `volume_deixa`, the other two by
// `volume_integrado`) and which files are compared with each other for matched volume; only FUNDO
// loops are also held to an even level across the wrap.
enum class Grupo { DEIXA, FUNDO, MUSICA };

// One file the pack must contain, located at `sons/<pasta>/<nome>` under the build folder; `laco`
// puts it in the loop suite through `lacos()`, and `min_s`/`max_s` bound its decoded length in
// seconds, both ends included.
struct Caso {
  const char* pasta;
  const char* nome;
  Grupo grupo;
  bool laco;
  bool mono;  // panned somewhere: the balance must be the only placement
  double min_s, max_s;
};

// GoogleTest calls this to print a parameter in failure messages, so a failing case shows its
// folder and file instead of the struct's raw bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.pasta << "/" << c.nome; }

// Built once, on first call, and shared by the per-file suite, the loop filter, the
// compressed-length test, the volume test and the credits test; the compressed-length test counts
// exactly 10 `.ogg`/`.mp3` entries here, so adding one means changing that count.
const std::vector<Caso>& casos() {
  using G = Grupo;
  static const std::vector<Caso> t = {
      {"game", "dog-barking.ogg", G::DEIXA, false, true, 0.2, 1.5},
      {"game", "dog-barking-mono.wav", G::DEIXA, false, true, 0.2, 1.0},
      {"game", "dog-growl.ogg", G::DEIXA, false, true, 0.3, 1.2},
      {"game", "door.wav", G::DEIXA, false, false, 0.3, 1.8},
      {"game", "door-alt.ogg", G::DEIXA, false, true, 0.2, 1.2},
      {"game", "gate-wood.ogg", G::DEIXA, false, true, 0.1, 0.8},
      {"game", "menu-move.wav", G::DEIXA, false, false, 0.03, 0.15},
      {"game", "menu-confirm.wav", G::DEIXA, false, true, 0.05, 0.3},
      {"game", "pickup-coin.wav", G::DEIXA, false, true, 0.05, 0.4},
      {"game", "wood-hit.wav", G::DEIXA, false, true, 0.1, 0.6},
      {"game", "pistol-shot.mp3", G::DEIXA, false, false, 0.1, 0.8},
      {"game", "shotgun-blast.wav", G::DEIXA, false, false, 0.2, 1.3},
      {"game", "reload.wav", G::DEIXA, false, false, 0.2, 1.3},
      {"game", "empty-click.wav", G::DEIXA, false, false, 0.02, 0.15},
      {"game", "enemy-breath.wav", G::DEIXA, false, true, 0.4, 1.5},
      {"game", "alarm.wav", G::DEIXA, false, true, 0.5, 1.6},
      {"game", "dog-alert.wav", G::DEIXA, false, true, 0.15, 0.4},
      {"game", "siren.mp3", G::DEIXA, false, false, 0.5, 2.5},
      {"game", "zombie-moan.wav", G::DEIXA, false, true, 0.4, 1.8},
      {"game", "metal-rattle.wav", G::DEIXA, false, true, 0.1, 0.8},
      {"game", "depot-drip.wav", G::DEIXA, false, true, 0.2, 1.8},
      {"game", "wall-break.wav", G::DEIXA, false, false, 0.2, 1.3},
      {"game", "weather-wind.wav", G::DEIXA, false, true, 1.0, 5.0},
      {"game", "weather-thunder.wav", G::DEIXA, false, true, 1.0, 5.0},
      {"game", "objective-ping.wav", G::DEIXA, false, true, 0.2, 0.8},
      {"game", "gate-beacon.wav", G::DEIXA, false, true, 0.3, 1.0},
      {"game", "item-reach.wav", G::DEIXA, false, true, 0.1, 0.4},
      {"game", "pickup-confirm.wav", G::DEIXA, false, true, 0.2, 0.6},
      {"game", "blocked-step.wav", G::DEIXA, false, true, 0.08, 0.4},
      {"game", "shop-bell.wav", G::DEIXA, false, true, 0.3, 1.0},
      {"game", "survivor-hum.wav", G::DEIXA, false, true, 0.3, 1.0},
      {"game", "smg-burst.wav", G::DEIXA, false, false, 0.2, 0.8},
      {"game", "nothing-here.wav", G::DEIXA, false, false, 0.15, 0.5},
      {"game", "spray-hiss.wav", G::DEIXA, false, false, 0.2, 0.8},
      {"game", "meat-toss.wav", G::DEIXA, false, false, 0.3, 0.9},
      {"game", "generator-on.wav", G::DEIXA, false, false, 0.8, 2.0},
      {"game", "mission-failed.wav", G::DEIXA, false, false, 1.0, 2.0},
      {"game", "crate-near.wav", G::DEIXA, false, true, 0.15, 0.5},
      {"game", "scan-dog.wav", G::DEIXA, false, true, 0.05, 0.2},
      {"game", "scan-item.wav", G::DEIXA, false, true, 0.05, 0.2},
      {"game", "scan-objective.wav", G::DEIXA, false, true, 0.05, 0.2},
      {"game", "scan-exit.wav", G::DEIXA, false, true, 0.05, 0.2},
      {"game", "scan-survivor.wav", G::DEIXA, false, true, 0.05, 0.2},
      {"game", "scan-shop.wav", G::DEIXA, false, true, 0.05, 0.2},
      {"game", "beacon.wav", G::DEIXA, false, true, 0.05, 0.2},
      {"game", "wall-north.wav", G::DEIXA, false, true, 0.05, 0.2},
      {"game", "wall-south.wav", G::DEIXA, false, true, 0.05, 0.2},
      {"game", "wall-west.wav", G::DEIXA, false, true, 0.05, 0.2},
      {"game", "wall-east.wav", G::DEIXA, false, true, 0.05, 0.2},
      {"game", "wall-fragile-north.wav", G::DEIXA, false, true, 0.05, 0.2},
      {"game", "wall-fragile-south.wav", G::DEIXA, false, true, 0.05, 0.2},
      {"game", "wall-fragile-west.wav", G::DEIXA, false, true, 0.05, 0.2},
      {"game", "wall-fragile-east.wav", G::DEIXA, false, true, 0.05, 0.2},
      {"game", "side-right.wav", G::DEIXA, false, false, 0.02, 0.06},
      {"game", "side-left.wav", G::DEIXA, false, false, 0.03, 0.08},
      {"passos", "foot-left-stereo.ogg", G::DEIXA, false, false, 0.05, 0.4},
      {"ambientes", "cricket-ambience.ogg", G::FUNDO, true, false, 8.0, 40.0},
      {"ambientes", "clima-chuva.wav", G::FUNDO, true, true, 8.0, 20.0},
      {"ambientes", "clima-chuva-forte.wav", G::FUNDO, true, true, 8.0, 20.0},
      {"ambientes", "clima-nevasca.wav", G::FUNDO, true, true, 8.0, 20.0},
      {"ambientes", "clima-vento-gelado.wav", G::FUNDO, true, true, 8.0, 20.0},
      {"ambientes", "stealth-in-the-woods.mp3", G::MUSICA, true, false, 20.0, 40.0},
      {"ambientes", "dark-ambience-loop.ogg", G::MUSICA, true, false, 20.0, 40.0},
  };
  return t;
}

const char* build_dir() {
  const char* b = std::getenv("ULVARIM_BUILD");
  // Without `ULVARIM_BUILD` the build folder is the parent of the working directory.
  return b ? b : "..";
}

fs::path caminho(const Caso& c) { return fs::path(build_dir()) / "sons" / c.pasta / c.nome; }

// The file as the mixer decodes it (44100 Hz, 16-bit, stereo), as floats.
// Empty when the mixer cannot load it.
sons::Audio decodificar(const fs::path& p) {
  sons::Audio a;
  // The mixer hands back the chunk already in its open format, which `SetUp` requires to be 44100
  // Hz, signed 16-bit, stereo.
  Mix_Chunk* k = Mix_LoadWAV(p.string().c_str());
  if (!k) return a;
  const auto* s = reinterpret_cast<const Sint16*>(k->abuf);
  // Four bytes per frame (two channels of two bytes), so an `alen` of 176400 gives 44100 frames,
  // one second.
  size_t n = k->alen / 4;
  a = sons::Audio(2, n);
  for (size_t i = 0; i < n; ++i)
    for (int c = 0; c < 2; ++c) a.c[c][i] = s[2 * i + c] / 32768.0f;
  Mix_FreeChunk(k);
  return a;
}

double rms(const std::vector<float>& v, size_t ini, size_t fim) {
  double s = 0;
  for (size_t i = ini; i < fim; ++i) s += static_cast<double>(v[i]) * v[i];
  // An empty range divides by 1, not 0, and yields 0.
  return std::sqrt(s / std::max<size_t>(1, fim - ini));
}

double volume(const Caso& c, const sons::Audio& a) {
  return c.grupo == Grupo::DEIXA ? sons::volume_deixa(a) : sons::volume_integrado(a);
}

// The mixer is opened once for the whole suite, on the build folder itself.
class PacoteSons : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
#ifdef ULVARIM_PACOTE_SONS
    // The suite owns this folder; `APPDATA` points at it before the paths are configured and the
    // mixer is opened.
    dados_ = new teste::PastaTemporaria();
    setenv("APPDATA", dados_->caminho().string().c_str(), 1);
    configurar_caminhos(build_dir());
    inicializar_audio();
#endif
  }
  static void TearDownTestSuite() {
#ifdef ULVARIM_PACOTE_SONS
    encerrar_audio();
#endif
    // With the pack not configured `dados_` is still null here, and deleting null does nothing.
    delete dados_;
    dados_ = nullptr;
  }
  void SetUp() override {
#ifndef ULVARIM_PACOTE_SONS
    GTEST_SKIP() << "pacote de sons não foi configurado (ULVARIM_CONTEUDO=OFF ou ferramentas ausentes)";
#endif
    ASSERT_TRUE(MIXER_DISPONIVEL) << "o mixer deveria abrir com SDL_AUDIODRIVER=dummy";
    int freq = 0, canais = 0;
    Uint16 formato = 0;
    // The spec is checked because `decodificar` reads the chunk as 16-bit stereo; any other format
    // would misread the samples.
    ASSERT_TRUE(Mix_QuerySpec(&freq, &formato, &canais));
    ASSERT_EQ(freq, 44100);
    ASSERT_EQ(formato, AUDIO_S16SYS);
    ASSERT_EQ(canais, 2);
  }
  static teste::PastaTemporaria* dados_;
};
teste::PastaTemporaria* PacoteSons::dados_ = nullptr;

TEST_F(PacoteSons, TodosOsNomesDoBancoCarregam) {
  // The bank must hold exactly 61 names, and each one must have been loaded by
  // `inicializar_audio`.
  ASSERT_EQ(nomes_do_banco().size(), 61u);
  for (const auto& nome : nomes_do_banco()) EXPECT_TRUE(som_carregado(nome)) << nome;
}

TEST_F(PacoteSons, AsDuasMusicasExistemNaPastaDeAmbientes) {
  for (const char* m : {"stealth-in-the-woods.mp3", "dark-ambience-loop.ogg"}) {
    fs::path p = fs::path(AMBIENTES_DIR) / m;
    ASSERT_TRUE(fs::is_regular_file(p)) << p;
    // Music is opened as a stream with `Mix_LoadMUS`, the loader music uses, rather than only
    // decoded as a chunk.
    Mix_Music* mus = Mix_LoadMUS(p.string().c_str());
    EXPECT_NE(mus, nullptr) << m << ": " << Mix_GetError();
    if (mus) Mix_FreeMusic(mus);
  }
}

// Inherits the suite's one-time mixer setup and per-test spec checks, and takes one `Caso` per
// instance.
class ArquivoDoPacote : public PacoteSons, public ::testing::WithParamInterface<Caso> {};

TEST_P(ArquivoDoPacote, DecodificaComPicoDuracaoECanaisCertos) {
  const Caso& c = GetParam();
  ASSERT_TRUE(fs::is_regular_file(caminho(c))) << caminho(c);
  sons::Audio a = decodificar(caminho(c));
  ASSERT_GT(a.n(), 0u) << "o mixer não decodificou " << c.nome << ": " << Mix_GetError();

  // The peak must leave at least 1 dB of headroom below full scale.
  EXPECT_LE(sons::db(sons::pico(a)), -1.0) << "pico acima de -1 dBFS";
  EXPECT_GE(a.segundos(), c.min_s);
  EXPECT_LE(a.segundos(), c.max_s);
  // Rejects a file that decodes to near silence, as a broken conversion would.
  EXPECT_GT(sons::volume_integrado(a), -60.0) << "arquivo praticamente mudo";

  if (c.mono) {
    size_t diferentes = 0;
    // A mono source decodes into two identical channels, so a single differing sample fails it.
    for (size_t i = 0; i < a.n(); ++i) diferentes += a.c[0][i] != a.c[1][i];
    EXPECT_EQ(diferentes, 0u) << "um som com pan precisa ser mono na origem";
  }
}

// A loop must wrap without a click, a gap or a level step: the jump across
// the wrap is no larger than the jumps around it, both edges carry sound,
// and a stationary bed ends as loud as it begins.
class LacoDoPacote : public PacoteSons, public ::testing::WithParamInterface<Caso> {};

TEST_P(LacoDoPacote, EmendaSemClique) {
  const Caso& c = GetParam();
  sons::Audio a = decodificar(caminho(c));
  // More than one second is needed so both one-second windows fit inside the file.
  ASSERT_GT(a.n(), sons::amostras(1.0));
  size_t n = a.n(), viz = sons::amostras(0.01), borda = sons::amostras(0.02), faixa = sons::amostras(1.0);
  for (int ch = 0; ch < 2; ++ch) {
    const auto& v = a.c[ch];
    double local = 0;
    // `local` is the largest step between adjacent samples within `viz` samples of either end, the
    // scale the wrap's own step is judged against.
    for (size_t i = 1; i < viz; ++i) {
      local = std::max(local, static_cast<double>(std::fabs(v[i] - v[i - 1])));
      local = std::max(local, static_cast<double>(std::fabs(v[n - i] - v[n - i - 1])));
    }
    double salto = std::fabs(v[0] - v[n - 1]);
    // The step from the last sample back to the first may be at most twice that local step plus 4
    // steps of 16-bit resolution; with `local` at 0.01 the limit is about 0.0201.
    EXPECT_LE(salto, 2.0 * local + 4.0 / 32768) << "canal " << ch << ": clique na emenda";

    double geral = rms(v, 0, n);
    // Each 20 ms edge must stay within 20 dB of the whole file's RMS, so neither end fades to
    // silence.
    EXPECT_GT(sons::db(rms(v, 0, borda)), sons::db(geral) - 20) << "canal " << ch << ": início silencioso";
    EXPECT_GT(sons::db(rms(v, n - borda, n)), sons::db(geral) - 20) << "canal " << ch << ": fim silencioso";
    // Only ambient beds must match their first and last second within 4 dB; music may change level
    // across its length.
    if (c.grupo == Grupo::FUNDO) {
      EXPECT_NEAR(sons::db(rms(v, 0, faixa)), sons::db(rms(v, n - faixa, n)), 4.0)
          << "canal " << ch << ": degrau de volume na emenda";
    }
  }
}

std::vector<Caso> lacos() {
  std::vector<Caso> v;
  for (const auto& c : casos())
    if (c.laco) v.push_back(c);
  return v;
}

std::string nome_do_caso(const ::testing::TestParamInfo<Caso>& i) {
  std::string s = i.param.nome;
  // Test names accept only letters, digits and `_`, so `dog-barking.ogg` becomes
  // `dog_barking_ogg`; two files with the same name in different folders would collide.
  std::replace_if(s.begin(), s.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  return s;
}

INSTANTIATE_TEST_SUITE_P(Pacote, ArquivoDoPacote, ::testing::ValuesIn(casos()), nome_do_caso);
INSTANTIATE_TEST_SUITE_P(Pacote, LacoDoPacote, ::testing::ValuesIn(lacos()), nome_do_caso);

// Within a group (cues, beds, music) no file stands out: each lies within
// 1.5 dB of the group's median.
// Each compressed file of the pack is bounded, before any decoder runs, by
// what its decoder then makes: an Ogg exactly, an MP3 within what lame adds
// at its ends (under two frames), so no legitimate file of a pack is refused
// for a length it does not have.
TEST_F(PacoteSons, OLimiteDosComprimidosEOQueODecodificadorFaz) {
  int comprimidos = 0;
  for (const Caso& c : casos()) {
    const std::string nome = c.nome;
    const bool ogg = nome.ends_with(".ogg");
    if (!ogg && !nome.ends_with(".mp3")) continue;
    SCOPED_TRACE(nome);
    ++comprimidos;
    // The whole file is read into memory before any decoder runs, and the limit is computed from
    // those bytes alone.
    std::ifstream in(caminho(c), std::ios::binary);
    const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const LimiteDoSom l = ogg ? limite_do_ogg(b) : limite_do_mp3(b);
    ASSERT_EQ(l.falha, FalhaDoSom::Nenhuma);
    ASSERT_EQ(l.extensao.taxa, 44100u);
    const std::size_t feitos = decodificar(caminho(c)).n();
    if (ogg) {
      // An Ogg's declared length must match the decoded frame count exactly.
      EXPECT_EQ(l.extensao.quadros, feitos);
    } else {
      EXPECT_GE(l.extensao.quadros, feitos);
      // An MP3 may run over by less than two frames of 1152 samples, 2304 in all.
      EXPECT_LT(l.extensao.quadros, feitos + 2 * 1152);
    }
  }
  EXPECT_EQ(comprimidos, 10);
}

TEST_F(PacoteSons, VolumeCasadoDentroDeCadaGrupo) {
  std::map<Grupo, std::vector<std::pair<std::string, double>>> grupos;
  for (const auto& c : casos()) {
    sons::Audio a = decodificar(caminho(c));
    ASSERT_GT(a.n(), 0u) << c.nome;
    grupos[c.grupo].push_back({c.nome, volume(c, a)});
  }
  ASSERT_EQ(grupos.size(), 3u);
  for (const auto& [g, lista] : grupos) {
    std::vector<double> v;
    for (const auto& p : lista) v.push_back(p.second);
    // `nth_element` puts the middle element at index `size/2`; with five beds that is index 2, the
    // true median, and with the two music files it is index 1, the larger of the two.
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    double mediana = v[v.size() / 2];
    // Each file must be within 1.5 dB of its group's median.
    for (const auto& [nome, vol] : lista) EXPECT_NEAR(vol, mediana, 1.5) << nome;
  }
}

TEST_F(PacoteSons, CreditosNomeiamCadaArquivoEAsLicencas) {
  fs::path p = fs::path(build_dir()) / "sons" / "CREDITOS.txt";
  ASSERT_TRUE(fs::is_regular_file(p));
  std::string texto = teste::ler_arquivo(p);
  for (const auto& c : casos())
    EXPECT_NE(texto.find(std::string("sons/") + c.pasta + "/" + c.nome + "\n"), std::string::npos) << c.nome;
  // Every one of these attribution and licence phrases must appear somewhere in the credits file.
  for (const char* exigido : {"Wolfire Games", "CC BY-SA 3.0", "creativecommons.org/licenses/by-sa/3.0",
                              "Contributors to the Freedoom project", "Redistribution and use in source and binary forms",
                              "THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS"})
    EXPECT_NE(texto.find(exigido), std::string::npos) << exigido;
}

}  // namespace
