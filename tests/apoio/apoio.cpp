/*
 * Test support shared by the suites. On Windows it supplies setenv and unsetenv, turning UTF-8
 * names and values into wide text through caminho_de. It offers a detector for Portuguese lines in
 * output meant for English players. Its AmbienteTeste fixture resets the game's global state in
 * SetUp, records speech through listeners into file-scope vectors, and unhooks everything in
 * TearDown. A temporary folder, a WAV writer and file readers round it out.
 */
#include "apoio/apoio.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "aleatorio.h"
#include "atalhos.h"
#include "avisos.h"
#include "saida.h"
#include "config.h"
#include "fala.h"
#include "constants.h"
#include "plataforma.h"
#include "textos.h"

namespace fs = std::filesystem;

#ifdef _WIN32
#include <cstdlib>

#include "plataforma.h"

// When substituir is zero and the variable already exists, this returns 0 and leaves the old value
// in place.
int setenv(const char* nome, const wchar_t* valor, int substituir) {
  std::wstring n = ulvarim::caminho_de(nome).wstring();
  if (!substituir && _wgetenv(n.c_str())) return 0;
  return _wputenv_s(n.c_str(), valor) == 0 ? 0 : -1;
}
int setenv(const char* nome, const char* valor, int substituir) {
  return setenv(nome, ulvarim::caminho_de(valor).wstring().c_str(), substituir);
}
// Giving _wputenv_s an empty value removes the variable from the process environment.
int unsetenv(const char* nome) { return _wputenv_s(ulvarim::caminho_de(nome).wstring().c_str(), L"") == 0 ? 0 : -1; }
#endif

