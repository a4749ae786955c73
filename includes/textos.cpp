// The catalogue's lookup and its small template language: named arguments and
// the choice between a singular and a plural form.
#include "textos.h"

#include <unordered_map>

namespace ulvarim {

const std::vector<EntradaCatalogo>& catalogo_pt();
const std::vector<EntradaCatalogo>& catalogo_en();

namespace {

using Indice = std::unordered_map<std::string, const char*>;

// Each language's index is built once, on its first use, from its catalogue; if an id appears
// twice, emplace keeps the first text. Any language other than En reads the Portuguese index.
const Indice& indice(Idioma idioma) {
  static const auto montar = [](const std::vector<EntradaCatalogo>& c) {
    Indice i;
    for (const auto& e : c) i.emplace(e.id, e.texto);
    return i;
  };
  static const Indice pt = montar(catalogo_pt());
  static const Indice en = montar(catalogo_en());
  return idioma == Idioma::En ? en : pt;
}

const Argumento* achar(const Mensagem& m, const std::string& nome) {
  for (const auto& a : m.args)
    if (a.nome == nome) return &a;
  return nullptr;
}

// A nested message is rendered in the same language as the outer one, so a translated sentence
// never mixes languages; an empty nested list gives an empty string.
std::string valor(const Argumento& a, Idioma idioma) {
  switch (a.tipo) {
    case Argumento::Tipo::Numero: return std::to_string(a.numero);
    case Argumento::Tipo::Literal: return a.literal;
    case Argumento::Tipo::Mensagem:
      return a.mensagem.empty() ? std::string() : texto(a.mensagem.front(), idioma);
  }
  return {};
}

// "{n|um|muitos}": the forms after the name, split on '|'.
// A third form, when given, is for zero; a '#' in the chosen form stands for
// the number.
std::string escolher_forma(const Argumento* a, const std::string& formas) {
  // Example: for "um|muitos", f holds {"um", "muitos"}.
  std::vector<std::string> f;
  for (std::size_t p = 0;;) {
    const auto barra = formas.find('|', p);
    f.push_back(formas.substr(p, barra == std::string::npos ? std::string::npos : barra - p));
    if (barra == std::string::npos) break;
    p = barra + 1;
  }
  // An argument that is missing or not a number counts as 0 but never selects the zero form: it
  // gets the plural, or the only form, with any '#' written as "0".
  const bool numero = a && a->tipo == Argumento::Tipo::Numero;
  const long long n = numero ? a->numero : 0;
  // Example with "um|muitos|nenhum": n=3 gives "muitos", n=-1 gives "um", and n=0 gives "nenhum".
  // With only two forms, 0 takes "muitos".
  std::string forma = f[f.size() > 1 ? 1 : 0];
  if (numero && (n == 1 || n == -1)) forma = f[0];
  if (numero && n == 0 && f.size() > 2) forma = f[2];
  const std::string digitos = std::to_string(n);
  // The search resumes after the digits just inserted, so each '#' in the form is replaced once.
  for (auto p = forma.find('#'); p != std::string::npos; p = forma.find('#', p + digitos.size()))
    forma.replace(p, 1, digitos);
  return forma;
}

// A sentence that begins with an argument: its first letter in capitals.
std::string com_maiuscula(std::string t) {
  // Only an ASCII a–z first byte is raised, so a first letter that is accented or multibyte stays
  // as it is.
  if (!t.empty() && t[0] >= 'a' && t[0] <= 'z') t[0] = static_cast<char>(t[0] - 'a' + 'A');
  return t;
}

}  // namespace

Mensagem& Mensagem::num(const std::string& nome, long long valor) {
  Argumento a;
  a.nome = nome;
  a.tipo = Argumento::Tipo::Numero;
  a.numero = valor;
  args.push_back(std::move(a));
  return *this;
}

Mensagem& Mensagem::lit(const std::string& nome, const std::string& valor) {
  Argumento a;
  a.nome = nome;
  a.tipo = Argumento::Tipo::Literal;
  a.literal = valor;
  args.push_back(std::move(a));
  return *this;
}

Mensagem& Mensagem::sub(const std::string& nome, Mensagem valor) {
  Argumento a;
  a.nome = nome;
  a.tipo = Argumento::Tipo::Mensagem;
  a.mensagem.push_back(std::move(valor));
  args.push_back(std::move(a));
  return *this;
}

bool Mensagem::operator==(const Mensagem& o) const {
  // Arguments must match in order, with every field compared whatever the type. Nested messages
  // are compared through this same operator.
  if (id != o.id || args.size() != o.args.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Argumento &a = args[i], &b = o.args[i];
    if (a.nome != b.nome || a.tipo != b.tipo || a.numero != b.numero || a.literal != b.literal ||
        a.mensagem != b.mensagem)
      return false;
  }
  return true;
}

Mensagem lista(const std::vector<Mensagem>& itens) {
  if (itens.empty()) return M("lista.vazia");
  if (itens.size() == 1) return itens.front();
  if (itens.size() == 2) return M("lista.e").sub("a", itens[0]).sub("b", itens[1]);
  // Example: {a, b, c} becomes lista.virgula(a, lista.e(b, c)), so only the last two items are
  // joined by "lista.e".
  return M("lista.virgula").sub("a", itens[0]).sub("b", lista({itens.begin() + 1, itens.end()}));
}

Mensagem texto_do_mapa(const std::string& texto) { return M("mapa").lit("texto", texto); }

bool idioma_da_chave(const std::string& chave, Idioma& idioma) {
  if (chave == "pt-BR") {
    idioma = Idioma::PtBR;
    return true;
  }
  if (chave == "en") {
    idioma = Idioma::En;
    return true;
  }
  return false;
}

std::string chave_do_idioma(Idioma idioma) { return idioma == Idioma::En ? "en" : "pt-BR"; }

const std::vector<EntradaCatalogo>& catalogo(Idioma idioma) {
  return idioma == Idioma::En ? catalogo_en() : catalogo_pt();
}

std::string texto(const Mensagem& m, Idioma idioma) {
  const Indice& i = indice(idioma);
  // Map text is looked up under "mapa:" plus its literal. When no translation exists, the literal
  // itself is returned.
  if (m.id == "mapa" && !m.args.empty()) {
    auto traduzido = i.find("mapa:" + m.args.front().literal);
    return traduzido == i.end() ? m.args.front().literal : traduzido->second;
  }
  auto it = i.find(m.id);
  // An id missing from the catalogue is spoken as the id itself, which makes the gap audible.
  if (it == i.end()) return m.id;
  const std::string modelo = it->second;
  std::string saida;
  saida.reserve(modelo.size() + 16);
  // Placeholders take three forms: "{nome}", "{^nome}" with a capital first letter, and
  // "{nome|forms}" for a number's forms. A '{' with no closing '}' copies the rest of the template
  // verbatim.
  for (std::size_t p = 0; p < modelo.size();) {
    if (modelo[p] != '{') {
      saida += modelo[p++];
      continue;
    }
    const auto fim = modelo.find('}', p);
    if (fim == std::string::npos) {
      saida += modelo.substr(p);
      break;
    }
    const std::string dentro = modelo.substr(p + 1, fim - p - 1);
    const auto barra = dentro.find('|');
    const bool maiuscula = !dentro.empty() && dentro[0] == '^';
    const std::size_t inicio = maiuscula ? 1 : 0;
    // For "{^n|um|muitos}", the name is "n" and the caret has no effect, because escolher_forma
    // ignores it.
    const std::string nome = dentro.substr(inicio, barra == std::string::npos ? barra : barra - inicio);
    const Argumento* a = achar(m, nome);
    if (barra != std::string::npos)
      saida += escolher_forma(a, dentro.substr(barra + 1));
    else if (a)
      saida += maiuscula ? com_maiuscula(valor(*a, idioma)) : valor(*a, idioma);
    else
      saida += "{" + dentro + "}";
    p = fim + 1;
  }
  return saida;
}

// Uses the language currently chosen.
std::string texto(const Mensagem& m) { return texto(m, idioma_atual()); }

}  // namespace ulvarim
