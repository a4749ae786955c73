// Writing and reading the session recordings.
#include "gravacao.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "atalhos.h"
#include "avisos.h"
#include "plataforma.h"
#include "quadro.h"
#include "terminal.h"

namespace fs = std::filesystem;

namespace ulvarim {

namespace {

constexpr char ASSINATURA[] = "ulvarim-gravacao";

// An event of a file of this version: orders from version 3 on, keys before.
std::optional<Evento> evento_do_nome(std::string_view nome, std::uint64_t versao) {
  if (nome == "foco") return Evento{Evento::Tipo::FocoPerdido, {}};
  if (nome == "fechar") return Evento{Evento::Tipo::Fechar, {}};
  bool shift = false;
  if (!nome.empty() && nome.front() == '+') {
    shift = true;
    nome.remove_prefix(1);
  }
  if (versao >= static_cast<std::uint64_t>(VERSAO_GRAVACAO_ORDENS)) {
    if (const std::optional<Acao> a = acao_do_nome_gravado(nome))
      return Evento{Evento::Tipo::Ordem, {}, {*a, shift}};
    return std::nullopt;
  }
  if (const std::optional<Tecla> t = tecla_do_nome(nome)) return Evento{Evento::Tipo::Tecla, {*t, shift}};
  return std::nullopt;
}

std::optional<std::uint64_t> numero(std::string_view s) {
  std::uint64_t v = 0;
  if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
  auto [fim, erro] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (erro != std::errc() || fim != s.data() + s.size()) return std::nullopt;
  return v;
}

// Why a recording is refused, in the language of whoever reads it.
ErroGravacao recusa(const Mensagem& motivo) { return ErroGravacao(ulvarim::texto(motivo)); }

// The recorder's state.
ArquivoDeLinhas g_arquivo;
bool g_gravando = false;
// Stopped by a write that failed (a full disk): the file ends at its last
// whole line and stays there for a crash to copy.
bool g_parada = false;
// Frames are counted from the session's start.
std::uint64_t g_quadro_inicial = 0;
std::uint64_t g_quadros_escritos = 0;
std::chrono::steady_clock::time_point g_ultima_escrita;
// The file's path, kept where a signal handler can read it without allocating.
char g_caminho_no_sinal[4096] = {};

// Stops at the first line that cannot be written whole, taken back so the
// file still replays to its last whole line; said once (avisos.h).
void escrever_texto(const std::string& texto) {
  if (const auto falha = g_arquivo.escrever(texto)) {
    g_arquivo.fechar();
    g_gravando = false;
    g_parada = true;
    imprimir_linha(ulvarim::texto(M("aviso.gravacao_parou").sub("motivo", motivo_da_falha(*falha))));
    anotar_falha(Guardado::Gravacao, *falha);
    return;
  }
  g_ultima_escrita = std::chrono::steady_clock::now();
}

void escrever(const std::string& linha) { escrever_texto(linha + '\n'); }

std::uint64_t quadro_da_sessao() { return quadros_do_jogo() - g_quadro_inicial; }

void escrever_quadros() {
  const std::uint64_t q = quadro_da_sessao();
  if (q == g_quadros_escritos) return;
  g_quadros_escritos = q;
  escrever("quadros " + std::to_string(q));
}

}  // namespace

std::string nome_do_evento(const Evento& e) {
  switch (e.tipo) {
    case Evento::Tipo::FocoPerdido: return "foco";
    case Evento::Tipo::Fechar: return "fechar";
    case Evento::Tipo::Ordem: return std::string(e.ordem.shift ? "+" : "") + nome_da_acao(e.ordem.acao);
    case Evento::Tipo::Tecla: break;
  }
  return std::string(e.tecla.shift ? "+" : "") + nome_da_tecla(e.tecla.tecla);
}

std::string texto_da_gravacao(const Gravacao& g) {
  const bool com_campanha = g.campanha || g.campanha_danificada;
  auto json = [](const Registro& r) {
    return r.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  // A file of keys is written in the oldest version that holds what it has.
  const int versao = g.versao >= VERSAO_GRAVACAO_ORDENS ? g.versao : com_campanha ? 2 : 1;
  std::string t = std::string(ASSINATURA) + " " + std::to_string(versao) + "\n";
  t += "semente " + std::to_string(g.semente) + "\n";
  t += "config " + json(g.config) + "\n";
  if (g.campanha) t += "campanha " + json(*g.campanha) + "\n";
  if (g.campanha_danificada) t += "campanha-danificada " + json(*g.campanha_danificada) + "\n";
  for (const EventoGravado& e : g.eventos)
    t += std::to_string(e.quadro) + " " + nome_do_evento(e.evento) + "\n";
  t += std::string(g.terminou ? "fim " : "quadros ") + std::to_string(g.quadros) + "\n";
  return t;
}

Gravacao ler_gravacao_de_texto(const std::string& texto, const std::string& nome) {
  if (texto.empty()) throw recusa(M("gravacao.vazia").lit("arquivo", nome));
  // What follows the last line break was being written when the file
  // stopped: the whole lines before it still replay.
  const std::size_t inteiras = texto.rfind('\n') == std::string::npos ? 0 : texto.rfind('\n') + 1;
  auto corrompida = [&](std::size_t linha, const Mensagem& motivo) {
    return recusa(M("gravacao.corrompida").lit("arquivo", nome).num("linha", static_cast<long long>(linha)).sub("motivo", motivo));
  };

  Gravacao g;
  std::size_t n = 0, inicio = 0;
  bool fim = false;
  std::uint64_t versao_lida = 0;
  // A JSON object on one line of the header, refused when too deep to copy.
  auto objeto = [&](std::size_t linha, std::string_view resto, const Mensagem& ilegivel, const Mensagem& fundo) {
    Registro c = Registro::parse(std::string(resto), nullptr, false);
    if (c.is_discarded() || !c.is_object()) throw corrompida(linha, ilegivel);
    if (profundidade_do_registro(c) > PROFUNDIDADE_MAXIMA_REGISTRO) throw corrompida(linha, fundo);
    return c;
  };
  while (inicio < inteiras) {
    const std::size_t quebra = texto.find('\n', inicio);
    const std::string_view linha(texto.data() + inicio, quebra - inicio);
    inicio = quebra + 1;
    ++n;
    const std::size_t espaco = linha.find(' ');
    const std::string_view chave = linha.substr(0, espaco);
    const std::string_view resto =
        espaco == std::string_view::npos ? std::string_view() : linha.substr(espaco + 1);
    if (fim) throw corrompida(n, M("gravacao.motivo.depois_do_fim"));
    if (n == 1) {
      if (chave != ASSINATURA) throw corrompida(n, M("gravacao.motivo.assinatura"));
      auto versao = numero(resto);
      if (!versao || *versao == 0) throw corrompida(n, M("gravacao.motivo.versao"));
      if (*versao > static_cast<std::uint64_t>(VERSAO_GRAVACAO))
        throw recusa(M("gravacao.versao_nova")
                         .lit("arquivo", nome)
                         .lit("versao", std::string(resto))
                         .num("maxima", VERSAO_GRAVACAO));
      versao_lida = *versao;
      g.versao = static_cast<int>(*versao);
    } else if (n == 2) {
      auto s = numero(resto);
      if (chave != "semente" || !s) throw corrompida(n, M("gravacao.motivo.semente"));
      g.semente = *s;
    } else if (n == 3) {
      if (chave != "config") throw corrompida(n, M("gravacao.motivo.config"));
      g.config = objeto(n, resto, M("gravacao.motivo.config_ilegiveis"), M("gravacao.motivo.config_aninhadas"));
    } else if ((chave == "campanha" || chave == "campanha-danificada") && versao_lida >= 2 && n == 4) {
      // The progress, when there is any, comes right after the settings.
      (chave == "campanha" ? g.campanha : g.campanha_danificada) =
          objeto(n, resto, M("gravacao.motivo.campanha_ilegivel"), M("gravacao.motivo.campanha_aninhada"));
    } else if (chave == "quadros" || chave == "fim") {
      auto q = numero(resto);
      if (!q || *q < g.quadros) throw corrompida(n, M("gravacao.motivo.quadros"));
      g.quadros = *q;
      fim = chave == "fim";
      g.terminou = fim;
    } else {
      auto q = numero(chave);
      auto e = evento_do_nome(resto, versao_lida);
      if (!q || !e) throw corrompida(n, M("gravacao.motivo.evento"));
      if (*q < g.quadros) throw corrompida(n, M("gravacao.motivo.ordem"));
      g.quadros = *q;
      g.eventos.push_back({*q, *e});
    }
  }
  if (inteiras < texto.size()) {
    if (n < 3 || fim) throw recusa(M("gravacao.cortada").lit("arquivo", nome));
    g.linha_cortada = n + 1;
  }
  if (n < 3)
    throw recusa(M("gravacao.sem_cabecalho").lit("arquivo", nome));
  g.linhas = n;
  return g;
}

Gravacao ler_gravacao(const std::string& arquivo) {
  std::error_code ec;
  const fs::path p = caminho_de(arquivo);
  if (!fs::is_regular_file(p, ec)) throw recusa(M("gravacao.nao_encontrada").lit("arquivo", arquivo));
  std::ifstream in(p, std::ios::binary);
  if (!in) throw recusa(M("gravacao.nao_abriu").lit("arquivo", arquivo));
  std::stringstream ss;
  ss << in.rdbuf();
  return ler_gravacao_de_texto(ss.str(), arquivo);
}

void iniciar_gravacao(const std::string& arquivo, std::uint64_t semente, const Registro& config) {
  Gravacao cabecalho;
  cabecalho.semente = semente;
  cabecalho.config = config;
  iniciar_gravacao(arquivo, cabecalho);
}

void iniciar_gravacao(const std::string& arquivo, const Gravacao& cabecalho_dado) {
  descartar_gravacao();
  if (g_arquivo.abrir(caminho_de(arquivo))) {
    imprimir_linha(texto(M("aviso.sem_gravacao").lit("arquivo", arquivo)));
    return;
  }
  g_gravando = true;
  g_quadro_inicial = quadros_do_jogo();
  g_quadros_escritos = 0;
  std::snprintf(g_caminho_no_sinal, sizeof g_caminho_no_sinal, "%s", arquivo.c_str());
  Gravacao cabecalho = cabecalho_dado;
  // What the game takes in now is orders, whatever file the header came from.
  cabecalho.versao = VERSAO_GRAVACAO;
  cabecalho.eventos.clear();
  cabecalho.quadros = 0;
  cabecalho.terminou = false;
  std::string texto = texto_da_gravacao(cabecalho);
  texto.erase(texto.rfind("quadros "));  // the count comes as frames pass
  escrever_texto(texto);
}

bool gravando() { return g_gravando; }

void gravar_evento(const Evento& e) {
  if (!g_gravando) return;
  // Written out at once: a crash while handling this very key still leaves
  // it in the file.
  escrever(std::to_string(quadro_da_sessao()) + " " + nome_do_evento(e));
}

void gravacao_no_quadro() {
  if (!g_gravando) return;
  if (std::chrono::steady_clock::now() - g_ultima_escrita >= std::chrono::seconds(1)) escrever_quadros();
}

void encerrar_gravacao() {
  if (!g_gravando) return;
  escrever("fim " + std::to_string(quadro_da_sessao()));
  descartar_gravacao();
}

void descartar_gravacao() {
  g_arquivo.fechar();
  g_gravando = false;
  g_parada = false;
  g_caminho_no_sinal[0] = '\0';
}

bool copiar_gravacao(const std::string& destino) {
  if (!g_gravando && !g_parada) return false;
  if (g_gravando) escrever_quadros();
  std::error_code ec;
  fs::copy_file(caminho_de(g_caminho_no_sinal), caminho_de(destino), fs::copy_options::overwrite_existing,
                ec);
  return !ec;
}

void copiar_gravacao_no_sinal() {
  if (g_caminho_no_sinal[0]) copiar_arquivo_no_sinal(g_caminho_no_sinal, ARQUIVO_GRAVACAO_ERRO);
}

}  // namespace ulvarim
