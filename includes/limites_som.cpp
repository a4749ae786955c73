// The length bound of compressed sound files, from their structure alone.
#include "limites_som.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace ulvarim {

namespace {

// ---- Ogg Vorbis ------------------------------------------------------------

// Vorbis packs its headers' fields from the lowest bit of each byte up.
class Bits {
 public:
  explicit Bits(std::span<const std::uint8_t> d, std::size_t byte_inicial = 0)
      : d_(d), pos_(byte_inicial * 8) {}

  // The next n bits (n ≤ 32); past the end, 0 and the reader stays failed.
  std::uint32_t ler(int n) {
    if (falhou_ || static_cast<std::uint64_t>(n) > restantes()) {
      falhou_ = true;
      return 0;
    }
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i, ++pos_)
      v |= static_cast<std::uint32_t>((d_[pos_ >> 3] >> (pos_ & 7)) & 1u) << i;
    return v;
  }
  void pular(std::uint64_t n) {
    if (falhou_ || n > restantes()) {
      falhou_ = true;
      return;
    }
    pos_ += n;
  }
  std::uint64_t restantes() const { return static_cast<std::uint64_t>(d_.size()) * 8 - pos_; }
  bool falhou() const { return falhou_; }

 private:
  std::span<const std::uint8_t> d_;
  std::uint64_t pos_;
  bool falhou_ = false;
};

int ilog(std::uint32_t x) {
  int r = 0;
  for (; x; x >>= 1) ++r;
  return r;
}

// The largest r with r^dim ≤ entradas: the values of a lattice codebook.
std::uint64_t valores_da_grade(std::uint32_t entradas, std::uint32_t dim) {
  std::uint64_t r = 0;
  for (;;) {
    std::uint64_t p = 1;
    for (std::uint32_t i = 0; i < dim && p <= entradas; ++i) p *= r + 1;
    if (p > entradas) return r;
    ++r;
  }
}

bool cabecalho_vorbis(std::span<const std::uint8_t> p, std::uint8_t tipo) {
  return p.size() >= 7 && p[0] == tipo && std::memcmp(p.data() + 1, "vorbis", 6) == 0;
}

struct Identificacao {
  int canais = 0;
  std::uint32_t taxa = 0;
  std::uint32_t bloco_curto = 0, bloco_longo = 0;
};

std::optional<Identificacao> ler_identificacao(std::span<const std::uint8_t> p) {
  if (p.size() < 30) return std::nullopt;
  auto u32 = [&](std::size_t i) {
    return static_cast<std::uint32_t>(p[i]) | static_cast<std::uint32_t>(p[i + 1]) << 8 |
           static_cast<std::uint32_t>(p[i + 2]) << 16 | static_cast<std::uint32_t>(p[i + 3]) << 24;
  };
  Identificacao id;
  id.canais = p[11];
  id.taxa = u32(12);
  const int curto = p[28] & 15, longo = p[28] >> 4;
  if (u32(7) != 0 || id.canais == 0 || id.taxa == 0 || curto < 6 || longo > 13 || curto > longo ||
      !(p[29] & 1))
    return std::nullopt;
  id.bloco_curto = 1u << curto;
  id.bloco_longo = 1u << longo;
  return id;
}

