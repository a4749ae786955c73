// The mixer, the sound bank and every player of sounds.
#include "audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "config.h"
#include "constants.h"
#include "fala.h"
#include "limites_som.h"
#include "plataforma.h"
#include "contexto.h"
#include "som_direcional.h"
#include "sons_do_jogo.h"

namespace fs = std::filesystem;

namespace ulvarim {

bool MIXER_DISPONIVEL = false;

namespace {

constexpr int CANAIS = 48;

// The effects' channels, then one more of the music's own.
constexpr int CANAL_MUSICA = CANAIS;

struct Entrada {
  const char* nome;
  const char* arquivo;
  const std::string* pasta;
  double base;
  // The ambience folder's sounds are beds that loop; they may be longer.
  UsoDoSom uso() const { return pasta == &AMBIENTES_DIR ? UsoDoSom::Ambiente : UsoDoSom::Efeito; }
};

const std::vector<Entrada>& tabela() {
  static const std::vector<Entrada> t = {
      {"dog_bark", "dog-barking.ogg", &GAME_DIR, 1.0},
      {"dog_bark_mono", "dog-barking-mono.wav", &GAME_DIR, 1.0},
      {"dog_growl", "dog-growl.ogg", &GAME_DIR, 1.0},
      {"door", "door.wav", &GAME_DIR, 1.0},
      {"door_alt", "door-alt.ogg", &GAME_DIR, 1.0},
      {"gate_wood", "gate-wood.ogg", &GAME_DIR, 1.0},
      {"menu_move", "menu-move.wav", &GAME_DIR, 1.0},
      {"menu_confirm", "menu-confirm.wav", &GAME_DIR, 1.0},
      {"pickup", "pickup-coin.wav", &GAME_DIR, 1.0},
      {"pickup_confirm", "pickup-confirm.wav", &GAME_DIR, 1.0},
      {"wood_hit", "wood-hit.wav", &GAME_DIR, 1.0},
      {"pistol_shot", "pistol-shot.mp3", &GAME_DIR, 1.0},
      {"shotgun_blast", "shotgun-blast.wav", &GAME_DIR, 1.0},
      {"smg_burst", "smg-burst.wav", &GAME_DIR, 1.0},
      {"reload", "reload.wav", &GAME_DIR, 1.0},
      {"empty_click", "empty-click.wav", &GAME_DIR, 1.0},
      {"enemy_breath", "enemy-breath.wav", &GAME_DIR, 1.0},
      {"alarm", "alarm.wav", &GAME_DIR, 1.0},
      {"dog_alert", "dog-alert.wav", &GAME_DIR, 1.0},
      {"siren", "siren.mp3", &GAME_DIR, 1.0},
      {"zombie_moan", "zombie-moan.wav", &GAME_DIR, 1.0},
      {"metal_rattle", "metal-rattle.wav", &GAME_DIR, 1.0},
      {"depot_drip", "depot-drip.wav", &GAME_DIR, 1.0},
      {"wall_break", "wall-break.wav", &GAME_DIR, 1.0},
      {"weather_wind", "weather-wind.wav", &GAME_DIR, 1.0},
      {"weather_thunder", "weather-thunder.wav", &GAME_DIR, 1.0},
      {"step_1", "foot-left-stereo.ogg", &PASSOS_DIR, 1.0},
      {"night", "cricket-ambience.ogg", &AMBIENTES_DIR, 0.5},
      {"clima_chuva", "clima-chuva.wav", &AMBIENTES_DIR, 0.45},
      {"clima_chuva_forte", "clima-chuva-forte.wav", &AMBIENTES_DIR, 0.5},
      {"clima_nevasca", "clima-nevasca.wav", &AMBIENTES_DIR, 0.45},
      {"clima_vento_gelado", "clima-vento-gelado.wav", &AMBIENTES_DIR, 0.45},
      // Each of these took over one meaning of a sound that had several.
      {"objective_ping", "objective-ping.wav", &GAME_DIR, 1.0},
      {"gate_beacon", "gate-beacon.wav", &GAME_DIR, 1.0},
      {"item_reach", "item-reach.wav", &GAME_DIR, 1.0},
      {"blocked_step", "blocked-step.wav", &GAME_DIR, 1.0},
      {"shop_bell", "shop-bell.wav", &GAME_DIR, 1.0},
      {"survivor_hum", "survivor-hum.wav", &GAME_DIR, 1.0},
      {"nothing_here", "nothing-here.wav", &GAME_DIR, 1.0},
      {"spray_hiss", "spray-hiss.wav", &GAME_DIR, 1.0},
      {"meat_toss", "meat-toss.wav", &GAME_DIR, 1.0},
      {"generator_on", "generator-on.wav", &GAME_DIR, 1.0},
      {"mission_failed", "mission-failed.wav", &GAME_DIR, 1.0},
      {"crate_near", "crate-near.wav", &GAME_DIR, 1.0},
      // The guide's: the scan's cues a little under the others, the beacon and
      // the wall tones well under them, so neither covers a dog.
      {"scan_dog", "scan-dog.wav", &GAME_DIR, 0.8},
      {"scan_item", "scan-item.wav", &GAME_DIR, 0.8},
      {"scan_objective", "scan-objective.wav", &GAME_DIR, 0.8},
      {"scan_exit", "scan-exit.wav", &GAME_DIR, 0.8},
      {"scan_survivor", "scan-survivor.wav", &GAME_DIR, 0.8},
      {"scan_shop", "scan-shop.wav", &GAME_DIR, 0.8},
      {"beacon", "beacon.wav", &GAME_DIR, 0.35},
      {"wall_north", "wall-north.wav", &GAME_DIR, 0.4},
      {"wall_south", "wall-south.wav", &GAME_DIR, 0.4},
      {"wall_west", "wall-west.wav", &GAME_DIR, 0.4},
      {"wall_east", "wall-east.wav", &GAME_DIR, 0.4},
      {"wall_fragile_north", "wall-fragile-north.wav", &GAME_DIR, 0.4},
      {"wall_fragile_south", "wall-fragile-south.wav", &GAME_DIR, 0.4},
      {"wall_fragile_west", "wall-fragile-west.wav", &GAME_DIR, 0.4},
      {"wall_fragile_east", "wall-fragile-east.wav", &GAME_DIR, 0.4},
      // "Som mono"'s marks of a cue's side, under the cues they mark.
      {"lado_direito", "side-right.wav", &GAME_DIR, 0.5},
      {"lado_esquerdo", "side-left.wav", &GAME_DIR, 0.5},
  };
  return t;
}

struct Som {
  Mix_Chunk* chunk = nullptr;
  double base = 1.0;
  // For "Som direcional": the sound as heard from the north and from the
  // south, rendered when the setting is first on (see pedir_variantes).
  Mix_Chunk* norte = nullptr;
  Mix_Chunk* sul = nullptr;
  std::vector<Mix_Chunk*> todos() const {
    std::vector<Mix_Chunk*> v;
    for (Mix_Chunk* c : {chunk, norte, sul})
      if (c) v.push_back(c);
    return v;
  }
};

// Never destroyed: at exit the chunks stay reachable from here, whether or
// not the mixer was closed first.
std::map<std::string, Som>& banco() {
  static auto* b = new std::map<std::string, Som>;
  return *b;
}

// Bytes of samples the bank holds, variants included; never above
// BYTES_MAX_BANCO.
std::size_t g_bytes_banco = 0;

// "Som mono": every sound reaches both ears alike, stereo files and balances
// included, so a player with one ear (or one speaker) misses nothing. The
// mixer's thread reads it after each mix; the players keep it in step with
// the settings each time they start a sound.
std::atomic<bool> g_mono{false};
bool seguir_mono() {
  const bool mono = config().som_mono.value_or(false);
  g_mono.store(mono, std::memory_order_relaxed);
  return mono;
}

void juntar_os_lados(void*, Uint8* fluxo, int bytes) {
  if (!g_mono.load(std::memory_order_relaxed)) return;
  auto* s = reinterpret_cast<Sint16*>(fluxo);
  for (int i = 0; i + 1 < bytes / 2; i += 2) {
    const Sint16 m = static_cast<Sint16>((s[i] + s[i + 1]) / 2);
    s[i] = m;
    s[i + 1] = m;
  }
}
bool g_canal_com_pan[CANAIS] = {};
int volume_mixer(double fracao) {
  return static_cast<int>(std::lround(std::clamp(fracao, 0.0, 1.0) * MIX_MAX_VOLUME));
}

Mix_Chunk* chunk_de(const std::string& nome) {
  auto it = banco().find(nome);
  return it == banco().end() ? nullptr : it->second.chunk;
}

const Som* som_de(const std::string& nome) {
  auto it = banco().find(nome);
  return it == banco().end() ? nullptr : &it->second;
}

std::size_t tamanho(const Mix_Chunk* c) { return c ? c->alen : 0; }

void liberar(Som& som) {
  for (Mix_Chunk* c : som.todos()) {
    g_bytes_banco -= std::min<std::size_t>(g_bytes_banco, tamanho(c));
    Mix_FreeChunk(c);
  }
  som = Som{};
}

// ---- Reading a sound file within bounds --------------------------------

double segundos_max(UsoDoSom uso) {
  switch (uso) {
    case UsoDoSom::Efeito: return SEGUNDOS_MAX_EFEITO;
    case UsoDoSom::Ambiente: return SEGUNDOS_MAX_AMBIENTE;
    case UsoDoSom::Musica: return SEGUNDOS_MAX_MUSICA_NA_MEMORIA;
  }
  return SEGUNDOS_MAX_EFEITO;
}

long long mib_acima(std::size_t bytes) { return static_cast<long long>((bytes + (1u << 20) - 1) >> 20); }

struct Leitura {
  Mix_Chunk* chunk = nullptr;
  // Why a file that is a sound was left out; empty for one that is missing
  // or does not decode (its slot stays empty without a word, as always).
  std::optional<Mensagem> recusa;
  // Left out only for being longer than a track kept in memory.
  bool longo = false;
};

enum class Formato { Wav, Ogg, Mp3, Outro, Nenhum };

Formato formato_de(const std::vector<std::uint8_t>& b) {
  auto comeca = [&](std::size_t pos, const char* m) {
    const std::size_t n = std::strlen(m);
    return b.size() >= pos + n && std::memcmp(b.data() + pos, m, n) == 0;
  };
  if (comeca(0, "RIFF") && comeca(8, "WAVE")) return Formato::Wav;
  if (comeca(0, "OggS")) return Formato::Ogg;
  if (comeca(0, "ID3") || (b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0)) return Formato::Mp3;
  // Sound formats the mixer might take but the game does not check.
  for (const char* m : {"fLaC", "FORM", "Creative Voice File", "MThd", "RIFX"})
    if (comeca(0, m)) return Formato::Outro;
  return Formato::Nenhum;
}

// The mixer's own format: what every chunk is converted to.
struct Formato_Mixer {
  int taxa = 0, canais = 0;
  Uint16 formato = 0;
};
std::optional<Formato_Mixer> formato_do_mixer() {
  Formato_Mixer f;
  if (!Mix_QuerySpec(&f.taxa, &f.formato, &f.canais) || f.taxa <= 0 || f.canais <= 0) return std::nullopt;
  return f;
}

std::size_t bytes_por_segundo(const Formato_Mixer& f) {
  return static_cast<std::size_t>(f.taxa) * static_cast<std::size_t>(f.canais) * (SDL_AUDIO_BITSIZE(f.formato) / 8u);
}

Mix_Chunk* chunk_proprio(Uint8* buf, Uint32 bytes) {
  Mix_Chunk* c = Mix_QuickLoad_RAW(buf, bytes);
  if (!c) {
    SDL_free(buf);
    return nullptr;
  }
  c->allocated = 1;
  return c;
}

// A WAV is decoded in its own format first (bounded by the file's size), and
// its rate, channels and length are checked before the conversion, which is
// where a strange rate would multiply the memory.
// SDL's WAV reader allocates what a chunk's header claims before it reads
// it, so a file of a few hundred bytes claiming gigabytes would take them.
// Each claim is cut to the bytes the file really holds, which is what the
// reader keeps of a cut chunk anyway.
void cortar_pedacos(std::vector<std::uint8_t>& b) {
  auto ler32 = [&](std::size_t pos) {
    return static_cast<std::uint32_t>(b[pos]) | static_cast<std::uint32_t>(b[pos + 1]) << 8 |
           static_cast<std::uint32_t>(b[pos + 2]) << 16 | static_cast<std::uint32_t>(b[pos + 3]) << 24;
  };
  auto gravar32 = [&](std::size_t pos, std::size_t v) {
    for (int i = 0; i < 4; ++i) b[pos + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  if (b.size() < 12) return;
  if (ler32(4) > b.size() - 8) gravar32(4, b.size() - 8);
  std::size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const std::size_t resta = b.size() - (pos + 8);
    std::size_t n = ler32(pos + 4);
    if (n > resta) {
      gravar32(pos + 4, resta);
      return;
    }
    pos += 8 + n + (n & 1);
  }
}

// A sound longer than its use allows (a music track that long streams
// instead), and one that would take more than its bound once converted.
Leitura recusa_longa(double segundos, UsoDoSom uso) {
  Leitura r;
  r.longo = true;
  r.recusa = M("som.recusa.longo")
                 .num("segundos", static_cast<long long>(std::ceil(segundos)))
                 .num("limite", static_cast<long long>(segundos_max(uso)));
  return r;
}
// Channels or a rate outside what a pack's file may have; the rate is what
// would multiply the memory in the conversion.
std::optional<Mensagem> recusa_do_formato(int canais, long long taxa) {
  if (canais < 1 || canais > CANAIS_MAX_ARQUIVO)
    return M("som.recusa.canais").num("canais", canais).num("max", CANAIS_MAX_ARQUIVO);
  if (taxa < TAXA_MIN_ARQUIVO || taxa > TAXA_MAX_ARQUIVO)
    return M("som.recusa.taxa").num("taxa", taxa).num("min", TAXA_MIN_ARQUIVO).num("max", TAXA_MAX_ARQUIVO);
  return std::nullopt;
}
Leitura recusa_grande(std::size_t bytes, std::size_t limite) {
  Leitura r;
  r.recusa = M("som.recusa.convertido").num("mib", mib_acima(bytes)).num("limite", mib_acima(limite));
  return r;
}

Leitura ler_wav(std::vector<std::uint8_t> dados, UsoDoSom uso, const Formato_Mixer& m, std::size_t limite) {
  Leitura r;
  cortar_pedacos(dados);
  SDL_AudioSpec lido;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(dados.data(), static_cast<int>(dados.size()));
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &lido, &buf, &len)) return r;
  struct Livre {
    Uint8* b;
    ~Livre() { SDL_FreeWAV(b); }
  } livre{buf};
  r.recusa = recusa_do_formato(lido.channels, lido.freq);
  if (r.recusa) return r;
  const double quadro = (SDL_AUDIO_BITSIZE(lido.format) / 8.0) * lido.channels;
  const double segundos = quadro > 0 ? len / quadro / lido.freq : 0;
  if (segundos > segundos_max(uso)) {
    return recusa_longa(segundos, uso);
  }
  // Nothing to play: an empty slot, as for a file that does not decode.
  if (len == 0 || !buf) return r;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, lido.format, lido.channels, lido.freq, m.formato, static_cast<Uint8>(m.canais),
                        m.taxa) < 0)
    return r;
  cvt.len = static_cast<int>(len);
  // The buffer the conversion works in, and what it leaves. Within the rates
  // taken, the first is at most about 4.4 times the second.
  const double trabalho = static_cast<double>(len) * std::max(1, cvt.len_mult);
  const double final = static_cast<double>(len) * cvt.len_ratio;
  if (final > static_cast<double>(limite) || trabalho > 5.0 * static_cast<double>(limite) + (1 << 20))
    return recusa_grande(static_cast<std::size_t>(std::max(final, 0.0)), limite);
  auto* saida = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(trabalho)));
  if (!saida) return r;
  std::memcpy(saida, buf, len);
  if (cvt.needed) {
    cvt.buf = saida;
    if (SDL_ConvertAudio(&cvt) < 0) {
      SDL_free(saida);
      return r;
    }
    len = static_cast<Uint32>(cvt.len_cvt);
  }
  // Whole frames only.
  const Uint32 quadro_mixer = static_cast<Uint32>(m.canais) * (SDL_AUDIO_BITSIZE(m.formato) / 8u);
  len -= len % quadro_mixer;
  r.chunk = chunk_proprio(saida, len);
  return r;
}

