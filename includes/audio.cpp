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
#include <map>

#include "config.h"
#include "fala.h"
#include "plataforma.h"
#include "som_direcional.h"
#include "sons_do_jogo.h"

namespace fs = std::filesystem;

namespace ulvarim {

bool MIXER_DISPONIVEL = false;

namespace {

constexpr int CANAIS = 48;

struct Entrada {
  const char* nome;
  const char* arquivo;
  const std::string* pasta;
  double base;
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
  // Rendered at load time for the sounds played where their source lies,
  // for "Som direcional": as heard from the north and from the south.
  Mix_Chunk* norte = nullptr;
  Mix_Chunk* sul = nullptr;
  std::vector<Mix_Chunk*> todos() const {
    std::vector<Mix_Chunk*> v;
    for (Mix_Chunk* c : {chunk, norte, sul})
      if (c) v.push_back(c);
    return v;
  }
};

std::map<std::string, Som>& banco() {
  static std::map<std::string, Som> b;
  return b;
}

Mix_Music* g_musica = nullptr;

// "Som mono": every sound reaches both ears alike, stereo files and balances
// included, so a player with one ear (or one speaker) misses nothing. The
// mixer's thread reads it after each mix; the players keep it in step with
// the settings each time they start a sound.
std::atomic<bool> g_mono{false};
bool seguir_mono() {
  const bool mono = config_bool("som_mono");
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

// The variant of a loaded sound for one side, in the mixer's own format
// (16-bit, the channel count it opened with). Its buffer belongs to the
// chunk, so freeing the chunk frees it.
Mix_Chunk* variante(const Mix_Chunk* c, Rumo rumo, double volume) {
  int freq = 0, canais = 0;
  Uint16 formato = 0;
  if (!c || !Mix_QuerySpec(&freq, &formato, &canais) || formato != AUDIO_S16SYS || canais < 1) return nullptr;
  const std::size_t quadros = c->alen / (2u * static_cast<unsigned>(canais));
  const auto v =
      variante_do_rumo(reinterpret_cast<const std::int16_t*>(c->abuf), quadros, canais, freq, rumo);
  if (v.empty()) return nullptr;
  const Uint32 bytes = static_cast<Uint32>(v.size() * sizeof(std::int16_t));
  auto* buf = static_cast<Uint8*>(SDL_malloc(bytes));
  if (!buf) return nullptr;
  std::memcpy(buf, v.data(), bytes);
  Mix_Chunk* r = Mix_QuickLoad_RAW(buf, bytes);
  if (!r) {
    SDL_free(buf);
    return nullptr;
  }
  r->allocated = 1;
  Mix_VolumeChunk(r, volume_mixer(volume));
  return r;
}

void liberar(Som& som) {
  for (Mix_Chunk* c : som.todos()) Mix_FreeChunk(c);
  som = Som{};
}

int canal_livre() {
  for (int i = 0; i < CANAIS; ++i)
    if (!Mix_Playing(i)) return i;
  return -1;
}

Mix_Chunk* load(const std::string& file, const std::string& folder, double vol) {
  if (!MIXER_DISPONIVEL) return nullptr;
  fs::path p = caminho_de(folder) / caminho_de(file);
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return nullptr;
  // SDL takes UTF-8 paths on every system.
  Mix_Chunk* c = Mix_LoadWAV(texto_de(p).c_str());
  if (!c) return nullptr;
  Mix_VolumeChunk(c, volume_mixer(vol * config_volume("volume_efeitos")));
  return c;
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
  double v = config_volume("volume_efeitos") * ganho;
  auto lado = [](double f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0, 1.0) * 255.0)); };
  Mix_Volume(canal, MIX_MAX_VOLUME);
  Mix_SetPanning(canal, lado((1.0 - pan) * v), lado(pan * v));
  g_canal_com_pan[canal] = true;
  return Mix_PlayChannel(canal, c, repetir ? -1 : 0) >= 0;
}

// The seam's backend: the bank's sounds on the mixer's channels.
class SaidaMixer : public SaidaSom {
 public:
  bool carregado(const std::string& nome) const override { return chunk_de(nome) != nullptr; }