// The setup header read forward, field by field, to its mode table: each
// mode's block flag (long or short), in order. Nothing but the modes is
// kept; the rest is read only to know where the modes start, so that no
// bytes put after them can pass for them.
std::optional<std::vector<bool>> ler_modos(std::span<const std::uint8_t> p, int canais) {
  Bits b(p, 7);
  const std::uint32_t livros = b.ler(8) + 1;
  for (std::uint32_t l = 0; l < livros && !b.falhou(); ++l) {
    if (b.ler(24) != 0x564342) return std::nullopt;
    const std::uint32_t dim = b.ler(16);
    const std::uint32_t entradas = b.ler(24);
    if (b.falhou() || dim == 0 || entradas == 0) return std::nullopt;
    // The codewords' lengths must fill a prefix code's tree exactly (their
    // 2^-length add up to one), unless a single codeword is used: no decoder
    // can build an overfull tree, and libvorbis refuses an underfull one
    // too, but leaves the book zeroed behind it, and the next read divides
    // by its zero dimensions.
    std::uint64_t ocupado = 0, usadas = 0;
    auto palavras = [&](std::uint64_t n, std::uint32_t comprimento) {
      if (comprimento > 32) return false;
      ocupado += n << (32 - comprimento);
      usadas += n;
      return ocupado <= (std::uint64_t{1} << 32);
    };
    if (b.ler(1)) {
      // Ordered lengths: runs of entries with one length each.
      std::uint32_t atual = 0;
      std::uint32_t comprimento = b.ler(5) + 1;
      while (atual < entradas && !b.falhou()) {
        const std::uint32_t n = b.ler(ilog(entradas - atual));
        atual += n;
        if (atual > entradas || !palavras(n, comprimento++)) return std::nullopt;
      }
    } else {
      const bool esparso = b.ler(1);
      for (std::uint32_t e = 0; e < entradas && !b.falhou(); ++e)
        if ((!esparso || b.ler(1)) && !palavras(1, b.ler(5) + 1)) return std::nullopt;
    }
    if (usadas > 1 && ocupado != (std::uint64_t{1} << 32)) return std::nullopt;
    const std::uint32_t busca = b.ler(4);
    if (busca == 1 || busca == 2) {
      b.pular(64);
      const std::uint32_t bits_valor = b.ler(4) + 1;
      b.ler(1);
      const std::uint64_t valores =
          busca == 1 ? valores_da_grade(entradas, dim) : static_cast<std::uint64_t>(entradas) * dim;
      if (valores > b.restantes() / bits_valor) return std::nullopt;
      b.pular(valores * bits_valor);
    } else if (busca != 0) {
      return std::nullopt;
    }
  }
  const std::uint32_t tempos = b.ler(6) + 1;
  for (std::uint32_t t = 0; t < tempos; ++t)
    if (b.ler(16) != 0) return std::nullopt;
  const std::uint32_t pisos = b.ler(6) + 1;
  for (std::uint32_t f = 0; f < pisos && !b.falhou(); ++f) {
    const std::uint32_t tipo = b.ler(16);
    if (tipo == 0) {
      b.pular(8 + 16 + 16 + 6 + 8);
      const std::uint32_t n = b.ler(4) + 1;
      for (std::uint32_t i = 0; i < n; ++i)
        if (b.ler(8) >= livros) return std::nullopt;
    } else if (tipo == 1) {
      const std::uint32_t particoes = b.ler(5);
      std::array<std::uint32_t, 32> classe_de{};
      int maior = -1;
      for (std::uint32_t i = 0; i < particoes; ++i) {
        classe_de[i] = b.ler(4);
        maior = std::max(maior, static_cast<int>(classe_de[i]));
      }
      std::array<std::uint32_t, 16> dimensoes{};
      for (int c = 0; c <= maior; ++c) {
        dimensoes[static_cast<std::size_t>(c)] = b.ler(3) + 1;
        const std::uint32_t sub = b.ler(2);
        if (sub && b.ler(8) >= livros) return std::nullopt;
        for (std::uint32_t j = 0; j < (1u << sub); ++j)
          if (static_cast<int>(b.ler(8)) - 1 >= static_cast<int>(livros)) return std::nullopt;
      }
      b.ler(2);
      const std::uint32_t bits_x = b.ler(4);
      std::uint32_t valores = 0;
      for (std::uint32_t i = 0; i < particoes; ++i) valores += dimensoes[classe_de[i]];
      b.pular(static_cast<std::uint64_t>(valores) * bits_x);
    } else {
      return std::nullopt;
    }
  }
  const std::uint32_t residuos = b.ler(6) + 1;
  for (std::uint32_t r = 0; r < residuos && !b.falhou(); ++r) {
    if (b.ler(16) > 2) return std::nullopt;
    b.pular(24 + 24 + 24);
    const std::uint32_t classes = b.ler(6) + 1;
    if (b.ler(8) >= livros) return std::nullopt;
    std::array<std::uint32_t, 64> cascata{};
    for (std::uint32_t c = 0; c < classes; ++c) {
      const std::uint32_t baixos = b.ler(3);
      cascata[c] = (b.ler(1) ? b.ler(5) << 3 : 0) | baixos;
    }
    for (std::uint32_t c = 0; c < classes; ++c)
      for (int j = 0; j < 8; ++j)
        if ((cascata[c] >> j) & 1u) {
          if (b.ler(8) >= livros) return std::nullopt;
        }
  }
  const std::uint32_t mapeamentos = b.ler(6) + 1;
  const int bits_canal = ilog(static_cast<std::uint32_t>(canais - 1));
  for (std::uint32_t m = 0; m < mapeamentos && !b.falhou(); ++m) {
    if (b.ler(16) != 0) return std::nullopt;
    const std::uint32_t submapas = b.ler(1) ? b.ler(4) + 1 : 1;
    if (b.ler(1)) {
      const std::uint32_t passos = b.ler(8) + 1;
      for (std::uint32_t i = 0; i < passos; ++i) {
        const std::uint32_t magnitude = b.ler(bits_canal), angulo = b.ler(bits_canal);
        if (magnitude == angulo || magnitude >= static_cast<std::uint32_t>(canais) ||
            angulo >= static_cast<std::uint32_t>(canais))
          return std::nullopt;
      }
    }
    if (b.ler(2) != 0) return std::nullopt;
    if (submapas > 1)
      for (int c = 0; c < canais; ++c)
        if (b.ler(4) >= submapas) return std::nullopt;
    for (std::uint32_t s = 0; s < submapas; ++s) {
      b.ler(8);
      if (b.ler(8) >= pisos || b.ler(8) >= residuos) return std::nullopt;
    }
  }
  const std::uint32_t n_modos = b.ler(6) + 1;
  std::vector<bool> modos;
  for (std::uint32_t i = 0; i < n_modos; ++i) {
    modos.push_back(b.ler(1) != 0);
    if (b.ler(16) != 0 || b.ler(16) != 0 || b.ler(8) >= mapeamentos) return std::nullopt;
  }
  if (b.ler(1) != 1 || b.falhou()) return std::nullopt;
  return modos;
}

