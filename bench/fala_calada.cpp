// How much the game talks on its own, by the game's own guess of when a line
// ends (fala.cpp, segundos_de_fala). Every phase is played from its start with no key pressed,
// in each difficulty and speech detail, and the command prints per phase the
// share of frames spoken after the opening (dogs alive, nobody pressing
// anything), the lines the game said on its own schedule (danger reports,
// weather, the director) and the shortest quiet before one of them, and the
// alarms. Then the lines that can come more than once a minute, at their
// longest, in both languages: seconds at that guess, and at 13 characters a
// second with the numbers read as words, the pace of speech-dispatcher's
// voice at its default rate. Headless: no window, no sound device.
//   fala_calada [segundos=120] [semente=1]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "aleatorio.h"
#include "apoio_bench.h"
#include "atalhos.h"
#include "config.h"
#include "constants.h"
#include "fala.h"
#include "game/conteudo.h"
#include "game/estado.h"
#include "game/itens.h"
#include "game/passo.h"
#include "game/pistas.h"
#include "plataforma.h"
#include "textos.h"

using namespace ulvarim;

namespace {

int g_saida = STDOUT_FILENO;

void escrever(const std::string& s) {
  if (write(g_saida, s.data(), s.size()) < 0) std::exit(1);
}

template <class... A>
std::string formato(const char* f, A... a) {
  char b[512];
  std::snprintf(b, sizeof b, f, a...);
  return b;
}

bool periodica(const std::string& id) {
  return id.rfind("perigo.relato", 0) == 0 || id == "clima.atual" || id.rfind("diretor.", 0) == 0;
}

bool alarme(const std::string& id) { return id.rfind("perigo.cao", 0) == 0; }

struct Medida {
  // Frames after the opening, and those spoken: in all, and while the line
  // heard was one the game says on its own (a report, an alarm, the news).
  int quadros = 0, falados = 0, falados_sozinho = 0;
  int periodicas = 0, alarmes = 0;
  std::optional<int> menor_silencio;
  std::string fim = "-";
  // What fills the spoken frames: for each message id, the lines said and
  // the frames spoken while it was the line last handed out.
  std::map<std::string, std::pair<int, int>> por_linha;
};

Medida medir_fase(int indice, int quadros_max) {
  Medida m;
  Campanha campanha = _nova_campanha();
  MundoDaFase e = _novo_estado_fase(indice, campanha);
  Partida p(e);
  bool abertura = true;
  int quietos = 0;
  std::string ouvida;
  definir_ouvinte_mensagem([&](const Mensagem& msg) {
    ouvida = msg.id;
    if (abertura) return;
    ++m.por_linha[msg.id].first;
    if (periodica(msg.id)) {
      ++m.periodicas;
      if (!m.menor_silencio || quietos < *m.menor_silencio) m.menor_silencio = quietos;
    }
    if (alarme(msg.id)) ++m.alarmes;
  });
  esquecer_fala_em_curso();
  iniciar_partida(p);
  entregar(p.efeitos);
  for (int q = 0; q < quadros_max; ++q) {
    // As the screen does: the step learns whether speech is still heard.
    p.fala_em_curso = fala_em_curso();
    const Resultado r = quadro_partida(p);
    entregar(p.efeitos);
    const bool falando = fala_em_curso();
    novo_momento_fala();
    // The opening is heard whole first; what follows is the game on its own.
    if (abertura && !falando) abertura = false;
    if (abertura) continue;
    ++m.quadros;
    m.falados += falando;
    m.falados_sozinho += falando && (periodica(ouvida) || alarme(ouvida));
    if (falando) ++m.por_linha[ouvida].second;
    quietos = falando ? 0 : quietos + 1;
    if (r) {
      m.fim = *r == Desfecho::Vitoria ? "sucesso" : *r == Desfecho::Derrota ? "falha" : "voltou";
      break;
    }
  }
  definir_ouvinte_mensagem({});
  return m;
}

// Numbers as the voice says them: each run of digits counts as its words.
std::string por_extenso(long n, Idioma idioma) {
  static const char* pt[] = {"zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove",
                             "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete",
                             "dezoito", "dezenove"};
  static const char* pt_dez[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta",
                                 "oitenta", "noventa"};
  static const char* en[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                             "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
                             "seventeen", "eighteen", "nineteen"};
  static const char* en_dez[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty",
                                 "ninety"};
  const bool p = idioma == Idioma::PtBR;
  if (n < 0 || n > 99) return std::to_string(n);
  if (n < 20) return p ? pt[n] : en[n];
  std::string s = p ? pt_dez[n / 10] : en_dez[n / 10];
  if (n % 10) s += std::string(p ? " e " : "-") + (p ? pt[n % 10] : en[n % 10]);
  return s;
}

std::size_t caracteres(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

std::string falado(const std::string& s, Idioma idioma) {
  std::string r;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] >= '0' && s[i] <= '9') {
      std::size_t j = i;
      while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
      r += por_extenso(std::atol(s.substr(i, j - i).c_str()), idioma);
      i = j;
    } else {
      r += s[i++];
    }
  }
  return r;
}

