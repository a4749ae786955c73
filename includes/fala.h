// Speech: every text the player is told goes through falar(), which keeps
// the history and the moment rule and hands the text to the platform's
// speech route (porta.h): the screen reader's client, the system's voice or
// a line on standard output.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "porta.h"
#include "terminal.h"
#include "textos.h"

namespace ulvarim {

void falar(const std::string& texto, bool interromper = true);
// A message of the catalogue, in the player's language.
void falar(const Mensagem& mensagem, bool interromper = true);
template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
void falar(N numero, bool interromper = true) {
  falar(std::to_string(numero), interromper);
}
// Tests observe everything spoken, whichever way it went out, with the
// interruption the caller asked for.
void definir_ouvinte_fala(std::function<void(const std::string&, bool interromper)> ouvinte);
// The same texts with what was actually done: whether speech was cut off
// before this one (see novo_momento_fala).
void definir_ouvinte_fala_entregue(std::function<void(const std::string&, bool cancelou)> ouvinte);
// A catalogue message as the game meant it (its id and arguments), told just
// before its text reaches the speech listener above: a listener that plays
// the game reads what happened without parsing words of any language.
void definir_ouvinte_mensagem(std::function<void(const Mensagem&)> ouvinte);

// A line that may wait and may be cut off: said queued behind what is being
// said, but what comes on its own schedule (the danger report) does not wait
// for it. The story of a phase's opening and the tips that follow it are
// such lines: the player acts, and hears the reports, from the opening's
// first line; the history keeps them.
void falar_de_fundo(const Mensagem& mensagem);

// A line heard whole (a bite's): said as falar() says it, but until it is
// guessed to end, a later line queues behind it instead of cutting it off;
// only the next line said this way cuts it (the newest bite's).
void falar_inteira(const Mensagem& mensagem);

// The message history: the last 30 texts spoken, oldest first; a text
// equal to the newest is not added twice.
const std::deque<std::string>& historico_falas();
void limpar_historico_falas();
// Speaks a text that stays out of the history (the help, and the history's
// own answers).
void falar_fora_do_historico(const std::string& texto, bool interromper = true);
void falar_fora_do_historico(const Mensagem& mensagem, bool interromper = true);
// The history's keys: the newest text again; one step back or forward from
// the last one read (the first step back reads the newest).
void repetir_ultima_fala();
void fala_anterior_do_historico();
void fala_seguinte_do_historico();

// Everything said between two waits of the frame clock is one moment, heard
// whole and in order: only the moment's first text may cut off older speech,
// later texts of the moment follow it. The frame clock calls this at each
// wait, with its rate (the play screens run at 60, the menus at 30), so the
// guess below counts seconds whatever the screen.
void novo_momento_fala(int quadros_por_segundo = 60);

// How long the game's own voice takes to say a text, in seconds: espeak-ng
// (speech-dispatcher's voice, and what the figures were measured on) at its
// default rate, in the player's language, with each number counted as the
// words it is spoken as, a pause at each full stop and comma, and faster or
// slower as "Velocidade da fala" says. Only the text and the settings decide
// it, so a replay guesses exactly what the recorded run guessed.
double segundos_de_fala(const std::string& texto);
double segundos_de_fala(const std::string& texto, Idioma idioma, std::optional<int> velocidade);
// The letters a text is heard as: numbers as their words ("12" in Portuguese
// is "doze").
std::size_t caracteres_falados(const std::string& texto, Idioma idioma);

// That guess applied to what was said: whether the game's own speech is still
// being heard (lines said with falar_de_fundo left out). Queued texts add up
// and a cancel starts afresh. Reports that come on their own schedule wait
// for it instead of cutting off a line the player has not heard yet.
bool fala_em_curso();
// Seconds since that speech is guessed to have ended (0 while it is still
// being heard): when the previous line ended, for what comes on its own
// schedule.
double segundos_de_silencio();
// Seconds still to hear of everything handed out, lines said with
// falar_de_fundo included (0 in silence).
double segundos_ate_calar();
// Seconds until a line said now would begin to be heard: at once when it
// would cut off older speech (the first of its moment), after what this
// moment already said otherwise.
double segundos_ate_comecar();
// The speech clock, in seconds since the game started (every frame-clock wait
// moves it by its frame's length): for tools that time what was said.
double agora_da_fala();
// Forgets that guess, as if everything said had been heard (tests start from
// silence).
void esquecer_fala_em_curso();

// The rate of the game's own voice (speech-dispatcher through the project's
// client on Linux, SAPI on Windows), in per cent of the voice's normal speed:
// the setting "velocidade_fala", a multiple of 10 from 50 to 300. Absent (or
// not a number) leaves the voice at its own default, never touched. A screen
// reader's rate is the screen reader's: the setting does not reach it.
inline constexpr int VELOCIDADE_FALA_MINIMA = 50;
inline constexpr int VELOCIDADE_FALA_MAXIMA = 300;
inline constexpr int VELOCIDADE_FALA_PASSO = 10;
std::optional<int> velocidade_fala();
// Who says the game's texts now (see ViaDaFala in porta.h).
ViaDaFala via_da_fala();
// The rate in each voice's own scale: speech-dispatcher's -100..100 (set
// against espeak-ng's speeds, 80, 170 and 390 words a minute at -100, 0 and
// 100) and SAPI's -10..10 (10 is three times the normal speed).
int taxa_speech_dispatcher(int porcento);
int taxa_sapi(int porcento);

// The way texts actually reach the player (see RotaFala in porta.h): the
// way the last text went out (before any text, the way it would go). On
// Linux the client only learns whether speech-dispatcher answers after its
// first text: this waits a few seconds at most for that answer.
RotaFala rota_da_fala();
// The settings entry's value, naming the route: "NVDA: ligado", "NVDA: ligado,
// sem leitor de tela; usando a voz do Windows", "NVDA: desligado; texto no
// terminal"...
std::string descrever_rota_da_fala();
// Says those words, queued, when the screen reader is not what speaks; never
// in a replay, and outside the history (see fala.cpp).
void avisar_rota_da_fala();
// A word about this machine's files (a teclas.json the game refused), said
// the same way: queued, outside the history, never in a replay. Already
// printed when it was found, so not said again where texts are printed.
void avisar_sobre_a_maquina(const std::string& texto);

}  // namespace ulvarim