// Why a compressed file's structure was refused.
Mensagem motivo_da_falha(FalhaDoSom f) {
  switch (f) {
    case FalhaDoSom::PaginasOgg: return M("som.recusa.ogg_paginas");
    case FalhaDoSom::FluxosOgg: return M("som.recusa.ogg_fluxos");
    case FalhaDoSom::CabecalhoVorbis: return M("som.recusa.vorbis_cabecalho");
    case FalhaDoSom::Mp3Livre: return M("som.recusa.mp3_livre");
    case FalhaDoSom::NaoVorbis:
    case FalhaDoSom::Nenhuma: break;
  }
  return M("som.recusa.formato");
}

// Ogg and MP3 go through the mixer's decoders, which decode a whole file and
// convert as they go: what the file can make is bounded from its structure
// first (the length a file reports of itself can be false), and only a file
// within its bounds reaches a decoder.
Leitura ler_comprimido(const std::vector<std::uint8_t>& dados, Formato f, UsoDoSom uso, const Formato_Mixer& m,
                       std::size_t limite) {
  Leitura r;
  const LimiteDoSom l = f == Formato::Ogg ? limite_do_ogg(dados) : limite_do_mp3(dados);
  if (l.falha != FalhaDoSom::Nenhuma) {
    r.recusa = motivo_da_falha(l.falha);
    return r;
  }
  const ExtensaoDoSom& e = l.extensao;
  // Nothing a decoder could make: an empty slot, as for a file that does not
  // decode.
  if (e.quadros == 0) return r;
  r.recusa = recusa_do_formato(e.canais, e.taxa);
  if (r.recusa) return r;
  const double segundos = static_cast<double>(e.quadros) / e.taxa;
  if (segundos > segundos_max(uso)) return recusa_longa(segundos, uso);
  const double bytes = std::ceil(segundos * m.taxa) * static_cast<double>(bytes_por_segundo(m) / m.taxa);
  if (bytes > static_cast<double>(limite)) return recusa_grande(static_cast<std::size_t>(bytes), limite);
  // The mixer's whole-file loader leaks its source, and what it read of the
  // file's tags, when no decoder takes the file; opening it as a track first
  // (which decodes nothing) keeps such a file away from it.
  SDL_RWops* rw = SDL_RWFromConstMem(dados.data(), static_cast<int>(dados.size()));
  Mix_Music* faixa = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (!faixa) return r;
  Mix_FreeMusic(faixa);
  rw = SDL_RWFromConstMem(dados.data(), static_cast<int>(dados.size()));
  Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!c) return r;
  // The bound holds up to the last block a decoder trims or not; a decoder
  // that made more than the bound's slack still leaves its slot empty.
  if (c->alen > limite) {
    const std::size_t feitos = c->alen;
    Mix_FreeChunk(c);
    return recusa_grande(feitos, limite);
  }
  r.chunk = c;
  return r;
}

