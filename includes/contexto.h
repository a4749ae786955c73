// What a session runs with: the player's settings as typed fields, held in
// one record for the whole run. The settings file (config.h) fills it once
// and is written from it; everything else reads its fields, so a spoken line
// costs no lookup and a misspelt setting does not compile. Plain data at the
// bottom of the house: the catalogue and the rules read it too.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ulvarim {

enum class Idioma { PtBR, En };
// "Detalhe da fala": "completo" says the whole line, "breve" its short form.
enum class DetalheFala { Completo, Breve };
enum class NivelDificuldade { Original, Assistida, Normal, Personalizada };

// One field per setting of config.json, under its key's own name. The first
// six are always in the file; an empty optional is a key the file leaves
// out until the player sets it, so a new file stays as it always was.
struct Configuracoes {
  bool nvda = true;
  double volume_musica = 0.4;
  double volume_efeitos = 0.85;
  std::string player_name = "Vigia";
  bool tutorial_concluido = false;
  bool menu_music = true;

  // Absent: the player has not chosen yet ("Jogar" asks), read as "original".
  std::optional<NivelDificuldade> dificuldade;
  // Absent: Portuguese.
  std::optional<Idioma> idioma;
  // Absent: off.
  std::optional<bool> som_direcional;
  std::optional<bool> farol;
  std::optional<bool> sons_paredes;
  std::optional<bool> som_mono;
  // Absent: complete.
  std::optional<DetalheFala> detalhe_fala;
  // The world's speed in percent (game/dificuldade.h checks its range).
  std::optional<int> velocidade_jogo;
  // The game's own voice's rate in percent (fala.h rounds it to its steps).
  std::optional<double> velocidade_fala;
  // The knobs of "personalizada" (game/dificuldade.h names their keys).
  std::optional<int> dificuldade_passo_caes;
  std::optional<int> dificuldade_ouvido_caes;
  std::optional<int> dificuldade_tregua;
  std::optional<int> dificuldade_vidas_extras;
  std::optional<int> dificuldade_diretor;
  std::optional<int> dificuldade_limite_caes;
  std::optional<int> dificuldade_atordoamento;
  std::optional<int> dificuldade_documentos;
  std::optional<int> dificuldade_relatos;

  // What the file said that no field above holds as written, kept so every
  // save writes it back: a key the game does not know, or a value it reads
  // otherwise than written (a text where a volume belongs, a volume of 7).
  // The second kind is written back only while its setting still reads as
  // the file's value did.
  struct ComoLido {
    std::string chave;
    std::string valor;     // the file's value, as JSON
    std::string como_leu;  // the field's own value it read as, as JSON ("" when absent)
  };
  std::vector<ComoLido> como_lidos;
  // The keys after the first six in the order the file last listed them;
  // a key set since goes after them.
  std::vector<std::string> ordem;
};

// The session context, one for the whole run: what every module reads the
// session's settings from.
struct ContextoDaSessao {
  Configuracoes config;
};
ContextoDaSessao& contexto_da_sessao();
inline Configuracoes& config() { return contexto_da_sessao().config; }

// The language texts are rendered in, as the settings say now (a change in
// the settings menu holds from the next line on).
inline Idioma idioma_atual() { return config().idioma.value_or(Idioma::PtBR); }
// Changes the live settings (not saved).
inline void definir_idioma(Idioma idioma) { config().idioma = idioma; }

}  // namespace ulvarim
