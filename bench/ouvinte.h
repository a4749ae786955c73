// A listener bot: it plays the campaign from the first hub's gate through the
// real hub and phase loops, deciding only from what a player hears (the
// spoken lines and the cues' names and pans as they start), answering no
// sooner than a person would and pressing at most one key at a time.
#pragma once
#include <array>
#include <cstdio>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ulvarim::ouvinte {

constexpr int NUM_FASES = 10;

// What one campaign gave, counted from what was said.
struct Partida {
  std::array<int, NUM_FASES> tentativas{};
  std::array<int, NUM_FASES> vitorias{};
  std::array<int, NUM_FASES> mordidas{};
  int hubs_concluidos = 0;  // gates opened
  bool campanha_concluida = false;
  int tempos_esgotados = 0;  // screens ended by the frame limit
  std::uint64_t quadros = 0;
  std::uint64_t teclas = 0;
  // Fewest frames between two of the bot's keys (0 with fewer than two keys).
  std::uint64_t menor_intervalo = 0;
  std::vector<std::string> transcricao;  // every spoken line, in order
  // Fewest frames between two bites heard (none with fewer than two bites).
  std::optional<std::uint64_t> menor_entre_mordidas;
  // For each bite after which the bot stepped off the start tile before the
  // next bite: the frames from the bite to that step.
  std::vector<std::uint64_t> saidas_do_inicio;
  // Bites taken on the start tile before the bot had stepped off it since the
  // bite before.
  int mordidas_no_inicio = 0;
  // With `como_pessoa`: the lines heard whole, cut off while spoken, and cut
  // off before they began.
  int falas_inteiras = 0, falas_cortadas = 0, falas_nunca = 0;
  // Of those, the lines the bot reads (a line it decides on once heard):
  // heard whole, and cut off while spoken or before they began.
  int lidas_inteiras = 0, lidas_perdidas = 0;
};

struct Opcoes {
  std::uint64_t semente = 1;
  // The "dificuldade" setting, and for "personalizada" the knobs' settings
  // (the others left out, so they read as "original").
  std::string dificuldade = "original";
  std::vector<std::pair<std::string, int>> ajustes;
  // A screen that runs this long is closed (counted as not won).
  std::uint64_t limite_por_tela = 36000;
  bool guardar_transcricao = false;
  // Frames between hearing something and the key that answers it; never
  // below 21 (350 ms).
  std::uint64_t atraso = 21;
  // Where to print every line and cue heard, with its frame (null: nowhere).
  std::FILE* diario = nullptr;
  // A whole session from the main menu instead of the campaign alone: the
  // bot picks the entry, and once done goes back to the menu and quits.
  enum class Sessao { Nenhuma, Campanha, Tutorial };
  Sessao sessao = Sessao::Nenhuma;
  // In a campaign session: leave for the menu from the hub after this many
  // phases won (0: play on to the end).
  int fases_ate_sair = 0;
  // In a tutorial session: instead of playing it, fire once as a newcomer
  // does, keep still for ten seconds, take one step, then leave for the menu.
  bool primeiro_tiro = false;
  // In a session: record it to this file, as the game does.
  std::string gravacao;
  // Dogs learnt from sounds only: the bot ignores the danger reports and the
  // "Cão a N passos" lines (it still asks N for the objective), and places
  // dogs by the growl, the breath and the bark. With `som_direcional` the
  // game plays with "Som direcional" on, and the bot hears what it adds:
  // north, the row or south, and the distance, in whole steps.
  bool so_sons = false;
  bool som_direcional = false;
  // Guided by sound alone: the beacon, the walls' tones and "Som
  // direcional" on, and the bot never presses N, B or C nor hears a danger
  // report or "Cão a N passos"; it counts its steps from where it began and
  // hears each cue only as a person does: its side, north or south, and
  // near, middle or far. With `mono`, "Som mono" too (the side then comes
  // from the mark a cue starts with).
  bool guia = false;
  bool mono = false;
  // Hears as a person does: a line reaches the bot only once the voice would
  // have finished it (the game's guess of its length), and a line cut off by
  // an interrupting one never reaches it whole, so the bot cannot act on it.
  bool como_pessoa = false;
};

// One new campaign played by the bot. The caller has set up the paths and
// the settings record, and SDL's event queue is running.
Partida jogar_campanha(const Opcoes& opcoes);

}  // namespace ulvarim::ouvinte
