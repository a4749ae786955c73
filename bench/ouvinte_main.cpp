// Plays N new campaigns per difficulty with the listener bot and prints, side
// by side, the share of attempts won for each phase, the mean bites per
// attempt and the campaigns finished; then, per difficulty, the fewest frames
// between two bites in any game and how soon after a bite the bot stepped off
// the start tile. Headless: no window, no sound device.
//   ouvinte [jogos=100] [semente=1]
//           [original|assistida|normal|ajustes1|ajustes2|ambas|presets|todas|sons|guia|guia-todas]
//           [reacao=350] [diario] [pessoa]
// "ambas" is original and assistida, "presets" adds normal, "todas" also the
// two example settings of "personalizada" (see below).
// reacao: the bot's reaction time in milliseconds (350 at least). With
// "diario", every line and cue the bot heard is printed, by frame. With
// "pessoa", the bot hears a line only once the voice would have finished it,
// and never one cut off; it prints how many lines it heard whole. "sons"
// plays "assistida" three ways side by side: hearing the danger reports (as
// "assistida" does), and learning dogs from sounds only with "Som direcional"
// off and on. "guia" plays "assistida" and "original" guided by sound alone
// (the beacon, the walls' tones, "Som direcional"; no N, B, C nor danger
// reports), with two ears and with "Som mono", beside the bot that hears the
// reports.
//   ouvinte gravar ARQUIVO semente original|assistida|normal
//           tutorial|primeiro_tiro|campanha|fases=N|continuar=N [breve]
// plays one whole session from the main menu (the tutorial, the tutorial's
// first shot fired, ten seconds standing still and one step, the campaign, or the
// campaign left after N phases won) and records it as the game does.
// continuar=N first plays, unrecorded, a campaign left after N phases won;
// the recorded session then starts with that campaign saved, continues it
// from the menu and plays on to the campaign's end. "breve" plays it with
// "Detalhe da fala" set to "breve".
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "apoio_bench.h"
#include "config.h"
#include "constants.h"
#include "ouvinte.h"

using namespace ulvarim;

namespace {

struct Soma {
  std::array<int, ouvinte::NUM_FASES> tentativas{}, vitorias{}, mordidas{};
  int campanhas = 0, jogos = 0, tempos = 0;
  std::uint64_t quadros = 0, teclas = 0;
  std::optional<std::uint64_t> menor_entre_mordidas;
  std::vector<std::uint64_t> saidas_do_inicio;
  int mordidas_no_inicio = 0;
  long long inteiras = 0, cortadas = 0, nunca = 0, lidas_inteiras = 0, lidas_perdidas = 0;

  void somar(const ouvinte::Partida& p) {
    lidas_inteiras += p.lidas_inteiras;
    lidas_perdidas += p.lidas_perdidas;
    inteiras += p.falas_inteiras;
    cortadas += p.falas_cortadas;
    nunca += p.falas_nunca;
    for (int i = 0; i < ouvinte::NUM_FASES; ++i) {
      tentativas[i] += p.tentativas[i];
      vitorias[i] += p.vitorias[i];
      mordidas[i] += p.mordidas[i];
    }
    campanhas += p.campanha_concluida ? 1 : 0;
    tempos += p.tempos_esgotados;
    quadros += p.quadros;
    teclas += p.teclas;
    ++jogos;
    if (p.menor_entre_mordidas && (!menor_entre_mordidas || *p.menor_entre_mordidas < *menor_entre_mordidas))
      menor_entre_mordidas = p.menor_entre_mordidas;
    saidas_do_inicio.insert(saidas_do_inicio.end(), p.saidas_do_inicio.begin(), p.saidas_do_inicio.end());
    mordidas_no_inicio += p.mordidas_no_inicio;
  }
};

std::string ms(std::uint64_t quadros) { return std::to_string(quadros * 1000 / 60) + " ms"; }

// The bites: the fewest frames between two of them in any game, and how soon
// after a bite the bot stepped off the start tile.
void imprimir_mordidas(std::FILE* saida, const std::string& nome, Soma s) {
  std::fprintf(saida, "%s: menor intervalo entre duas mordidas: ", nome.c_str());
  if (s.menor_entre_mordidas)
    std::fprintf(saida, "%llu quadros (%s)", static_cast<unsigned long long>(*s.menor_entre_mordidas),
                 ms(*s.menor_entre_mordidas).c_str());
  else
    std::fprintf(saida, "menos de duas mordidas por jogo");
  std::fprintf(saida, "; mordidas antes de sair do ponto de partida: %d", s.mordidas_no_inicio);
  auto& v = s.saidas_do_inicio;
  if (v.empty()) return (void)std::fprintf(saida, "\n");
  std::sort(v.begin(), v.end());
  auto parte = [&](double f) { return v[static_cast<std::size_t>(f * static_cast<double>(v.size() - 1))]; };
  std::fprintf(saida,
               "; saída do ponto de partida após %zu mordidas: mínimo %llu, mediana %llu, 90%% %llu, máximo "
               "%llu quadros\n",
               v.size(), static_cast<unsigned long long>(v.front()),
               static_cast<unsigned long long>(parte(0.5)), static_cast<unsigned long long>(parte(0.9)),
               static_cast<unsigned long long>(v.back()));
}

std::string celula(const Soma& s, int i) {
  char buf[64];
  if (s.tentativas[i] == 0) return "      —      ";
  std::snprintf(buf, sizeof buf, "%3.0f%% %3d/%-3d  %4.2f", 100.0 * s.vitorias[i] / s.tentativas[i], s.vitorias[i],
                s.tentativas[i], static_cast<double>(s.mordidas[i]) / s.tentativas[i]);
  return buf;
}

}  // namespace

