// The sound bank, its players and panned cues, heard through the real mixer:
// SDL's disk driver writes the mixed output (44100 Hz, S16, stereo) to a file
// that each test measures.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>

#include "apoio/apoio.h"
#include "apoio/comprimidos.h"
#include "audio.h"
#include "config.h"
#include "constants.h"
#include "relogio.h"
#include "som_direcional.h"
#include "sons_do_jogo.h"

namespace fs = std::filesystem;
using namespace ulvarim;

namespace {

constexpr int TAXA = 44100;

// A little-endian 16-bit PCM WAV at 44100 Hz.
void escrever_wav(const fs::path& p, const std::vector<int16_t>& amostras, int canais = 1) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(amostras.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(canais));
  u32(TAXA);
  u32(TAXA * 2 * canais);
  u16(static_cast<uint16_t>(2 * canais));
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(amostras.data()), bytes);
}

std::vector<int16_t> seno(double segundos, double amplitude = 12000.0) {
  std::vector<int16_t> s(static_cast<size_t>(segundos * TAXA));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * M_PI * 440.0 * i / TAXA)));
  return s;
}

bool tem_programa(const char* nome) {
  return std::system((std::string("command -v ") + nome + " >/dev/null 2>&1").c_str()) == 0;
}

struct Niveis {
  double esq = 0, dir = 0;
};

class SomReal : public teste::AmbienteTeste {
 protected:
  static inline fs::path saida_;