std::uint32_t crc_ogg(std::span<const std::uint8_t> pagina) {
  static const auto tabela = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < pagina.size(); ++i) {
    // The checksum's own field counts as zeros.
    const std::uint8_t b = (i >= 22 && i < 26) ? 0 : pagina[i];
    crc = (crc << 8) ^ tabela[((crc >> 24) ^ b) & 0xFF];
  }
  return crc;
}

std::uint32_t le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The packets of one Vorbis stream, in order, as the pages bring them.
class FluxoVorbis {
 public:
  // False when the stream cannot be bounded (r.falha says why).
  bool pacote(std::span<const std::uint8_t> p, LimiteDoSom& r) {
    switch (n_++) {
      case 0: {
        if (!cabecalho_vorbis(p, 1)) return falhar(r, FalhaDoSom::NaoVorbis);
        const auto id = ler_identificacao(p);
        if (!id) return falhar(r, FalhaDoSom::CabecalhoVorbis);
        id_ = *id;
        r.extensao.canais = id_.canais;
        r.extensao.taxa = id_.taxa;
        return true;
      }
      case 1: return cabecalho_vorbis(p, 3) || falhar(r, FalhaDoSom::CabecalhoVorbis);
      case 2: {
        auto modos = cabecalho_vorbis(p, 5) ? ler_modos(p, id_.canais) : std::nullopt;
        if (!modos) return falhar(r, FalhaDoSom::CabecalhoVorbis);
        modos_ = std::move(*modos);
        bits_modo_ = ilog(static_cast<std::uint32_t>(modos_.size() - 1));
        return true;
      }
      default: audio(p, r); return true;
    }
  }
  bool cabecalhos_lidos() const { return n_ >= 3; }
  // What the last packet added: the most a trim of the end can take away.
  std::uint64_t ultimo() const { return ultimo_; }

 private:
  static bool falhar(LimiteDoSom& r, FalhaDoSom f) {
    r.falha = f;
    return false;
  }

  void audio(std::span<const std::uint8_t> p, LimiteDoSom& r) {
    // A packet that says it is no audio makes nothing; one whose block
    // cannot be told is taken as long, the most a packet can make.
    std::uint32_t bloco = id_.bloco_longo;
    if (!p.empty()) {
      if (p[0] & 1) return;
      const std::uint32_t modo = (p[0] >> 1) & ((1u << bits_modo_) - 1);
      if (modo < modos_.size() && !modos_[modo]) bloco = id_.bloco_curto;
    }
    // The first block only primes the overlap; each later one finishes the
    // second half of the one before and the first half of itself.
    ultimo_ = anterior_ ? anterior_ / 4 + bloco / 4 : 0;
    r.extensao.quadros += ultimo_;
    anterior_ = bloco;
  }

