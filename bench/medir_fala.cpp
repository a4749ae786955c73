// How long the game's lines really take: sets the game's guess of a line's
// length beside a real voice's. Reads the lines tools/fala/medir_voz.py timed
// on espeak-ng ("idioma<TAB>segundos<TAB>texto" a line) and prints, per
// language, the voice's rate and how far the old guess (four frames a
// character, digits as they are written) and the game's model fall from it.
//   python3 tools/fala/medir_voz.py > voz.tsv
//   medir_fala voz voz.tsv
// With "gravacoes", replays every recording of a folder (tests/gravacoes) and
// prints, for each, what a listener at the voice's default rate would hear,
// each line lasting as long as the game's model says:
//   medir_fala gravacoes PASTA [BASE]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "constants.h"
#include "fala.h"
#include "gravacao.h"
#include "plataforma.h"
#include "relogio.h"
#include "repeticao.h"
#include "textos.h"

using namespace ulvarim;

namespace {

struct Linha {
  double segundos;
  std::string texto;
};

std::size_t caracteres(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

double mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double parte(std::vector<double> v, double f) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(f * static_cast<double>(v.size() - 1))];
}

// One guess against the voice: the median error, the share of lines guessed
// shorter than they are, and the worst of those, in per cent.
void comparar(const char* nome, const std::vector<Linha>& linhas,
              double (*palpite)(const std::string&, Idioma), Idioma idioma) {
  std::vector<double> erro, razao;
  int curtos = 0;
  for (const Linha& l : linhas) {
    const double p = palpite(l.texto, idioma);
    erro.push_back(std::abs(p - l.segundos) / l.segundos * 100);
    razao.push_back(p / l.segundos);
    curtos += p < l.segundos;
  }
  std::printf(
      "  %-22s erro mediano %5.1f %%, 90%% dos erros até %5.1f %%; curto demais em %3d de %zu (%4.1f %%), "
      "palpite/voz: mediana %.2f, menor %.2f\n",
      nome, mediana(erro), parte(erro, 0.9), curtos, linhas.size(), 100.0 * curtos / linhas.size(),
      mediana(razao), parte(razao, 0));
}

double palpite_antigo(const std::string& t, Idioma) { return static_cast<double>(caracteres(t)) * 4 / 60; }
double palpite_novo(const std::string& t, Idioma i) { return segundos_de_fala(t, i, std::nullopt); }

int voz(const char* arquivo) {
  std::ifstream f(arquivo);
  if (!f) {
    std::fprintf(stderr, "medir_fala: não foi possível ler %s\n", arquivo);
    return 2;
  }
  std::map<std::string, std::vector<Linha>> por_idioma;
  std::string s;
  while (std::getline(f, s)) {
    const auto a = s.find('\t'), b = a == std::string::npos ? a : s.find('\t', a + 1);
    if (b == std::string::npos) continue;
    const double seg = std::atof(s.substr(a + 1, b - a - 1).c_str());
    if (seg > 0) por_idioma[s.substr(0, a)].push_back({seg, s.substr(b + 1)});
  }
  for (const auto& [chave, linhas] : por_idioma) {
    Idioma idioma;
    if (!idioma_da_chave(chave, idioma)) continue;
    double total = 0, letras = 0, faladas = 0;
    for (const Linha& l : linhas) {
      total += l.segundos;
      letras += static_cast<double>(caracteres(l.texto));
      faladas += static_cast<double>(caracteres_falados(l.texto, idioma));
    }
    std::printf(
        "%s: %zu linhas, %.1f s de voz; %.1f caracteres por segundo como escritos, %.1f com os números "
        "como palavras (a voz inteira, pausas incluídas)\n",
        chave.c_str(), linhas.size(), total, letras / total, faladas / total);
    comparar("antes (4 quadros/car.)", linhas, palpite_antigo, idioma);
    comparar("agora (modelo da voz)", linhas, palpite_novo, idioma);
  }
  return 0;
}

// One line as a listener hears it: when it began, how long the voice takes,
// and how much of it was heard before the next interrupting line cut it.
struct Dita {
  std::string id, texto;
  double inicio = 0, duracao = 0, ouvida = 0;
  bool pedida = false;  // said in the frame of a key: the player asked
};

