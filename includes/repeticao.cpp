// The replay: the recorded settings and seed, and the null platform fed the
// recorded events on the frames they were taken, with a clock that never waits.
#include "repeticao.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "aleatorio.h"
#include "atalhos.h"
#include "avisos.h"
#include "config.h"
#include "constants.h"
#include "crash.h"
#include "fala.h"
#include "gravacao.h"
#include "jogo.h"
#include "main.h"
#include "plataforma.h"
#include "porta_nula.h"
#include "progresso.h"
#include "quadro.h"

namespace fs = std::filesystem;

namespace ulvarim {

namespace {

struct FimDaGravacao {};

// The null platform, fed the recorded events: each comes back on the frame
// it was taken, and frames run back to back until the recording's last one.
class PlataformaGravada : public PlataformaNula {
 public:
  PlataformaGravada(const std::vector<EventoGravado>& eventos, std::uint64_t ultimo)
      : eventos_(eventos), ultimo_(quadros_do_jogo() + ultimo) {}
  std::optional<Evento> proximo_evento() override {
    if (i_ < eventos_.size() && eventos_[i_].quadro <= quadros_do_jogo() - inicio_)
      return eventos_[i_++].evento;
    return std::nullopt;
  }
  // What a close dropped was never taken, so never recorded.
  void descartar_eventos() override {}
  void tick(int fps) override {
    if (quadros_do_jogo() >= ultimo_) throw FimDaGravacao{};
    PlataformaNula::tick(fps);
  }
  bool todos_usados() const { return i_ == eventos_.size(); }

 private:
  const std::vector<EventoGravado>& eventos_;
  const std::uint64_t inicio_ = quadros_do_jogo();
  std::uint64_t ultimo_;
  std::size_t i_ = 0;
};

// A data folder of the replay's own, removed afterwards.
struct PastaDeRascunho {
  fs::path caminho;
  PastaDeRascunho() {
    std::random_device r;
    caminho = fs::temp_directory_path() / ("ulvarim-repetir-" + std::to_string(r()) + std::to_string(r()));
  }
  ~PastaDeRascunho() {
    std::error_code ec;
    fs::remove_all(caminho, ec);
  }
};

void erro(const std::string& linha) {
  std::fprintf(stderr, "%s\n", linha.c_str());
  std::fflush(stderr);
}

void erro(const Mensagem& m, Idioma idioma) { erro(texto(m, idioma)); }

}  // namespace

int repetir_gravacao(const std::string& arquivo, const std::string& base) {
  // Said in the language of whoever runs the replay (repetir reads it from
  // the player's settings), not in the one the recorded session sets.
  const Idioma idioma = idioma_atual();
  Gravacao g;
  try {
    g = ler_gravacao(arquivo);
  } catch (const ErroGravacao& e) {
    erro(e.what());
    return REPETICAO_GRAVACAO_INVALIDA;
  } catch (const std::exception& e) {
    erro(M("gravacao.ilegivel").lit("arquivo", arquivo).lit("motivo", e.what()), idioma);
    return REPETICAO_GRAVACAO_INVALIDA;
  }

  PastaDeRascunho rascunho;
  configurar_caminhos(base, texto_de(rascunho.caminho));
  // What this machine's files said before is not the recorded session's.
  esquecer_avisos();
  config() = configuracoes_do_registro(g.config);
  // A recording holds orders, or in older versions keys already turned into
  // their actions' default keys, which the defaults turn into the same
  // orders: the player's own teclas.json never changes a replay, and F1
  // names the defaults.
  definir_atalhos_do_jogador(atalhos_padrao());
  tomar_aviso_atalhos();
  // The campaign the session found at its start, in the scratch folder: the
  // player's own progress is never read or written by a replay.
  try {
    aplicar_inicio_progresso(InicioProgresso{g.campanha, g.campanha_danificada});
  } catch (const ErroProgresso& e) {
    erro(M("gravacao.campanha_ilegivel").lit("arquivo", arquivo).lit("motivo", e.what()), idioma);
    return REPETICAO_GRAVACAO_INVALIDA;
  }
  semear(g.semente);
  // A run of its own, as a new game starts: in a new moment of speech, with
  // nothing heard before (the new player's tips come with the session).
  novo_momento_fala();
  esquecer_fala_em_curso();
  limpar_historico_falas();

  // Every text a printed line, never the client or a voice: a replay
  // prints exactly what a run with speech on standard output printed.
  PlataformaGravada gravada(g.eventos, g.quadros);
  PlataformaEmUso em_uso(gravada);
  int status = REPETICAO_OK;
  try {
    rodar_sessao(gravada);
    if (!gravada.todos_usados()) status = REPETICAO_DIVERGIU;
  } catch (const FimDaGravacao&) {
    // A session cut short ends where its recording ends; one that ended on
    // its own must never run past its last frame.
    status = g.terminou || !gravada.todos_usados() ? REPETICAO_DIVERGIU : REPETICAO_INTERROMPIDA;
  } catch (const std::exception& e) {
    // The recorded run ended here through the crash log, and said so.
    falar(M("erro.fatal"));
    erro(M("repetir.falha_do_jogo").lit("tipo", nome_do_tipo(e)).lit("motivo", e.what()), idioma);
    status = REPETICAO_FALHA_DO_JOGO;
  }
  if (status == REPETICAO_DIVERGIU)
    erro(M("repetir.divergiu").lit("arquivo", arquivo), idioma);
  if (status == REPETICAO_INTERROMPIDA) {
    const auto quadro = static_cast<long long>(g.quadros);
    if (g.linha_cortada)
      erro(M("repetir.cortada")
               .lit("arquivo", arquivo)
               .num("linha", static_cast<long long>(*g.linha_cortada))
               .num("quadro", quadro),
           idioma);
    else
      erro(M("repetir.interrompida")
               .lit("arquivo", arquivo)
               .num("linha", static_cast<long long>(g.linhas))
               .num("quadro", quadro),
           idioma);
  }
  return status;
}

}  // namespace ulvarim