  int n_ = 0;
  Identificacao id_;
  std::vector<bool> modos_;
  int bits_modo_ = 0;
  std::uint32_t anterior_ = 0;
  std::uint64_t ultimo_ = 0;
};

// ---- MP3 -------------------------------------------------------------------

struct QuadroMp3 {
  int versao = 0;  // the header's two bits: 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
  int camada = 0;  // 1 to 3
  int indice_taxa = 0;
  std::uint32_t taxa = 0;
  std::uint32_t amostras = 0;
  std::size_t bytes = 0;  // 0: a free bitrate
  int canais = 0;
  bool com_crc = false;
};

// Any four bytes a decoder hunting for a frame might take for a header.
bool parece_quadro(const std::uint8_t* p) {
  return p[0] == 0xFF && (p[1] & 0xE0) == 0xE0 && ((p[1] >> 1) & 3) != 0 && (p[2] >> 4) != 15 &&
         ((p[2] >> 2) & 3) != 3;
}

// A header by the standard's rules, none of its fields reserved.
std::optional<QuadroMp3> quadro_mp3(const std::uint8_t* p) {
  if (!parece_quadro(p)) return std::nullopt;
  QuadroMp3 q;
  q.versao = (p[1] >> 3) & 3;
  q.camada = 4 - ((p[1] >> 1) & 3);
  if (q.versao == 1 || (q.versao == 0 && q.camada != 3) || (p[3] & 3) == 2) return std::nullopt;
  static constexpr std::uint16_t KBPS[5][15] = {
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1, I
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1, II
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1, III
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2 and 2.5, I
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG-2 and 2.5, II and III
  };
  static constexpr std::uint32_t HZ[3] = {44100, 48000, 32000};
  const bool mpeg1 = q.versao == 3;
  q.indice_taxa = (p[2] >> 2) & 3;
  q.taxa = HZ[q.indice_taxa] >> (mpeg1 ? 0 : q.versao == 2 ? 1 : 2);
  const std::uint32_t kbps = KBPS[mpeg1 ? q.camada - 1 : (q.camada == 1 ? 3 : 4)][p[2] >> 4];
  const std::uint32_t enchimento = (p[2] >> 1) & 1;
  q.amostras = q.camada == 1 ? 384 : (q.camada == 3 && !mpeg1) ? 576 : 1152;
  if (kbps) {
    if (q.camada == 1)
      q.bytes = (12 * kbps * 1000 / q.taxa + enchimento) * 4;
    else
      q.bytes = q.amostras / 8 * kbps * 1000 / q.taxa + enchimento;
  }
  q.canais = (p[3] >> 6) == 3 ? 1 : 2;
  q.com_crc = !(p[1] & 1);
  return q;
}

// The frames a decoder, once locked on them, reads one after the other: the
// same version, layer and rate.
bool mesma_corrente(const QuadroMp3& a, const QuadroMp3& b) {
  return a.versao == b.versao && a.camada == b.camada && a.indice_taxa == b.indice_taxa;
}

// A Xing, Info or VBRI frame: the encoder's note of the stream, silence that
// decoders do not play. Only its tag is looked at, never its counts.
bool quadro_de_nota(std::span<const std::uint8_t> d, std::size_t pos, const QuadroMp3& q) {
  if (q.camada != 3) return false;
  const std::size_t lado = q.versao == 3 ? (q.canais == 1 ? 17 : 32) : (q.canais == 1 ? 9 : 17);
  auto tem = [&](std::size_t off, const char* tag) {
    return off + 4 <= q.bytes && pos + off + 4 <= d.size() && std::memcmp(d.data() + pos + off, tag, 4) == 0;
  };
  const std::size_t off = 4 + (q.com_crc ? 2 : 0) + lado;
  return tem(off, "Xing") || tem(off, "Info") || tem(4 + 32, "VBRI");
}

// Past the end of the frames that follow one another a decoder hunts for
// more, and may find frames anywhere in the bytes left: each has a header of
// four bytes and makes at most 1,152 samples at 8,000 Hz.
constexpr std::uint64_t AMOSTRAS_MAX_POR_QUADRO = 1152;
constexpr std::uint64_t TAXA_MIN_MP3 = 8000;
constexpr std::uint64_t BYTES_MIN_POR_QUADRO = 4;

