// The recording's reader and recorder: a session written as it is played
// reads back whole, and every kind of unplayable file gets its own message.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "apoio/apoio.h"
#include "config.h"
#include "efeitos.h"
#include "fala.h"
#include "gravacao.h"
#include "plataforma.h"
#include "relogio.h"
#include "textos.h"

namespace ulvarim {
namespace {

class Gravacoes : public teste::AmbienteTeste {
 protected:
  void TearDown() override {
    descartar_gravacao();
    AmbienteTeste::TearDown();
  }
  std::string arquivo(const char* nome) const { return texto_de(pasta_.caminho() / nome); }
};

// What the game records: the orders keys gave on their screens. Files before
// version 3 held keys.
Evento ordem(Acao a, bool shift = false) { return Evento{Evento::Tipo::Ordem, {}, {a, shift}}; }
Evento tecla(Tecla t, bool shift = false) { return Evento{Evento::Tipo::Tecla, {t, shift}}; }

const char CABECALHO[] = "ulvarim-gravacao 1\nsemente 42\nconfig {\"nvda\":true}\n";

TEST_F(Gravacoes, ASessionIsWrittenAsItIsPlayedAndReadsBackWhole) {
  const std::string caminho = arquivo("gravacao.rec");
  // Frames count from the session's start, whatever ran before it.
  for (int i = 0; i < 7; ++i) novo_quadro();
  Registro config = registro_das_configuracoes(Configuracoes{});
  config["dificuldade"] = "personalizada";
  // The world's speed and the difficulty's knobs travel in the header, so a
  // replay plays at what the session was played at.
  config["dificuldade_passo_caes"] = 30;
  config["velocidade_jogo"] = 60;
  iniciar_gravacao(caminho, 987654321987654321ull, config);
  gravar_evento(ordem(Acao::MenuBaixo));
  novo_quadro();
  novo_quadro();
  gravar_evento(ordem(Acao::Interagir, true));
  gravar_evento(Evento{Evento::Tipo::FocoPerdido, {}});

  // Everything taken so far is already in the file, as a killed game leaves it.
  Gravacao cortada = ler_gravacao(caminho);
  EXPECT_FALSE(cortada.terminou);
  EXPECT_EQ(cortada.eventos.size(), 3u);
  EXPECT_EQ(cortada.quadros, 2u);

  // A crash copies it whole, the frames run so far included.
  novo_quadro();
  ASSERT_TRUE(copiar_gravacao(arquivo("zambrel.rec")));
  EXPECT_EQ(ler_gravacao(arquivo("zambrel.rec")).quadros, 3u);

  gravar_evento(Evento{Evento::Tipo::Fechar, {}});
  encerrar_gravacao();
  EXPECT_FALSE(gravando());
  const Gravacao g = ler_gravacao(caminho);
  EXPECT_EQ(g.semente, 987654321987654321ull);
  EXPECT_EQ(g.config, config);
  EXPECT_TRUE(g.terminou);
  EXPECT_EQ(g.quadros, 3u);
  EXPECT_EQ(g.versao, VERSAO_GRAVACAO);
  EXPECT_EQ(teste::ler_linhas(caminho).front(), "ulvarim-gravacao 3");
  std::vector<std::pair<std::uint64_t, std::string>> eventos;
  for (const auto& e : g.eventos) eventos.emplace_back(e.quadro, nome_do_evento(e.evento));
  EXPECT_EQ(eventos, (std::vector<std::pair<std::uint64_t, std::string>>{
                         {0, "menu_baixo"}, {2, "+interagir"}, {2, "foco"}, {3, "fechar"}}));
  EXPECT_EQ(g.eventos[1].evento.tipo, Evento::Tipo::Ordem);
  EXPECT_EQ(g.eventos[1].evento.ordem.acao, Acao::Interagir);
  EXPECT_TRUE(g.eventos[1].evento.ordem.shift);
}

// A file of the versions before orders holds keys, and reads back as keys.
TEST_F(Gravacoes, EveryKeyNameReadsBackAsItsKey) {
  Gravacao g;
  g.versao = 1;
  for (int i = 0; i < NUMERO_DE_TECLAS; ++i)
    for (bool shift : {false, true}) g.eventos.push_back({0, tecla(static_cast<Tecla>(i), shift)});
  const Gravacao lida = ler_gravacao_de_texto(texto_da_gravacao(g), "teste.rec");
  ASSERT_EQ(lida.eventos.size(), g.eventos.size());
  for (std::size_t i = 0; i < g.eventos.size(); ++i) {
    EXPECT_EQ(lida.eventos[i].evento.tecla.tecla, g.eventos[i].evento.tecla.tecla) << i;
    EXPECT_EQ(lida.eventos[i].evento.tecla.shift, g.eventos[i].evento.tecla.shift) << i;
  }
}

// Every action, the key of no action and the key the game has no name for,
// with and without Shift, read back from a version 3 file as the same order;
// a version reads only its own kind of event.
TEST_F(Gravacoes, EveryOrderReadsBackAsItself) {
  Gravacao g;
  for (int i = 0; i < NUMERO_DE_ACOES; ++i)
    for (bool shift : {false, true})
      g.eventos.push_back({static_cast<std::uint64_t>(i), ordem(static_cast<Acao>(i), shift)});
  g.quadros = NUMERO_DE_ACOES;
  const std::string texto = texto_da_gravacao(g);
  EXPECT_EQ(texto.rfind("ulvarim-gravacao 3\n", 0), 0u);
  const Gravacao lida = ler_gravacao_de_texto(texto, "teste.rec");
  ASSERT_EQ(lida.eventos.size(), g.eventos.size());
  for (std::size_t i = 0; i < g.eventos.size(); ++i) {
    SCOPED_TRACE(nome_do_evento(g.eventos[i].evento));
    EXPECT_EQ(lida.eventos[i].evento.tipo, Evento::Tipo::Ordem);
    EXPECT_EQ(lida.eventos[i].evento.ordem.acao, g.eventos[i].evento.ordem.acao);
    EXPECT_EQ(lida.eventos[i].evento.ordem.shift, g.eventos[i].evento.ordem.shift);
  }
  struct Caso {
    const char* texto;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"ulvarim-gravacao 3\nsemente 1\nconfig {}\n12 Enter\n", "linha 4: evento ilegível"},
      {"ulvarim-gravacao 3\nsemente 1\nconfig {}\n12 +Outra\n", "linha 4: evento ilegível"},
      {"ulvarim-gravacao 2\nsemente 1\nconfig {}\n12 confirmar\n", "linha 4: evento ilegível"},
      {"ulvarim-gravacao 1\nsemente 1\nconfig {}\n12 outra\n", "linha 4: evento ilegível"},
  };
  for (const Caso& c : casos) {
    try {
      ler_gravacao_de_texto(c.texto, "x.rec");
      ADD_FAILURE() << "aceitou: " << c.texto;
    } catch (const ErroGravacao& e) {
      EXPECT_NE(std::string(e.what()).find(c.mensagem), std::string::npos) << e.what();
    }
  }
}

TEST_F(Gravacoes, AnUnplayableFileIsRefusedWithAMessageNamingIt) {
  struct Caso {
    std::string texto;
    std::string mensagem;
  };
  const std::string c = CABECALHO;
  const Caso casos[] = {
      {"", "Gravação vazia: x.rec."},
      // Cut in the header, or after the end: nothing to replay, or nothing lost.
      {"ulvarim-gravacao 1\nsemente 42\nconfig {\"nv",
       "Gravação incompleta: x.rec (a última linha foi cortada)."},
      {c + "fim 3\n4 Ent", "Gravação incompleta: x.rec (a última linha foi cortada)."},
      {"ulvarim-gravacao 1\nsemente 42\n",
       "Gravação incompleta: x.rec (faltam o cabeçalho ou as configurações)."},
      {"{\"nvda\":true}\n", "Gravação corrompida: x.rec (linha 1: não é uma gravação do Ulvarim)."},
      {"ulvarim-gravacao 4\nsemente 1\n",
       "Gravação de uma versão mais nova do jogo: x.rec (versão 4; este programa lê até a versão 3)."},
      // The campaign's progress: version 2 only, right after the settings, an object.
      {c + "campanha {}\n", "Gravação corrompida: x.rec (linha 4: evento ilegível)."},
      {"ulvarim-gravacao 2\nsemente 1\nconfig {}\ncampanha [1]\n",
       "Gravação corrompida: x.rec (linha 4: informações da campanha ilegíveis)."},
      {"ulvarim-gravacao 2\nsemente 1\nconfig {}\n3 Enter\ncampanha {}\n",
       "Gravação corrompida: x.rec (linha 5: evento ilegível)."},
      {"ulvarim-gravacao 2\nsemente 1\nconfig {}\ncampanha {}\ncampanha-danificada {}\n",
       "Gravação corrompida: x.rec (linha 5: evento ilegível)."},
      {"ulvarim-gravacao 0\n", "Gravação corrompida: x.rec (linha 1: versão ilegível)."},
      {"ulvarim-gravacao 1\nsemente -1\nconfig {}\n",
       "Gravação corrompida: x.rec (linha 2: esperava a semente)."},
      {"ulvarim-gravacao 1\nsemente 1\nconfig [1]\n",
       "Gravação corrompida: x.rec (linha 3: configurações ilegíveis)."},
      {"ulvarim-gravacao 1\nsemente 1\nconfig {\"a\":\n",
       "Gravação corrompida: x.rec (linha 3: configurações ilegíveis)."},
      {"ulvarim-gravacao 1\nsemente 1\nconfig {\"a\":" + std::string(600, '[') + std::string(600, ']') +
           "}\n",
       "Gravação corrompida: x.rec (linha 3: configurações aninhadas demais)."},
      {c + "12 Pular\n", "Gravação corrompida: x.rec (linha 4: evento ilegível)."},
      {c + "12 Enter\n11 Enter\n", "Gravação corrompida: x.rec (linha 5: evento fora de ordem)."},
      {c + "quadros 9\n8 Enter\n", "Gravação corrompida: x.rec (linha 5: evento fora de ordem)."},
      {c + "12 Enter\nquadros 11\n", "Gravação corrompida: x.rec (linha 5: contagem de quadros inválida)."},
      {c + "fim 3\n4 Enter\n", "Gravação corrompida: x.rec (linha 5: texto depois do fim)."},
  };
  for (const Caso& k : casos) {
    try {
      ler_gravacao_de_texto(k.texto, "x.rec");
      ADD_FAILURE() << "aceitou: " << k.texto.substr(0, 80);
    } catch (const ErroGravacao& e) {
      EXPECT_EQ(e.what(), k.mensagem) << k.texto.substr(0, 80);
    }
  }
  try {
    ler_gravacao(arquivo("nao_existe.rec"));
    ADD_FAILURE() << "leu um arquivo que não existe";
  } catch (const ErroGravacao& e) {
    EXPECT_EQ(e.what(), "Gravação não encontrada: " + arquivo("nao_existe.rec") + ".");
  }
  // Whoever chose English is told why in English, the file still named.
  definir_idioma(Idioma::En);
  for (const Caso& k : casos) {
    try {
      ler_gravacao_de_texto(k.texto, "x.rec");
    } catch (const ErroGravacao& e) {
      EXPECT_NE(e.what(), k.mensagem);
      EXPECT_NE(std::string(e.what()).find("x.rec"), std::string::npos) << e.what();
      EXPECT_EQ(teste::linhas_em_portugues(e.what()), std::vector<std::string>{});
    }
  }
}

// repetir --sons prints each sound between the spoken lines: its name and
// figures as the game has them, its marks in the replay's language.
TEST_F(Gravacoes, TheSoundLinesSpeakTheReplaysLanguage) {
  struct Caso {
    Idioma idioma;
    const char* esperado;
  };
  const Caso casos[] = {
      {Idioma::PtBR, "[som] night (em laço)\n[som] dog_growl pan -580\n"},
      {Idioma::En, "[sound] night (looping)\n[sound] dog_growl pan -580\n"},
  };
  imprimir_sons(true);
  for (const Caso& c : casos) {
    definir_idioma(c.idioma);
    testing::internal::CaptureStdout();
    soar("night", true);
    soar_com_pan("dog_growl", -580);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.esperado);
  }
  imprimir_sons(false);
}

