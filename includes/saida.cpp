// The sound seam: the journal, the door's choice and the hand-over to the
// backend that really plays.
#include "saida.h"

#include <algorithm>
#include <cmath>

#include "relogio.h"

namespace ulvarim {

namespace {

SaidaSom* g_saida = nullptr;
std::vector<Deixa> g_diario;
bool g_gravar_diario = false;

void anotar(Deixa d) {
  if (g_gravar_diario) g_diario.push_back(std::move(d));
}

}  // namespace

void definir_saida_som(SaidaSom* saida) { g_saida = saida; }

bool som_carregado(const std::string& nome) { return g_saida && g_saida->carregado(nome); }

void tocar(const std::string& nome, bool repetir) {
  bool ok = g_saida && g_saida->tocar(nome, repetir, std::nullopt).tocada;
  anotar({nome, std::nullopt, repetir, ok});
}

void tocar_passo() { tocar("step_1"); }

std::string tocar_porta() {
  std::vector<std::string> portas;
  for (const char* n : {"door", "door_alt", "gate_wood"})
    if (som_carregado(n)) portas.push_back(n);
  if (portas.empty()) return {};
  // The frame count varies the door as a clock would, and a replay hears the
  // same door.
  const std::string porta = portas[quadros_do_jogo() % portas.size()];
  tocar(porta);
  return porta;
}

void parar(const std::string& nome) {
  if (g_saida) g_saida->parar(nome);
}

void tocar_ambiente() { tocar("night", true); }

void parar_ambiente() { parar("night"); }

void tocar_musica(const std::string& arquivo, int loops) {
  if (g_saida) g_saida->tocar_musica(arquivo, loops);
}

void parar_musica() {
  if (g_saida) g_saida->parar_musica();
}

void atualizar_volumes() {
  if (g_saida) g_saida->atualizar_volumes();
}

void tocar_com_pan(const std::string& nome, double posicao_x, double largura) {
  Deixa d{nome, posicao_x, false, false};
  if (g_saida) {
    double pan = largura != 0 ? posicao_x / largura : 0.0;
    if (std::isnan(pan)) pan = 0.0;
    const SaidaSom::Tocada t = g_saida->tocar(nome, false, std::clamp(pan, 0.0, 1.0));
    d.tocada = t.tocada;
    if (!t.com_pan) d.pan.reset();
  }
  anotar(std::move(d));
}

void gravar_diario_de_deixas(bool ligado) { g_gravar_diario = ligado; }
const std::vector<Deixa>& diario_de_deixas() { return g_diario; }
void limpar_diario_de_deixas() { g_diario.clear(); }

}  // namespace ulvarim