int gravacoes(const char* pasta, const std::string& base) {
  namespace fs = std::filesystem;
  std::vector<fs::path> arquivos;
  for (const auto& e : fs::directory_iterator(pasta))
    if (e.path().extension() == ".rec") arquivos.push_back(e.path());
  std::sort(arquivos.begin(), arquivos.end());
  std::printf("%-22s %6s %8s %9s %9s %10s %11s %9s\n", "gravação", "falas", "falado", "frequente",
              "freq.<1min", "silêncio", "cortadas<60%", "abertura");
  // The lines over 2.5 s said twice within a minute, over every recording.
  std::map<std::string, double> longas;
  for (const fs::path& arquivo : arquivos) {
    Gravacao g;
    try {
      g = ler_gravacao(arquivo.string());
    } catch (const std::exception&) {
      continue;
    }
    std::set<std::uint64_t> quadros_com_tecla;
    for (const EventoGravado& e : g.eventos)
      if (e.evento.tipo == Evento::Tipo::Tecla || e.evento.tipo == Evento::Tipo::Ordem)
        quadros_com_tecla.insert(e.quadro);
    std::vector<Dita> ditas;
    std::string id;
    const std::uint64_t q0 = quadros_do_jogo();
    const double t0 = agora_da_fala();
    double fim = 0;
    definir_ouvinte_mensagem([&](const Mensagem& m) { id = m.id; });
    definir_ouvinte_fala_entregue([&](const std::string& texto, bool cancelou) {
      const double agora = agora_da_fala() - t0;
      if (cancelou)
        for (Dita& d : ditas) d.ouvida = std::clamp(agora - d.inicio, 0.0, d.ouvida);
      Dita d;
      d.id = id.empty() ? texto : id;
      d.texto = texto;
      d.inicio = cancelou ? agora : std::max(agora, fim);
      d.duracao = d.ouvida = segundos_de_fala(texto);
      d.pedida = quadros_com_tecla.count(quadros_do_jogo() - q0) > 0;
      fim = d.inicio + d.duracao;
      ditas.push_back(d);
      id.clear();
    });
    // The replay's own lines go nowhere; the figures to the real output.
    std::fflush(stdout);
    const int saida = dup(1);
    const int nada = open("/dev/null", O_WRONLY);
    dup2(nada, 1);
    const int status = repetir_gravacao(arquivo.string(), base);
    std::fflush(stdout);
    dup2(saida, 1);
    close(nada);
    close(saida);
    definir_ouvinte_mensagem({});
    definir_ouvinte_fala_entregue({});
    const double total = agora_da_fala() - t0;
    // A line is frequent when it is said more than once; the game's own lines
    // are those said in a frame without a key.
    std::map<std::string, int> vezes;
    for (const Dita& d : ditas) ++vezes[d.id];
    // A line that comes again within a minute is frequent in the players'
    // sense: its longest saying.
    std::map<std::string, double> ultima_vez;
    double por_minuto = 0;
    for (const Dita& d : ditas) {
      const auto u = ultima_vez.find(d.id);
      if (u != ultima_vez.end() && d.inicio - u->second <= 60.0) {
        por_minuto = std::max(por_minuto, d.duracao);
        if (d.duracao > 2.5) longas[d.texto] = d.duracao;
      }
      ultima_vez[d.id] = d.inicio;
    }
    double falado = 0, frequente = 0, silencio = 1e9, abertura = -1;
    int cortadas = 0;
    double fim_anterior = -1;
    for (std::size_t i = 0; i < ditas.size(); ++i) {
      const Dita& d = ditas[i];
      falado += d.ouvida;
      if (vezes[d.id] > 1) frequente = std::max(frequente, d.duracao);
      if (d.ouvida < 0.6 * d.duracao) ++cortadas;
      if (!d.pedida && fim_anterior >= 0 && d.inicio > fim_anterior)
        silencio = std::min(silencio, d.inicio - fim_anterior);
      fim_anterior = std::max(fim_anterior, d.inicio + d.ouvida);
      // The opening of the first phase: from its name until the reports may
      // speak (what is not said in the background).
      if (abertura < 0 && d.id.rfind("fase.", 0) == 0 && d.id.size() > 5 &&
          d.id.compare(d.id.size() - 5, 5, ".nome") == 0) {
        double ate = d.inicio + d.duracao;
        for (std::size_t j = i + 1; j < ditas.size() && ditas[j].id.rfind("briefing.", 0) == 0; ++j)
          ate = ditas[j].inicio + ditas[j].duracao;
        abertura = ate - d.inicio;
      }
    }
    if (status != REPETICAO_OK) {
      // A crash's recording (its broken map is not here) or one that did not
      // replay: no figures.
      std::printf("%-22s a repetição não terminou bem (status %d)\n", arquivo.stem().string().c_str(),
                  status);
      continue;
    }
    char sil[32], abe[32];
    std::snprintf(sil, sizeof sil, silencio < 1e9 ? "%.1f s" : "—", silencio);
    std::snprintf(abe, sizeof abe, abertura >= 0 ? "%.1f s" : "—", abertura);
    std::printf("%-22s %6zu %7.0f%% %8.1f s %8.1f s %10s %5d (%2.0f%%) %9s\n",
                arquivo.stem().string().c_str(), ditas.size(), total > 0 ? 100 * falado / total : 0,
                frequente, por_minuto, sil, cortadas,
                ditas.empty() ? 0.0 : 100.0 * cortadas / static_cast<double>(ditas.size()), abe);
  }
  for (const auto& [t, seg] : longas)
    std::printf("  dita de novo em menos de um minuto, %.2f s: %s\n", seg, t.c_str());
  std::printf(
      "falado: parte do tempo da sessão com fala; frequente: a fala mais longa dita mais de uma vez "
      "(freq.<1min: de novo em menos de um minuto); "
      "silêncio: o menor entre uma fala e a seguinte que o jogo disse por conta própria; abertura: do "
      "nome da primeira fase ao fim do objetivo\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "voz") return voz(argv[2]);
  if ((argc == 3 || argc == 4) && std::string(argv[1]) == "gravacoes")
    return gravacoes(argv[2], argc == 4 ? std::string(argv[3]) : pasta_do_executavel());
  std::fprintf(stderr,
               "uso: medir_fala voz ARQUIVO.tsv   (o arquivo de tools/fala/medir_voz.py)\n"
               "     medir_fala gravacoes PASTA [BASE]   (as gravações de tests/gravacoes)\n");
  return 2;
}