// A sound file's bytes, decoded into the mixer's format within the bounds of
// its use and of `livre` bytes left in its budget.
Leitura ler_som(const std::vector<std::uint8_t>& dados, UsoDoSom uso, std::size_t livre) {
  Leitura r;
  const auto m = formato_do_mixer();
  if (!m) return r;
  // What the longest sound of this use takes once converted, with room for
  // a decoder's last block.
  const std::size_t teto =
      static_cast<std::size_t>(segundos_max(uso) * static_cast<double>(bytes_por_segundo(*m))) + 65536;
  const std::size_t limite = std::min(teto, livre);
  const Formato f = formato_de(dados);
  switch (f) {
    case Formato::Wav: r = ler_wav(dados, uso, *m, limite); break;
    case Formato::Ogg:
    case Formato::Mp3: r = ler_comprimido(dados, f, uso, *m, limite); break;
    case Formato::Outro: r.recusa = M("som.recusa.formato"); return r;
    case Formato::Nenhum: return r;
  }
  // A file within its own bounds that the bank has no room left for.
  if (r.recusa && r.recusa->id == "som.recusa.convertido" && livre < teto)
    r.recusa = M("som.recusa.banco_cheio").num("limite", mib_acima(BYTES_MAX_BANCO));
  return r;
}

