// Collecting the rules' effects during a step, and delivering them to speech
// and the sound seam afterwards.
#include "efeitos.h"

#include <cstdio>

#include "fala.h"
#include "saida.h"

namespace ulvarim {

namespace {

Efeitos* g_coleta = nullptr;
bool g_imprimir_sons = false;

EfeitoSom novo_som(EfeitoSom::Tipo tipo, const std::string& nome, double pan, bool repetir) {
  EfeitoSom s;
  s.tipo = tipo;
  s.nome = nome;
  s.pan = pan;
  s.repetir = repetir;
  return s;
}

void fazer(Efeito e) {
  if (g_coleta)
    g_coleta->push_back(std::move(e));
  else
    entregar(e);
}

void imprimir_som(const EfeitoSom& s) {
  if (!g_imprimir_sons) return;
  // The sound's name, pan and offsets are the game's own keys and figures;
  // only the marks around them are words, in the language of the replay.
  std::string som = s.nome;
  if (s.tipo == EfeitoSom::Tipo::ComPan || s.tipo == EfeitoSom::Tipo::Grade) {
    char pan[32];
    std::snprintf(pan, sizeof pan, " pan %.0f", s.pan);
    som += pan;
  }
  if (s.tipo == EfeitoSom::Tipo::Grade) {
    char lugar[48];
    std::snprintf(lugar, sizeof lugar, " (dx %d, dy %d)", s.dx, s.dy);
    som += lugar;
  }
  imprimir_linha(texto((s.repetir ? M("repetir.som_em_laco") : M("repetir.som")).lit("som", som)));
}

}  // namespace

ColetaDeEfeitos::ColetaDeEfeitos(Efeitos& destino) : anterior_(g_coleta) { g_coleta = &destino; }
ColetaDeEfeitos::~ColetaDeEfeitos() { g_coleta = anterior_; }

void dizer(Mensagem m, bool interromper) { fazer(EfeitoFala{std::move(m), interromper}); }

void soar(const std::string& nome, bool repetir) {
  fazer(novo_som(EfeitoSom::Tipo::Plano, nome, 0, repetir));
}

void soar_com_pan(const std::string& nome, double pan) {
  fazer(novo_som(EfeitoSom::Tipo::ComPan, nome, pan, false));
}

void soar_ou(const std::string& nome, const std::string& alternativa) {
  EfeitoSom s = novo_som(EfeitoSom::Tipo::Plano, nome, 0, false);
  s.alternativa = alternativa;
  fazer(std::move(s));
}

void soar_porta() { soar("door"); }

void soar_na_grade(const std::string& nome, int dx, int dy) {
  EfeitoSom s = novo_som(EfeitoSom::Tipo::Grade, nome, pan_grade(dx, 0), false);
  s.dx = dx;
  s.dy = dy;
  fazer(std::move(s));
}

void calar_som(const std::string& nome) { fazer(novo_som(EfeitoSom::Tipo::Parar, nome, 0, false)); }

void soar_musica(const std::string& arquivo) { fazer(novo_som(EfeitoSom::Tipo::Musica, arquivo, 0, true)); }

void parar_musica_efeito() { fazer(novo_som(EfeitoSom::Tipo::PararMusica, "", 0, false)); }

bool fala_ocupada() {
  if (fala_em_curso()) return true;
  if (!g_coleta) return false;
  for (const Efeito& e : *g_coleta)
    if (std::holds_alternative<EfeitoFala>(e)) return true;
  return false;
}

void entregar(const Efeito& efeito) {
  if (const auto* f = std::get_if<EfeitoFala>(&efeito)) {
    falar(f->mensagem, f->interromper);
    return;
  }
  const auto& s = std::get<EfeitoSom>(efeito);
  switch (s.tipo) {
    case EfeitoSom::Tipo::Plano: {
      if (!s.alternativa.empty() && !som_carregado(s.nome)) {
        // Neither in the bank: nothing to play (a transcript still shows it).
        if (!som_carregado(s.alternativa)) {
          imprimir_som(s);
          break;
        }
        EfeitoSom outro = s;
        outro.nome = s.alternativa;
        outro.alternativa.clear();
        entregar(Efeito{outro});
        break;
      }
      imprimir_som(s);
      tocar(s.nome, s.repetir);
      break;
    }
    case EfeitoSom::Tipo::ComPan:
      imprimir_som(s);
      tocar_com_pan(s.nome, s.pan);
      break;
    case EfeitoSom::Tipo::Grade:
      imprimir_som(s);
      tocar_na_grade(s.nome, s.dx, s.dy);
      break;
    case EfeitoSom::Tipo::Parar: parar_som(s.nome); break;
    case EfeitoSom::Tipo::Musica: tocar_musica(s.nome); break;
    case EfeitoSom::Tipo::PararMusica: parar_musica(); break;
  }
}

void entregar(Efeitos& efeitos) {
  // Taken out first: delivering never adds to the list it delivers.
  Efeitos lista;
  lista.swap(efeitos);
  for (const Efeito& e : lista) entregar(e);
}

void imprimir_sons(bool sim) { g_imprimir_sons = sim; }

}  // namespace ulvarim