namespace ulvarim::teste {

// A Portuguese text counts as Portuguese-only when the English text under the same id differs. An
// id English lacks maps to an empty string, so it differs too. Only a whole line equal to such a
// text matches, not a fragment of one.
std::vector<std::string> em_portugues(const std::vector<std::string>& linhas) {
  std::map<std::string, std::string> en;
  for (const auto& e : catalogo(Idioma::En)) en[e.id] = e.texto;
  std::set<std::string> so_em_portugues;
  for (const auto& e : catalogo(Idioma::PtBR))
    if (en[e.id] != e.texto) so_em_portugues.insert(e.texto);
  static const std::set<std::string> palavras = {
      "de",        "da",        "das",    "dos",  "para", "com",    "em",           "os",     "um",
      "uma",       "pressione", "jogar",  "sair", "fase", "passos", "ligado",       "ligada", "desligado",
      "desligada", "nenhuma",   "nenhum", "seu",  "sua",  "voltar", "configurações"};
  std::vector<std::string> achadas;
  for (const std::string& linha : linhas) {
    std::string l = linha;
    const std::string nome = "Português (Brasil)";
    // Removes every occurrence of the language's own name, so its accents do not flag a menu line
    // such as "Language: Português (Brasil)".
    for (auto p = l.find(nome); p != std::string::npos; p = l.find(nome)) l.erase(p, nome.size());
    bool pt = so_em_portugues.count(linha) > 0;
    for (const char* letra :
         {"ã", "õ", "ç", "á", "é", "í", "ó", "ú", "â", "ê", "ô", "à", "Á", "É", "Í", "Ó", "Ú", "Ã", "Õ", "Ç"})
      pt = pt || l.find(letra) != std::string::npos;
    std::string palavra;
    // Runs one step past the end with a space, so the last word is still checked. It stops as soon
    // as any test has marked the line.
    for (std::size_t i = 0; i <= l.size() && !pt; ++i) {
      const char c = i < l.size() ? l[i] : ' ';
      if (std::isalpha(static_cast<unsigned char>(c))) {
        palavra += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        continue;
      }
      // Only ASCII letters build words, so a listed word with accented letters is caught by the
      // letter check above instead.
      pt = palavras.count(palavra) > 0;
      palavra.clear();
    }
    if (pt) achadas.push_back(linha);
  }
  return achadas;
}

std::vector<std::string> linhas_em_portugues(const std::string& texto) {
  std::vector<std::string> linhas;
  std::istringstream in(texto);
  for (std::string l; std::getline(in, l);) linhas.push_back(l);
  return em_portugues(linhas);
}

namespace {
// g_falas and g_modos are filled in step, one entry each per spoken text, so an index means the
// same utterance in both.
std::vector<std::string> g_falas;
std::vector<bool> g_modos;
std::vector<std::string> g_entregues;
}  // namespace

Efeitos coletar(const std::function<void()>& fazer, bool fala_em_curso) {
  Efeitos lista;
  ColetaDeEfeitos coleta(lista, fala_em_curso);
  fazer();
  return lista;
}

PastaTemporaria::PastaTemporaria() {
  std::random_device rd;
  // Two random numbers make the folder name unlikely to clash when test runs overlap.
  caminho_ = fs::temp_directory_path() / ("ulvarim-teste-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(caminho_);
}

PastaTemporaria::~PastaTemporaria() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(caminho_, ec);
}

void AmbienteTeste::SetUp() {
  // APPDATA is removed before the paths are set, so the game's data root falls under the temporary
  // folder.
  unsetenv("APPDATA");
  configurar_caminhos(texto_de(pasta_.caminho()));
  inicializar_config();
  // The default keys, whatever an earlier test bound.
  definir_atalhos_do_jogador(atalhos_padrao());
  tomar_aviso_atalhos();
  // No notice of an earlier test's files, no simulated fault left behind.
  esquecer_avisos();
  simular_espaco_livre(std::nullopt);
  simular_pasta_somente_leitura(std::nullopt);
  // Every text reaches the transcript and standard output, never a voice.
  usar_voz_do_sistema(false);
  g_falas.clear();
  g_modos.clear();
  g_entregues.clear();
  definir_ouvinte_fala([](const std::string& t, bool interromper) {
    g_falas.push_back(t);
    g_modos.push_back(interromper);
  });
  definir_ouvinte_fala_entregue(
      [](const std::string& t, bool cancelou) { g_entregues.push_back((cancelou ? "!" : "") + t); });
  // Each test starts in a moment of its own, in silence, with no history.
  novo_momento_fala();
  esquecer_fala_em_curso();
  limpar_historico_falas();
  gravar_diario_de_deixas(true);
  limpar_diario_de_deixas();
  semear(12345);
  // Opened last, after speech and the journal are reset, so every effect of the test is delivered
  // into the fresh transcript. TearDown closes it first.
  entrega_.emplace([](const Efeito& e) { entregar(e); });
}

void AmbienteTeste::TearDown() {
  entrega_.reset();
  simular_espaco_livre(std::nullopt);
  simular_pasta_somente_leitura(std::nullopt);
  soltar_pasta_de_dados();
  definir_ouvinte_fala({});
  definir_ouvinte_fala_entregue({});
  roteirizar({});
}

const std::vector<std::string>& AmbienteTeste::falas() const { return g_falas; }

std::vector<std::string> AmbienteTeste::falas_com_modo() const {
  std::vector<std::string> out;
  // An interrupting text gets a "!" prefix, e.g. "!Menu" followed by a queued "Jogar".
  for (size_t i = 0; i < g_falas.size(); ++i) out.push_back((g_modos[i] ? "!" : "") + g_falas[i]);
  return out;
}

std::vector<std::string> AmbienteTeste::falas_entregues() const { return g_entregues; }

std::string AmbienteTeste::ultima_fala() const { return g_falas.empty() ? std::string() : g_falas.back(); }

std::vector<std::string> AmbienteTeste::deixas() const {
  std::vector<std::string> out;
  for (const auto& d : diario_de_deixas()) out.push_back(d.nome);
  return out;
}

void AmbienteTeste::limpar() {
  esquecer_fala_em_curso();
  g_falas.clear();
  g_modos.clear();
  g_entregues.clear();
  limpar_diario_de_deixas();
}

// RIFF size is 36 plus the data bytes: 100 samples give 236, with a data chunk of 200. The fmt
// fields are: size 16, PCM 1, one channel, 44100 Hz, 88200 bytes per second, block align 2, and 16
// bits.
void escrever_wav(const fs::path& arquivo, std::uint32_t amostras, std::int16_t amplitude) {
  fs::create_directories(arquivo.parent_path());
  std::ofstream f(arquivo, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(36 + amostras * 2);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(44100);
  u32(44100 * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(amostras * 2);
  for (std::uint32_t i = 0; i < amostras; ++i)
    u16(static_cast<std::uint16_t>(i % 2 ? amplitude : static_cast<std::int16_t>(-amplitude)));
}

std::vector<std::string> ler_linhas(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> linhas;
  for (std::string l; std::getline(in, l);) linhas.push_back(l);
  return linhas;
}

std::string ler_arquivo(const fs::path& p) {
  // Binary mode returns the bytes exactly as stored, while ler_linhas reads in text mode.
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace ulvarim::teste