Leitura ler_arquivo_de_som(const fs::path& p, UsoDoSom uso, std::size_t livre) {
  Leitura r;
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return r;
  const std::uintmax_t bytes = fs::file_size(p, ec);
  if (ec) return r;
  if (bytes > BYTES_MAX_ARQUIVO) {
    r.recusa = M("som.recusa.arquivo").num("mib", mib_acima(static_cast<std::size_t>(std::min<std::uintmax_t>(
                                                    bytes, std::numeric_limits<std::size_t>::max()))))
                   .num("limite", mib_acima(BYTES_MAX_ARQUIVO));
    return r;
  }
  std::ifstream in(p, std::ios::binary);
  std::vector<std::uint8_t> dados((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && in.fail()) return r;
  return ler_som(dados, uso, livre);
}

void avisar_recusa(const fs::path& p, const Mensagem& motivo) {
  imprimir_linha(texto(M("aviso.som_recusado").lit("arquivo", texto_de(p)).sub("motivo", motivo)));
}

std::size_t livre_no_banco() { return BYTES_MAX_BANCO - std::min(BYTES_MAX_BANCO, g_bytes_banco); }

// One slot of the bank, read again from its file. An older sound in it is
// freed first.
Som carregar_entrada(const Entrada& e) {
  Som som;
  som.base = e.base;
  if (!MIXER_DISPONIVEL) return som;
  const fs::path p = caminho_de(*e.pasta) / caminho_de(e.arquivo);
  Leitura l = ler_arquivo_de_som(p, e.uso(), livre_no_banco());
  if (l.recusa) avisar_recusa(p, *l.recusa);
  if (!l.chunk) return som;
  g_bytes_banco += l.chunk->alen;
  Mix_VolumeChunk(l.chunk, volume_mixer(e.base * config().volume_efeitos));
  som.chunk = l.chunk;
  return som;
}

const Entrada* entrada_de(const std::string& nome) {
  for (const auto& e : tabela())
    if (nome == e.nome) return &e;
  return nullptr;
}

// ---- North and south, rendered off the main thread ----------------------
//
// Rendering both sides of every placed sound takes longer than a frame, so it
// runs on a thread of its own, only once "Som direcional" is first on (at
// start-up or when the player switches it on). Its input is the bank's own
// buffers, which stay put until it is joined; its output is plain sample
// vectors that the main thread turns into chunks. A cue that needs a variant
// while the render is still running waits for it.

struct Variantes {
  std::string nome;
  std::vector<std::int16_t> norte, sul;
};

struct Render {
  std::thread fio;
  std::atomic<bool> pronto{false};
  std::vector<Variantes> feitas;
  bool pedido = false;
} g_render;

bool posicional(const std::string& nome) {
  const SomDoJogo* sentido = som_do_jogo(nome);
  return sentido && sentido->posicional;
}

void render_de_variantes(std::vector<std::pair<std::string, const Mix_Chunk*>> fontes, int canais, int taxa) {
  std::vector<Variantes> feitas;
  for (const auto& [nome, c] : fontes) {
    const std::size_t quadros = c->alen / (2u * static_cast<unsigned>(canais));
    const auto* amostras = reinterpret_cast<const std::int16_t*>(c->abuf);
    feitas.push_back(Variantes{nome, variante_do_rumo(amostras, quadros, canais, taxa, Rumo::Norte),
                               variante_do_rumo(amostras, quadros, canais, taxa, Rumo::Sul)});
  }
  g_render.feitas = std::move(feitas);
  g_render.pronto = true;
}

Mix_Chunk* chunk_de_amostras(const std::vector<std::int16_t>& v, double volume) {
  if (v.empty()) return nullptr;
  const Uint32 bytes = static_cast<Uint32>(v.size() * sizeof(std::int16_t));
  auto* buf = static_cast<Uint8*>(SDL_malloc(bytes));
  if (!buf) return nullptr;
  std::memcpy(buf, v.data(), bytes);
  Mix_Chunk* r = chunk_proprio(buf, bytes);
  if (r) Mix_VolumeChunk(r, volume_mixer(volume));
  return r;
}

// The finished render's vectors become the bank's variants, within the
// bank's budget (a sound left without them plays as it is, and says so).
void adotar_variantes() {
  if (!g_render.fio.joinable()) return;
  g_render.fio.join();
  const double volume = config().volume_efeitos;
  for (const Variantes& v : g_render.feitas) {
    auto it = banco().find(v.nome);
    if (it == banco().end() || !it->second.chunk || it->second.norte) continue;
    Som& som = it->second;
    const std::size_t bytes = (v.norte.size() + v.sul.size()) * sizeof(std::int16_t);
    if (bytes > livre_no_banco()) {
      if (const Entrada* e = entrada_de(v.nome))
        imprimir_linha(texto(M("aviso.som_sem_variantes")
                                 .lit("arquivo", texto_de(caminho_de(*e->pasta) / caminho_de(e->arquivo)))
                                 .sub("motivo", M("som.recusa.banco_cheio").num("limite", mib_acima(BYTES_MAX_BANCO)))));
      continue;
    }
    som.norte = chunk_de_amostras(v.norte, som.base * volume);
    som.sul = chunk_de_amostras(v.sul, som.base * volume);
    g_bytes_banco += tamanho(som.norte) + tamanho(som.sul);
  }
  g_render.feitas.clear();
}

// Starts the render once, the first time "Som direcional" is found on.
void pedir_variantes() {
  if (g_render.pedido || !MIXER_DISPONIVEL || !config().som_direcional.value_or(false)) return;
  const auto m = formato_do_mixer();
  if (!m || m->formato != AUDIO_S16SYS) return;
  g_render.pedido = true;
  std::vector<std::pair<std::string, const Mix_Chunk*>> fontes;
  for (const auto& [nome, som] : banco())
    if (som.chunk && !som.norte && posicional(nome)) fontes.emplace_back(nome, som.chunk);
  g_render.pronto = false;
  g_render.fio = std::thread(render_de_variantes, std::move(fontes), m->canais, m->taxa);
}

// Before the bank's buffers are freed: the render must not read them.
void esquecer_variantes() {
  if (g_render.fio.joinable()) g_render.fio.join();
  g_render.feitas.clear();
  g_render.pedido = false;
  g_render.pronto = false;
}

// ---- The phase and menu music, decoded once ------------------------------
//
// A track short enough is decoded once into memory and loops on a channel of
// its own; the mixer then only adds it in each period instead of decoding it
// again. A longer one streams from its file as it always did. The last two
// tracks stay decoded (the menu's and the phase's), so going back and forth
// decodes nothing again.

struct Faixa {
  std::string arquivo;
  Mix_Chunk* chunk = nullptr;
};
// The most recent last. Never destroyed, as the bank.
std::vector<Faixa>& g_faixas = *new std::vector<Faixa>;
Mix_Music* g_musica = nullptr;

void parar_faixa() {
  // Before the mixer opens (or after it closed) there is no channel to halt.
  if (!Mix_QuerySpec(nullptr, nullptr, nullptr) || Mix_AllocateChannels(-1) <= CANAL_MUSICA) return;
  Mix_HaltChannel(CANAL_MUSICA);
  if (g_musica) {
    Mix_HaltMusic();
    Mix_FreeMusic(g_musica);
    g_musica = nullptr;
  }
}

void esquecer_faixas() {
  parar_faixa();
  for (Faixa& f : g_faixas) Mix_FreeChunk(f.chunk);
  g_faixas.clear();
}

// The decoded track of this file, decoding it if need be; nullptr when it
// is too long to keep (then `longo`) or cannot be used.
Mix_Chunk* faixa_decodificada(const fs::path& p, const std::string& arquivo, bool& longo) {
  longo = false;
  for (std::size_t i = 0; i < g_faixas.size(); ++i) {
    if (g_faixas[i].arquivo != arquivo) continue;
    Faixa f = g_faixas[i];
    g_faixas.erase(g_faixas.begin() + static_cast<long>(i));
    g_faixas.push_back(f);
    return f.chunk;
  }
  Leitura l = ler_arquivo_de_som(p, UsoDoSom::Musica, BYTES_MAX_MUSICA);
  if (l.longo) {
    longo = true;
    return nullptr;
  }
  if (l.recusa) avisar_recusa(p, *l.recusa);
  if (!l.chunk) return nullptr;
  Mix_VolumeChunk(l.chunk, MIX_MAX_VOLUME);
  while (g_faixas.size() >= FAIXAS_NA_MEMORIA) {
    Mix_FreeChunk(g_faixas.front().chunk);
    g_faixas.erase(g_faixas.begin());
  }
  g_faixas.push_back(Faixa{arquivo, l.chunk});
  return l.chunk;
}

int canal_livre() {
  for (int i = 0; i < CANAIS; ++i)
    if (!Mix_Playing(i)) return i;
  return -1;
}

// Plain playback on a known-free channel: any balance a panned cue left there
// is cleared first, and the channel plays at full volume.
bool tocar_no_canal(int canal, Mix_Chunk* c, bool repetir) {
  if (g_canal_com_pan[canal]) {
    Mix_SetPanning(canal, 255, 255);
    g_canal_com_pan[canal] = false;
  }
  Mix_Volume(canal, MIX_MAX_VOLUME);
  return Mix_PlayChannel(canal, c, repetir ? -1 : 0) >= 0;
}

bool tocar_simples(const std::string& nome, bool repetir) {
  if (!MIXER_DISPONIVEL) return false;
  Mix_Chunk* c = chunk_de(nome);
  if (!c) return false;
  int canal = canal_livre();
  if (canal < 0) return false;
  return tocar_no_canal(canal, c, repetir);
}

// A panned cue on a known-free channel: the two sides add up to the effects
// volume (times `ganho`), split linearly by the balance.
bool tocar_com_balanco(int canal, Mix_Chunk* c, double pan, double ganho, bool repetir) {
  double v = config().volume_efeitos * ganho;
  auto lado = [](double f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0, 1.0) * 255.0)); };
  Mix_Volume(canal, MIX_MAX_VOLUME);
  Mix_SetPanning(canal, lado((1.0 - pan) * v), lado(pan * v));
  g_canal_com_pan[canal] = true;
  return Mix_PlayChannel(canal, c, repetir ? -1 : 0) >= 0;
}

