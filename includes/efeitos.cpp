// Collecting the rules' effects into the list a step, a key or a screen has
// open. Delivering them is efeitos_entrega.cpp's, outside the rules.
#include "efeitos.h"

#include <utility>

namespace ulvarim {

namespace {

// The innermost open collection, or null when none is open. Each ColetaDeEfeitos links to the one
// open before it through anterior_, so the open collections form a stack.
ColetaDeEfeitos* g_coleta = nullptr;

EfeitoSom novo_som(EfeitoSom::Tipo tipo, const std::string& nome, double pan, bool repetir) {
  EfeitoSom s;
  s.tipo = tipo;
  s.nome = nome;
  s.pan = pan;
  s.repetir = repetir;
  return s;
}

// With no list open the effect is dropped and EfeitoSemLista is thrown, so nothing is said or
// played.
void fazer(Efeito e) {
  if (!g_coleta) throw EfeitoSemLista();
  g_coleta->receber(std::move(e));
}

}  // namespace

// Becomes the innermost collection and keeps the one it covers. The destructor puts that one back,
// so collections must end in the reverse order of their opening.
ColetaDeEfeitos::ColetaDeEfeitos(Efeitos& destino, bool fala_em_curso)
    : destino_(&destino), fala_em_curso_(fala_em_curso), anterior_(g_coleta) {
  g_coleta = this;
}

ColetaDeEfeitos::ColetaDeEfeitos(std::function<void(const Efeito&)> receptor)
    : receptor_(std::move(receptor)), anterior_(g_coleta) {
  g_coleta = this;
}

ColetaDeEfeitos::~ColetaDeEfeitos() { g_coleta = anterior_; }

// A collection built with a list appends the effect to it. One built with a receptor hands the
// effect over at once and keeps nothing.
void ColetaDeEfeitos::receber(Efeito e) {
  if (destino_)
    destino_->push_back(std::move(e));
  else
    receptor_(e);
}

// Swapping leaves the collection's list empty, ready for more effects. A receptor-built collection
// always returns an empty list.
Efeitos ColetaDeEfeitos::tomar() {
  Efeitos lista;
  if (destino_) lista.swap(*destino_);
  return lista;
}

Efeitos tomar_efeitos_abertos() { return g_coleta ? g_coleta->tomar() : Efeitos{}; }

// Background lines (de_fundo) do not count as busy speech. Any foreground EfeitoFala or any
// EfeitoPalavras collected in this step does.
bool ColetaDeEfeitos::fala_ocupada() const {
  if (fala_em_curso_) return true;
  // What this step said so far; a list handed on as it is made has none
  // waiting.
  if (!destino_) return false;
  for (const Efeito& e : *destino_) {
    if (const auto* f = std::get_if<EfeitoFala>(&e); f && !f->de_fundo) return true;
    if (std::holds_alternative<EfeitoPalavras>(e)) return true;
  }
  return false;
}

void dizer(Mensagem m, bool interromper) { fazer(EfeitoFala{std::move(m), interromper}); }

void dizer_de_fundo(Mensagem m) { fazer(EfeitoFala{std::move(m), false, true}); }

void dizer_inteira(Mensagem m) { fazer(EfeitoFala{std::move(m), true, false, true}); }

void dizer_texto(const std::string& palavras, bool interromper) {
  fazer(EfeitoPalavras{palavras, interromper, false});
}

void dizer_fora_do_historico(const std::string& palavras, bool interromper) {
  fazer(EfeitoPalavras{palavras, interromper, true});
}

void pedir_historico(EfeitoHistorico::Passo passo) { fazer(EfeitoHistorico{passo}); }

void avisar_rota_efeito() { fazer(EfeitoAviso{EfeitoAviso::Tipo::RotaDaFala, ""}); }

void avisar_maquina_efeito(const std::string& texto) {
  fazer(EfeitoAviso{EfeitoAviso::Tipo::Maquina, texto});
}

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
  // The player is placed at column 0, so the pan is (dx + 15) * WIDTH / 30. For example, dx 0
  // gives WIDTH / 2, the centre. dx and dy travel on for the delivery side.
  EfeitoSom s = novo_som(EfeitoSom::Tipo::Grade, nome, pan_grade(dx, 0), false);
  s.dx = dx;
  s.dy = dy;
  fazer(std::move(s));
}

void calar_som(const std::string& nome) { fazer(novo_som(EfeitoSom::Tipo::Parar, nome, 0, false)); }

void soar_musica(const std::string& arquivo) { fazer(novo_som(EfeitoSom::Tipo::Musica, arquivo, 0, true)); }

void parar_musica_efeito() { fazer(novo_som(EfeitoSom::Tipo::PararMusica, "", 0, false)); }

void soar_ambiente() { fazer(novo_som(EfeitoSom::Tipo::Ambiente, "", 0, true)); }

void parar_ambiente_efeito() { fazer(novo_som(EfeitoSom::Tipo::PararAmbiente, "", 0, false)); }

void atualizar_volumes_efeito() { fazer(novo_som(EfeitoSom::Tipo::Volumes, "", 0, false)); }

// With no list open this returns false instead of throwing.
bool fala_ocupada() { return g_coleta && g_coleta->fala_ocupada(); }

}  // namespace ulvarim
