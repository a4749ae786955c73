// The sound's way out: the journal, the door's choice and the hand-over to
// the platform that really plays.
#include "saida.h"

#include <algorithm>
#include <cmath>

#include "porta.h"

namespace ulvarim {

namespace {

std::vector<Deixa> g_diario;
bool g_gravar_diario = false;

void anotar(Deixa d) {
  if (g_gravar_diario) g_diario.push_back(std::move(d));
}

}  // namespace

bool som_carregado(const std::string& nome) { return plataforma().carregado(nome); }

void tocar(const std::string& nome, bool repetir) {
  Deixa d;
  d.nome = nome;
  d.repetir = repetir;
  d.tocada = plataforma().tocar(nome, repetir, std::nullopt).tocada;
  anotar(std::move(d));
}

void tocar_passo() { tocar("step_1"); }

// Only the door itself: the car's creak and the gate's knock each mean their
// own thing, and a door that sometimes sounded like them would blur both.
void tocar_porta() { tocar("door"); }

void tocar_ambiente() { tocar("night", true); }

void parar_ambiente() { parar_som("night"); }

void parar_som(const std::string& nome) { plataforma().parar(nome); }

void tocar_musica(const std::string& arquivo, int loops) { plataforma().tocar_musica(arquivo, loops); }

void parar_musica() { plataforma().parar_musica(); }

void atualizar_volumes() { plataforma().atualizar_volumes(); }

void pausar_sons(bool pausado) { plataforma().pausar(pausado); }

namespace {

double balanco(double posicao_x, double largura) {
  double pan = largura != 0 ? posicao_x / largura : 0.0;
  if (std::isnan(pan)) pan = 0.0;
  return std::clamp(pan, 0.0, 1.0);
}

}  // namespace

void tocar_com_pan(const std::string& nome, double posicao_x, double largura) {
  Deixa d;
  d.nome = nome;
  d.pan = posicao_x;
  const Tocada t = plataforma().tocar(nome, false, balanco(posicao_x, largura));
  d.tocada = t.tocada;
  if (!t.com_pan) d.pan.reset();
  anotar(std::move(d));
}

void tocar_na_grade(const std::string& nome, int dx, int dy) {
  // The grid rule, as pan_grade computes it for a thing dx columns away.
  const double posicao_x = pan_grade(dx, 0);
  Deixa d;
  d.nome = nome;
  d.pan = posicao_x;
  d.dx = dx;
  d.dy = dy;
  const Tocada t = plataforma().tocar_na_grade(nome, balanco(posicao_x, WIDTH), dx, dy);
  d.tocada = t.tocada;
  if (!t.com_pan) d.pan.reset();
  anotar(std::move(d));
}

void gravar_diario_de_deixas(bool ligado) { g_gravar_diario = ligado; }
const std::vector<Deixa>& diario_de_deixas() { return g_diario; }
void limpar_diario_de_deixas() { g_diario.clear(); }

}  // namespace ulvarim
