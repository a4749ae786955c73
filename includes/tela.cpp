// The picture's generation.
#include "tela.h"

namespace ulvarim {

namespace {

// Raised whenever the window's picture is no longer the one a screen last
// drew: another screen drew, or the window lost what it showed.
std::uint64_t g_geracao_da_imagem = 0;
bool g_desenhar_todo_quadro = false;

}  // namespace

void imagem_perdida() { ++g_geracao_da_imagem; }

bool Pintura::precisa(const std::string& quadro) {
  if (!g_desenhar_todo_quadro && ultimo_ == quadro && geracao_ == g_geracao_da_imagem) return false;
  ultimo_ = quadro;
  geracao_ = ++g_geracao_da_imagem;
  return true;
}

void desenhar_todo_quadro(bool sim) { g_desenhar_todo_quadro = sim; }

}  // namespace ulvarim
