// The effects: collected into the list a step, a key or a screen has open,
// and delivered to speech and the cues' way out only when that list is.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "apoio/apoio.h"
#include "efeitos.h"
#include "escuta.h"
#include "fala.h"

namespace ulvarim {
namespace {

// No fixture: nothing has a list open.
TEST(EfeitosSemLista, UmEfeitoSemListaAbertaEhUmaFalhaENadaSeOuve) {
  std::vector<std::string> ouvidas;
  definir_ouvinte_fala([&](const std::string& t, bool) { ouvidas.push_back(t); });
  gravar_diario_de_deixas(true);
  limpar_diario_de_deixas();
  EXPECT_THROW(dizer(M("pausa.retomado")), EfeitoSemLista);
  EXPECT_THROW(dizer_texto("Jogar"), EfeitoSemLista);
  EXPECT_THROW(soar("menu_move"), EfeitoSemLista);
  EXPECT_THROW(soar_na_grade("dog_growl", 1, 0), EfeitoSemLista);
  EXPECT_THROW(parar_musica_efeito(), EfeitoSemLista);
  EXPECT_THROW(pedir_historico(EfeitoHistorico::Passo::Repetir), EfeitoSemLista);
  // The pause is a rule too: its line needs the step's list.
  Pausa pausa;
  EXPECT_THROW(pausa.alternar(), EfeitoSemLista);
  EXPECT_TRUE(ouvidas.empty());
  EXPECT_TRUE(diario_de_deixas().empty());
  EXPECT_FALSE(fala_ocupada());
  definir_ouvinte_fala({});
  gravar_diario_de_deixas(false);
}

class Efeitos_ : public teste::AmbienteTeste {};

TEST_F(Efeitos_, AListaMaisInternaColetaEmOrdemEAExternaVoltaAoFim) {
  Efeitos externa, interna;
  {
    ColetaDeEfeitos a(externa);
    soar("menu_move");
    {
      ColetaDeEfeitos b(interna);
      dizer(M("pausa.retomado"));
      soar_com_pan("pickup_confirm", PAN_CENTRO);
    }
    dizer_texto("Jogar", false);
  }
  ASSERT_EQ(externa.size(), 2u);
  ASSERT_EQ(interna.size(), 2u);
  EXPECT_EQ(std::get<EfeitoSom>(externa[0]).nome, "menu_move");
  EXPECT_EQ(std::get<EfeitoPalavras>(externa[1]), (EfeitoPalavras{"Jogar", false, false}));
  EXPECT_EQ(std::get<EfeitoFala>(interna[0]).mensagem, M("pausa.retomado"));
  EXPECT_EQ(std::get<EfeitoSom>(interna[1]).pan, PAN_CENTRO);
  // Collected is not said.
  EXPECT_TRUE(falas().empty());
  EXPECT_TRUE(deixas().empty());
}

// Whether speech is still heard is the list's input, or what the step said.
TEST_F(Efeitos_, AFalaOcupadaVemDaEntradaOuDoQueOPassoJaDisse) {
  struct Caso {
    bool entrada;
    bool dizer_antes;
    bool soar_antes;
    bool ocupada;
  };
  const Caso casos[] = {
      {false, false, false, false},
      {true, false, false, true},
      {false, true, false, true},
      {false, false, true, false},
  };
  for (const Caso& c : casos) {
    bool ocupada = !c.ocupada;
    teste::coletar(
        [&] {
          if (c.dizer_antes) dizer(M("pausa.retomado"));
          if (c.soar_antes) soar("menu_move");
          ocupada = fala_ocupada();
        },
        c.entrada);
    EXPECT_EQ(ocupada, c.ocupada) << c.entrada << c.dizer_antes << c.soar_antes;
  }
  // Speech really playing is not asked: only the input says so.
  falar(std::string(100, 'a'));
  ASSERT_TRUE(fala_em_curso());
  bool ocupada = true;
  teste::coletar([&] { ocupada = fala_ocupada(); });
  EXPECT_FALSE(ocupada);
}

TEST_F(Efeitos_, AEntregaFalaTocaEConsultaOHistoricoNaOrdem) {
  Efeitos lista = teste::coletar([] {
    dizer(M("pausa.retomado"));
    soar("menu_move");
    dizer_fora_do_historico("Ajuda.");
    pedir_historico(EfeitoHistorico::Passo::Repetir);
    dizer_texto("Jogar", false);
  });
  entregar(lista);
  EXPECT_TRUE(lista.empty());
  EXPECT_EQ(falas_com_modo(),
            (std::vector<std::string>{"!Jogo retomado.", "!Ajuda.", "!Jogo retomado.", "Jogar"}));
  // The help stays out of the history; the history's answer too.
  EXPECT_EQ(historico_falas(), (std::deque<std::string>{"Jogo retomado.", "Jogar"}));
  EXPECT_EQ(deixas(), (std::vector<std::string>{"menu_move"}));
}

TEST_F(Efeitos_, AListaDaTelaEntregaAoFimOuAntesDeOutraTela) {
  {
    EfeitosDaTela tela;
    dizer(M("pausa.retomado"));
    EXPECT_TRUE(falas().empty());
    // Handing over to another screen: what this one said comes first.
    entregar_efeitos_abertos();
    EXPECT_EQ(falas(), (std::vector<std::string>{"Jogo retomado."}));
    dizer_texto("Jogar", false);
    EXPECT_EQ(falas().size(), 1u);
  }
  EXPECT_EQ(falas(), (std::vector<std::string>{"Jogo retomado.", "Jogar"}));
}

// The pause and the help answer into the step's list, never straight to speech.
TEST_F(Efeitos_, APausaEAAjudaRespondemNaLista) {
  Pausa pausa;
  Efeitos lista = teste::coletar([&] {
    EXPECT_TRUE(pausa.tomar(Acao::Pausa, TelaAjuda::Fase));
    EXPECT_TRUE(pausa.tomar(Acao::Ajuda, TelaAjuda::Fase));
    EXPECT_TRUE(pausa.tomar(Acao::RepetirFala, TelaAjuda::Fase));
    pausa.perder_foco();  // already paused: says nothing
  });
  EXPECT_TRUE(falas().empty());
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<EfeitoFala>(lista[0]));
  const auto& ajuda = std::get<EfeitoPalavras>(lista[1]);
  EXPECT_EQ(ajuda.palavras, texto_ajuda(TelaAjuda::Fase));
  EXPECT_TRUE(ajuda.fora_do_historico);
  EXPECT_EQ(std::get<EfeitoHistorico>(lista[2]).passo, EfeitoHistorico::Passo::Repetir);
}

}  // namespace
}  // namespace ulvarim
