// The one table of the screens' actions: for each, its name (in teclas.json
// and in recordings), the screens it answers on, its line in the F1 help,
// whether it answers during a pause, whether the player may rebind it, and its
// default keys. The key names (teclas.json's, and older recordings') live here
// too. No SDL: the window's keys become `Tecla`, each key becomes its action
// once as the screen takes it (ordem_da_tecla), and everything after reads
// actions.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "teclas.h"
#include "textos.h"

namespace ulvarim {

// ---- key names ----

// The key's name in teclas.json and in recordings before version 3
// ("Espaco", "0", "Outra").
const char* nome_da_tecla(Tecla t);
// The key of a name, or nothing ("Outra" is a name: older recordings use it).
std::optional<Tecla> tecla_do_nome(std::string_view nome);

// ---- the actions (the enum is in teclas.h) ----

// The screens that read the table: a phase and the tutorial share one set of
// actions; the safe-zone hub has its own, and every menu shares one.
enum class Contexto { Partida, ZonaSegura, Menu };

struct DefinicaoAcao {
  Acao acao;
  // Its name in teclas.json.
  const char* nome;
  // Its line in the F1 help on each screen, a catalogue id whose {teclas}
  // (or {^teclas}) names its keys; nullptr where the action does nothing.
  // Neighbouring actions with the same line are spoken as one.
  const char* ajuda_partida;
  const char* ajuda_zona;
  // In the menus, whose help is a paragraph in the default keys' words: the
  // line naming the player's keys for an action they rebound.
  const char* ajuda_menu;
  // Answers during a pause (the reports and leaving change nothing in the
  // world); any other action reminds the player how to resume.
  bool na_pausa;
  // The help, the history, the pause, leaving, and a menu's confirming and
  // going back keep their keys, so no file can take from the player the way
  // to hear the keys, to stop, to choose or to leave.
  bool fixa;
  // The screens it answers on.
  bool na_partida;
  bool na_zona;
  bool no_menu;
  std::vector<Tecla> padrao;
};

// Every action, in the order the F1 help speaks them.
const std::vector<DefinicaoAcao>& tabela_de_acoes();
const DefinicaoAcao& definicao(Acao a);
std::optional<Acao> acao_do_nome(std::string_view nome);
bool acao_existe_em(const DefinicaoAcao& d, Contexto c);
// The weapon slot of Arma1..Arma0 (1..9, 0), or -1.
int slot_da_acao(Acao a);
// An action's name in recordings: its teclas.json name, or "nenhuma" and
// "outra" for a key with no action and a key the game has no name for.
const char* nome_da_acao(Acao a);
std::optional<Acao> acao_do_nome_gravado(std::string_view nome);

// ---- bindings ----

// Which key does what on each screen.
class Atalhos {
 public:
  // The table's default keys.
  static Atalhos padrao();
  // The action of a key on a screen (Nenhuma when it has none).
  Acao acao(Contexto c, Tecla t) const;
  // The keys of an action, in the order they were given.
  const std::vector<Tecla>& teclas(Acao a) const;
  bool operator==(const Atalhos& o) const { return teclas_ == o.teclas_; }

 private:
  friend Atalhos ler_atalhos(const std::string& texto, const std::string& nome);
  std::vector<std::vector<Tecla>> teclas_;  // by Acao
};

// The table's own keys: what a recording made before recordings held actions
// is read through (its keys were already the defaults), and what a replay
// names in F1 and in hints.
const Atalhos& atalhos_padrao();
// The player's keys: what the screens take in and what the F1 help names.
const Atalhos& atalhos_do_jogador();
void definir_atalhos_do_jogador(const Atalhos& a);

// What a key pressed on a screen orders there, through the player's keys:
// its action on that screen, `Nenhuma` for a key of the game's that does
// nothing there, `Outra` for a key the game has no name for. The one place
// a key becomes an action.
Ordem ordem_da_tecla(Contexto c, const EventoTecla& ev);

// The screen now taking keys: set by the phase, tutorial and hub loops for
// their lifetime; the menus otherwise.
Contexto contexto_de_teclas();
class ContextoDeTeclas {
 public:
  explicit ContextoDeTeclas(Contexto c);
  ~ContextoDeTeclas();
  ContextoDeTeclas(const ContextoDeTeclas&) = delete;
  ContextoDeTeclas& operator=(const ContextoDeTeclas&) = delete;

 private:
  Contexto anterior_;
};

// ---- teclas.json ----

inline constexpr char ARQUIVO_TECLAS[] = "teclas.json";
// A bigger file is not a key table anyone wrote by hand.
inline constexpr std::size_t TAMANHO_MAXIMO_TECLAS = 64 * 1024;
inline constexpr std::size_t TECLAS_POR_ACAO_MAXIMO = 8;

// A teclas.json the game cannot use: `motivo` says what is wrong, as a
// catalogue message; what() is the Portuguese text.
class ErroAtalhos : public std::runtime_error {
 public:
  explicit ErroAtalhos(Mensagem m);
  Mensagem motivo;
};

// The bindings of a teclas.json text: an object whose keys are action names
// and whose values are a key name or a list of key names; each action named
// gets exactly those keys, the others keep their defaults. Throws ErroAtalhos.
Atalhos ler_atalhos(const std::string& texto, const std::string& nome);

// Start-up: reads teclas.json from the data folder into the player's keys. An
// absent file means the defaults; a bad one leaves the defaults, is never
// touched, and its message is printed at once and kept for the main menu to
// say. Returns the message (empty when the file was good or absent).
std::string carregar_atalhos();
// The pending notice of a bad file, once.
std::string tomar_aviso_atalhos();

// ---- the F1 help's key lines ----

// The lines of a play screen's help naming the keys as the player bound them.
std::vector<Mensagem> linhas_de_ajuda(Contexto c, const Atalhos& a);
// The menus' help names the default keys; this line names the menu keys the
// player rebound, or is nothing when they keep the defaults.
std::optional<Mensagem> menu_com_teclas_trocadas(const Atalhos& a);
// Keys as spoken: "Setas", "Espaço ou Control", "os números".
Mensagem teclas_faladas(const std::vector<Tecla>& teclas);
// The keys of an action as the player bound them, as spoken: the hints that
// name a key ("Pressione {tecla} para recarregar") name the player's.
Mensagem teclas_do_jogador(Acao a);
// The four walking actions' keys as the player bound them, as the tutorial
// speaks them: "setas ou W A S D" while all four keep their defaults;
// otherwise each direction with its keys, since a list of rebound keys alone
// would not tell the player which way each one walks.
Mensagem teclas_de_andar_do_jogador();

}  // namespace ulvarim