// Frames a decoder that loses the frames' thread re-reads at most before it
// is back on a thread again (its look-ahead when it locks on).
constexpr std::size_t QUADROS_DE_RELEITURA = 10;

std::size_t depois_das_id3v2(std::span<const std::uint8_t> d) {
  std::size_t pos = 0;
  while (d.size() - pos >= 10 && std::memcmp(d.data() + pos, "ID3", 3) == 0) {
    const std::uint8_t* h = d.data() + pos;
    if (h[3] == 0xFF || h[4] == 0xFF || ((h[6] | h[7] | h[8] | h[9]) & 0x80)) break;
    const std::size_t tamanho = (static_cast<std::size_t>(h[6]) << 21) |
                                (static_cast<std::size_t>(h[7]) << 14) |
                                (static_cast<std::size_t>(h[8]) << 7) | h[9];
    const std::size_t total = 10 + tamanho + ((h[5] & 0x10) ? 10 : 0);
    if (total >= d.size() - pos) return d.size();
    pos += total;
  }
  return pos;
}

// The trailing tags a player's tools add (ID3v1, APEv2), when no byte in
// them could pass for a frame: none can be decoded, whatever a decoder
// makes of them. Returns where the bytes before them end.
std::size_t antes_das_etiquetas(std::span<const std::uint8_t> d, std::size_t inicio) {
  auto sem_quadros = [&](std::size_t a, std::size_t b) {
    for (std::size_t i = a; i + 4 <= b; ++i)
      if (parece_quadro(d.data() + i)) return false;
    return true;
  };
  std::size_t fim = d.size();
  for (bool mudou = true; mudou;) {
    mudou = false;
    if (fim - inicio >= 128 && std::memcmp(d.data() + fim - 128, "TAG", 3) == 0 &&
        sem_quadros(fim - 128, fim)) {
      fim -= 128;
      mudou = true;
    }
    if (fim - inicio >= 32 && std::memcmp(d.data() + fim - 32, "APETAGEX", 8) == 0) {
      const std::uint8_t* rodape = d.data() + fim - 32;
      const std::size_t tamanho = le32(rodape + 12) + ((le32(rodape + 20) & 0x80000000u) ? 32 : 0);
      if (tamanho <= fim - inicio && tamanho >= 32 && sem_quadros(fim - tamanho, fim)) {
        fim -= tamanho;
        mudou = true;
      }
    }
  }
  return fim;
}

}  // namespace

LimiteDoSom limite_do_ogg(std::span<const std::uint8_t> d) {
  LimiteDoSom r;
  auto falha = [&](FalhaDoSom f) {
    r.falha = f;
    r.extensao = {};
    return r;
  };
  FluxoVorbis fluxo;
  std::vector<std::uint8_t> pacote;
  bool pendente = false, primeira = true, fim_do_fluxo = false;
  std::uint32_t serie = 0, sequencia = 0;
  std::uint64_t granulo = 0;
  std::size_t pos = 0;
  while (pos < d.size()) {
    const std::size_t resta = d.size() - pos;
    const std::uint8_t* h = d.data() + pos;
    // A page cut by the end of the file is one no decoder ever completes;
    // any other bytes between pages are refused.
    if (std::memcmp(h, "OggS", std::min<std::size_t>(resta, 4)) != 0) return falha(FalhaDoSom::PaginasOgg);
    if (resta < 27 || resta < 27u + h[26]) break;
    std::size_t corpo = 0;
    for (int i = 0; i < h[26]; ++i) corpo += h[27 + i];
    const std::size_t tamanho = 27u + h[26] + corpo;
    if (resta < tamanho) break;
    if (h[4] != 0 || crc_ogg(d.subspan(pos, tamanho)) != le32(h + 22)) return falha(FalhaDoSom::PaginasOgg);
    const std::uint8_t tipo = h[5];
    const std::uint32_t serie_pagina = le32(h + 14), sequencia_pagina = le32(h + 18);
    if (primeira) {
      if (!(tipo & 2)) return falha(FalhaDoSom::PaginasOgg);
      serie = serie_pagina;
    } else {
      if (serie_pagina != serie || (tipo & 2) || fim_do_fluxo) return falha(FalhaDoSom::FluxosOgg);
      if (sequencia_pagina != sequencia + 1) return falha(FalhaDoSom::PaginasOgg);
    }
    if (static_cast<bool>(tipo & 1) != pendente) return falha(FalhaDoSom::PaginasOgg);
    const std::uint8_t* dado = h + 27 + h[26];
    for (int i = 0; i < h[26]; ++i) {
      const std::size_t laco = h[27 + i];
      // Only the headers are kept whole; of an audio packet, its first byte
      // says its block.
      if (!fluxo.cabecalhos_lidos() || pacote.empty()) pacote.insert(pacote.end(), dado, dado + laco);
      dado += laco;
      pendente = true;
      if (laco < 255) {
        if (!fluxo.pacote(pacote, r)) return falha(r.falha);
        pacote.clear();
        pendente = false;
      }
    }
    granulo = (static_cast<std::uint64_t>(le32(h + 10)) << 32) | le32(h + 6);
    fim_do_fluxo = tipo & 4;
    primeira = false;
    sequencia = sequencia_pagina;
    pos += tamanho;
  }
  if (!fluxo.cabecalhos_lidos())
    return falha(primeira ? FalhaDoSom::PaginasOgg : FalhaDoSom::CabecalhoVorbis);
  // The last page's position may end the stream short of its last block (an
  // encoder trims its padding so), never by more than that block makes.
  if (fim_do_fluxo && granulo < r.extensao.quadros)
    r.extensao.quadros -= std::min(fluxo.ultimo(), r.extensao.quadros - granulo);
  return r;
}