  Tocada tocar(const std::string& nome, bool repetir, std::optional<double> pan) override {
    seguir_mono();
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

  Tocada tocar_na_grade(const std::string& nome, double pan, int dx, int dy) override {
    // In mono the balance is gone: the mark says the side instead, started
    // with the cue. The player's own column needs none, as it needs no
    // balance.
    if (seguir_mono() && dx != 0 && chunk_de(nome)) tocar_simples(dx > 0 ? "lado_direito" : "lado_esquerdo", false);
    if (!config_bool("som_direcional")) return tocar(nome, false, pan);
    Tocada t;
    const Som* som = som_de(nome);
    if (!MIXER_DISPONIVEL || !som || !som->chunk) return t;
    const Rumo rumo = rumo_de(dy);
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

  void parar(const std::string& nome) override {
    const Som* som = som_de(nome);
    if (!MIXER_DISPONIVEL || !som) return;
    const auto chunks = som->todos();
    for (int i = 0; i < CANAIS; ++i)
      if (Mix_Playing(i) && std::find(chunks.begin(), chunks.end(), Mix_GetChunk(i)) != chunks.end())
        Mix_HaltChannel(i);
  }

  void tocar_musica(const std::string& arquivo, int loops) override {
    seguir_mono();
    if (!MIXER_DISPONIVEL) return;
    fs::path p = caminho_de(AMBIENTES_DIR) / caminho_de(arquivo);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return;
    Mix_Music* nova = Mix_LoadMUS(texto_de(p).c_str());
    if (!nova) return;
    if (g_musica) {
      Mix_HaltMusic();
      Mix_FreeMusic(g_musica);
    }
    g_musica = nova;
    Mix_VolumeMusic(volume_mixer(config_volume("volume_musica")));
    Mix_PlayMusic(g_musica, loops);
  }

  void parar_musica() override {
    if (MIXER_DISPONIVEL) Mix_HaltMusic();
  }

  void atualizar_volumes() override {
    seguir_mono();
    double v = config_volume("volume_efeitos");
    // Each sound keeps its own base level, so the quiet beds stay quiet.
    for (auto& [nome, som] : banco())
      for (Mix_Chunk* c : som.todos()) Mix_VolumeChunk(c, volume_mixer(som.base * v));
    if (MIXER_DISPONIVEL) Mix_VolumeMusic(volume_mixer(config_volume("volume_musica")));
  }
};

SaidaMixer g_saida_mixer;

}  // namespace

const std::vector<std::string>& nomes_do_banco() {
  static const std::vector<std::string> nomes = [] {
    std::vector<std::string> n;
    for (const auto& e : tabela()) n.push_back(e.nome);
    return n;
  }();
  return nomes;
}

void inicializar_audio() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Each part is brought up on its own so that a machine without a sound
  // device still gets a window and fonts.
  for (Uint32 parte : {SDL_INIT_VIDEO, SDL_INIT_EVENTS, SDL_INIT_TIMER, SDL_INIT_AUDIO})
    if (!SDL_WasInit(parte)) SDL_InitSubSystem(parte);
  if (!TTF_WasInit()) TTF_Init();
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);

  MIXER_DISPONIVEL = false;
  int freq = 0;
  Uint16 formato = 0;
  int canais = 0;
  bool aberto = Mix_QuerySpec(&freq, &formato, &canais) != 0;
  bool ok = aberto || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) == 0;
  if (ok) ok = Mix_AllocateChannels(CANAIS) == CANAIS;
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
  for (auto& [nome, som] : banco()) liberar(som);
  banco().clear();
  std::fill(std::begin(g_canal_com_pan), std::end(g_canal_com_pan), false);
  for (const auto& e : tabela()) {
    Som som{load(e.arquivo, *e.pasta, e.base), e.base};
    const SomDoJogo* sentido = som_do_jogo(e.nome);
    if (som.chunk && sentido && sentido->posicional) {
      const double volume = e.base * config_volume("volume_efeitos");
      som.norte = variante(som.chunk, Rumo::Norte, volume);
      som.sul = variante(som.chunk, Rumo::Sul, volume);
    }
    banco()[e.nome] = som;
  }
  definir_saida_som(&g_saida_mixer);
}

void encerrar_audio() {
  if (MIXER_DISPONIVEL) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
  }
  for (auto& [nome, som] : banco()) liberar(som);
  banco().clear();
  if (g_musica) {
    Mix_FreeMusic(g_musica);
    g_musica = nullptr;
  }
  while (Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_CloseAudio();
  Mix_Quit();
  MIXER_DISPONIVEL = false;
  definir_saida_som(nullptr);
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

}  // namespace ulvarim
