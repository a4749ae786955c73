// How long a compressed sound file can play, read from its own structure
// before any decoder runs. A decoder trusts what a file says of its length
// (an Ogg's last page, an MP3's VBR header) and the mixer decodes a file whole
// into memory, so a pack's file of a few MiB claiming a second could decode
// to gigabytes. These readers count what each block or frame makes instead.
#pragma once
#include <cstdint>
#include <span>

namespace ulvarim {

// At most this many sample frames, at this rate, in this many channels.
struct ExtensaoDoSom {
  std::uint64_t quadros = 0;
  std::uint32_t taxa = 0;
  int canais = 0;
};

// Why a file's structure could not be bounded.
enum class FalhaDoSom {
  Nenhuma,
  // Ogg, but not Vorbis inside (Opus, FLAC, ...): not a format the game reads.
  NaoVorbis,
  // Pages without their capture pattern or version, a wrong checksum, bytes
  // between pages, a page out of sequence or a packet continued wrongly.
  PaginasOgg,
  // More than one logical stream (chained or multiplexed).
  FluxosOgg,
  // The identification, comment or setup header cannot be read.
  CabecalhoVorbis,
  // An MP3 whose first frame has a free bitrate: its frames' lengths are not
  // in their headers.
  Mp3Livre,
};

struct LimiteDoSom {
  FalhaDoSom falha = FalhaDoSom::Nenhuma;
  ExtensaoDoSom extensao;
};

// Ogg Vorbis: every page walked and checked, the first stream's packets put
// together, each audio packet's block size read from the setup header's
// modes; the decoder makes (previous block + this block) / 4 frames per
// packet after the first. Exact but for the trim of the last page.
LimiteDoSom limite_do_ogg(std::span<const std::uint8_t> dados);

// MP3 (MPEG-1, 2 and 2.5, layers I to III): ID3v2 tags skipped by their
// size, then the frames walked by the lengths their headers give, each
// counted by its samples; a Xing, Info or VBRI frame is dropped, its counts
// never read. Where the frames stop following one another before the end,
// what is left is counted as densely as any decoder could find frames in it.
LimiteDoSom limite_do_mp3(std::span<const std::uint8_t> dados);

}  // namespace ulvarim