bool g_pausado = false;

}  // namespace

// The bank's sounds on the mixer's channels.
bool mixer_tem(const std::string& nome) { return chunk_de(nome) != nullptr; }

Tocada mixer_tocar(const std::string& nome, bool repetir, std::optional<double> pan) {
  seguir_mono();
  pedir_variantes();
  if (g_render.pronto) adotar_variantes();
  Tocada t;
  if (!pan) {
    t.tocada = tocar_simples(nome, repetir);
    return t;
  }
  Mix_Chunk* c = chunk_de(nome);
  if (!MIXER_DISPONIVEL || !c) return t;
  int canal = canal_livre();
  if (canal < 0) {
    t.com_pan = false;
    t.tocada = tocar_simples(nome, repetir);
    return t;
  }
  t.tocada = tocar_com_balanco(canal, c, *pan, 1.0, repetir);
  return t;
}

Tocada mixer_tocar_na_grade(const std::string& nome, double pan, int dx, int dy) {
  // In mono the balance is gone: the mark says the side instead, started
  // with the cue. The player's own column needs none, as it needs no
  // balance.
  if (seguir_mono() && dx != 0 && chunk_de(nome)) tocar_simples(dx > 0 ? "lado_direito" : "lado_esquerdo", false);
  if (!config().som_direcional.value_or(false)) return mixer_tocar(nome, false, pan);
  Tocada t;
  const Rumo rumo = rumo_de(dy);
  pedir_variantes();
  if (rumo != Rumo::Mesma) adotar_variantes();
  const Som* som = som_de(nome);
  if (!MIXER_DISPONIVEL || !som || !som->chunk) return t;
  Mix_Chunk* c = som->chunk;
  if (rumo == Rumo::Norte && som->norte) c = som->norte;
  if (rumo == Rumo::Sul && som->sul) c = som->sul;
  int canal = canal_livre();
  if (canal < 0) {
    t.com_pan = false;
    t.tocada = tocar_simples(nome, false);
    return t;
  }
  // The column offset alone decides the balance here, by the law that
  // makes a thing one step aside sound aside.
  t.tocada = tocar_com_balanco(canal, c, balanco_direcional(dx), ganho_da_distancia(dx, dy), false);
  return t;
}