int gravar(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr,
                 "uso: ouvinte gravar ARQUIVO semente original|assistida|normal "
                 "tutorial|primeiro_tiro|campanha|fases=N|continuar=N [breve]\n");
    return 2;
  }
  ouvinte::Opcoes o;
  o.gravacao = argv[2];
  o.semente = std::strtoull(argv[3], nullptr, 10);
  o.dificuldade = argv[4];
  const std::string roteiro = argv[5];
  o.primeiro_tiro = roteiro == "primeiro_tiro";
  o.sessao = roteiro == "tutorial" || o.primeiro_tiro ? ouvinte::Opcoes::Sessao::Tutorial
                                                      : ouvinte::Opcoes::Sessao::Campanha;
  if (roteiro.rfind("fases=", 0) == 0) o.fases_ate_sair = std::atoi(roteiro.c_str() + 6);
  const bool continuar = roteiro.rfind("continuar=", 0) == 0;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  medidas::preparar_caminhos(pasta_do_executavel());
  if (argc > 6 && std::string(argv[6]) == "breve") config().detalhe_fala = DetalheFala::Breve;
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
  if (continuar) {
    // The earlier session, whose campaign is left saved; its lines are not
    // part of the recording, so they go to standard error.
    ouvinte::Opcoes antes = o;
    antes.gravacao.clear();
    antes.fases_ate_sair = std::max(1, std::atoi(roteiro.c_str() + 10));
    std::fflush(stdout);
    const int salvo = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    ouvinte::jogar_campanha(antes);
    std::fflush(stdout);
    dup2(salvo, STDOUT_FILENO);
    close(salvo);
    o.fases_ate_sair = 0;
  }
  const ouvinte::Partida p = ouvinte::jogar_campanha(o);
  SDL_Quit();
  std::fprintf(stderr, "%llu quadros, %llu teclas\n", static_cast<unsigned long long>(p.quadros),
               static_cast<unsigned long long>(p.teclas));
  return 0;
}

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "gravar") return gravar(argc, argv);
  const int jogos = argc > 1 ? std::atoi(argv[1]) : 100;
  const unsigned long long semente = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const std::string quais = argc > 3 ? argv[3] : "ambas";
  const int reacao_ms = std::max(350, argc > 4 ? std::atoi(argv[4]) : 350);
  bool com_diario = false, como_pessoa = false;
  for (int i = 5; i < argc; ++i) {
    com_diario = com_diario || std::string(argv[i]) == "diario";
    como_pessoa = como_pessoa || std::string(argv[i]) == "pessoa";
  }
  const std::uint64_t atraso = static_cast<std::uint64_t>((reacao_ms * 60 + 999) / 1000);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  medidas::preparar_caminhos(pasta_do_executavel());
  std::FILE* saida = fdopen(medidas::silenciar_saida(), "w");
  if (!saida) return 1;
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::fprintf(saida, "SDL: %s\n", SDL_GetError());
    return 1;
  }

  struct Modo {
    const char* nome;
    const char* dificuldade;
    bool so_sons = false, direcional = false;
    std::vector<std::pair<std::string, int>> ajustes = {};
    bool guia = false, mono = false;
  };
  std::vector<Modo> modos;
  if (quais == "sons") {
    modos = {
        {"relatos", "assistida"}, {"sons", "assistida", true}, {"sons+direcional", "assistida", true, true}};
  } else if (quais == "guia") {
    modos = {{"relatos", "assistida"},
             {"guia", "assistida", false, false, {}, true},
             {"guia+mono", "assistida", false, false, {}, true, true},
             {"original", "original"},
             {"guia original", "original", false, false, {}, true},
             {"guia+mono original", "original", false, false, {}, true, true}};
  } else {
    // Two of a player's own settings: "normal" with the danger reports of
    // "original" (the side alone, no alarm), and "original" cushioned by
    // three seconds of grace and two lives more at each phase's start.
    const std::vector<Modo> todos = {
        {"original", "original"},
        {"assistida", "assistida"},
        {"normal", "normal"},
        {"ajustes1",
         "personalizada",
         false,
         false,
         {{"dificuldade_passo_caes", 20},
          {"dificuldade_tregua", 90},
          {"dificuldade_limite_caes", 4},
          {"dificuldade_atordoamento", 20},
          {"dificuldade_documentos", 1},
          {"dificuldade_relatos", 0}}},
        {"ajustes2",
         "personalizada",
         false,
         false,
         {{"dificuldade_tregua", 180}, {"dificuldade_vidas_extras", 2}}},
    };
    // "guia-todas": every one of them played guided by sound alone, the bot
    // that hears only as a person can.
    const bool guiado = quais == "guia-todas";
    for (Modo m : todos) {
      if (guiado) {
        m.guia = true;
        modos.push_back(m);
        continue;
      }
      const bool preset = m.ajustes.empty();
      const bool ambas = m.nome == std::string("original") || m.nome == std::string("assistida");
      if (quais == m.nome || (quais == "ambas" && ambas) || (quais == "presets" && preset) ||
          quais == "todas")
        modos.push_back(m);
    }
  }
  std::vector<std::pair<std::string, Soma>> colunas;
  for (const Modo& m : modos) {
    Soma s;
    for (int g = 0; g < jogos; ++g) {
      ouvinte::Opcoes o;
      o.semente = semente + static_cast<unsigned long long>(g);
      o.dificuldade = m.dificuldade;
      o.ajustes = m.ajustes;
      o.so_sons = m.so_sons;
      o.som_direcional = m.direcional;
      o.guia = m.guia;
      o.mono = m.mono;
      o.atraso = atraso;
      if (com_diario) o.diario = saida;
      o.como_pessoa = como_pessoa;
      s.somar(ouvinte::jogar_campanha(o));
    }
    colunas.emplace_back(m.nome, s);
  }
  SDL_Quit();

  std::fprintf(saida, "Ouvinte: %d campanhas novas por dificuldade, sementes %llu a %llu, reação %d ms (%llu quadros)\n",
               jogos, semente, semente + static_cast<unsigned long long>(jogos) - 1, reacao_ms,
               static_cast<unsigned long long>(atraso));
  std::fprintf(saida, "%-8s", "fase");
  for (const auto& [nome, s] : colunas) std::fprintf(saida, " | %-24s", (nome + ": vitórias  mordidas").c_str());
  std::fprintf(saida, "\n");
  for (int i = 0; i < ouvinte::NUM_FASES; ++i) {
    std::fprintf(saida, "%-8d", i + 1);
    for (const auto& [nome, s] : colunas) std::fprintf(saida, " | %-24s", celula(s, i).c_str());
    std::fprintf(saida, "\n");
  }
  std::fprintf(saida, "%-8s", "fim");
  for (const auto& [nome, s] : colunas) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d campanhas", s.campanhas, s.jogos);
    std::fprintf(saida, " | %-24s", buf);
  }
  std::fprintf(saida, "\n");
  for (const auto& [nome, s] : colunas)
    std::fprintf(saida, "%s: %llu quadros, %llu teclas, %d telas fechadas por tempo\n", nome.c_str(),
                 static_cast<unsigned long long>(s.quadros), static_cast<unsigned long long>(s.teclas), s.tempos);
  for (const auto& [nome, s] : colunas) imprimir_mordidas(saida, nome, s);
  if (como_pessoa)
    for (const auto& [nome, s] : colunas) {
      const double todas = static_cast<double>(std::max(1LL, s.inteiras + s.cortadas + s.nunca));
      std::fprintf(
          saida,
          "%s: falas ouvidas inteiras %lld (%.0f%%), cortadas enquanto ditas %lld (%.0f%%), cortadas "
          "antes de começar %lld (%.0f%%)\n",
          nome.c_str(), s.inteiras, 100.0 * static_cast<double>(s.inteiras) / todas, s.cortadas,
          100.0 * static_cast<double>(s.cortadas) / todas, s.nunca,
          100.0 * static_cast<double>(s.nunca) / todas);
      const double lidas = static_cast<double>(std::max(1LL, s.lidas_inteiras + s.lidas_perdidas));
      std::fprintf(saida,
                   "%s: falas de que o bot tira uma decisão: ouvidas inteiras %lld (%.1f%%), perdidas %lld\n",
                   nome.c_str(), s.lidas_inteiras, 100.0 * static_cast<double>(s.lidas_inteiras) / lidas,
                   s.lidas_perdidas);
    }
  std::fclose(saida);
  return 0;
}
