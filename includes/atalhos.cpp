// The table of actions, the player's bindings and their file.
#include "atalhos.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "constants.h"
#include "plataforma.h"
#include "registro.h"
#include "terminal.h"

namespace fs = std::filesystem;

namespace ulvarim {

namespace {

// In the enum's order. The first 46 are the names recordings have always
// used; the letters after them exist so a player can bind them.
// clang-format off
constexpr std::array<const char*, NUMERO_DE_TECLAS> NOMES_TECLAS = {
    "Outra", "Esquerda", "Direita", "Cima", "Baixo", "A", "B", "C", "D", "E", "F", "G", "H", "N", "P",
    "Q", "R", "S", "V", "W", "Escape", "Tab", "F1", "F2", "F3", "F4", "F5", "Enter", "EnterTeclado",
    "Espaco", "CtrlEsquerdo", "CtrlDireito", "Home", "End", "PageUp", "PageDown", "0", "1", "2", "3",
    "4", "5", "6", "7", "8", "9",
    "I", "J", "K", "L", "M", "O", "T", "U", "X", "Y", "Z"};
// clang-format on

using T = Tecla;

// Row order matters. Atalhos::acao returns the first row whose keys match in a context.
// linhas_de_ajuda merges consecutive rows that share a help id into one line, so Norte to Leste,
// and Arma1 to Arma0, must stay adjacent. A row with a null help id is left out of that column's
// help.
std::vector<DefinicaoAcao> montar_tabela() {
  // clang-format off
  // acao, nome, ajuda na partida, na zona segura e nos menus, na pausa,
  // fixa, partida, zona segura, menus, teclas padrão
  struct Linha {
    // A null help id means the action has no line of its own on that screen's help.
    Acao acao; const char* nome; const char* ajuda_partida; const char* ajuda_zona; const char* ajuda_menu;
    // na_partida, na_zona and no_menu decide the screens where the action exists; padrao is the
    // default key list, and fixa keeps it out of teclas.json.
    bool na_pausa; bool fixa; bool na_partida; bool na_zona; bool no_menu; std::vector<Tecla> padrao;
  };
  const std::vector<Linha> linhas{
      {Acao::Ajuda, "ajuda", nullptr, nullptr, nullptr, true, true, true, true, true, {T::F1}},
      {Acao::RepetirFala, "repetir_fala", nullptr, nullptr, nullptr, true, true, true, true, true, {T::F3}},
      {Acao::FalaAnterior, "fala_anterior", nullptr, nullptr, nullptr, true, true, true, true, true, {T::F4}},
      {Acao::FalaSeguinte, "fala_seguinte", nullptr, nullptr, nullptr, true, true, true, true, true, {T::F5}},
      {Acao::Norte, "norte", "ajuda.acao.andar", "ajuda.acao.andar", nullptr, false, false, true, true, false, {T::Cima, T::W}},
      {Acao::Oeste, "oeste", "ajuda.acao.andar", "ajuda.acao.andar", nullptr, false, false, true, true, false, {T::Esquerda, T::A}},
      {Acao::Sul, "sul", "ajuda.acao.andar", "ajuda.acao.andar", nullptr, false, false, true, true, false, {T::Baixo, T::S}},
      {Acao::Leste, "leste", "ajuda.acao.andar", "ajuda.acao.andar", nullptr, false, false, true, true, false, {T::Direita, T::D}},
      {Acao::Objetivo, "objetivo", "ajuda.acao.objetivo", "ajuda.acao.portao", nullptr, true, false, true, true, false, {T::N}},
      {Acao::Bussola, "bussola", "ajuda.acao.bussola", "ajuda.acao.bussola", nullptr, true, false, true, true, false, {T::B}},
      {Acao::Coordenadas, "coordenadas", "ajuda.acao.coordenadas", "ajuda.acao.coordenadas", nullptr, true, false, true, true, false, {T::C}},
      {Acao::Clima, "clima", "ajuda.acao.clima", "ajuda.acao.clima", nullptr, true, false, true, true, false, {T::V}},
      {Acao::Estado, "estado", "ajuda.acao.estado", "ajuda.acao.resumo", nullptr, true, false, true, true, false, {T::Tab, T::F2}},
      // Y, in the middle of the keyboard above H, is reached by either index
      // finger from the home row, whether the left hand walks with W A S D
      // or the right one with the arrows. O, for "objetivo", is pressed
      // seldom: a switch.
      {Acao::Varredura, "varredura", "ajuda.acao.varredura", "ajuda.acao.varredura_zona", nullptr, false, false, true, true, false, {T::Y}},
      {Acao::Farol, "farol", "ajuda.acao.farol", "ajuda.acao.farol_zona", nullptr, true, false, true, true, false, {T::O}},
      {Acao::Coletar, "coletar", "ajuda.acao.coletar", "ajuda.acao.suprimentos", nullptr, false, false, true, true, false, {T::G}},
      {Acao::Interagir, "interagir", "ajuda.acao.interagir", "ajuda.acao.conversar", nullptr, false, false, true, true, false, {T::Enter}},
      {Acao::UsarItem, "usar_item", "ajuda.acao.usar_item", "ajuda.acao.usar_item", nullptr, false, false, true, true, false, {T::H}},
      {Acao::Quebrar, "quebrar", "ajuda.acao.quebrar", "ajuda.acao.quebrar", nullptr, false, false, true, true, false, {T::F}},
      {Acao::Atirar, "atirar", "ajuda.acao.atirar", nullptr, nullptr, false, false, true, false, false, {T::Espaco, T::CtrlEsquerdo, T::CtrlDireito}},
      {Acao::Recarregar, "recarregar", "ajuda.acao.recarregar", nullptr, nullptr, false, false, true, false, false, {T::R}},
      {Acao::ArmaAnterior, "arma_anterior", "ajuda.acao.arma_anterior", nullptr, nullptr, false, false, true, false, false, {T::Q}},
      {Acao::ArmaSeguinte, "arma_seguinte", "ajuda.acao.arma_seguinte", nullptr, nullptr, false, false, true, false, false, {T::E}},
      {Acao::Arma1, "arma_1", "ajuda.acao.arma_numero", nullptr, nullptr, false, false, true, false, false, {T::D1}},
      {Acao::Arma2, "arma_2", "ajuda.acao.arma_numero", nullptr, nullptr, false, false, true, false, false, {T::D2}},
      {Acao::Arma3, "arma_3", "ajuda.acao.arma_numero", nullptr, nullptr, false, false, true, false, false, {T::D3}},
      {Acao::Arma4, "arma_4", "ajuda.acao.arma_numero", nullptr, nullptr, false, false, true, false, false, {T::D4}},
      {Acao::Arma5, "arma_5", "ajuda.acao.arma_numero", nullptr, nullptr, false, false, true, false, false, {T::D5}},
      {Acao::Arma6, "arma_6", "ajuda.acao.arma_numero", nullptr, nullptr, false, false, true, false, false, {T::D6}},
      {Acao::Arma7, "arma_7", "ajuda.acao.arma_numero", nullptr, nullptr, false, false, true, false, false, {T::D7}},
      {Acao::Arma8, "arma_8", "ajuda.acao.arma_numero", nullptr, nullptr, false, false, true, false, false, {T::D8}},
      {Acao::Arma9, "arma_9", "ajuda.acao.arma_numero", nullptr, nullptr, false, false, true, false, false, {T::D9}},
      {Acao::Arma0, "arma_0", "ajuda.acao.arma_numero", nullptr, nullptr, false, false, true, false, false, {T::D0}},
      {Acao::Pausa, "pausa", "ajuda.acao.pausa", "ajuda.acao.pausa", nullptr, true, true, true, true, false, {T::P}},
      {Acao::Sair, "sair", "ajuda.acao.sair", "ajuda.acao.sair", nullptr, true, true, true, true, false, {T::Escape}},
      // The menus speak their keys in one paragraph of help each, in the
      // default keys' words; the line here names a key the player moved.
      // Confirming and going back are fixed, so no file takes from the
      // player the way into a choice or out of a menu.
      {Acao::MenuCima, "menu_cima", nullptr, nullptr, "ajuda.menu_acao.cima", false, false, false, false, true, {T::Cima}},
      {Acao::MenuBaixo, "menu_baixo", nullptr, nullptr, "ajuda.menu_acao.baixo", false, false, false, false, true, {T::Baixo}},
      {Acao::MenuEsquerda, "menu_esquerda", nullptr, nullptr, "ajuda.menu_acao.esquerda", false, false, false, false, true, {T::Esquerda}},
      {Acao::MenuDireita, "menu_direita", nullptr, nullptr, "ajuda.menu_acao.direita", false, false, false, false, true, {T::Direita}},
      {Acao::Confirmar, "confirmar", nullptr, nullptr, nullptr, false, true, false, false, true, {T::Enter}},
      {Acao::Voltar, "voltar", nullptr, nullptr, nullptr, false, true, false, false, true, {T::Escape}},
      {Acao::EfeitosMais, "volume_efeitos_mais", nullptr, nullptr, "ajuda.menu_acao.efeitos_mais", false, false, false, false, true, {T::Home}},
      {Acao::EfeitosMenos, "volume_efeitos_menos", nullptr, nullptr, "ajuda.menu_acao.efeitos_menos", false, false, false, false, true, {T::End}},
      {Acao::MusicaMais, "volume_musica_mais", nullptr, nullptr, "ajuda.menu_acao.musica_mais", false, false, false, false, true, {T::PageUp}},
      {Acao::MusicaMenos, "volume_musica_menos", nullptr, nullptr, "ajuda.menu_acao.musica_menos", false, false, false, false, true, {T::PageDown}},
      // "Sons do jogo" places a sound with the arrows and with the walking
      // letters too, as a player walking with W A S D would reach for them.
      {Acao::SomEsquerda, "som_esquerda", nullptr, nullptr, "ajuda.menu_acao.som_esquerda", false, false, false, false, true, {T::A}},
      {Acao::SomDireita, "som_direita", nullptr, nullptr, "ajuda.menu_acao.som_direita", false, false, false, false, true, {T::D}},
      {Acao::SomNorte, "som_norte", nullptr, nullptr, "ajuda.menu_acao.som_norte", false, false, false, false, true, {T::W}},
      {Acao::SomSul, "som_sul", nullptr, nullptr, "ajuda.menu_acao.som_sul", false, false, false, false, true, {T::S}},
  };
  // clang-format on
  std::vector<DefinicaoAcao> t;
  // Copies each row field by field, in row order, so tabela_de_acoes keeps this order.
  for (const Linha& l : linhas)
    t.push_back({l.acao, l.nome, l.ajuda_partida, l.ajuda_zona, l.ajuda_menu, l.na_pausa, l.fixa,
                 l.na_partida, l.na_zona, l.no_menu, l.padrao});
  return t;
}

// A name from the file, short enough to be said.
std::string curto(std::string_view s) {
  // Counted in bytes, not characters.
  constexpr std::size_t LIMITE = 40;
  if (s.size() <= LIMITE) return std::string(s);
  // Bytes of the form 10xxxxxx continue a UTF-8 sequence. Stepping back over them leaves corte on
  // a lead byte, which the cut drops whole. With a two-byte letter at bytes 39 and 40, corte ends
  // at 39 and 39 bytes plus the ellipsis remain.
  std::size_t corte = LIMITE;
  // Never cut inside a UTF-8 sequence.
  while (corte > 0 && (static_cast<unsigned char>(s[corte]) & 0xC0) == 0x80) --corte;
  return std::string(s.substr(0, corte)) + "…";
}

// Gives ErroAtalhos a Portuguese what() while the Mensagem itself is kept for other languages.
std::string texto_pt(const Mensagem& m) { return texto(m, Idioma::PtBR); }

// The bindings every key press is looked up in; carregar_atalhos and definir_atalhos_do_jogador
// replace them.
Atalhos g_jogador = Atalhos::padrao();
// The screen whose bindings apply; ContextoDeTeclas sets it and puts it back.
Contexto g_contexto = Contexto::Menu;
// The warning from the last load, kept until tomar_aviso_atalhos takes it.
std::string g_aviso;

}  // namespace

// A value past the name table is spoken as "Outra".
const char* nome_da_tecla(Tecla t) {
  const auto i = static_cast<std::size_t>(t);
  return i < NOMES_TECLAS.size() ? NOMES_TECLAS[i] : "Outra";
}

// Exact, case-sensitive match over NOMES_TECLAS; "Outra" is found here too, and ler_atalhos
// refuses it.
std::optional<Tecla> tecla_do_nome(std::string_view nome) {
  for (std::size_t i = 0; i < NOMES_TECLAS.size(); ++i)
    if (nome == NOMES_TECLAS[i]) return static_cast<Tecla>(i);
  return std::nullopt;
}

// Built once, on first call, and shared by every lookup after.
const std::vector<DefinicaoAcao>& tabela_de_acoes() {
  static const std::vector<DefinicaoAcao> tabela = montar_tabela();
  return tabela;
}

// Linear search; Nenhuma and Outra have no row, so asking for them throws.
const DefinicaoAcao& definicao(Acao a) {
  for (const DefinicaoAcao& d : tabela_de_acoes())
    if (d.acao == a) return d;
  throw std::logic_error("ação fora da tabela");
}

// Only table names match; the recording names "nenhuma" and "outra" do not.
std::optional<Acao> acao_do_nome(std::string_view nome) {
  for (const DefinicaoAcao& d : tabela_de_acoes())
    if (nome == d.nome) return d.acao;
  return std::nullopt;
}

// A context value outside the three cases gives false.
bool acao_existe_em(const DefinicaoAcao& d, Contexto c) {
  switch (c) {
    case Contexto::Partida: return d.na_partida;
    case Contexto::ZonaSegura: return d.na_zona;
    case Contexto::Menu: return d.no_menu;
  }
  return false;
}

// Nenhuma and Outra get their names here because definicao would throw for them.
const char* nome_da_acao(Acao a) {
  if (a == Acao::Nenhuma) return "nenhuma";
  if (a == Acao::Outra) return "outra";
  return definicao(a).nome;
}

// Inverse of nome_da_acao, for names read back from a recording.
std::optional<Acao> acao_do_nome_gravado(std::string_view nome) {
  if (nome == "nenhuma") return Acao::Nenhuma;
  if (nome == "outra") return Acao::Outra;
  return acao_do_nome(nome);
}

// Relies on Arma1 to Arma9 being consecutive in the enum: Arma3 gives 3, Arma0 gives 0, and every
// other action gives -1.
int slot_da_acao(Acao a) {
  if (a == Acao::Arma0) return 0;
  if (a >= Acao::Arma1 && a <= Acao::Arma9) return static_cast<int>(a) - static_cast<int>(Acao::Arma1) + 1;
  return -1;
}

// teclas_ is indexed by the enum value. An action without a row keeps an empty list.
Atalhos Atalhos::padrao() {
  Atalhos a;
  a.teclas_.resize(NUMERO_DE_ACOES);
  for (const DefinicaoAcao& d : tabela_de_acoes()) a.teclas_[static_cast<std::size_t>(d.acao)] = d.padrao;
  return a;
}

// Rows are tried in table order, and the first one on screen c holding t wins. With the defaults,
// Enter is Interagir in a match and Confirmar in a menu. A table from ler_atalhos has at most one
// owner per key on each screen.
Acao Atalhos::acao(Contexto c, Tecla t) const {
  for (const DefinicaoAcao& d : tabela_de_acoes()) {
    if (!acao_existe_em(d, c)) continue;
    const auto& ts = teclas(d.acao);
    if (std::find(ts.begin(), ts.end(), t) != ts.end()) return d.acao;
  }
  return Acao::Nenhuma;
}

// An action past the table's size gets a static empty list, so the returned reference always stays
// valid.
const std::vector<Tecla>& Atalhos::teclas(Acao a) const {
  static const std::vector<Tecla> nenhuma;
  const auto i = static_cast<std::size_t>(a);
  return i < teclas_.size() ? teclas_[i] : nenhuma;
}

// A fixed copy of the defaults, compared against by teclas_de_andar_do_jogador.
const Atalhos& atalhos_padrao() {
  static const Atalhos padrao = Atalhos::padrao();
  return padrao;
}
const Atalhos& atalhos_do_jogador() { return g_jogador; }
// Takes the table as given; the key-sharing checks of ler_atalhos are not run here.
void definir_atalhos_do_jogador(const Atalhos& a) { g_jogador = a; }

// An unmapped key becomes Acao::Outra without a lookup; shift passes through in both cases.
Ordem ordem_da_tecla(Contexto c, const EventoTecla& ev) {
  if (ev.tecla == Tecla::Outra) return {Acao::Outra, ev.shift};
  return {atalhos_do_jogador().acao(c, ev.tecla), ev.shift};
}

Contexto contexto_de_teclas() { return g_contexto; }
// Saves the screen in force and restores it in the destructor, so a nested screen hands its
// caller's context back when it closes.
ContextoDeTeclas::ContextoDeTeclas(Contexto c) : anterior_(g_contexto) { g_contexto = c; }
ContextoDeTeclas::~ContextoDeTeclas() { g_contexto = anterior_; }

ErroAtalhos::ErroAtalhos(Mensagem m) : std::runtime_error(texto_pt(m)), motivo(std::move(m)) {}

// Every refusal is an ErroAtalhos carrying a "teclas.motivo." message; nome is not used.
Atalhos ler_atalhos(const std::string& texto, const std::string& nome) {
  (void)nome;
  // Size is checked before any parsing, so a huge file is never parsed.
  if (texto.size() > TAMANHO_MAXIMO_TECLAS)
    throw ErroAtalhos(M("teclas.motivo.grande").num("n", static_cast<long long>(TAMANHO_MAXIMO_TECLAS)));
  // The table is two levels deep; anything deeper is dropped while parsing,
  // so a file nested thousands deep never recurses when freed.
  bool fundo_demais = false;
  // Returning false drops an element deeper than two levels and sets the flag. The final false
  // makes a syntax error come back as a discarded value, tested next, instead of an exception.
  const Registro lido = Registro::parse(
      texto,
      [&](int profundidade, Registro::parse_event_t, Registro&) {
        if (profundidade > 2) fundo_demais = true;
        return profundidade <= 2;
      },
      false);
  if (lido.is_discarded()) throw ErroAtalhos(M("teclas.motivo.json"));
  // Any dropped deep element refuses the whole file rather than loading the rest.
  if (!lido.is_object() || fundo_demais) throw ErroAtalhos(M("teclas.motivo.formato"));

  // Starts from the defaults, so every action the file leaves out keeps its default keys.
  Atalhos a = Atalhos::padrao();
  for (const auto& [chave, valor] : lido.items()) {
    const std::optional<Acao> acao = acao_do_nome(chave);
    // Unknown names are cut by curto so the spoken reason stays short.
    if (!acao) throw ErroAtalhos(M("teclas.motivo.acao").lit("acao", curto(chave)));
    const DefinicaoAcao& d = definicao(*acao);
    // A fixed action is refused even when the file gives it its default keys.
    if (d.fixa) throw ErroAtalhos(M("teclas.motivo.fixa").lit("acao", d.nome));
    std::vector<const Registro*> nomes;
    // A lone string counts as a one-key list; anything but a string or an array is refused.
    if (valor.is_string()) {
      nomes.push_back(&valor);
    } else if (valor.is_array()) {
      for (const Registro& v : valor) nomes.push_back(&v);
    } else {
      throw ErroAtalhos(M("teclas.motivo.tipo").lit("acao", d.nome));
    }
    // An empty array would leave the action with no key, so it is refused.
    if (nomes.empty()) throw ErroAtalhos(M("teclas.motivo.vazia").lit("acao", d.nome));
    if (nomes.size() > TECLAS_POR_ACAO_MAXIMO)
      throw ErroAtalhos(M("teclas.motivo.muitas")
                            .lit("acao", d.nome)
                            .num("n", static_cast<long long>(TECLAS_POR_ACAO_MAXIMO)));
    std::vector<Tecla> teclas;
    for (const Registro* v : nomes) {
      // Each array element must be a string; a number or nested list is a type error.
      if (!v->is_string()) throw ErroAtalhos(M("teclas.motivo.tipo").lit("acao", d.nome));
      const std::string& s = v->get_ref<const std::string&>();
      const std::optional<Tecla> t = tecla_do_nome(s);
      // "Outra" names the catch-all for unmapped keys, so it is refused like an unknown name.
      if (!t || *t == Tecla::Outra)
        throw ErroAtalhos(M("teclas.motivo.tecla").lit("tecla", curto(s)).lit("acao", d.nome));
      // The same key twice for one action is no conflict.
      if (std::find(teclas.begin(), teclas.end(), *t) == teclas.end()) teclas.push_back(*t);
    }
    // The file's list replaces the default keys whole; it is not added to them.
    a.teclas_[static_cast<std::size_t>(*acao)] = std::move(teclas);
  }

  // One key, one action on each screen: the fixed keys included, so no file
  // takes F1, P, Enter in a menu or Escape away from what they do.
  for (Contexto c : {Contexto::Partida, Contexto::ZonaSegura, Contexto::Menu}) {
    // Owner of each key on this screen, reset per screen. If a file binds "coletar" to "Enter",
    // Coletar claims Enter first in a match, then Interagir's default Enter conflicts, naming
    // coletar and interagir. In a menu Coletar does not exist, so there Enter stays Confirmar's.
    std::array<const DefinicaoAcao*, NUMERO_DE_TECLAS> dono{};
    for (const DefinicaoAcao& d : tabela_de_acoes()) {
      if (!acao_existe_em(d, c)) continue;
      for (Tecla t : a.teclas(d.acao)) {
        const DefinicaoAcao*& atual = dono[static_cast<std::size_t>(t)];
        // One action cannot clash with itself, since each list was made free of repeats above.
        if (atual && atual != &d)
          throw ErroAtalhos(M("teclas.motivo.conflito")
                                .sub("tecla", teclas_faladas({t}))
                                .lit("a", atual->nome)
                                .lit("b", d.nome));
        atual = &d;
      }
    }
  }
  return a;
}

// Defaults and no warning come first, so a missing file, or one whose existence cannot be checked,
// loads the defaults and returns an empty string.
std::string carregar_atalhos() {
  g_jogador = Atalhos::padrao();
  g_aviso.clear();
  const fs::path caminho = caminho_de(APPDATA) / ARQUIVO_TECLAS;
  std::error_code ec;
  if (!fs::exists(caminho, ec)) return {};
  try {
    // A size that cannot be read skips this early check; the bounded read below still limits it.
    const auto tamanho = fs::file_size(caminho, ec);
    if (!ec && tamanho > TAMANHO_MAXIMO_TECLAS)
      throw ErroAtalhos(M("teclas.motivo.grande").num("n", static_cast<long long>(TAMANHO_MAXIMO_TECLAS)));
    std::ifstream in(caminho, std::ios::binary);
    if (!in) throw ErroAtalhos(M("teclas.motivo.leitura"));
    std::string conteudo;
    // Reads at most one byte past the limit. A file that grew after the size check, or whose size
    // was unknown, then still reaches ler_atalhos over the limit and gets the same "grande"
    // reason.
    conteudo.resize(TAMANHO_MAXIMO_TECLAS + 1);
    in.read(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
    // Reaching the end sets failbit, not badbit, so a short file is read normally.
    conteudo.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw ErroAtalhos(M("teclas.motivo.leitura"));
    g_jogador = ler_atalhos(conteudo, ARQUIVO_TECLAS);
  } catch (const ErroAtalhos& e) {
    g_jogador = Atalhos::padrao();
    g_aviso = texto(M("teclas.erro").lit("arquivo", texto_de(caminho)).sub("motivo", e.motivo));
    imprimir_linha(g_aviso);
  }
  return g_aviso;
}

// Hands the warning over once; a second call returns an empty string.
std::string tomar_aviso_atalhos() { return std::exchange(g_aviso, std::string()); }

// A full set of arrows, or of digits, is spoken as one group, placed where its first key stands.
// Repeats are merged, and the rest are joined as "a, b ou c". Three items x, y, z become
// ou(virgula(x, y), z); {Cima, W} becomes ou(cima, W).
Mensagem teclas_faladas(const std::vector<Tecla>& teclas) {
  auto tem = [&](Tecla t) { return std::find(teclas.begin(), teclas.end(), t) != teclas.end(); };
  // The arrow group needs all four arrows; with three, each one is named alone.
  const bool setas = tem(T::Cima) && tem(T::Baixo) && tem(T::Esquerda) && tem(T::Direita);
  bool numeros = true;
  // Relies on D0 to D9 being consecutive in the enum.
  for (int i = 0; i <= 9; ++i) numeros = numeros && tem(static_cast<Tecla>(static_cast<int>(T::D0) + i));
  std::vector<Mensagem> itens;
  auto juntar = [&](Mensagem m) {
    if (std::find(itens.begin(), itens.end(), m) == itens.end()) itens.push_back(std::move(m));
  };
  for (Tecla t : teclas) {
    const bool seta = t == T::Cima || t == T::Baixo || t == T::Esquerda || t == T::Direita;
    const bool digito = t >= T::D0 && t <= T::D9;
    if (setas && seta) {
      juntar(M("tecla.setas"));
    } else if (numeros && digito) {
      juntar(M("tecla.numeros"));
    } else {
      switch (t) {
        case T::Esquerda: juntar(M("tecla.esquerda")); break;
        case T::Direita: juntar(M("tecla.direita")); break;
        case T::Cima: juntar(M("tecla.cima")); break;
        case T::Baixo: juntar(M("tecla.baixo")); break;
        case T::Espaco: juntar(M("tecla.espaco")); break;
        case T::CtrlEsquerdo:
        case T::CtrlDireito: juntar(M("tecla.control")); break;
        case T::EnterTeclado: juntar(M("tecla.enter_teclado")); break;
        // Spelled with a space rather than the table's "PageUp", so a screen reader says it as
        // words.
        case T::PageUp: juntar(M("tecla.nome").lit("nome", "Page Up")); break;
        case T::PageDown: juntar(M("tecla.nome").lit("nome", "Page Down")); break;
        default: juntar(M("tecla.nome").lit("nome", nome_da_tecla(t))); break;
      }
    }
  }
  // A list with no keys is spoken as the empty-list message.
  if (itens.empty()) return M("lista.vazia");
  Mensagem resultado = itens.back();
  if (itens.size() == 1) return resultado;
  Mensagem antes = itens.front();
  for (std::size_t i = 1; i + 1 < itens.size(); ++i)
    antes = M("lista.virgula").sub("a", antes).sub("b", itens[i]);
  return M("teclas.ou").sub("a", antes).sub("b", resultado);
}

Mensagem teclas_do_jogador(Acao a) { return teclas_faladas(atalhos_do_jogador().teclas(a)); }

// If all four walking actions still have their default keys, one fixed sentence is spoken;
// otherwise each direction's keys are listed.
Mensagem teclas_de_andar_do_jogador() {
  const std::array<Acao, 4> direcoes{Acao::Norte, Acao::Oeste, Acao::Sul, Acao::Leste};
  const bool padrao = std::all_of(direcoes.begin(), direcoes.end(), [](Acao a) {
    return atalhos_do_jogador().teclas(a) == atalhos_padrao().teclas(a);
  });
  if (padrao) return M("teclas.andar.padrao");
  return M("teclas.andar")
      .sub("norte", teclas_do_jogador(Acao::Norte))
      .sub("oeste", teclas_do_jogador(Acao::Oeste))
      .sub("sul", teclas_do_jogador(Acao::Sul))
      .sub("leste", teclas_do_jogador(Acao::Leste));
}

// Any context but Partida reads the zone column. Every menu row leaves that column null, so Menu
// gives no lines. In a match, the four walking rows make one line whose eight keys include all the
// arrows, spoken as "setas"; Arma1 to Arma0 make one line spoken as "numeros".
std::vector<Mensagem> linhas_de_ajuda(Contexto c, const Atalhos& a) {
  std::vector<Mensagem> linhas;
  const char* id_atual = nullptr;
  std::vector<Tecla> teclas;
  auto fechar = [&] {
    if (id_atual) linhas.push_back(M(id_atual).sub("teclas", teclas_faladas(teclas)));
    id_atual = nullptr;
    teclas.clear();
  };
  for (const DefinicaoAcao& d : tabela_de_acoes()) {
    if (!acao_existe_em(d, c)) continue;
    const char* id = c == Contexto::Partida ? d.ajuda_partida : d.ajuda_zona;
    if (!id) continue;
    // Only adjacent rows merge: the same id after a different one starts a second line.
    if (!id_atual || std::string_view(id) != id_atual) {
      fechar();
      id_atual = id;
    }
    for (Tecla t : a.teclas(d.acao)) teclas.push_back(t);
  }
  // Closes the last group, which no later id would close.
  fechar();
  return linhas;
}

// Names only menu actions with a help line whose keys differ from the defaults, and gives nullopt
// when none were moved.
std::optional<Mensagem> menu_com_teclas_trocadas(const Atalhos& a) {
  std::vector<Mensagem> itens;
  for (const DefinicaoAcao& d : tabela_de_acoes()) {
    if (!d.ajuda_menu || a.teclas(d.acao) == d.padrao) continue;
    itens.push_back(M(d.ajuda_menu).sub("teclas", teclas_faladas(a.teclas(d.acao))));
  }
  if (itens.empty()) return std::nullopt;
  return M("ajuda.menu.trocadas").sub("lista", lista(itens));
}

}  // namespace ulvarim
