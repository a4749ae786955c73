// How long the game's lines really take: sets the game's guess of a line's
// length beside a real voice's. Reads the lines tools/fala/medir_voz.py timed
// on espeak-ng ("idioma<TAB>segundos<TAB>texto" a line) and prints, per
// language, the voice's rate and how far the old guess (four frames a
// character, digits as they are written) and the game's model fall from it.
//   python3 tools/fala/medir_voz.py > voz.tsv
//   medir_fala voz voz.tsv
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fala.h"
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
void comparar(const char* nome, const std::vector<Linha>& linhas, double (*palpite)(const std::string&, Idioma),
              Idioma idioma) {
  std::vector<double> erro, razao;
  int curtos = 0;
  for (const Linha& l : linhas) {
    const double p = palpite(l.texto, idioma);
    erro.push_back(std::abs(p - l.segundos) / l.segundos * 100);
    razao.push_back(p / l.segundos);
    curtos += p < l.segundos;
  }
  std::printf("  %-22s erro mediano %5.1f %%, 90%% dos erros até %5.1f %%; curto demais em %3d de %zu (%4.1f %%), "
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
    std::printf("%s: %zu linhas, %.1f s de voz; %.1f caracteres por segundo como escritos, %.1f com os números "
                "como palavras (a voz inteira, pausas incluídas)\n",
                chave.c_str(), linhas.size(), total, letras / total, faladas / total);
    comparar("antes (4 quadros/car.)", linhas, palpite_antigo, idioma);
    comparar("agora (modelo da voz)", linhas, palpite_novo, idioma);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "voz") return voz(argv[2]);
  std::fprintf(stderr, "uso: medir_fala voz ARQUIVO.tsv   (o arquivo de tools/fala/medir_voz.py)\n");
  return 2;
}
