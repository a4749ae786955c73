// Compressed sound files for tests, made by the machine's own encoders (sox,
// oggenc, lame) and then taken apart page by page or frame by frame to make
// the damaged and lying files a player's pack might hold.
#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ulvarim::teste {

using Bytes = std::vector<std::uint8_t>;

inline bool tem_codificadores() {
  return std::system(
             "command -v sox >/dev/null 2>&1 && command -v oggenc >/dev/null 2>&1 && "
             "command -v lame >/dev/null 2>&1") == 0;
}

inline Bytes ler_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void gravar_bytes(const std::filesystem::path& p, const Bytes& b) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A sound made by sox from its generator (e.g. "synth 2 sine 440"), mono at
// `taxa`, then encoded: "ogg" with oggenc, "mp3" with lame, each with its
// options. Empty when a program failed.
inline Bytes codificar(const std::filesystem::path& pasta, const std::string& gerador, int taxa,
                       const std::string& formato, const std::string& opcoes) {
  std::filesystem::create_directories(pasta);
  const auto wav = pasta / "fonte.wav", saida = pasta / ("saida." + formato);
  std::string cmd =
      "sox -q -V1 -n -r " + std::to_string(taxa) + " -c 1 -b 16 '" + wav.string() + "' " + gerador;
  if (std::system(cmd.c_str()) != 0) return {};
  cmd = formato == "ogg" ? "oggenc -Q " + opcoes + " -o '" + saida.string() + "' '" + wav.string() + "'"
                         : "lame --quiet " + opcoes + " '" + wav.string() + "' '" + saida.string() + "'";
  if (std::system(cmd.c_str()) != 0) return {};
  return ler_bytes(saida);
}

// ---- Ogg pages ------------------------------------------------------------

struct PaginaOgg {
  std::size_t pos = 0, tamanho = 0;
  int pacotes_terminados = 0;
};

// The pages of a well-made file, in order.
inline std::vector<PaginaOgg> paginas_ogg(const Bytes& b) {
  std::vector<PaginaOgg> v;
  for (std::size_t pos = 0; pos + 27 <= b.size();) {
    PaginaOgg p;
    p.pos = pos;
    std::size_t corpo = 0;
    for (int i = 0; i < b[pos + 26]; ++i) {
      corpo += b[pos + 27 + i];
      p.pacotes_terminados += b[pos + 27 + i] < 255;
    }
    p.tamanho = 27 + b[pos + 26] + corpo;
    v.push_back(p);
    pos += p.tamanho;
  }
  return v;
}

inline void gravar32(Bytes& b, std::size_t pos, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[pos + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Writes the page's checksum again after a change (CRC-32, polynomial
// 0x04C11DB7, over the page with its checksum field as zeros).
inline void selar_pagina(Bytes& b, const PaginaOgg& p) {
  gravar32(b, p.pos + 22, 0);
  std::uint32_t crc = 0;
  for (std::size_t i = p.pos; i < p.pos + p.tamanho; ++i) {
    crc ^= static_cast<std::uint32_t>(b[i]) << 24;
    for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  gravar32(b, p.pos + 22, crc);
}

inline void gravar_granulo(Bytes& b, const PaginaOgg& p, std::uint64_t g) {
  gravar32(b, p.pos + 6, static_cast<std::uint32_t>(g));
  gravar32(b, p.pos + 10, static_cast<std::uint32_t>(g >> 32));
}

// The same stream with its audio pages played `vezes` times over, each page
// numbered and sealed, and the last page saying the stream ends at
// `granulo_final` (a lie when it is short).
inline Bytes ogg_alongado(const Bytes& ogg, int vezes, std::uint64_t granulo_final) {
  const auto pags = paginas_ogg(ogg);
  std::size_t cabecalhos = 0;
  for (int pacotes = 0; cabecalhos < pags.size() && pacotes < 3; ++cabecalhos)
    pacotes += pags[cabecalhos].pacotes_terminados;
  Bytes out(ogg.begin(), ogg.begin() + static_cast<long>(pags[cabecalhos].pos));
  std::uint32_t seq = static_cast<std::uint32_t>(cabecalhos);
  PaginaOgg ultima;
  for (int k = 0; k < vezes; ++k)
    for (std::size_t i = cabecalhos; i < pags.size(); ++i) {
      PaginaOgg p{out.size(), pags[i].tamanho, pags[i].pacotes_terminados};
      out.insert(out.end(), ogg.begin() + static_cast<long>(pags[i].pos),
                 ogg.begin() + static_cast<long>(pags[i].pos + pags[i].tamanho));
      out[p.pos + 5] &= static_cast<std::uint8_t>(~4u);
      gravar32(out, p.pos + 18, seq++);
      selar_pagina(out, p);
      ultima = p;
    }
  out[ultima.pos + 5] |= 4;
  gravar_granulo(out, ultima, granulo_final);
  selar_pagina(out, ultima);
  return out;
}

// ---- MP3 frames (layer III, what lame makes) --------------------------------

inline std::size_t bytes_do_quadro(const Bytes& b, std::size_t pos) {
  static constexpr std::array<int, 15> MPEG1 = {0,   32,  40,  48,  56,  64,  80, 96,
                                                112, 128, 160, 192, 224, 256, 320};
  static constexpr std::array<int, 15> MPEG2 = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static constexpr std::array<int, 3> HZ = {44100, 48000, 32000};
  const int versao = (b[pos + 1] >> 3) & 3;
  const int kbps = (versao == 3 ? MPEG1 : MPEG2)[b[pos + 2] >> 4];
  const int hz = HZ[(b[pos + 2] >> 2) & 3] >> (versao == 3 ? 0 : versao == 2 ? 1 : 2);
  return static_cast<std::size_t>((versao == 3 ? 144 : 72) * kbps * 1000 / hz + ((b[pos + 2] >> 1) & 1));
}

inline std::vector<std::size_t> quadros_mp3(const Bytes& b) {
  std::vector<std::size_t> v;
  for (std::size_t pos = 0; pos + 4 <= b.size() && b[pos] == 0xFF; pos += bytes_do_quadro(b, pos))
    v.push_back(pos);
  return v;
}

// The same stream with its audio frames played `vezes` times over behind its
// first frame, the encoder's Xing or Info note, which still counts the
// frames of the stream as it was.
inline Bytes mp3_alongado(const Bytes& mp3, int vezes) {
  const auto q = quadros_mp3(mp3);
  Bytes out(mp3.begin(), mp3.begin() + static_cast<long>(q[1]));
  for (int k = 0; k < vezes; ++k) out.insert(out.end(), mp3.begin() + static_cast<long>(q[1]), mp3.end());
  return out;
}

}  // namespace ulvarim::teste
