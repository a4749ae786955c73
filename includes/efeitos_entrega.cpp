// Delivering the effects a step, a key or a screen collected: to speech and
// to the cues' way out, in order. The screens' side of efeitos.h.
#include <cstdio>

#include "efeitos.h"
#include "fala.h"
#include "saida.h"

namespace ulvarim {

namespace {

bool g_imprimir_sons = false;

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

void entregar_palavras(const EfeitoPalavras& p) {
  if (p.fora_do_historico)
    falar_fora_do_historico(p.palavras, p.interromper);
  else
    falar(p.palavras, p.interromper);
}

void entregar_historico(const EfeitoHistorico& h) {
  switch (h.passo) {
    case EfeitoHistorico::Passo::Repetir: repetir_ultima_fala(); break;
    case EfeitoHistorico::Passo::Anterior: fala_anterior_do_historico(); break;
    case EfeitoHistorico::Passo::Seguinte: fala_seguinte_do_historico(); break;
  }
}

}  // namespace

void entregar(const Efeito& efeito) {
  if (const auto* f = std::get_if<EfeitoFala>(&efeito))
    return f->de_fundo  ? falar_de_fundo(f->mensagem)
           : f->inteira ? falar_inteira(f->mensagem)
                        : falar(f->mensagem, f->interromper);
  if (const auto* p = std::get_if<EfeitoPalavras>(&efeito)) return entregar_palavras(*p);
  if (const auto* h = std::get_if<EfeitoHistorico>(&efeito)) return entregar_historico(*h);
  if (const auto* a = std::get_if<EfeitoAviso>(&efeito)) {
    if (a->tipo == EfeitoAviso::Tipo::RotaDaFala)
      avisar_rota_da_fala();
    else
      avisar_sobre_a_maquina(a->texto);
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
    case EfeitoSom::Tipo::Ambiente: tocar_ambiente(); break;
    case EfeitoSom::Tipo::PararAmbiente: parar_ambiente(); break;
    case EfeitoSom::Tipo::Volumes: atualizar_volumes(); break;
  }
}

void entregar(Efeitos& efeitos) {
  // Taken out first: delivering never adds to the list it delivers.
  Efeitos lista;
  lista.swap(efeitos);
  for (const Efeito& e : lista) entregar(e);
}

void entregar_efeitos_abertos() {
  Efeitos lista = tomar_efeitos_abertos();
  entregar(lista);
}

EfeitosDaTela::EfeitosDaTela() { coleta_.emplace(lista_); }

EfeitosDaTela::~EfeitosDaTela() {
  coleta_.reset();
  ulvarim::entregar(lista_);
}

void EfeitosDaTela::entregar() { ulvarim::entregar(lista_); }

void imprimir_sons(bool sim) { g_imprimir_sons = sim; }

}  // namespace ulvarim
