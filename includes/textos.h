// Every text a player hears or reads, found by id in one catalogue per
// language. A message is its id and its arguments; an argument is a number, a
// text given as it is (a name read from a map file) or another message, so a
// sentence is written whole in each language and its plurals are chosen by
// the catalogue, never glued together from fragments by the rules.
#pragma once
#include <string>
#include <vector>

#include "contexto.h"

namespace ulvarim {

struct Mensagem;

// One named argument of a message.
struct Argumento {
  enum class Tipo { Numero, Literal, Mensagem };
  std::string nome;
  Tipo tipo = Tipo::Numero;
  long long numero = 0;
  std::string literal;
  std::vector<Mensagem> mensagem;  // one element when tipo is Mensagem
};

struct Mensagem {
  std::string id;
  std::vector<Argumento> args;

  // The builder the game writes messages with: M("id").num("n", 3).
  Mensagem& num(const std::string& nome, long long valor);
  Mensagem& lit(const std::string& nome, const std::string& valor);
  Mensagem& sub(const std::string& nome, Mensagem valor);
  bool operator==(const Mensagem& o) const;
};

inline Mensagem M(std::string id) { return Mensagem{std::move(id), {}}; }

// "a", "a e b", "a, b e c" in the player's language.
Mensagem lista(const std::vector<Mensagem>& itens);
// A text read from a map file: the map's own words. The shipped maps' texts
// are in the catalogues too, keyed by the words themselves, so they are heard
// in the player's language; a player's own map is heard as written.
Mensagem texto_do_mapa(const std::string& texto);

// The language texts are rendered in is the session's (contexto.h).
// "pt-BR" and "en"; anything else is not a language of the game.
bool idioma_da_chave(const std::string& chave, Idioma& idioma);
std::string chave_do_idioma(Idioma idioma);

// The message in words. In a catalogue text, "{nome}" stands for an argument,
// "{^nome}" for the same with a capital first letter, and
// "{n|one form|other form}" picks by the number n (one form for 1 and -1); a
// third form, when given, is for 0, and '#' in a form stands for the number.
// An id the catalogue lacks is rendered as the id itself.
std::string texto(const Mensagem& m, Idioma idioma);
std::string texto(const Mensagem& m);

// The catalogues, for the checks that keep them whole: every id with its text.
struct EntradaCatalogo {
  const char* id;
  const char* texto;
};
const std::vector<EntradaCatalogo>& catalogo(Idioma idioma);

}  // namespace ulvarim