  static void SetUpTestSuite() {
    saida_ = fs::temp_directory_path() / ("ulvarim-mixer-" + std::to_string(getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", saida_.c_str(), 1);
    // One millisecond per 512-frame buffer: the mixer runs about ten times
    // faster than real time, so cues finish quickly.
    setenv("SDL_DISKAUDIODELAY", "1", 1);
  }

  static void TearDownTestSuite() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    while (Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::error_code ec;
    fs::remove(saida_, ec);
  }

  void TearDown() override {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    AmbienteTeste::TearDown();
  }

  // Writes the same short tone under the given bank files, then fills the bank.
  void carregar(const std::vector<fs::path>& arquivos, double efeitos = 1.0) {
    for (const auto& a : arquivos) escrever_wav(a, seno(0.1));
    config().volume_efeitos = efeitos;
    inicializar_audio();
    ASSERT_TRUE(MIXER_DISPONIVEL);
  }

  static fs::path jogo(const char* f) { return fs::path(GAME_DIR) / f; }
  static fs::path ambiente(const char* f) { return fs::path(AMBIENTES_DIR) / f; }

  static uintmax_t marca() {
    std::error_code ec;
    uintmax_t t = fs::file_size(saida_, ec);
    return ec ? 0 : t & ~uintmax_t{3};
  }

  // Lets every channel finish, then a few more buffers reach the file, and
  // sums each side's absolute level from `inicio` on.
  static Niveis medir_desde(uintmax_t inicio) {
    for (int i = 0; i < 5000 && Mix_Playing(-1) > 0; ++i) SDL_Delay(2);
    EXPECT_EQ(Mix_Playing(-1), 0) << "a cue never finished";
    uintmax_t alvo = marca() + 8 * 512 * 4;
    for (int i = 0; i < 5000 && marca() < alvo; ++i) SDL_Delay(2);
    std::ifstream in(saida_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(inicio));
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Niveis n;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
      int16_t l, r;
      std::memcpy(&l, &bytes[i], 2);
      std::memcpy(&r, &bytes[i + 2], 2);
      n.esq += std::abs(l);
      n.dir += std::abs(r);
    }
    return n;
  }

  static Niveis ouvir_pan(const std::string& nome, double pos) {
    uintmax_t m = marca();
    tocar_com_pan(nome, pos);
    return medir_desde(m);
  }

  static Niveis ouvir(const std::string& nome) {
    uintmax_t m = marca();
    tocar(nome);
    return medir_desde(m);
  }
};

TEST_F(SomReal, DebianMixerDecodesEveryFormatTheBankNames) {
  escrever_wav(jogo("menu-move.wav"), seno(0.1));
  bool ogg = tem_programa("oggenc"), mp3 = tem_programa("lame");
  if (ogg) {
    ASSERT_EQ(std::system(("oggenc -Q -o '" + jogo("dog-barking.ogg").string() + "' '" +
                           jogo("menu-move.wav").string() + "'").c_str()), 0);
  }
  if (mp3) {
    ASSERT_EQ(std::system(("lame --quiet '" + jogo("menu-move.wav").string() + "' '" +
                           jogo("pistol-shot.mp3").string() + "'").c_str()), 0);
  }
  inicializar_audio();
  ASSERT_TRUE(MIXER_DISPONIVEL);
  EXPECT_TRUE(som_carregado("menu_move"));
  if (!ogg || !mp3) GTEST_SKIP() << "oggenc or lame is missing, so no Ogg or MP3 file to decode";
  EXPECT_TRUE(som_carregado("dog_bark"));
  EXPECT_TRUE(som_carregado("pistol_shot"));
  // The SMG has a file of its own: the pistol's shot never stands in for it.
  EXPECT_FALSE(som_carregado("smg_burst"));
  Niveis n = ouvir("dog_bark");
  EXPECT_GT(n.esq, 0);
  n = ouvir("pistol_shot");
  EXPECT_GT(n.dir, 0);
}

TEST_F(SomReal, BankHasItsNamesInOrderAndLeavesMissingOrBrokenFilesEmptySilently) {
  const std::vector<std::string> esperados = {
      "dog_bark", "dog_bark_mono", "dog_growl", "door", "door_alt", "gate_wood", "menu_move",
      "menu_confirm", "pickup", "pickup_confirm", "wood_hit", "pistol_shot", "shotgun_blast",
      "smg_burst", "reload", "empty_click", "enemy_breath", "alarm", "dog_alert", "siren", "zombie_moan",
      "metal_rattle", "depot_drip", "wall_break", "weather_wind", "weather_thunder", "step_1",
      "night", "clima_chuva", "clima_chuva_forte", "clima_nevasca", "clima_vento_gelado",
      "objective_ping", "gate_beacon", "item_reach", "blocked_step", "shop_bell", "survivor_hum",
      "nothing_here", "spray_hiss", "meat_toss", "generator_on", "mission_failed", "crate_near",
      "scan_dog", "scan_item", "scan_objective", "scan_exit", "scan_survivor", "scan_shop", "beacon",
      "wall_north", "wall_south", "wall_west", "wall_east", "wall_fragile_north", "wall_fragile_south",
      "wall_fragile_west", "wall_fragile_east",
      "lado_direito", "lado_esquerdo"};
  EXPECT_EQ(nomes_do_banco(), esperados);

  escrever_wav(jogo("menu-confirm.wav"), seno(0.05));
  escrever_wav(ambiente("clima-chuva.wav"), seno(0.05));
  std::ofstream(jogo("door.wav"), std::ios::binary) << "isto nao e um arquivo de som";
  testing::internal::CaptureStdout();
  inicializar_audio();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ASSERT_TRUE(MIXER_DISPONIVEL);
  std::set<std::string> carregados;
  for (const auto& n : nomes_do_banco())
    if (som_carregado(n)) carregados.insert(n);
  EXPECT_EQ(carregados, (std::set<std::string>{"menu_confirm", "clima_chuva"}));
  EXPECT_FALSE(som_carregado("nao_existe"));
}

// A PCM WAV header of any rate, channel count and sample width over `bytes`
// of silence (8-bit silence is 128), so the loader's bounds can be met cheaply.
void escrever_wav_cru(const fs::path& p, uint32_t taxa, uint16_t canais, uint16_t bits, uint32_t bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint16_t bloco = static_cast<uint16_t>(canais * bits / 8);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(canais);
  u32(taxa);
  u32(taxa * bloco);
  u16(bloco);
  u16(bits);
  out.write("data", 4);
  u32(bytes);
  const std::vector<char> silencio(bytes, bits == 8 ? char(-128) : char(0));
  out.write(silencio.data(), bytes);
}

// Each bound of a pack's sound file: the slot stays empty and one printed
// line names the file and the bound, in the player's language; the memory
// the bank takes does not grow. The first case is a valid 4,140-byte WAV at
// 1 Hz, which the conversion to 44.1 kHz once blew up to gigabytes.
TEST_F(SomReal, AFileBeyondABoundLeavesItsSlotEmptyAndSaysWhy) {
  struct Caso {
    const char* nome;
    const char* pasta;  // "game" or "ambientes"
    const char* arquivo;
    const char* slot;
    std::function<void(const fs::path&)> escrever;
    const char* motivo;  // empty: the sound loads
  };
  const std::vector<Caso> casos = {
      {"1 Hz", "game", "objective-ping.wav", "objective_ping",
       [](const fs::path& p) { escrever_wav_cru(p, 1, 1, 16, 4096); },
       "a taxa de 1 Hz está fora do intervalo de 4000 a 192000 Hz"},
      {"3 MHz", "game", "door.wav", "door", [](const fs::path& p) { escrever_wav_cru(p, 3'000'000, 1, 16, 4096); },
       "a taxa de 3000000 Hz está fora do intervalo de 4000 a 192000 Hz"},
      {"effect of 61 s", "game", "alarm.wav", "alarm",
       [](const fs::path& p) { escrever_wav_cru(p, 8000, 1, 8, 61 * 8000); },
       "dura 61 segundos, e o limite é 60 segundos"},
      {"effect of 59 s", "game", "alarm.wav", "alarm",
       [](const fs::path& p) { escrever_wav_cru(p, 8000, 1, 8, 59 * 8000); }, ""},
      {"bed of 100 s", "ambientes", "clima-chuva.wav", "clima_chuva",
       [](const fs::path& p) { escrever_wav_cru(p, 8000, 1, 8, 100 * 8000); }, ""},
      {"bed of 121 s", "ambientes", "clima-chuva.wav", "clima_chuva",
       [](const fs::path& p) { escrever_wav_cru(p, 8000, 1, 8, 121 * 8000); },
       "dura 121 segundos, e o limite é 120 segundos"},
      {"file of 33 MiB", "game", "reload.wav", "reload",
       [](const fs::path& p) {
         escrever_wav_cru(p, 44100, 1, 16, 4096);
         fs::resize_file(p, std::uintmax_t{33} << 20);
       },
       "o arquivo tem 33 MiB, e o limite é 32 MiB"},
      {"FLAC", "game", "siren.mp3", "siren",
       [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "fLaC" << std::string(64, '\0'); },
       "o formato não é aceito (o jogo lê WAV, Ogg Vorbis e MP3)"},
  };
  ASSERT_NO_FATAL_FAILURE(carregar({}));
  const std::size_t vazio = bytes_do_banco();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const fs::path p = fs::path(c.pasta[0] == 'g' ? GAME_DIR : AMBIENTES_DIR) / c.arquivo;
    c.escrever(p);
    testing::internal::CaptureStdout();
    const CargaDoBanco r = recarregar_som(c.slot);
    const std::string saida = testing::internal::GetCapturedStdout();
    if (*c.motivo) {
      EXPECT_FALSE(r.carregado);
      EXPECT_FALSE(som_carregado(c.slot));
      EXPECT_EQ(saida, "Som deixado de fora: " + p.string() + ": " + c.motivo + ".\n");
      EXPECT_EQ(r.bytes_do_banco, vazio);
    } else {
      EXPECT_TRUE(r.carregado);
      EXPECT_EQ(saida, "");
      EXPECT_GT(r.bytes_do_banco, vazio);
    }
    fs::remove(p);
    recarregar_som(c.slot);
    EXPECT_EQ(bytes_do_banco(), vazio);
  }
  // The same line in English.
  config().idioma = Idioma::En;
  escrever_wav_cru(jogo("objective-ping.wav"), 1, 1, 16, 4096);
  testing::internal::CaptureStdout();
  recarregar_som("objective_ping");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Sound left out: " + jogo("objective-ping.wav").string() +
                ": its rate of 1 Hz is outside the range of 4000 to 192000 Hz.\n");
}