TEST_F(Gravacoes, TheSavedCampaignRidesInTheHeader) {
  // A file of keys is written as the version that holds what it has: 1
  // without a campaign, which the oldest readers take, 2 with one.
  Gravacao g;
  g.versao = 1;
  g.semente = 9;
  EXPECT_EQ(texto_da_gravacao(g).rfind("ulvarim-gravacao 1\n", 0), 0u);
  g.campanha = Registro::object();
  EXPECT_EQ(texto_da_gravacao(g).rfind("ulvarim-gravacao 2\n", 0), 0u);
  const Registro campanha = Registro::parse(R"({"fase":3,"lojas_visitadas":["Armazém"]})");
  const Registro danificada = Registro::parse(R"({"copia":"campanha.json.danificado"})");
  for (int i = 0; i < 2; ++i) {
    Gravacao h;
    h.semente = 9;
    (i == 0 ? h.campanha : h.campanha_danificada) = i == 0 ? campanha : danificada;
    iniciar_gravacao(arquivo("c.rec"), h);
    gravar_evento(ordem(Acao::Confirmar));
    encerrar_gravacao();
    const Gravacao lida = ler_gravacao(arquivo("c.rec"));
    EXPECT_EQ(teste::ler_linhas(pasta_.caminho() / "c.rec").front(), "ulvarim-gravacao 3");
    EXPECT_EQ(lida.campanha, h.campanha);
    EXPECT_EQ(lida.campanha_danificada, h.campanha_danificada);
    ASSERT_EQ(lida.eventos.size(), 1u);
    EXPECT_TRUE(lida.terminou);
  }
}

