// "Ajustes da dificuldade": each knob of "personalizada" spoken with its
// value, changed and saved at once, explained by F1.
#include "menu_dificuldade.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "config.h"
#include "efeitos.h"
#include "escuta.h"
#include "tela.h"

namespace ulvarim {

namespace {

// The cycle that trocar_dificuldade walks, in menu order; stepping past either end wraps to the
// other.
constexpr NivelDificuldade ORDEM[] = {NivelDificuldade::Original, NivelDificuldade::Assistida,
                                      NivelDificuldade::Normal, NivelDificuldade::Personalizada};

// The knob's name as a string, used both as the suffix of its message keys and as the key that
// valor_do_ajuste branches on.
std::string nome_curto(const AjusteDificuldade& a) { return std::string(a.nome); }

// Frames as seconds, with a tenth when it is not whole.
Mensagem segundos(int quadros) {
  // Treats 60 frames as a second and rounds to the nearest tenth, since +30 is half of 60. For
  // example, 90 frames gives (900+30)/60 = 15, said as "1,5"; 120 gives 20, said as a whole "2".
  const int decimos = (quadros * 10 + 30) / 60;
  if (decimos % 10 == 0) return M("ajustes.valor.segundos").num("n", decimos / 10);
  return M("ajustes.valor.segundos_decimais").num("inteiro", decimos / 10).num("decimo", decimos % 10);
}

// The menu shows one row past these knobs, the "voltar" row.
std::size_t numero_de_ajustes() { return ajustes_da_dificuldade().size(); }

// The knobs as they stand: the chosen preset's row until the player makes
// the difficulty their own.
Dificuldade atuais() { return valores_escolhidos(); }

// Any index at or past the knob count is the back row.
Mensagem falado(std::size_t i) {
  if (i >= numero_de_ajustes()) return M("ajustes.voltar");
  const AjusteDificuldade& a = ajustes_da_dificuldade()[i];
  // Speaks the knob's current value as formatted by valor_do_ajuste.
  return M("ajustes.entrada." + nome_curto(a)).sub("valor", valor_do_ajuste(a, a.ler(atuais())));
}

// One step along the knob's values, at the ends staying put.
void mudar(std::size_t i, int passo) {
  const AjusteDificuldade& a = ajustes_da_dificuldade()[i];
  Dificuldade d = atuais();
  // A current value that is not in the knob's list counts as index 0.
  const auto it = std::find(a.valores.begin(), a.valores.end(), a.ler(d));
  const long atual = it == a.valores.end() ? 0 : it - a.valores.begin();
  // The clamp keeps the index within the list. With values {a,b,c} at b, +1 gives c, while -3
  // gives 0 (a). This is how Enter's large negative step lands on the first value.
  const long novo = std::clamp(atual + passo, 0L, static_cast<long>(a.valores.size()) - 1);
  // Read before the write, so that the first change away from a preset can be announced as the
  // switch to "personalizada".
  const bool ja_propria = dificuldade_escolhida() == NivelDificuldade::Personalizada;
  a.escrever(d, a.valores[static_cast<std::size_t>(novo)]);
  // The preset's values are written with the change, so the knobs not
  // touched keep what the player was playing with.
  copiar_para_os_ajustes(d);
  config().dificuldade = NivelDificuldade::Personalizada;
  salvar();
  // falado reads the knobs again, so it speaks the value just saved.
  Mensagem dito = falado(i);
  if (!ja_propria) dito = M("ajustes.agora_personalizada").sub("ajuste", dito);
  dizer(dito);
}

std::string detalhe(std::size_t i) { return texto(falado(i)); }

void desenhar(Plataforma& tela, Pintura& pintura, std::size_t selecao) {
  const std::size_t n = numero_de_ajustes() + 1;
  // A snapshot of the selection and every row's text. Nothing is drawn when pintura.precisa
  // returns false for it, which keeps the 30 frames a second cheap.
  std::string quadro = std::to_string(selecao);
  for (std::size_t i = 0; i < n; ++i) quadro += '\n' + detalhe(i);
  if (!pintura.precisa(quadro)) return;
  tela.limpar({10, 16, 24});
  tela.desenhar_texto(texto(M("ajustes.titulo")), 34, true, {255, 215, 0}, 40);
  for (std::size_t i = 0; i < n; ++i) {
    Cor cor = i == selecao ? Cor{255, 255, 255} : Cor{110, 110, 110};
    // Rows are 46 pixels apart, starting at y = 100. The selected row is white and the others
    // grey.
    tela.desenhar_texto(detalhe(i), 26, i == selecao, cor, 100 + 46 * static_cast<int>(i));
  }
  tela.mostrar();
}

}  // namespace

void trocar_dificuldade(int passo) {
  const NivelDificuldade antes = dificuldade_escolhida();
  const long n = static_cast<long>(std::size(ORDEM));
  const long i = std::find(std::begin(ORDEM), std::end(ORDEM), antes) - std::begin(ORDEM);
  // The double modulo keeps negative steps in range. For example, Original (0) with -1 gives
  // ((-1)%4+4)%4 = 3, which is Personalizada.
  const NivelDificuldade depois = ORDEM[static_cast<std::size_t>(((i + passo) % n + n) % n)];
  // When the cycle enters "personalizada", the knobs start from the level that was just left.
  if (depois == NivelDificuldade::Personalizada) copiar_para_os_ajustes(valores_do_preset(antes));
  config().dificuldade = depois;
  salvar();
}

Mensagem valor_do_ajuste(const AjusteDificuldade& a, int v) {
  const std::string k = nome_curto(a);
  if (k == "passo_caes")
    return v == 0 ? M("ajustes.valor.a_cada_quadro")
                  : M("ajustes.valor.passos_por_minuto").num("n", 3600 / v);
  if (k == "ouvido_caes") return M("ajustes.valor.porcento").num("n", v);
  if (k == "tregua") return segundos(v);
  if (k == "vidas_extras") return M("ajustes.valor.vidas").num("n", v);
  if (k == "diretor") return v == 0 ? M("ajustes.valor.nunca") : M("ajustes.valor.do_original").num("n", v);
  if (k == "limite_caes") return v == 0 ? M("ajustes.valor.sem_limite") : M("ajustes.valor.caes").num("n", v);
  if (k == "atordoamento") return v == 0 ? M("ajustes.valor.nenhum") : segundos(v);
  if (k == "documentos")
    return M(v ? "ajustes.valor.documentos_so_objetivo" : "ajustes.valor.documentos_sempre");
  // Any other knob name falls through to the reports wording.
  return M(v ? "ajustes.valor.relatos_detalhados" : "ajustes.valor.relatos_lado");
}

namespace {

class TelaAjustesDificuldade : public Painel {
 public:
  int quadros_por_segundo() const override { return 30; }
  Transicao entrar(Plataforma&) override {
    // Opening says the chosen difficulty, then the selected row.
    dizer(M("ajustes.abertura").sub("dificuldade", nome_da_dificuldade(dificuldade_escolhida())));
    dizer(falado(selecao_), false);
    return Transicao::ficar();
  }
  void desenhar(Plataforma& plataforma) override { ulvarim::desenhar(plataforma, pintura_, selecao_); }
  Transicao ordem(Plataforma&, const Ordem& ordem) override {
    if (ordem.acao == Acao::Ajuda) {
      // The keys, then what the knob under the finger does.
      Mensagem ajuda = M("ajustes.ajuda");
      // On the back row, F1 gives only the keys.
      if (selecao_ < numero_de_ajustes())
        ajuda =
            M("ajustes.ajuda_do_ajuste")
                .sub("ajuda", ajuda)
                .sub("explicacao", M("ajustes.explica." + nome_curto(ajustes_da_dificuldade()[selecao_])));
      dizer_fora_do_historico(ajuda_de_menu(ajuda));
      return Transicao::ficar();
    }
    // Listening actions are handled first and end the order here.
    if (acao_de_escuta(ordem.acao, TelaAjuda::Configuracoes)) return Transicao::ficar();
    switch (ordem.acao) {
      case Acao::Voltar: return Transicao::fechar(Desfecho::Voltar);
      case Acao::MenuCima:
      case Acao::MenuBaixo:
        // Adding n_-1 modulo n_ steps up without underflowing size_t. For example, with n_ = 10,
        // going up from 0 gives 9.
        selecao_ = (selecao_ + (ordem.acao == Acao::MenuCima ? n_ - 1 : 1)) % n_;
        soar("menu_move");
        dizer(falado(selecao_));
        break;
      case Acao::MenuEsquerda:
      case Acao::MenuDireita:
        // Left and Right do nothing on the back row.
        if (selecao_ < numero_de_ajustes()) mudar(selecao_, ordem.acao == Acao::MenuDireita ? 1 : -1);
        break;
      case Acao::Confirmar: {
        soar("menu_confirm");
        if (selecao_ >= numero_de_ajustes()) return Transicao::fechar(Desfecho::Voltar);
        // Enter walks on through the values, back to the first after the last.
        const AjusteDificuldade& a = ajustes_da_dificuldade()[selecao_];
        const auto it = std::find(a.valores.begin(), a.valores.end(), a.ler(atuais()));
        // ultimo is true only when the value is found and is the last one. An unknown value
        // therefore steps forward from index 0.
        const bool ultimo = it != a.valores.end() && it + 1 == a.valores.end();
        // Stepping back by the list's size clamps to index 0. For example, with 4 values at index
        // 3, 3-4 = -1, which clamps to 0 and wraps to the first value.
        mudar(selecao_, ultimo ? -static_cast<int>(a.valores.size()) : 1);
        break;
      }
      default: break;
    }
    return Transicao::ficar();
  }

 private:
  std::size_t selecao_ = 0;
  // Fixed at construction: the knobs plus the back row.
  const std::size_t n_ = numero_de_ajustes() + 1;
  Pintura pintura_;
};

}  // namespace

std::unique_ptr<Painel> tela_de_ajustes_dificuldade() { return std::make_unique<TelaAjustesDificuldade>(); }

}  // namespace ulvarim