void mixer_parar(const std::string& nome) {
  const Som* som = som_de(nome);
  if (!MIXER_DISPONIVEL || !som) return;
  const auto chunks = som->todos();
  for (int i = 0; i < CANAIS; ++i)
    if (Mix_Playing(i) && std::find(chunks.begin(), chunks.end(), Mix_GetChunk(i)) != chunks.end())
      Mix_HaltChannel(i);
}

void mixer_tocar_musica(const std::string& arquivo, int loops) {
  seguir_mono();
  if (!MIXER_DISPONIVEL) return;
  fs::path p = caminho_de(AMBIENTES_DIR) / caminho_de(arquivo);
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return;
  bool longo = false;
  if (Mix_Chunk* c = faixa_decodificada(p, arquivo, longo)) {
    parar_faixa();
    Mix_Volume(CANAL_MUSICA, volume_mixer(config().volume_musica));
    // The stream's count is of plays, the channel's of repeats after the first.
    Mix_PlayChannel(CANAL_MUSICA, c, loops < 0 ? -1 : std::max(0, loops - 1));
    if (g_pausado) Mix_Pause(CANAL_MUSICA);
    return;
  }
  if (!longo) return;
  Mix_Music* nova = Mix_LoadMUS(texto_de(p).c_str());
  if (!nova) return;
  parar_faixa();
  g_musica = nova;
  Mix_VolumeMusic(volume_mixer(config().volume_musica));
  Mix_PlayMusic(g_musica, loops);
  if (g_pausado) Mix_PauseMusic();
}