// A file cut in the middle of a line (a power cut, a kill while it was
// written) reads every whole line before it and says where it was cut.
TEST_F(Gravacoes, ACutLastLineLeavesEveryWholeLineReadable) {
  const Gravacao g = ler_gravacao_de_texto(std::string(CABECALHO) + "12 Enter\nquadros 30\n31 Bai", "x.rec");
  ASSERT_EQ(g.eventos.size(), 1u);
  EXPECT_EQ(g.quadros, 30u);
  EXPECT_FALSE(g.terminou);
  EXPECT_EQ(g.linhas, 5u);
  EXPECT_EQ(g.linha_cortada, std::optional<std::size_t>(6));
  EXPECT_FALSE(ler_gravacao_de_texto(std::string(CABECALHO) + "12 Enter\n", "x.rec").linha_cortada);
}

// On a full disk the recorder takes back the line it could not write whole
// and stops there: the file still ends at a line's end, the crash copy still
// works, and the player is told once, in the catalogue's words.
TEST_F(Gravacoes, AFullDiskStopsTheRecordingAtItsLastWholeLineAndSaysSoOnce) {
  const std::string caminho = arquivo("gravacao.rec");
  iniciar_gravacao(caminho, 5, registro_das_configuracoes(Configuracoes{}));
  gravar_evento(ordem(Acao::MenuBaixo));
  const std::string antes = teste::ler_arquivo(caminho);
  simular_espaco_livre(std::string("0 menu_baixo\n").size() + 3);
  testing::internal::CaptureStdout();
  gravar_evento(ordem(Acao::MenuBaixo));
  gravar_evento(ordem(Acao::Confirmar));
  gravar_evento(ordem(Acao::MenuCima));
  const std::string impresso = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(gravando());
  EXPECT_EQ(teste::ler_arquivo(caminho), antes + "0 menu_baixo\n");
  EXPECT_EQ(impresso, texto(M("aviso.gravacao_parou").sub("motivo", M("falha.disco_cheio"))) + "\n");
  limpar();
  novo_quadro();
  EXPECT_EQ(falas(), std::vector<std::string>{"A gravação da sessão parou: disco cheio."});
  simular_espaco_livre(std::nullopt);
  encerrar_gravacao();
  const Gravacao g = ler_gravacao(caminho);
  EXPECT_EQ(g.eventos.size(), 2u);
  EXPECT_FALSE(g.terminou);
  EXPECT_FALSE(g.linha_cortada);
  ASSERT_TRUE(copiar_gravacao(arquivo("zambrel.rec")));
  EXPECT_EQ(teste::ler_arquivo(pasta_.caminho() / "zambrel.rec"), antes + "0 menu_baixo\n");
}

TEST_F(Gravacoes, AFolderThatCannotHoldTheRecordingLeavesTheGameUnrecorded) {
  iniciar_gravacao(arquivo("nao/existe/gravacao.rec"), 1, registro_das_configuracoes(Configuracoes{}));
  EXPECT_FALSE(gravando());
  gravar_evento(ordem(Acao::Confirmar));
  EXPECT_FALSE(copiar_gravacao(arquivo("zambrel.rec")));
  EXPECT_FALSE(std::filesystem::exists(pasta_.caminho() / "zambrel.rec"));
}

}  // namespace
}  // namespace ulvarim
