// The difficulty's presets, the knobs of "personalizada" and the game speed,
// as read from the settings.
#include "game/dificuldade.h"

#include <algorithm>
#include <string>

#include "contexto.h"

namespace ulvarim {

namespace {

// Frames between two steps of a slow dog: every frame, then 240 steps a
// minute down to 40.
constexpr int PASSOS[] = {0, 15, 20, 24, 30, 36, 45, 60, 90};
// Hearing in percent of each kind's radius, from 50 to 150 in steps of 10; 100 is the preset
// "original" value.
constexpr int OUVIDOS[] = {50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150};
// 0.6 s (the original's) to 5 s.
constexpr int GRACAS[] = {36, 60, 90, 120, 180, 240, 300};
constexpr int VIDAS[] = {0, 1, 2, 3};
// The director's share of its dog chance, in percent; 100 leaves CHANCE_CAO as it is.
constexpr int DIRETORES[] = {0, 25, 50, 75, 100, 150, 200};
// The cap last: no cap is the most dogs.
constexpr int LIMITES[] = {2, 3, 4, 5, 6, 8, 0};
// Stagger frames after a hit; 0 means no stagger.
constexpr int ATORDOAMENTOS[] = {0, 20, 40, 60, 90};
// Shared by the two yes/no knobs; 1 means yes.
constexpr int SIM_NAO[] = {0, 1};

// Each row ties a settings field and its catalogue name to the values the menu offers, with a
// reader and a writer for the matching `Dificuldade` field; `valores_escolhidos` and
// `copiar_para_os_ajustes` both walk this table.
constexpr AjusteDificuldade AJUSTES[] = {
    {&Configuracoes::dificuldade_passo_caes, "passo_caes", PASSOS,
     [](const Dificuldade& d) { return d.passo_lento; },
     [](Dificuldade& d, int v) {
       d.passo_lento = v;
       // The fast beat is never its own knob: it is derived from the slow one, so 45 gives 33, as
       // in "assistida".
       d.passo_rapido = passo_rapido_para(v);
     }},
    {&Configuracoes::dificuldade_ouvido_caes, "ouvido_caes", OUVIDOS,
     [](const Dificuldade& d) { return d.ouvido; }, [](Dificuldade& d, int v) { d.ouvido = v; }},
    {&Configuracoes::dificuldade_tregua, "tregua", GRACAS, [](const Dificuldade& d) { return d.graca; },
     [](Dificuldade& d, int v) { d.graca = v; }},
    {&Configuracoes::dificuldade_vidas_extras, "vidas_extras", VIDAS,
     [](const Dificuldade& d) { return d.vidas_extras; }, [](Dificuldade& d, int v) { d.vidas_extras = v; }},
    {&Configuracoes::dificuldade_diretor, "diretor", DIRETORES,
     [](const Dificuldade& d) { return d.diretor; }, [](Dificuldade& d, int v) { d.diretor = v; }},
    {&Configuracoes::dificuldade_limite_caes, "limite_caes", LIMITES,
     [](const Dificuldade& d) { return d.limite_caes; }, [](Dificuldade& d, int v) { d.limite_caes = v; }},
    {&Configuracoes::dificuldade_atordoamento, "atordoamento", ATORDOAMENTOS,
     [](const Dificuldade& d) { return d.atordoamento; }, [](Dificuldade& d, int v) { d.atordoamento = v; }},
    {&Configuracoes::dificuldade_documentos, "documentos", SIM_NAO,
     [](const Dificuldade& d) { return d.documentos_so_no_objetivo ? 1 : 0; },
     [](Dificuldade& d, int v) { d.documentos_so_no_objetivo = v != 0; }},
    {&Configuracoes::dificuldade_relatos, "relatos", SIM_NAO,
     [](const Dificuldade& d) { return d.relatos_detalhados ? 1 : 0; },
     [](Dificuldade& d, int v) { d.relatos_detalhados = v != 0; }},
};

}  // namespace

// Linear search over the preset rows. "personalizada" has no row, so it falls through to the first
// row, which is "original".
const Dificuldade& valores_do_preset(NivelDificuldade nivel) {
  for (const LinhaDificuldade& l : DIFICULDADES)
    if (l.nivel == nivel) return l.valores;
  return DIFICULDADES[0].valores;
}

Mensagem nome_da_dificuldade(NivelDificuldade nivel) {
  // The id is "dificuldade.<key>", for example "dificuldade.assistida"; "personalizada" gets
  // "dificuldade.personalizada".
  return M("dificuldade." + std::string(chave_da_dificuldade(nivel)));
}

// 45 frames for the slow kinds and 33 for the fast in "assistida".
int passo_rapido_para(int passo_lento) { return (passo_lento * 33 + 22) / 45; }

// A view over the static table, so it stays valid for the whole run.
std::span<const AjusteDificuldade> ajustes_da_dificuldade() { return AJUSTES; }

NivelDificuldade dificuldade_escolhida() { return config().dificuldade.value_or(NivelDificuldade::Original); }

// A preset is returned as is. "personalizada" starts from "original" and overwrites each knob the
// settings hold with a listed value.
Dificuldade valores_escolhidos() {
  const NivelDificuldade nivel = dificuldade_escolhida();
  if (nivel != NivelDificuldade::Personalizada) return valores_do_preset(nivel);
  Dificuldade d = valores_do_preset(NivelDificuldade::Original);
  for (const AjusteDificuldade& a : AJUSTES) {
    // An absent key leaves the "original" value in place.
    if (!(config().*a.campo)) continue;
    const int v = *(config().*a.campo);
    // A hand-edited value the menu does not offer keeps the original's.
    if (std::find(a.valores.begin(), a.valores.end(), v) != a.valores.end()) a.escrever(d, v);
  }
  return d;
}

void copiar_para_os_ajustes(const Dificuldade& valores) {
  // Every knob is written, even ones equal to "original". The fast beat has no key, so it is
  // derived again on reading.
  for (const AjusteDificuldade& a : AJUSTES) config().*a.campo = a.ler(valores);
}

int velocidade_jogo_escolhida() {
  if (!config().velocidade_jogo) return 100;
  const int v = *config().velocidade_jogo;
  // 70 is kept; 75 (not a multiple of 10), 40 and 110 all read as 100.
  if (v < VELOCIDADE_JOGO_MINIMA || v > 100 || v % VELOCIDADE_JOGO_PASSO != 0) return 100;
  return v;
}

}  // namespace ulvarim