// The largest single block SDL and its mixer ask for while it is counted: a
// decoder that ran on a long file would have grown its buffer to the whole.
std::size_t g_maior_bloco = 0;
SDL_malloc_func g_malloc;
SDL_calloc_func g_calloc;
SDL_realloc_func g_realloc;
SDL_free_func g_free;
class MaiorBloco {
 public:
  MaiorBloco() {
    g_maior_bloco = 0;
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    SDL_SetMemoryFunctions([](size_t n) { return g_malloc(contar(n)); },
                           [](size_t n, size_t t) { return g_calloc(contar(n * t) / t, t); },
                           [](void* p, size_t n) { return g_realloc(p, contar(n)); }, g_free);
  }
  ~MaiorBloco() { SDL_SetMemoryFunctions(g_malloc, g_calloc, g_realloc, g_free); }
  std::size_t maior() const { return g_maior_bloco; }

 private:
  static size_t contar(size_t n) {
    g_maior_bloco = std::max(g_maior_bloco, n);
    return n;
  }
};

// An Ogg whose last page says it lasts a second and an MP3 whose VBR header
// says two, each holding ten minutes (107 MiB once decoded): refused as an
// effect by what their blocks and frames make, named with that length,
// before any decoder runs; as the phase's track they stream, as a long
// track does. Damaged framing is refused and named. The same files' short
// originals load, and the decoder's buffer shows in the count.
TEST_F(SomReal, ACompressedFileIsBoundedByItsStructureBeforeItDecodes) {
  if (!teste::tem_codificadores()) GTEST_SKIP() << "sox, oggenc or lame is missing";
  const fs::path fontes = fs::path(GAME_DIR).parent_path() / "fontes";
  const teste::Bytes ogg = teste::codificar(fontes, "trim 0 2", TAXA, "ogg", "-q 0");
  const teste::Bytes mp3 = teste::codificar(fontes, "trim 0 2", 32000, "mp3", "-V 9 -B 32");
  ASSERT_FALSE(ogg.empty());
  ASSERT_FALSE(mp3.empty());
  ASSERT_NO_FATAL_FAILURE(carregar({}));
  const std::size_t vazio = bytes_do_banco();
  {
    SCOPED_TRACE("the short originals");
    teste::gravar_bytes(jogo("dog-growl.ogg"), ogg);
    teste::gravar_bytes(jogo("siren.mp3"), mp3);
    MaiorBloco bloco;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(recarregar_som("dog_growl").carregado);
    EXPECT_TRUE(recarregar_som("siren").carregado);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_GE(bloco.maior(), std::size_t{2 * TAXA * 4}) << "the decoder's buffer is counted";
  }
  teste::Bytes ogg_danificado = ogg;
  ogg_danificado[ogg_danificado.size() - 1] ^= 0x5A;
  struct Caso {
    const char* nome;
    const char* arquivo;
    const char* slot;
    teste::Bytes bytes;
    std::string motivo;  // "#" stands for the length, between 600 and 630 s
  };
  const std::vector<Caso> casos = {
      {"Ogg claiming a second", "dog-growl.ogg", "dog_growl", teste::ogg_alongado(ogg, 300, TAXA),
       "dura # segundos, e o limite é 60 segundos"},
      {"MP3 claiming two seconds", "siren.mp3", "siren", teste::mp3_alongado(mp3, 300),
       "dura # segundos, e o limite é 60 segundos"},
      {"Ogg with a damaged page", "dog-growl.ogg", "dog_growl", ogg_danificado,
       "as páginas Ogg estão danificadas ou fora de ordem"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    teste::gravar_bytes(jogo(c.arquivo), c.bytes);
    MaiorBloco bloco;
    testing::internal::CaptureStdout();
    const CargaDoBanco r = recarregar_som(c.slot);
    std::string saida = testing::internal::GetCapturedStdout();
    const std::size_t marca = c.motivo.find('#');
    const std::string prefixo =
        "Som deixado de fora: " + jogo(c.arquivo).string() + ": " + c.motivo.substr(0, marca);
    if (marca != std::string::npos && saida.starts_with(prefixo)) {
      std::size_t fim = 0;
      const int segundos = std::stoi(saida.substr(prefixo.size()), &fim);
      EXPECT_GE(segundos, 600);
      EXPECT_LE(segundos, 630);
      saida.replace(prefixo.size(), fim, "#");
    }
    EXPECT_EQ(saida, "Som deixado de fora: " + jogo(c.arquivo).string() + ": " + c.motivo + ".\n");
    EXPECT_FALSE(r.carregado);
    EXPECT_FALSE(som_carregado(c.slot));
    EXPECT_LT(bloco.maior(), std::size_t{1} << 20) << "no decoder ran";
  }
  EXPECT_EQ(bytes_do_banco(), vazio);
  {
    SCOPED_TRACE("a tag with no frame after it: silent, as a file that does not decode");
    teste::Bytes so_tag = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
    so_tag.resize(so_tag.size() + 20 + 300, 0);
    teste::gravar_bytes(jogo("siren.mp3"), so_tag);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(recarregar_som("siren").carregado);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
  {
    SCOPED_TRACE("the long Ogg as the phase's track");
    teste::gravar_bytes(ambiente("dark-ambience-loop.ogg"), casos[0].bytes);
    MaiorBloco bloco;
    testing::internal::CaptureStdout();
    tocar_musica("dark-ambience-loop.ogg");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(tocando_musica());
    EXPECT_LT(bloco.maior(), std::size_t{1} << 20) << "streamed, not decoded into memory";
    parar_musica();
    esquecer_musicas();
  }
}

// The whole bank is bounded: effects each within their own bound but too
// many together leave the last slots empty, said as the bank being full.
TEST_F(SomReal, TheBankStopsAtItsBudget) {
  // 59 s each: about 10 MiB once converted to 44.1 kHz stereo.
  const auto& nomes = nomes_do_banco();
  std::vector<std::string> slots;
  for (const auto& e : {"dog-barking-mono.wav", "door.wav", "menu-move.wav", "menu-confirm.wav", "pickup-coin.wav",
                        "pickup-confirm.wav", "wood-hit.wav", "shotgun-blast.wav", "smg-burst.wav", "reload.wav",
                        "empty-click.wav", "enemy-breath.wav", "alarm.wav", "zombie-moan.wav"})
    escrever_wav_cru(jogo(e), TAXA, 1, 8, 59 * TAXA);
  config().volume_efeitos = 1.0;
  testing::internal::CaptureStdout();
  inicializar_audio();
  const std::string saida = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(MIXER_DISPONIVEL);
  int carregados = 0;
  for (const auto& n : nomes) carregados += som_carregado(n);
  EXPECT_EQ(carregados, 12) << "12 of about 10 MiB fit in 128 MiB";
  EXPECT_LE(bytes_do_banco(), BYTES_MAX_BANCO);
  EXPECT_NE(saida.find("Som deixado de fora: " + jogo("alarm.wav").string() +
                       ": o banco de sons chegou ao limite de 128 MiB.\n"),
            std::string::npos)
      << saida;
}

// North and south are rendered only with "Som direcional" on: off at
// start-up, the bank holds the plain sounds alone; switched on during the
// run, the next cue starts the render and the variants join the bank.
TEST_F(SomReal, VariantsOnlyWithSomDirecional) {
  escrever_wav(jogo("dog-growl.ogg"), seno(0.5));
  escrever_wav(jogo("menu-move.wav"), seno(0.1));
  config().som_direcional = false;
  inicializar_audio();
  ASSERT_TRUE(MIXER_DISPONIVEL);
  const std::size_t simples = bytes_do_banco();
  EXPECT_EQ(simples, 4u * static_cast<std::size_t>(0.6 * TAXA)) << "two plain sounds, stereo 16-bit";
  tocar("menu_move");
  esperar_variantes();
  EXPECT_EQ(bytes_do_banco(), simples) << "off: nothing rendered";
  config().som_direcional = true;
  tocar("menu_move");
  esperar_variantes();
  // dog_growl is placed; menu_move is not. North plays faster (shorter), south slower.
  const double rosnado = 4.0 * 0.5 * TAXA;
  EXPECT_NEAR(static_cast<double>(bytes_do_banco() - simples), rosnado / VELOCIDADE_NORTE + rosnado / VELOCIDADE_SUL,
              16.0);
  // On from the start: rendered with the bank.
  inicializar_audio();
  esperar_variantes();
  EXPECT_NEAR(static_cast<double>(bytes_do_banco() - simples), rosnado / VELOCIDADE_NORTE + rosnado / VELOCIDADE_SUL,
              16.0);
}

TEST_F(SomReal, PanIsLinearAndClampedAgainstThePlainLevel) {
#ifdef _WIN32
  // Under wine the disk driver's file stays silent for these long measured
  // runs (levels of 0, cues that never finish); the same checks run on Linux.
  GTEST_SKIP() << "disk-driver measurement does not run under wine";
#endif
  carregar({jogo("menu-move.wav")});
  Niveis ref = ouvir("menu_move");
  ASSERT_GT(ref.esq, 0);
  EXPECT_NEAR(ref.esq, ref.dir, 1.0) << "plain playback adds no balance";

  struct Caso {
    double pos;
    double esq;  // expected fraction of the plain level on each side
    double dir;
  };
  const Caso casos[] = {
      {0, 1, 0},          {1024, 0, 1},        {512, 0.5, 0.5},        {256, 0.75, 0.25},
      {-300, 1, 0},       {5000, 0, 1},        {pan_grade(7, 7), .5, .5}, {pan_grade(0, 20), 1, 0},
      {pan_grade(25, 10), 0, 1}, {PAN_CENTRO, .5, .5},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE("pos " + std::to_string(c.pos));
    Niveis n = ouvir_pan("menu_move", c.pos);
    if (c.esq == 0) {
      EXPECT_EQ(n.esq, 0);
    }
    if (c.dir == 0) {
      EXPECT_EQ(n.dir, 0);
    }
    EXPECT_NEAR(n.esq, c.esq * ref.esq, 0.01 * ref.esq);
    EXPECT_NEAR(n.dir, c.dir * ref.dir, 0.01 * ref.dir);
    if (c.esq == c.dir) {
      EXPECT_EQ(n.esq, n.dir);
    }
  }
  const auto& d = diario_de_deixas().back();
  EXPECT_EQ(d.nome, "menu_move");
  ASSERT_TRUE(d.pan.has_value());
  EXPECT_DOUBLE_EQ(*d.pan, PAN_CENTRO);
  EXPECT_FALSE(d.repetir);
  EXPECT_TRUE(d.tocada);
}

// "Som direcional" off: a grid cue plays exactly as a panned one. On: a thing
// beside the player sounds beside it, distance lowers the level, north and south play
// their own variants of the sound, which stop like the sound itself.
TEST_F(SomReal, GridCueFollowsSomDirecional) {
#ifdef _WIN32
  // Under wine the disk driver's file stays silent for these long measured
  // runs (levels of 0, cues that never finish); the same checks run on Linux.
  GTEST_SKIP() << "disk-driver measurement does not run under wine";
#endif
  carregar({jogo("dog-growl.ogg")});
  auto ouvir_grade = [](int dx, int dy) {
    uintmax_t m = marca();
    tocar_na_grade("dog_growl", dx, dy);
    return medir_desde(m);
  };
  const Niveis centro = ouvir_pan("dog_growl", PAN_CENTRO);
  ASSERT_GT(centro.esq, 0);
  for (int dy : {-3, 0, 3}) {
    Niveis n = ouvir_grade(0, dy);
    EXPECT_NEAR(n.esq, centro.esq, 0.01 * centro.esq) << "off, dy " << dy;
    EXPECT_NEAR(n.dir, centro.dir, 0.01 * centro.dir) << "off, dy " << dy;
  }
  config().som_direcional = true;
  Niveis mesma = ouvir_grade(0, 0);
  EXPECT_NEAR(mesma.esq, centro.esq, 0.01 * centro.esq) << "on the player's row and tile: as it was";
  Niveis perto = ouvir_grade(1, 0), longe = ouvir_grade(5, 0);
  EXPECT_NEAR((longe.esq + longe.dir) / (perto.esq + perto.dir), ganho_da_distancia(5, 0) / ganho_da_distancia(1, 0),
              0.02);
  EXPECT_GT(longe.dir / longe.esq, perto.dir / perto.esq) << "further right, more to the right";
  // One step aside is heard aside: about 8 dB between the ears (the grid
  // rule alone gave 1.2 dB), on the side the thing stands.
  EXPECT_NEAR(20 * std::log10(perto.dir / perto.esq), 8.0, 0.5);
  Niveis esquerda = ouvir_grade(-1, 0);
  EXPECT_NEAR(20 * std::log10(esquerda.esq / esquerda.dir), 8.0, 0.5);
  Niveis norte = ouvir_grade(0, -1), sul = ouvir_grade(0, 1);
  EXPECT_NEAR(norte.esq, norte.dir, 1.0);
  EXPECT_NEAR(sul.esq, sul.dir, 1.0);
  EXPECT_GT(std::fabs(norte.esq - mesma.esq), 0.02 * mesma.esq) << "north plays its own variant";
  EXPECT_GT(std::fabs(sul.esq - mesma.esq), 0.02 * mesma.esq) << "south plays its own variant";
  tocar_na_grade("dog_growl", 0, 2);
  EXPECT_TRUE(tocando("dog_growl"));
  parar_som("dog_growl");
  EXPECT_FALSE(tocando("dog_growl"));
  const auto& d = diario_de_deixas().back();
  EXPECT_EQ(d.dx, 0);
  EXPECT_EQ(d.dy, 2);
}

// "Som mono": both ears get the very same mix, and a placed cue beside the
// player starts with its side's mark (told apart here by their lengths), with
// "Som direcional" off or on; the player's own column has no mark.
TEST_F(SomReal, SomMonoDaOMesmoAosDoisOuvidosEMarcaOLado) {
#ifdef _WIN32
  // Under wine the disk driver's file stays silent for these long measured
  // runs (levels of 0, cues that never finish); the same checks run on Linux.
  GTEST_SKIP() << "disk-driver measurement does not run under wine";
#endif
  escrever_wav(jogo("side-right.wav"), seno(0.05));
  escrever_wav(jogo("side-left.wav"), seno(0.15));
  carregar({jogo("dog-growl.ogg")});
  auto ouvir_grade = [](int dx, int dy) {
    uintmax_t m = marca();
    tocar_na_grade("dog_growl", dx, dy);
    return medir_desde(m);
  };
  const Niveis estereo = ouvir_grade(4, 0);
  ASSERT_GT(estereo.dir, 1.2 * estereo.esq) << "mono off: the balance as ever";
  config().som_mono = true;
  const Niveis centro = ouvir_grade(0, 0), direita = ouvir_grade(4, 0), esquerda = ouvir_grade(-4, 0);
  for (const Niveis& n : {centro, direita, esquerda}) EXPECT_EQ(n.esq, n.dir) << "one mix for both ears";
  const double marca_direita = direita.esq - centro.esq, marca_esquerda = esquerda.esq - centro.esq;
  EXPECT_GT(marca_direita, 0.05 * centro.esq) << "a cue from the right starts with a mark";
  EXPECT_NEAR(marca_esquerda / marca_direita, 3.0, 0.3) << "the left's mark is the left's own";
  config().som_direcional = true;
  for (int dy : {-2, 2}) {
    const Niveis n = ouvir_grade(3, dy);
    EXPECT_EQ(n.esq, n.dir) << "north and south keep their variants, still one mix, dy " << dy;
  }
  const auto& d = diario_de_deixas().back();
  EXPECT_EQ(d.nome, "dog_growl") << "the mark is how the cue sounds, not a cue of its own";
}

// Every sound of the bank is taught in "Sons do jogo" (or known unused), and
// the table names no sound the bank lacks.
TEST(SonsDoJogoNoBanco, CadaNomeDoBancoEnsinadoEOutrosNao) {
  std::set<std::string> banco(nomes_do_banco().begin(), nomes_do_banco().end());
  std::set<std::string> sem_uso(sons_sem_uso().begin(), sons_sem_uso().end());
  for (const std::string& nome : banco)
    EXPECT_TRUE((som_do_jogo(nome) != nullptr) != (sem_uso.count(nome) > 0)) << nome;
  for (const SomDoJogo& s : sons_do_jogo()) EXPECT_TRUE(banco.count(s.nome)) << s.nome;
}

TEST_F(SomReal, PanReadsTheEffectsVolumeAtTheMomentOfTheCue) {
  carregar({jogo("menu-move.wav")});
  Niveis ref = ouvir("menu_move");
  // The bank was loaded at full level; only the cue's own balance changes.
  config().volume_efeitos = 0.5;
  Niveis meia = ouvir_pan("menu_move", 0);
  EXPECT_NEAR(meia.esq, 0.5 * ref.esq, 0.01 * ref.esq);
  EXPECT_EQ(meia.dir, 0);
  config().volume_efeitos = 0.0;
  for (double pos : {0.0, 512.0, 1024.0}) {
    Niveis n = ouvir_pan("menu_move", pos);
    EXPECT_EQ(n.esq, 0) << pos;
    EXPECT_EQ(n.dir, 0) << pos;
  }
}

TEST_F(SomReal, PlainPlaybackOnAChannelThatCarriedAPannedCueIsBalancedAgain) {
  carregar({jogo("menu-move.wav")});
  Niveis ref = ouvir("menu_move");
  Niveis esquerda = ouvir_pan("menu_move", 0);  // takes channel 0, the first free one
  ASSERT_EQ(esquerda.dir, 0);
  Niveis depois = ouvir("menu_move");  // channel 0 again
  EXPECT_NEAR(depois.esq, ref.esq, 1.0);
  EXPECT_NEAR(depois.dir, ref.dir, 1.0);
}

TEST_F(SomReal, WithEveryChannelBusyAPannedCueFallsBackToPlainPlayback) {
  std::vector<int16_t> silencio(TAXA / 10, 0);
  escrever_wav(jogo("door.wav"), silencio);
  carregar({jogo("menu-move.wav")});
  for (int i = 0; i < 48; ++i) tocar("door", true);
  ASSERT_EQ(Mix_Playing(-1), 48);
  limpar();
  tocar_com_pan("menu_move", 0);
  ASSERT_EQ(diario_de_deixas().size(), 1u);
  const Deixa& d = diario_de_deixas()[0];
  EXPECT_EQ(d.nome, "menu_move");
  EXPECT_FALSE(d.pan.has_value()) << "no balance once it went to plain playback";
  EXPECT_FALSE(d.tocada) << "no channel came free, so nothing was heard";
  EXPECT_EQ(Mix_Playing(-1), 48) << "a busy channel is never taken over";
  for (int i = 0; i < 48; ++i) EXPECT_EQ(Mix_GetChunk(i), Mix_GetChunk(0));
}

TEST_F(SomReal, EmptySlotsAndUnknownNamesAreSilentNoOpsButStillJournaled) {
  carregar({});
  uintmax_t m = marca();
  tocar_com_pan("alarm", 0);
  tocar_com_pan("nao_existe", 1024);
  tocar("alarm");
  tocar_passo();
  tocar_porta();
  tocar_ambiente();
  parar_ambiente();
  EXPECT_EQ(Mix_Playing(-1), 0);
  Niveis n = medir_desde(m);
  EXPECT_EQ(n.esq + n.dir, 0);
  EXPECT_EQ(deixas(), (std::vector<std::string>{"alarm", "nao_existe", "alarm", "step_1", "door", "night"}));
  for (const auto& d : diario_de_deixas()) EXPECT_FALSE(d.tocada) << d.nome;
}

TEST_F(SomReal, QuietBedsKeepTheirBaseLevelAfterAVolumeStep) {
#ifdef _WIN32
  // Under wine the disk driver's file stays silent for these long measured
  // runs (levels of 0, cues that never finish); the same checks run on Linux.
  GTEST_SKIP() << "disk-driver measurement does not run under wine";
#endif
  carregar({jogo("menu-move.wav"), ambiente("clima-chuva.wav"), ambiente("clima-chuva-forte.wav")}, 0.8);
  struct Caso {
    const char* nome;
    double base;
  };
  for (double efeitos : {0.8, 0.6}) {
    if (efeitos != 0.8) ajustar_volume(&Configuracoes::volume_efeitos, -0.2);
    ASSERT_DOUBLE_EQ(config().volume_efeitos, efeitos);
    Niveis cheio = ouvir("menu_move");
    for (Caso c : {Caso{"clima_chuva", 0.45}, Caso{"clima_chuva_forte", 0.5}}) {
      Niveis n = ouvir(c.nome);
      EXPECT_NEAR(n.esq / cheio.esq, c.base, 0.02) << c.nome << " at effects " << efeitos;
    }
  }
}

TEST_F(SomReal, AmbienceStartsTwiceAndOneStopEndsBoth) {
  escrever_wav(jogo("menu-move.wav"), seno(0.1));
  if (!tem_programa("oggenc")) GTEST_SKIP() << "oggenc is missing, so no night ambience file";
  fs::create_directories(AMBIENTES_DIR);
  ASSERT_EQ(std::system(("oggenc -Q -o '" + ambiente("cricket-ambience.ogg").string() + "' '" +
                         jogo("menu-move.wav").string() + "'").c_str()), 0);
  inicializar_audio();
  ASSERT_TRUE(som_carregado("night"));
  tocar("menu_move", true);  // an unrelated loop that must survive the stop
  tocar_ambiente();
  tocar_ambiente();
  EXPECT_EQ(Mix_Playing(-1), 3);
  EXPECT_TRUE(diario_de_deixas().back().repetir);
  parar_ambiente();
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(Mix_Playing(0), 1);
}

TEST_F(SomReal, DoorIsAlwaysTheDoorNeverTheCarOrTheGate) {
  // A WAV under an .ogg name decodes all the same: the mixer reads the content.
  carregar({jogo("gate-wood.ogg"), jogo("door-alt.ogg")});
  for (int i = 0; i < 3; ++i) {
    tocar_porta();
    novo_quadro();
  }
  EXPECT_EQ(deixas(), std::vector<std::string>(3, "door")) << "asked for, though not loaded";
  EXPECT_FALSE(tocando("gate_wood"));
  EXPECT_FALSE(tocando("door_alt"));

  escrever_wav(jogo("door.wav"), seno(0.02));
  inicializar_audio();
  for (int i = 0; i < 6; ++i) {
    limpar();
    tocar_porta();
    ASSERT_EQ(diario_de_deixas().size(), 1u);
    EXPECT_EQ(diario_de_deixas()[0].nome, "door") << "quadro " << quadros_do_jogo();
    EXPECT_TRUE(diario_de_deixas()[0].tocada);
    Mix_HaltChannel(-1);
    novo_quadro();
  }
}

TEST_F(SomReal, MusicFollowsItsVolumeAndAMissingFileLeavesTheTrackPlaying) {
  carregar({});
  escrever_wav(ambiente("faixa.wav"), seno(2.0));
  config().volume_musica = 0.5;
  tocar_musica("faixa.wav");
  ASSERT_TRUE(tocando_musica());
  EXPECT_EQ(volume_da_musica(), 64);
  tocar_musica("dark-ambience-loop.ogg");  // not there
  EXPECT_TRUE(tocando_musica());
  ajustar_volume(&Configuracoes::volume_musica, -0.25);
  EXPECT_EQ(volume_da_musica(), 32) << "a volume step reaches the playing track at once";
  parar_musica();
  EXPECT_FALSE(tocando_musica());
}

// The game paused: the music and a looping bed hold where they are, a sound
// started meanwhile still plays, and resuming lets them go on; the phase's
// track plays from memory on its own channel, not from a stream.
TEST_F(SomReal, PauseHoldsTheMusicAndTheBedsAndResumeLetsThemGoOn) {
#ifdef _WIN32
  GTEST_SKIP() << "disk-driver measurement does not run under wine";
#endif
  carregar({ambiente("cricket-ambience.ogg"), jogo("menu-move.wav")});
  escrever_wav(ambiente("faixa.wav"), seno(2.0));
  tocar_musica("faixa.wav");
  EXPECT_FALSE(Mix_PlayingMusic()) << "a short track is decoded once, not streamed";
  tocar("night", true);
  ASSERT_TRUE(tocando_musica());
  ASSERT_TRUE(tocando("night"));
  // The mixed output's level over the next few buffers.
  auto nivel_a_seguir = [] {
    const uintmax_t inicio = marca(), alvo = inicio + 8 * 512 * 4;
    for (int i = 0; i < 5000 && marca() < alvo; ++i) SDL_Delay(2);
    std::ifstream in(saida_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(inicio));
    double n = 0;
    for (char c; in.get(c);) n += std::abs(static_cast<int>(static_cast<signed char>(c)));
    return n;
  };
  EXPECT_GT(nivel_a_seguir(), 0);
  pausar_sons(true);
  EXPECT_FALSE(tocando_musica());
  EXPECT_GE(Mix_Paused(-1), 2) << "the track's channel and the bed's";
  // A buffer mixed just before the pause may still be on its way to the
  // file: measure from two buffers later.
  for (const uintmax_t m = marca() + 2 * 512 * 4; marca() < m;) SDL_Delay(1);
  EXPECT_EQ(nivel_a_seguir(), 0) << "paused: silence";
  tocar("menu_move");
  EXPECT_GT(nivel_a_seguir(), 0) << "a sound started while paused plays";
  pausar_sons(false);
  EXPECT_TRUE(tocando_musica());
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_TRUE(tocando("night"));
}

// Without a sound device the game goes on by speech alone. Run in a fresh
// process, since the mixer here is already open on the disk driver.
TEST(SemMixer, WarnsOnceAndEveryPlayerDoesNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "nenhum_dispositivo", 1);
        teste::PastaTemporaria pasta;
        configurar_caminhos(pasta.caminho().string());
        inicializar_config();
        escrever_wav(fs::path(GAME_DIR) / "menu-move.wav", seno(0.05));
        testing::internal::CaptureStdout();
        inicializar_audio();
        std::string saida = testing::internal::GetCapturedStdout();
        const std::string prefixo = "AVISO: áudio indisponível: ";
        if (saida.rfind(prefixo, 0) != 0 || saida.size() <= prefixo.size() + 1 || saida.back() != '\n') {
          std::fprintf(stderr, "linha: [%s]", saida.c_str());
          std::_Exit(2);
        }
        if (MIXER_DISPONIVEL || som_carregado("menu_move")) std::_Exit(3);
        gravar_diario_de_deixas(true);
        tocar_com_pan("menu_move", 0);
        tocar("menu_move");
        tocar_musica("faixa.wav");
        parar_musica();
        atualizar_volumes();
        if (diario_de_deixas().size() != 2 || diario_de_deixas()[0].tocada) std::_Exit(4);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
