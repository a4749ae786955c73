// The one table of the play screens' actions: for each, its name (in
// teclas.json), the screens it answers on, its line in the F1 help, whether it
// answers during a pause, whether the player may rebind it, and its default
// keys. The key names (the recordings' names) live here too. No SDL: the
// screens translate SDL's keys into `Tecla` and the rules read actions.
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

// The key's name in recordings and in teclas.json ("Espaco", "0", "Outra").
const char* nome_da_tecla(Tecla t);
// The key of a name, or nothing ("Outra" is a name: the recordings use it).
std::optional<Tecla> tecla_do_nome(std::string_view nome);

// ---- the actions ----

// clang-format off
enum class Acao {
  Nenhuma,
  // Fixed: the listener's aids and the way out, the same everywhere.
  Ajuda, RepetirFala, FalaAnterior, FalaSeguinte, Pausa, Sair,
  Norte, Oeste, Sul, Leste,
  Objetivo, Bussola, Coordenadas, Clima, Estado, Varredura, Farol,
  Coletar, Interagir, UsarItem, Quebrar,
  Atirar, Recarregar, ArmaAnterior, ArmaSeguinte,
  Arma1, Arma2, Arma3, Arma4, Arma5, Arma6, Arma7, Arma8, Arma9, Arma0,
};
// clang-format on

// The screens that read the table: a phase and the tutorial share one set of
// actions; the safe-zone hub has its own.
enum class Contexto { Partida, ZonaSegura };

struct DefinicaoAcao {
  Acao acao;
  // Its name in teclas.json.
  const char* nome;
  // Its line in the F1 help on each screen, a catalogue id whose {teclas}
  // (or {^teclas}) names its keys; nullptr where the action does nothing.
  // Neighbouring actions with the same line are spoken as one.
  const char* ajuda_partida;
  const char* ajuda_zona;
  // Answers during a pause (the reports and leaving change nothing in the
  // world); any other action reminds the player how to resume.
  bool na_pausa;
  // The help, the history, the pause and leaving keep their keys, so no file
  // can take from the player the way to hear the keys, to stop or to leave.
  bool fixa;
  // The screens it answers on.
  bool na_partida;
  bool na_zona;
  std::vector<Tecla> padrao;
};

// Every action, in the order the F1 help speaks them.
const std::vector<DefinicaoAcao>& tabela_de_acoes();
const DefinicaoAcao& definicao(Acao a);
std::optional<Acao> acao_do_nome(std::string_view nome);
bool acao_existe_em(const DefinicaoAcao& d, Contexto c);
// The weapon slot of Arma1..Arma0 (1..9, 0), or -1.
int slot_da_acao(Acao a);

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

// What the rules read: the default keys. A key the player bound elsewhere
// reaches the rules (and the recording) as the default key of its action, so
// the rules, the replays and the tests never depend on a player's file.
const Atalhos& atalhos_padrao();
// The player's keys: what the screens take in and what the F1 help names.
const Atalhos& atalhos_do_jogador();
void definir_atalhos_do_jogador(const Atalhos& a);

// The key the rules are handed for a key the player pressed on a screen: the
// key itself when it does there what it does by default (and for any key on
// no play screen), otherwise the first default key of the action the player
// bound it to, or `Outra` when the player took its action away. The letters
// only teclas.json uses (I, J, K…) are `Outra` unless bound.
Tecla tecla_para_as_regras(std::optional<Contexto> tela, Tecla fisica);

// The play screen now taking keys (set by the phase, tutorial and hub loops
// for their lifetime); nothing in the menus.
std::optional<Contexto> contexto_de_teclas();
class ContextoDeTeclas {
 public:
  explicit ContextoDeTeclas(Contexto c);
  ~ContextoDeTeclas();
  ContextoDeTeclas(const ContextoDeTeclas&) = delete;
  ContextoDeTeclas& operator=(const ContextoDeTeclas&) = delete;

 private:
  std::optional<Contexto> anterior_;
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