void mixer_parar_musica() {
  if (MIXER_DISPONIVEL) {
    Mix_HaltChannel(CANAL_MUSICA);
    Mix_HaltMusic();
  }
}

void mixer_atualizar_volumes() {
  seguir_mono();
  double v = config().volume_efeitos;
  // Each sound keeps its own base level, so the quiet beds stay quiet.
  for (auto& [nome, som] : banco())
    for (Mix_Chunk* c : som.todos()) Mix_VolumeChunk(c, volume_mixer(som.base * v));
  if (MIXER_DISPONIVEL) {
    Mix_Volume(CANAL_MUSICA, volume_mixer(config().volume_musica));
    Mix_VolumeMusic(volume_mixer(config().volume_musica));
  }
}

void mixer_pausar(bool pausado) {
  if (!MIXER_DISPONIVEL || pausado == g_pausado) return;
  g_pausado = pausado;
  // What plays holds where it is; a sound started while paused (none of
  // the pause's own answers is one today) still plays.
  if (pausado) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

const std::vector<std::string>& nomes_do_banco() {
  static const std::vector<std::string> nomes = [] {
    std::vector<std::string> n;
    for (const auto& e : tabela()) n.push_back(e.nome);
    return n;
  }();
  return nomes;
}

void abrir_mixer() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Each part is brought up on its own so that a machine without a sound
  // device still gets a window and fonts.
  for (Uint32 parte : {SDL_INIT_VIDEO, SDL_INIT_EVENTS, SDL_INIT_TIMER, SDL_INIT_AUDIO})
    if (!SDL_WasInit(parte)) SDL_InitSubSystem(parte);
  if (!TTF_WasInit()) TTF_Init();
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);

  esquecer_variantes();
  for (auto& [nome, som] : banco()) liberar(som);
  banco().clear();
  g_bytes_banco = 0;
  esquecer_faixas();
  g_pausado = false;

  MIXER_DISPONIVEL = false;
  int freq = 0;
  Uint16 formato = 0;
  int canais = 0;
  bool aberto = Mix_QuerySpec(&freq, &formato, &canais) != 0;
  bool ok = aberto || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) == 0;
  if (ok) ok = Mix_AllocateChannels(CANAIS + 1) == CANAIS + 1;
  if (ok) {
    MIXER_DISPONIVEL = true;
    int canais_abertos = 0;
    Uint16 formato_aberto = 0;
    Mix_QuerySpec(nullptr, &formato_aberto, &canais_abertos);
    if (canais_abertos == 2 && formato_aberto == AUDIO_S16SYS) Mix_SetPostMix(juntar_os_lados, nullptr);
    seguir_mono();
  } else {
    imprimir_linha(texto(M("aviso.mixer").lit("motivo", Mix_GetError())));
  }
  std::fill(std::begin(g_canal_com_pan), std::end(g_canal_com_pan), false);
}

