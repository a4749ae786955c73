// The length bound of Ogg Vorbis and MP3 files, read from their structure
// before any decoder runs: exact for what the encoders make, not fooled by a
// file that lies about its length, and refusing framing it cannot follow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "apoio/comprimidos.h"
#include "limites_som.h"

namespace fs = std::filesystem;
using namespace ulvarim;
using namespace ulvarim::teste;

namespace {

double segundos(const LimiteDoSom& l) {
  return l.extensao.taxa ? static_cast<double>(l.extensao.quadros) / l.extensao.taxa : 0;
}

class LimitesDoSom : public testing::Test {
 protected:
  void SetUp() override {
    if (!tem_codificadores()) GTEST_SKIP() << "sox, oggenc or lame is missing";
    pasta_ = fs::temp_directory_path() / ("ulvarim-limites-" + std::to_string(getpid()));
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(pasta_, ec);
  }
  Bytes ogg(const std::string& gerador, int taxa = 44100, const std::string& opcoes = "-q 3") {
    Bytes b = codificar(pasta_, gerador, taxa, "ogg", opcoes);
    EXPECT_FALSE(b.empty());
    return b;
  }
  Bytes mp3(const std::string& gerador, int taxa = 44100, const std::string& opcoes = "-b 128") {
    Bytes b = codificar(pasta_, gerador, taxa, "mp3", opcoes);
    EXPECT_FALSE(b.empty());
    return b;
  }
  fs::path pasta_;
};

// What the encoders make is bounded by its length: an Ogg exactly (its last
// page trims the last block's padding), an MP3 within the frames the encoder
// adds at each end. Clicks and bursts make Vorbis use short blocks, which a
// bound counting every block as long overstated several times over.
TEST_F(LimitesDoSom, EncodersOutputIsBoundedByItsOwnLength) {
  struct Caso {
    const char* nome;
    const char* gerador;
    int taxa;
    double segundos;
  };
  const Caso casos[] = {
      {"a steady tone", "synth 2 sine 440", 44100, 2},
      {"clicks four times a second", "synth 3 square 4", 44100, 3},
      {"bursts of noise", "synth 3 noise tremolo 6 100", 44100, 3},
      {"a short blip", "synth 0.12 sine 1200", 44100, 0.12},
      {"silence at 22 kHz", "trim 0 1.5", 22050, 1.5},
      {"noise at 8 kHz", "synth 2 noise", 8000, 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto esperado = static_cast<std::uint64_t>(std::llround(c.segundos * c.taxa));
    const LimiteDoSom o = limite_do_ogg(ogg(c.gerador, c.taxa));
    ASSERT_EQ(o.falha, FalhaDoSom::Nenhuma);
    EXPECT_EQ(o.extensao.quadros, esperado);
    EXPECT_EQ(o.extensao.taxa, static_cast<std::uint32_t>(c.taxa));
    EXPECT_EQ(o.extensao.canais, 1);
    if (c.taxa < 32000) continue;  // lame would resample it
    const LimiteDoSom m = limite_do_mp3(mp3(c.gerador, c.taxa));
    ASSERT_EQ(m.falha, FalhaDoSom::Nenhuma);
    EXPECT_GE(m.extensao.quadros, esperado);
    // lame pads each end with under two frames of 1,152 samples.
    EXPECT_LT(m.extensao.quadros, esperado + 2 * 1152);
  }
}

// A stream whose last page, or whose VBR header, claims two seconds or less
// while its packets and frames go on for ten minutes is bounded by what they
// make: the lie a decoder reports as its length is never read.
TEST_F(LimitesDoSom, AFileThatUnderstatesItsLengthIsBoundedByWhatItHolds) {
  const Bytes curto = ogg("trim 0 2", 44100, "-q 0");
  const Bytes longo = ogg_alongado(curto, 300, 44100);
  const LimiteDoSom o = limite_do_ogg(longo);
  ASSERT_EQ(o.falha, FalhaDoSom::Nenhuma);
  EXPECT_GT(segundos(o), 600.0);
  EXPECT_LT(segundos(o), 610.0);

  // VBR: the Xing header counts the frames of two seconds.
  const Bytes mp3_curto = mp3("trim 0 2", 32000, "-V 9 -B 32");
  const LimiteDoSom m_curto = limite_do_mp3(mp3_curto);
  ASSERT_LT(segundos(m_curto), 2.2);
  const LimiteDoSom m = limite_do_mp3(mp3_alongado(mp3_curto, 300));
  ASSERT_EQ(m.falha, FalhaDoSom::Nenhuma);
  EXPECT_GT(segundos(m), 600.0);
  EXPECT_LT(segundos(m), 300 * segundos(m_curto) + 0.1);
}

// Ogg framing the reader cannot follow as a decoder would is refused, with
// the reason; a page cut by the end of the file is where the stream stops.
TEST_F(LimitesDoSom, BrokenOggFramingIsRefused) {
  const Bytes base = ogg("synth 8 noise");
  const auto pags = paginas_ogg(base);
  ASSERT_GE(pags.size(), 4u);
  const PaginaOgg audio = pags[pags.size() - 2];
  auto setup = [&](const Bytes& b) {
    const std::string marca = "\x05vorbis";
    return static_cast<std::size_t>(std::search(b.begin(), b.end(), marca.begin(), marca.end()) - b.begin());
  };
  struct Caso {
    const char* nome;
    std::function<void(Bytes&)> mudar;
    FalhaDoSom falha;
  };
  const std::vector<Caso> casos = {
      {"a byte of audio changed, checksum kept", [&](Bytes& b) { b[audio.pos + audio.tamanho - 1] ^= 0x5A; },
       FalhaDoSom::PaginasOgg},
      {"bytes between two pages",
       [&](Bytes& b) {
         b.insert(b.begin() + static_cast<long>(audio.pos), {'l', 'i', 'x', 'o'});
       },
       FalhaDoSom::PaginasOgg},
      {"a page skipped",
       [&](Bytes& b) {
         b.erase(b.begin() + static_cast<long>(audio.pos),
                 b.begin() + static_cast<long>(audio.pos + audio.tamanho));
       },
       FalhaDoSom::PaginasOgg},
      {"a second stream chained after the first",
       [&](Bytes& b) { b.insert(b.end(), base.begin(), base.end()); }, FalhaDoSom::FluxosOgg},
      {"a page of another stream",
       [&](Bytes& b) {
         b[audio.pos + 14] ^= 1;
         selar_pagina(b, audio);
       },
       FalhaDoSom::FluxosOgg},
      {"long blocks of 2^14 samples",
       [&](Bytes& b) {
         b[pags[0].pos + 28 + 28] = 0xE8;
         selar_pagina(b, pags[0]);
       },
       FalhaDoSom::CabecalhoVorbis},
      {"the setup's first codebook without its sync",
       [&](Bytes& b) {
         b[setup(b) + 8] = 'X';
         for (const auto& p : pags)
           if (p.pos <= setup(b) && setup(b) < p.pos + p.tamanho) selar_pagina(b, p);
       },
       FalhaDoSom::CabecalhoVorbis},
      {"cut inside the headers", [&](Bytes& b) { b.resize(pags[1].pos + pags[1].tamanho / 2); },
       FalhaDoSom::CabecalhoVorbis},
      {"Opus in place of Vorbis",
       [&](Bytes& b) {
         std::memcpy(b.data() + pags[0].pos + 28, "OpusHead", 8);
         selar_pagina(b, pags[0]);
       },
       FalhaDoSom::NaoVorbis},
      {"not a page at all", [&](Bytes& b) { b[0] = 'X'; }, FalhaDoSom::PaginasOgg},
  };
  const LimiteDoSom inteiro = limite_do_ogg(base);
  ASSERT_EQ(inteiro.falha, FalhaDoSom::Nenhuma);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Bytes b = base;
    c.mudar(b);
    const LimiteDoSom l = limite_do_ogg(b);
    EXPECT_EQ(l.falha, c.falha);
    EXPECT_EQ(l.extensao.quadros, 0u);
  }
  // Cut in its last page: what the pages before it hold, and no more.
  Bytes cortado(base.begin(), base.begin() + static_cast<long>(pags.back().pos + pags.back().tamanho / 2));
  const LimiteDoSom l = limite_do_ogg(cortado);
  EXPECT_EQ(l.falha, FalhaDoSom::Nenhuma);
  EXPECT_GT(l.extensao.quadros, 0u);
  EXPECT_LT(l.extensao.quadros, inteiro.extensao.quadros);
}

// An MP3's tags are skipped, never counted; bytes after the frames that could
// hide more frames are counted as the densest frames could be; a free
// bitrate, whose frames' lengths no header gives, is refused.
TEST_F(LimitesDoSom, Mp3TagsJunkAndFreeBitrate) {
  const Bytes base = mp3("synth 1 sine 440");
  const LimiteDoSom inteiro = limite_do_mp3(base);
  ASSERT_EQ(inteiro.falha, FalhaDoSom::Nenhuma);
  // An ID3v2 tag of 1,000 bytes (a picture's bytes look like frame headers).
  Bytes id3 = {'I', 'D', '3', 3, 0, 0, 0, 0, 0x07, 0x68};
  for (int i = 0; i < 1000; ++i) id3.push_back(i % 2 ? 0xFB : 0xFF);
  Bytes v1(128, ' ');
  std::memcpy(v1.data(), "TAG", 3);
  const Bytes frame_like = {0xFF, 0xF3, 0x00, 0x00};

  struct Caso {
    const char* nome;
    std::function<Bytes()> fazer;
    double min_s, max_s;  // the bound, in seconds at the stream's rate
  };
  const double s = segundos(inteiro);
  const std::vector<Caso> casos = {
      {"an ID3v2 tag before",
       [&] {
         Bytes b = id3;
         b.insert(b.end(), base.begin(), base.end());
         return b;
       },
       s, s},
      {"an ID3v1 tag after",
       [&] {
         Bytes b = base;
         b.insert(b.end(), v1.begin(), v1.end());
         return b;
       },
       s, s},
      // 4,000 bytes that could be a thousand frames of 1,152 samples at 8 kHz.
      {"frame headers after the frames",
       [&] {
         Bytes b = base;
         for (int i = 0; i < 1000; ++i) b.insert(b.end(), frame_like.begin(), frame_like.end());
         return b;
       },
       s + 1000 * 1152 / 8000.0, 1e9},
      {"a frame's header broken halfway",
       [&] {
         Bytes b = base;
         b[quadros_mp3(base)[20]] = 0;
         return b;
       },
       s, 1e9},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const LimiteDoSom l = limite_do_mp3(c.fazer());
    EXPECT_EQ(l.falha, FalhaDoSom::Nenhuma);
    EXPECT_GE(segundos(l), c.min_s);
    EXPECT_LE(segundos(l), c.max_s);
  }
  // Cut inside its last frame: the frames before it, and that one at most.
  const Bytes cortado(base.begin(), base.end() - 10);
  const LimiteDoSom l = limite_do_mp3(cortado);
  EXPECT_EQ(l.falha, FalhaDoSom::Nenhuma);
  EXPECT_GT(l.extensao.quadros, 0u);
  EXPECT_LE(l.extensao.quadros, inteiro.extensao.quadros);
  Bytes livre = base;
  livre[2] &= 0x0F;
  EXPECT_EQ(limite_do_mp3(livre).falha, FalhaDoSom::Mp3Livre);
  // A tag and nothing after it: nothing a decoder could play.
  Bytes so_tag = id3;
  so_tag.resize(so_tag.size() + 500, 0);
  const LimiteDoSom vazio = limite_do_mp3(so_tag);
  EXPECT_EQ(vazio.falha, FalhaDoSom::Nenhuma);
  EXPECT_EQ(vazio.extensao.quadros, 0u);
}

}  // namespace

namespace {

// Setup headers whose codewords' lengths do not fill their tree exactly,
// each found by the sound fuzzer: one asks for more codewords than the tree
// has room for (one length shortened), one for fewer. libvorbis divided by
// zero decoding either, and took the game down with it.
TEST(LimitesDoSomArquivos, ACodebookThatDoesNotFillItsTreeIsRefused) {
  const char* fonte = std::getenv("ULVARIM_FONTE");
  ASSERT_NE(fonte, nullptr);
  for (const char* nome : {"ogg-livro-de-codigos-cheio-demais.ogg", "ogg-livro-de-codigos-incompleto.ogg"}) {
    const fs::path p = fs::path(fonte) / "fuzz/regressao/som" / nome;
    const Bytes b = ler_bytes(p);
    ASSERT_FALSE(b.empty()) << p;
    EXPECT_EQ(limite_do_ogg(b).falha, FalhaDoSom::CabecalhoVorbis) << nome;
  }
  // The stream the first came from, its one length as the encoder wrote it.
  const Bytes original = ler_bytes(fs::path(fonte) / "fuzz/corpus/som/tom.ogg");
  EXPECT_EQ(limite_do_ogg(original).falha, FalhaDoSom::Nenhuma);
}

}  // namespace