// Each frequent line at its longest: the longest names, two-digit numbers,
// a dog off on both axes.
std::vector<Mensagem> linhas_frequentes() {
  const Mensagem onde = _onde_ameaca(-12, 12), onde_breve = _onde_ameaca(-12, 12, true);
  std::vector<Mensagem> v = {
      M("perigo.cao").sub("onde", onde),
      M("perigo.cao.breve").sub("onde", onde_breve),
      M("perigo.relato_passos").sub("onde", onde),
      M("perigo.relato_passos.breve").sub("onde", onde_breve),
      M("perigo.relato").sub("nivel", M("perigo.medio")).sub("onde", _lado_do_cao(-1, 0)),
      M("perigo.relato.breve").sub("nivel", M("perigo.medio")).sub("onde", _lado_do_cao(-1, 0)),
      M("pistas.parede_perto").sub("tecla", teclas_do_jogador(Acao::Quebrar)),
      M("pistas.carro_perto"),
      M("movimento.bloqueado_fase"),
      M("movimento.bloqueado_fase_fragil").sub("tecla", teclas_do_jogador(Acao::Quebrar)),
      M("movimento.bloqueado_zona"),
      M("movimento.limite"),
      M("itens.documento_coletado").num("n", 4),
      M("itens.nada_para_coletar"),
      M("armas.acertou").num("n", 2),
      M("armas.errou"),
      M("armas.de_pe"),
      M("armas.sem_municao").sub("tecla", teclas_do_jogador(Acao::Recarregar)),
      M("armas.pente_cheio"),
      M("armas.sem_reserva"),
      M("fase.mordida").num("vida", 10),
      M("fase.colete_absorveu"),
  };
  for (const char* item : {"kit_medico", "carne", "spray", "colete", "adrenalina"})
    v.push_back(M("itens.pegou").sub("item", nome_item(item)));
  for (const auto& [chave, _] : WEAPONS()) {
    v.push_back(M("itens.municao_coletada").sub("arma", nome_arma(chave)));
    v.push_back(M("armas.recarregada").sub("arma", nome_arma(chave)));
  }
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  const int segundos = argc > 1 ? std::max(1, std::atoi(argv[1])) : 120;
  const std::uint64_t semente = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  medidas::preparar_caminhos(pasta_do_executavel());
  g_saida = medidas::silenciar_saida();

  escrever(formato("fala_calada: cada fase desde o início, sem tecla, %d s; fala pela estimativa do jogo\n",
                   segundos));
  escrever("dificuldade detalhe  fase | falado, relatos | periódicas  menor silêncio antes | alarmes | fim\n");
  for (const char* dificuldade : {"original", "assistida"}) {
    for (const char* detalhe : {"completo", "breve"}) {
      int q = 0, f = 0, fs = 0, periodicas = 0;
      std::optional<int> menor;
      std::map<std::string, std::pair<int, int>> por_linha;
      for (int i = 0; i < static_cast<int>(FASES().size()); ++i) {
        config().dificuldade = dificuldade_pela_chave(dificuldade);
        config().detalhe_fala =
            std::string_view(detalhe) == "breve" ? DetalheFala::Breve : DetalheFala::Completo;
        semear(semente + static_cast<std::uint64_t>(i));
        const Medida m = medir_fase(i, segundos * 60);
        q += m.quadros;
        f += m.falados;
        fs += m.falados_sozinho;
        periodicas += m.periodicas;
        for (const auto& [id, v] : m.por_linha) {
          por_linha[id].first += v.first;
          por_linha[id].second += v.second;
        }
        if (m.menor_silencio && (!menor || *m.menor_silencio < *menor)) menor = m.menor_silencio;
        escrever(formato("%-11s %-8s %4d | %5.1f %%, %5.1f %% | %5d       %s | %7d | %s\n", dificuldade,
                         detalhe, i + 1, m.quadros ? 100.0 * m.falados / m.quadros : 0.0,
                         m.quadros ? 100.0 * m.falados_sozinho / m.quadros : 0.0, m.periodicas,
                         m.menor_silencio ? formato("%5.2f s", *m.menor_silencio / 60.0).c_str() : "     —",
                         m.alarmes, formato("%s em %.1f s", m.fim.c_str(), m.quadros / 60.0).c_str()));
      }
      escrever(formato("%-11s %-8s  all | %5.1f %%, %5.1f %% | %5d       %s |\n", dificuldade, detalhe,
                       q ? 100.0 * f / q : 0.0, q ? 100.0 * fs / q : 0.0, periodicas,
                       menor ? formato("%5.2f s", *menor / 60.0).c_str() : "     —"));
      // The lines that fill most of the time, longest share first.
      std::vector<std::pair<int, std::string>> maiores;
      for (const auto& [id, v] : por_linha) maiores.emplace_back(v.second, id);
      std::sort(maiores.rbegin(), maiores.rend());
      for (std::size_t k = 0; k < std::min<std::size_t>(maiores.size(), 8); ++k)
        escrever(formato("    %5.1f %% do tempo, %4d vezes  %s\n", q ? 100.0 * maiores[k].first / q : 0.0,
                         por_linha[maiores[k].second].first, maiores[k].second.c_str()));
    }
  }

  escrever("\nlinhas frequentes, no seu mais longo: segundos pela estimativa do jogo | a 13 caracteres "
           "por segundo, números por extenso\n");
  config().detalhe_fala = DetalheFala::Completo;
  for (Idioma idioma : {Idioma::PtBR, Idioma::En}) {
    double maior = 0, maior_13 = 0;
    std::string qual;
    for (const Mensagem& m : linhas_frequentes()) {
      const std::string t = texto(m, idioma);
      if (t == m.id) continue;  // not in this build's catalogue
      const double s = segundos_de_fala(t, idioma, std::nullopt);
      const double s13 = static_cast<double>(caracteres(falado(t, idioma))) / 13.0;
      escrever(formato("  %4.2f s | %4.2f s  %s\n", s, s13, t.c_str()));
      if (s > maior) {
        maior = s;
        qual = t;
      }
      maior_13 = std::max(maior_13, s13);
    }
    escrever(formato("%s: mais longa %.2f s (\"%s\"); a 13 caracteres por segundo, até %.2f s\n",
                     chave_do_idioma(idioma).c_str(), maior, qual.c_str(), maior_13));
  }
  return 0;
}
