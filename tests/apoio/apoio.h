// Shared test fixtures: a temporary base folder and data root per test, a
// transcript of everything spoken, and the cue journal switched on.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "efeitos.h"
#include "game/tabelas.h"
#include "porta_nula.h"
#include "saida.h"

#ifdef _WIN32
// Windows' C runtime has neither; these take UTF-8 text (or a path's own
// wide text) so folders with accents reach the game intact.
int setenv(const char* nome, const char* valor, int substituir);
int setenv(const char* nome, const wchar_t* valor, int substituir);
int unsetenv(const char* nome);
#endif

namespace ulvarim {
// A failed comparison of kinds prints their names.
inline void PrintTo(Objetivo o, std::ostream* os) { *os << linha(o).chave; }
inline void PrintTo(Clima c, std::ostream* os) { *os << linha(c).chave; }
inline void PrintTo(Cenario c, std::ostream* os) { *os << linha(c).chave; }
inline void PrintTo(TipoCao t, std::ostream* os) { *os << linha(t).chave; }
}  // namespace ulvarim

namespace ulvarim::teste {

// Tests name weathers by the names the game's table gives them; a name the
// table lacks fails the test that used it.
inline Clima clima_de(std::string_view nome) {
  auto c = clima_pela_chave(nome);
  EXPECT_TRUE(c.has_value()) << "clima desconhecido: " << nome;
  return c.value_or(Clima::Neblina);
}
inline Objetivo objetivo_de(std::string_view nome) {
  auto o = objetivo_pela_chave(nome);
  EXPECT_TRUE(o.has_value()) << "objetivo desconhecido: " << nome;
  return o.value_or(Objetivo::Documentos);
}

// The lines among `linhas` a player who chose English would read as
// Portuguese: a text of the Portuguese catalogue that English says otherwise,
// a letter English does not use (a language's own name aside), or a word only
// Portuguese has.
std::vector<std::string> em_portugues(const std::vector<std::string>& linhas);
// The same for each line of a text.
std::vector<std::string> linhas_em_portugues(const std::string& texto);

// A fresh folder under the system temp folder, removed at the end.
class PastaTemporaria {
 public:
  PastaTemporaria();
  ~PastaTemporaria();
  const std::filesystem::path& caminho() const { return caminho_; }

 private:
  std::filesystem::path caminho_;
};

// What `fazer` makes happen, collected into a list of its own (with the input
// `fala_em_curso`) and handed back undelivered.
Efeitos coletar(const std::function<void()>& fazer, bool fala_em_curso = false);

// Base fixture: paths under a temporary base folder (APPDATA unset), default
// settings, speech recorded (and still printed), cue journal on, seed fixed.
// A rule called by itself has a list open for the whole test that delivers
// each effect as it is made, so speech and the journal show it at once; a
// step or a screen opens its own list above it.
class AmbienteTeste : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Everything spoken since SetUp (or the last limpar()).
  const std::vector<std::string>& falas() const;
  // Just the texts spoken with interruption flags, "!" prefix for interrupting.
  std::vector<std::string> falas_com_modo() const;
  // The same texts as handed to the speech output: "!" marks the ones that
  // actually cut off older speech (one per moment at most).
  std::vector<std::string> falas_entregues() const;
  std::string ultima_fala() const;
  // Bank names of the cues requested since SetUp, in order.
  std::vector<std::string> deixas() const;
  void limpar();

  PastaTemporaria pasta_;
  std::optional<ColetaDeEfeitos> entrega_;
};

// The null platform with a bank but no mixer: the bank holds the names
// given, and every cue of a loaded sound "plays". Open as the door while it
// lives.
class SomDeTeste : public PlataformaNula {
 public:
  explicit SomDeTeste(std::set<std::string> carregados)
      : carregados_(std::move(carregados)), em_uso_(*this) {}
  bool carregado(const std::string& nome) const override { return carregados_.count(nome) > 0; }
  Tocada tocar(const std::string& nome, bool, std::optional<double>) override { return {carregado(nome), true}; }
  Tocada tocar_na_grade(const std::string& nome, double, int, int) override {
    return {carregado(nome), true};
  }

 private:
  std::set<std::string> carregados_;
  PlataformaEmUso em_uso_;
};

// A mono 16-bit 44.1 kHz WAV of `amostras` samples alternating +/-amplitude
// (0 gives silence), creating the folder as needed.
void escrever_wav(const std::filesystem::path& arquivo, std::uint32_t amostras, std::int16_t amplitude = 0);

// Lines of a text file (without their line breaks).
std::vector<std::string> ler_linhas(const std::filesystem::path& p);
std::string ler_arquivo(const std::filesystem::path& p);

}  // namespace ulvarim::teste