LimiteDoSom limite_do_mp3(std::span<const std::uint8_t> d) {
  LimiteDoSom r;
  const std::size_t inicio = depois_das_id3v2(d);
  // Zeros a tag's tool left before the first frame hold nothing to decode.
  std::size_t pos = inicio;
  while (pos < d.size() && d[pos] == 0) ++pos;
  // The frames one after the other, each start kept for a decoder that has
  // to hunt again near their end.
  struct Feito {
    std::size_t pos;
    std::uint64_t quadros;  // counted before this frame
  };
  std::vector<Feito> feitos;
  std::optional<QuadroMp3> primeiro;
  while (pos < d.size() && d.size() - pos >= 4) {
    const auto q = quadro_mp3(d.data() + pos);
    if (!q || (primeiro && (!mesma_corrente(*q, *primeiro) || q->bytes == 0))) break;
    if (!primeiro) {
      if (q->bytes == 0) {
        r.falha = FalhaDoSom::Mp3Livre;
        return r;
      }
      primeiro = q;
      r.extensao.taxa = q->taxa;
    }
    feitos.push_back({pos, r.extensao.quadros});
    if (feitos.size() > 1 || !quadro_de_nota(d, pos, *q)) r.extensao.quadros += q->amostras;
    r.extensao.canais = std::max(r.extensao.canais, q->canais);
    pos += q->bytes;
  }
  pos = std::min(pos, d.size());
  const std::size_t fim = antes_das_etiquetas(d, pos);
  if (pos >= fim) return r;
  // Bytes left that are no frame of the thread: a decoder may drop the last
  // frames read and hunt through them and all that follows.
  std::size_t desde = pos;
  if (!feitos.empty()) {
    const Feito& f = feitos[feitos.size() - std::min(feitos.size(), QUADROS_DE_RELEITURA)];
    desde = f.pos;
    r.extensao.quadros = f.quadros;
  }
  std::size_t caca = desde;
  while (caca + 4 <= d.size() && !parece_quadro(d.data() + caca)) ++caca;
  if (caca + 4 > d.size()) return r;
  if (!primeiro) r.extensao.taxa = static_cast<std::uint32_t>(TAXA_MIN_MP3);
  const std::uint64_t quadros_possiveis = (d.size() - caca) / BYTES_MIN_POR_QUADRO + 1;
  const std::uint64_t amostras = quadros_possiveis * AMOSTRAS_MAX_POR_QUADRO;
  r.extensao.quadros += (amostras * r.extensao.taxa + TAXA_MIN_MP3 - 1) / TAXA_MIN_MP3;
  r.extensao.canais = 2;
  return r;
}

}  // namespace ulvarim
