// The campaign's saved progress: the file's round trip, the strict reader's
// refusals, a damaged file set aside with its notice, the spoken summary of
// how a phase went, and the campaign's flow that keeps it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apoio/apoio.h"
#include "avisos.h"
#include "constants.h"
#include "game/conteudo.h"
#include "gravacao.h"
#include "percurso.h"
#include "plataforma.h"
#include "progresso.h"

namespace ulvarim {
namespace {

namespace fs = std::filesystem;

// A campaign saved at phase 4 with everything different from a new one.
Progresso exemplo() {
  Progresso p;
  p.fase = 4;
  p.dificuldade = "assistida";
  p.campanha = _nova_campanha();
  Campanha& m = p.campanha;
  m.carga.vida = 2;
  m.carga.vida_max = 4;
  m.carga.armor = 1;
  m.carga.inventario =
      Contagens{{"kit_medico", 0}, {"carne", 2}, {"spray", 1}, {"colete", 0}, {"adrenalina", 3}};
  m.carga.armas_liberadas = {"pistola", "smg", "escopeta"};
  m.carga.arma_atual = "smg";
  m.carga.municao = Contagens{{"pistola", 3}, {"escopeta", 0}, {"smg", 18}};
  m.carga.reserva = Contagens{{"pistola", 41}, {"escopeta", 6}, {"smg", 0}};
  m.suprimentos_zona = {{"kit_medico", 4, 9}, {"adrenalina", 15, 9}};
  m.lojas_visitadas = {"loja_norte", "Armazém São João"};
  p.resumos = {{7800, 1, 3, 4}, {3600, 0, 0, 1}, {65, 2, 1, 0}};
  return p;
}

void escrever(const std::string& arquivo, const std::string& texto) {
  std::ofstream out(caminho_de(arquivo), std::ios::binary | std::ios::trunc);
  out << texto;
}

class ProgressoTeste : public teste::AmbienteTeste {
 protected:
  void SetUp() override {
    AmbienteTeste::SetUp();
    esquecer_aviso_progresso();
  }
  fs::path pasta() const { return caminho_de(APPDATA); }
};

// A campaign saved at any difficulty, the player's own included, reads back.
TEST_F(ProgressoTeste, CadaDificuldadeSalvaSeLeDeVolta) {
  for (const char* d : {"original", "assistida", "normal", "personalizada"}) {
    SCOPED_TRACE(d);
    Progresso p = exemplo();
    p.dificuldade = d;
    salvar_progresso(p);
    const auto lido = progresso_salvo();
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->dificuldade, d);
  }
}

TEST_F(ProgressoTeste, IdaEVoltaPeloArquivoGuardaTudoQueACampanhaLeva) {
  const Progresso p = exemplo();
  salvar_progresso(p);
  ASSERT_TRUE(fs::exists(pasta() / "campanha.json"));
  EXPECT_FALSE(fs::exists(pasta() / "campanha.json.tmp"));
  const auto lido = progresso_salvo();
  ASSERT_TRUE(lido.has_value());
  EXPECT_EQ(lido->fase, 4);
  EXPECT_EQ(lido->dificuldade, "assistida");
  const Campanha& m = lido->campanha;
  EXPECT_EQ(m.carga.vida, 2);
  EXPECT_EQ(m.carga.vida_max, 4);
  EXPECT_EQ(m.carga.armor, 1);
  EXPECT_EQ(m.carga.inventario, p.campanha.carga.inventario);
  EXPECT_EQ(m.carga.armas_liberadas, p.campanha.carga.armas_liberadas);
  EXPECT_EQ(m.carga.arma_atual, "smg");
  EXPECT_EQ(m.carga.municao, p.campanha.carga.municao);
  EXPECT_EQ(m.carga.reserva, p.campanha.carga.reserva);
  EXPECT_EQ(m.suprimentos_zona, p.campanha.suprimentos_zona);
  EXPECT_EQ(m.lojas_visitadas, p.campanha.lojas_visitadas);
  EXPECT_EQ(lido->resumos, p.resumos);
  // The file reads as the player would write it: accents as themselves.
  EXPECT_NE(teste::ler_arquivo(pasta() / "campanha.json").find("Armazém São João"), std::string::npos);
  EXPECT_TRUE(tomar_aviso_progresso().empty());

  apagar_progresso();
  EXPECT_FALSE(progresso_salvo().has_value());
  EXPECT_FALSE(fs::exists(pasta() / "campanha.json"));
}

TEST_F(ProgressoTeste, LeitorRecusaOQueOJogoNaoPoderiaJogar) {
  // The file's own layout, with plain line feeds on every system.
  const std::string bom = registro_do_progresso(exemplo()).dump(4);
  // Each case changes one thing in a good file.
  auto trocar = [&](const std::string& de, const std::string& para) {
    std::string t = bom;
    const auto i = t.find(de);
    EXPECT_NE(i, std::string::npos) << de;
    return i == std::string::npos ? t : t.replace(i, de.size(), para);
  };
  struct Caso {
    const char* nome;
    std::string texto;
    const char* motivo;
  };
  const Caso casos[] = {
      {"vazio", "", "não é um JSON válido"},
      {"cortado", bom.substr(0, bom.size() / 2), "não é um JSON válido"},
      {"lista", "[1, 2]", "não contém um objeto"},
      {"utf8 inválido", trocar("loja_norte", "loja_\xff"), "não é texto UTF-8"},
      {"caractere de troca", trocar("loja_norte", "loja_\xef\xbf\xbd"), "não é texto UTF-8"},
      {"grande demais", bom + std::string(TAMANHO_MAXIMO_PROGRESSO, ' '), "grande demais"},
      {"versão mais nova", trocar("\"versao\": 1", "\"versao\": 2"), "versão mais nova"},
      {"campo a mais", trocar("\"fase\": 4", "\"fase\": 4, \"bonus\": 1"), "campo desconhecido \"bonus\""},
      {"campo a menos", trocar("\"armor\": 1,", ""), "falta o campo \"armor\""},
      {"fase além da última", trocar("\"fase\": 4", "\"fase\": 11"), "\"fase\""},
      {"vida acima do máximo", trocar("\"vida\": 2", "\"vida\": 5"), "\"vida\""},
      {"vida zero", trocar("\"vida\": 2", "\"vida\": 0"), "\"vida\""},
      {"munição negativa", trocar("\"pistola\": 3", "\"pistola\": -3"), "municao.pistola"},
      {"contagem fracionária", trocar("\"carne\": 2", "\"carne\": 2.5"), "inventario.carne"},
      {"arma desconhecida", trocar("\"smg\",\n", "\"bazuca\",\n"), "arma desconhecida"},
      {"arma atual não liberada", trocar("\"arma_atual\": \"smg\"", "\"arma_atual\": \"faca\""),
       "arma_atual"},
      {"dificuldade desconhecida", trocar("\"assistida\"", "\"facil\""), "dificuldade"},
      {"suprimento fora da grade",
       trocar("\"adrenalina\",\n            15", "\"adrenalina\",\n            30"), "suprimentos_zona.x"},
      {"resumos que não batem com a fase", trocar("\"fase\": 4", "\"fase\": 3"), "um resumo por fase"},
      {"aninhado demais", std::string(600, '[') + std::string(600, ']'), "aninha valores demais"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    try {
      progresso_de_texto(c.texto);
      ADD_FAILURE() << "lido sem erro";
    } catch (const ErroProgresso& e) {
      EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
    }
  }
  EXPECT_NO_THROW(progresso_de_texto(bom));
}

TEST_F(ProgressoTeste, ArquivoDanificadoEPostoDeLadoComAvisoENadaMaisSePerde) {
  const std::string estragado = "{\"fase\": 3, \"vida\": ";
  const std::string mais_antigo = "o danificado de outro dia";
  escrever(texto_de(pasta() / "campanha.json.danificado"), mais_antigo);
  escrever(arquivo_progresso(), estragado);
  escrever(CONFIG_FILE, "{\"nvda\": false}");

  testing::internal::CaptureStdout();
  const auto lido = progresso_salvo();
  const std::string impresso = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(lido.has_value());
  EXPECT_EQ(impresso.rfind("Erro ao carregar campanha: o arquivo não é um JSON válido", 0), 0u) << impresso;
  // Set aside under a free name, the older copy and the settings untouched.
  EXPECT_FALSE(fs::exists(pasta() / "campanha.json"));
  EXPECT_EQ(teste::ler_arquivo(pasta() / "campanha.json.danificado.2"), estragado);
  EXPECT_EQ(teste::ler_arquivo(pasta() / "campanha.json.danificado"), mais_antigo);
  EXPECT_EQ(teste::ler_arquivo(CONFIG_FILE), "{\"nvda\": false}");
  EXPECT_EQ(tomar_aviso_progresso(),
            "O progresso salvo da campanha estava danificado e foi guardado à parte como "
            "campanha.json.danificado.2, na pasta de dados. Jogar começa uma nova campanha.");
  EXPECT_TRUE(tomar_aviso_progresso().empty()) << "said once";
  // A new campaign can be saved over the gap.
  salvar_progresso(exemplo());
  EXPECT_TRUE(progresso_salvo().has_value());
}

// A full disk at a hub's first entry: the campaign saved before stays whole,
// the line is printed and said once until a save succeeds; a finished
// campaign whose file cannot be removed is told the same way.
TEST_F(ProgressoTeste, DiscoCheioNaoPerdeOProgressoSalvoEODiz) {
  Progresso antes = exemplo();
  ASSERT_TRUE(salvar_progresso(antes));
  const std::string salvo = teste::ler_arquivo(arquivo_progresso());
  esquecer_avisos();
  Progresso depois = antes;
  depois.fase = 5;
  depois.resumos.push_back({60, 0, 0, 0});
  simular_espaco_livre(100);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(salvar_progresso(depois));
  EXPECT_FALSE(salvar_progresso(depois));
  const std::string impresso = testing::internal::GetCapturedStdout();
  EXPECT_EQ(impresso, "Erro ao salvar campanha: disco cheio\nErro ao salvar campanha: disco cheio\n");
  EXPECT_EQ(teste::ler_arquivo(arquivo_progresso()), salvo);
  EXPECT_FALSE(fs::exists(pasta() / "campanha.json.tmp"));
  EXPECT_EQ(tomar_avisos(),
            std::vector<Mensagem>{M("salvar.falhou.campanha").sub("motivo", M("falha.disco_cheio"))});
  EXPECT_EQ(texto(M("salvar.falhou.campanha").sub("motivo", M("falha.disco_cheio"))),
            "Não foi possível salvar o progresso da campanha: disco cheio.");
  ASSERT_TRUE(progresso_salvo().has_value());
  EXPECT_EQ(progresso_salvo()->fase, 4);
  simular_espaco_livre(std::nullopt);
  EXPECT_TRUE(salvar_progresso(depois));
  EXPECT_EQ(progresso_salvo()->fase, 5);
  EXPECT_TRUE(tomar_avisos().empty());
}

TEST_F(ProgressoTeste, InicioDaSessaoVaiParaAGravacaoEVoltaNaRepeticao) {
  // A saved campaign: the header carries its record, and the replay's own
  // folder gets the same file back.
  salvar_progresso(exemplo());
  const std::string texto = teste::ler_arquivo(pasta() / "campanha.json");
  InicioProgresso inicio = iniciar_progresso();
  ASSERT_TRUE(inicio.campanha.has_value());
  EXPECT_FALSE(inicio.danificada.has_value());
  Gravacao g;
  g.campanha = inicio.campanha;
  const Gravacao relida = ler_gravacao_de_texto(texto_da_gravacao(g), "x.rec");
  apagar_progresso();
  aplicar_inicio_progresso({relida.campanha, relida.campanha_danificada});
  EXPECT_EQ(teste::ler_arquivo(pasta() / "campanha.json"), texto);

  // A damaged file at start: set aside by the game, only its notice replayed.
  escrever(arquivo_progresso(), "lixo");
  testing::internal::CaptureStdout();
  inicio = iniciar_progresso();
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(inicio.danificada.has_value());
  EXPECT_FALSE(inicio.campanha.has_value());
  const std::string aviso = tomar_aviso_progresso();
  aplicar_inicio_progresso(inicio);
  EXPECT_EQ(tomar_aviso_progresso(), aviso);
  EXPECT_FALSE(fs::exists(pasta() / "campanha.json"));

  // A header whose record the game could not play on is refused.
  Registro ruim = *relida.campanha;
  ruim["vida"] = 0;
  EXPECT_THROW(aplicar_inicio_progresso({ruim, std::nullopt}), ErroProgresso);
}

TEST_F(ProgressoTeste, ResumoFaladoConcordaComCadaContagem) {
  struct Caso {
    std::uint64_t quadros;
    const char* duracao;
  };
  const Caso tempos[] = {
      {0, "menos de 1 segundo"},
      {59, "menos de 1 segundo"},
      {60, "1 segundo"},
      {61 * 60, "1 minuto e 1 segundo"},
      {130 * 60, "2 minutos e 10 segundos"},
      {120 * 60, "2 minutos"},
      {3600 * 60, "1 hora"},
      {(2 * 3600 + 60 + 5) * 60, "2 horas, 1 minuto e 5 segundos"},
      {(3600 + 30) * 60, "1 hora e 30 segundos"},
  };
  for (const Caso& c : tempos) EXPECT_EQ(texto(duracao_falada(c.quadros)), c.duracao) << c.quadros;

  struct Contagem {
    int mordidas, abates, itens;
    const char* fala;
  };
  const Contagem contagens[] = {
      {0, 0, 0, "nenhuma mordida, nenhum cão abatido, nenhum item coletado"},
      {1, 1, 1, "1 mordida, 1 cão abatido, 1 item coletado"},
      {2, 3, 4, "2 mordidas, 3 cães abatidos, 4 itens coletados"},
  };
  for (const Contagem& c : contagens) EXPECT_EQ(texto(contagens_faladas(c.mordidas, c.abates, c.itens)), c.fala);
}

// The ids said into `lista` since the last call, and whether the phase's
// music and ambience were stopped among them.
struct Ditos {
  std::vector<std::string> ids;
  bool parou_musica = false, parou_ambiente = false;
};
Ditos tomar(Efeitos& lista) {
  Ditos d;
  for (const Efeito& e : lista) {
    if (const auto* f = std::get_if<EfeitoFala>(&e)) d.ids.push_back(f->mensagem.id);
    if (const auto* s = std::get_if<EfeitoSom>(&e)) {
      d.parou_musica |= s->tipo == EfeitoSom::Tipo::PararMusica;
      d.parou_ambiente |= s->tipo == EfeitoSom::Tipo::PararAmbiente;
    }
  }
  lista.clear();
  return d;
}

bool tem(const Ditos& d, const std::string& id) {
  return std::find(d.ids.begin(), d.ids.end(), id) != d.ids.end();
}

// The campaign's flow with no screen: what is kept on each hub's first entry,
// what a phase's end says, and the tips said once per run, where the run began.
TEST_F(ProgressoTeste, PercursoGuardaAoEntrarNoHubEDizOQueVemEntreAsTelas) {
  Efeitos lista;
  ColetaDeEfeitos coleta(lista);
  DicasDaSessao dicas;
  PercursoDaCampanha p = PercursoDaCampanha::nova(dicas);
  EXPECT_FALSE(fs::exists(arquivo_progresso())) << "a new campaign replaces the saved one";
  p.entrar_no_hub();
  EXPECT_FALSE(fs::exists(arquivo_progresso())) << "the first hub is a new campaign's own";

  // Leaving the hub ends the campaign's turn with its sounds stopped.
  EXPECT_FALSE(p.depois_do_hub(Desfecho::Voltar));
  Ditos d = tomar(lista);
  EXPECT_TRUE(d.parou_musica && d.parou_ambiente);
  EXPECT_TRUE(d.ids.empty());

  // The gate: the first phase's opening with both tips of a new run.
  ASSERT_TRUE(p.depois_do_hub(Desfecho::Portao));
  d = tomar(lista);
  ASSERT_FALSE(d.ids.empty());
  EXPECT_EQ(d.ids.front(), nome_da_fase(0).id);
  EXPECT_TRUE(tem(d, "dica.pausa"));
  EXPECT_TRUE(tem(d, "campanha.dica_dificuldade"));

  // A loss says nothing more and stays at this phase.
  EXPECT_FALSE(p.depois_da_fase(Desfecho::Derrota));
  d = tomar(lista);
  EXPECT_TRUE(d.parou_musica && d.parou_ambiente);
  EXPECT_TRUE(d.ids.empty());
  EXPECT_EQ(p.indice(), 0);

  // A win: the summary, then the next hub, kept as "Continuar" starts it.
  ASSERT_TRUE(p.depois_do_hub(Desfecho::Portao));
  d = tomar(lista);
  EXPECT_FALSE(tem(d, "dica.pausa")) << "once per run";
  EXPECT_FALSE(tem(d, "campanha.dica_dificuldade")) << "once per run";
  p.fase().quadros_jogados = 600;
  ASSERT_TRUE(p.depois_da_fase(Desfecho::Vitoria));
  d = tomar(lista);
  EXPECT_EQ(d.ids, (std::vector<std::string>{"campanha.resumo_fase", "campanha.dificuldade_da_fase"}));
  EXPECT_EQ(p.indice(), 1);
  EXPECT_FALSE(p.concluida());
  p.entrar_no_hub();
  const auto salvo = progresso_salvo();
  ASSERT_TRUE(salvo.has_value());
  EXPECT_EQ(salvo->fase, 2);
  ASSERT_EQ(salvo->resumos.size(), 1u);
  EXPECT_EQ(salvo->resumos[0].quadros, 600u);
}

// Continued at the last hub: the pause's tip comes at this run's first phase
// though it is not the campaign's; winning it ends the campaign and leaves
// nothing to continue.
TEST_F(ProgressoTeste, PercursoContinuadoAteOFim) {
  Efeitos lista;
  ColetaDeEfeitos coleta(lista);
  DicasDaSessao dicas;
  Progresso inicio = exemplo();
  inicio.fase = static_cast<int>(FASES().size());
  ASSERT_TRUE(salvar_progresso(inicio));
  PercursoDaCampanha p(inicio, dicas);
  p.entrar_no_hub();
  ASSERT_TRUE(p.depois_do_hub(Desfecho::Portao));
  Ditos d = tomar(lista);
  EXPECT_TRUE(tem(d, "dica.pausa"));
  EXPECT_FALSE(tem(d, "campanha.dica_dificuldade")) << "only after the first phase's story";
  ASSERT_TRUE(p.depois_da_fase(Desfecho::Vitoria));
  EXPECT_TRUE(p.concluida());
  tomar(lista);
  p.concluir();
  d = tomar(lista);
  EXPECT_EQ(d.ids, (std::vector<std::string>{"campanha.concluida", "campanha.inteira"}));
  EXPECT_FALSE(fs::exists(arquivo_progresso()));
}

}  // namespace
}  // namespace ulvarim