void carregar_banco() {
  esquecer_variantes();
  for (auto& [nome, som] : banco()) liberar(som);
  banco().clear();
  g_bytes_banco = 0;
  for (const auto& e : tabela()) banco()[e.nome] = carregar_entrada(e);
  pedir_variantes();
}

void inicializar_audio() {
  abrir_mixer();
  carregar_banco();
}

void encerrar_audio() {
  if (MIXER_DISPONIVEL) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
  }
  esquecer_variantes();
  for (auto& [nome, som] : banco()) liberar(som);
  banco().clear();
  g_bytes_banco = 0;
  esquecer_faixas();
  while (Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_CloseAudio();
  Mix_Quit();
  MIXER_DISPONIVEL = false;
  g_pausado = false;
}

bool tocando(const std::string& nome) {
  const Som* som = som_de(nome);
  if (!MIXER_DISPONIVEL || !som) return false;
  const auto chunks = som->todos();
  for (int i = 0; i < CANAIS; ++i)
    if (Mix_Playing(i) && std::find(chunks.begin(), chunks.end(), Mix_GetChunk(i)) != chunks.end())
      return true;
  return false;
}

bool tocando_musica() {
  return MIXER_DISPONIVEL && ((Mix_Playing(CANAL_MUSICA) && !Mix_Paused(CANAL_MUSICA)) ||
                              (Mix_PlayingMusic() && !Mix_PausedMusic()));
}

int volume_da_musica() { return MIXER_DISPONIVEL ? Mix_Volume(CANAL_MUSICA, -1) : 0; }

CargaDoBanco recarregar_som(const std::string& nome) {
  CargaDoBanco r;
  const Entrada* e = entrada_de(nome);
  if (!e) return r;
  esquecer_variantes();
  liberar(banco()[nome]);
  Som som = carregar_entrada(*e);
  banco()[nome] = som;
  pedir_variantes();
  adotar_variantes();
  const Som& final = banco()[nome];
  r.carregado = final.chunk != nullptr;
  r.com_variantes = final.norte != nullptr && final.sul != nullptr;
  r.bytes_do_banco = g_bytes_banco;
  return r;
}

std::size_t bytes_do_banco() { return g_bytes_banco; }

void esperar_variantes() { adotar_variantes(); }

void esquecer_musicas() { esquecer_faixas(); }

}  // namespace ulvarim
