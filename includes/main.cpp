// Start-up order and the main loop.
#include "main.h"

#include <cstdlib>
#include <optional>
#include <random>

#include "aleatorio.h"
#include "atalhos.h"
#include "audio.h"
#include "avisos.h"
#include "config.h"
#include "constants.h"
#include "crash.h"
#include "fala.h"
#include "fala_rota.h"
#include "gravacao.h"
#include "mapa_loader.h"
#include "maquina.h"
#include "menu.h"
#include "plataforma.h"
#include "progresso.h"

namespace ulvarim {

namespace {
// Another copy of the game holds the data folder: this one only said so.
bool g_outra_copia = false;
}  // namespace

void preparar_modulos() {
  try {
    configurar_caminhos(pasta_do_executavel());
  } catch (const std::exception& e) {
    // Which folders failed and why, whether or not the crash log that
    // follows can be written.
    imprimir_linha(e.what());
    throw;
  }
  inicializar_config();
  // The player's language first, so what start-up prints (a screen reader's
  // library that will not load, a bad settings file) and a crash from here
  // on are in it.
  adotar_idioma_salvo();
  preparar_textos_do_erro();
  abrir_maquina_sem_janela();
  inicializar_nvda();
  // One game at a time, before anything in the data folder is written: a
  // second copy says so and ends, leaving the first one's settings,
  // campaign and recording as they are.
  if (!travar_pasta_de_dados(caminho_de(APPDATA))) {
    imprimir_linha(texto(M("aviso.outra_copia").lit("pasta", APPDATA)));
    falar(M("inicio.outra_copia"));
    g_outra_copia = true;
    return;
  }
  // carregar reads the same file and so keeps that language: the crash's
  // texts made above stand.
  carregar();
  // The player's keys (teclas.json); a bad file is said in the main menu.
  carregar_atalhos();
  const std::optional<FalhaDeEscrita> so_leitura = pasta_de_dados_somente_leitura();
  if (so_leitura) {
    imprimir_linha(
        texto(M("aviso.somente_leitura").lit("pasta", APPDATA).sub("motivo", motivo_da_falha(*so_leitura))));
    anotar_aviso(M("inicio.somente_leitura").sub("motivo", motivo_da_falha(*so_leitura)));
  }
  // The built-in values stand in for them, but a broken install is noticed.
  for (const std::string& nome : mapas_ausentes())
    imprimir_linha(texto(M("mapa.ausente").lit("arquivo", nome)));
  // The bank waits for the first line (iniciar_jogo): nothing plays before.
  abrir_mixer();
  // Recorded from here on: the session's own seed and the settings it starts
  // with, then every event the screens take.
  std::random_device fonte;
  const std::uint64_t semente = (static_cast<std::uint64_t>(fonte()) << 32) ^ fonte();
  semear(semente);
  // The saved campaign is read once here, so a damaged file is set aside
  // (and said so in the menu) and the recording starts from what was found.
  const InicioProgresso progresso = iniciar_progresso();
  Gravacao cabecalho;
  cabecalho.semente = semente;
  cabecalho.config = registro_das_configuracoes(config());
  cabecalho.campanha = progresso.campanha;
  cabecalho.campanha_danificada = progresso.danificada;
  // Nothing is written where start-up said nothing would be kept.
  if (!so_leitura) iniciar_gravacao(texto_de(caminho_de(APPDATA) / ARQUIVO_GRAVACAO), cabecalho);
}

int iniciar_jogo() {
  if (g_outra_copia) return EXIT_FAILURE;
  return rodar_na_maquina([](Plataforma& plataforma) {
    // Decoding the bank takes a tenth of a second with the game's own
    // sounds; it happens while the first line is being spoken, and before
    // any sound is asked for, so none is lost.
    const int status = rodar_sessao(plataforma, carregar_banco);
    encerrar_gravacao();
    return status;
  });
}

}  // namespace ulvarim
