// The difficulty: each knob reaches the rule it names and no other, the
// presets are rows of one record, and the settings are read as the menu
// writes them.
#include <gtest/gtest.h>

#include <string>

#include "aleatorio.h"
#include "apoio/apoio.h"
#include "config.h"
#include "game/armas.h"
#include "game/dificuldade.h"
#include "game/diretor.h"
#include "game/estado.h"
#include "game/mordida.h"
#include "game/pistas.h"

namespace ulvarim {
namespace {

class DificuldadeTeste : public teste::AmbienteTeste {
 public:
  void esquecer_falas() { limpar(); }

 protected:
  void TearDown() override {
    config().dificuldade.reset();
    for (const AjusteDificuldade& a : ajustes_da_dificuldade()) (config().*a.campo).reset();
    config().velocidade_jogo.reset();
    teste::AmbienteTeste::TearDown();
  }
};

// What every rule the difficulty reaches does, measured on worlds built with
// the knobs in the settings.
struct Medidas {
  int passo_comum = 0, passo_rapido = 0;  // frames from one move of an alert dog to the next
  int alcance_ouvido = 0;                 // farthest tile along a row a dog hears a noise from
  int graca = 0;                          // frames after a bite with no bite
  int vida_inicial = 0;                   // the first phase's life
  int caes_do_diretor = 0;                // dogs in 200 turns, each on an empty map under pressure
  bool diretor_com_quatro = false;        // a dog still sent while four roam
  int documentos_sob_pressao = 0;         // three extra documents left in a horde phase
  int atordoamento = 0;                   // an armoured dog's stun after a pistol hit
  bool relato_com_distancia = false;      // the periodic danger report names the steps
  bool operator==(const Medidas&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Medidas& m) {
  return os << "passo " << m.passo_comum << "/" << m.passo_rapido << ", ouvido " << m.alcance_ouvido
            << ", graça " << m.graca << ", vida " << m.vida_inicial << ", diretor " << m.caes_do_diretor
            << ", com quatro " << m.diretor_com_quatro << ", documentos " << m.documentos_sob_pressao
            << ", atordoamento " << m.atordoamento << ", relato " << m.relato_com_distancia;
}

MundoDaFase vazio(const MundoDaFase& molde) {
  MundoDaFase e;
  e.dificuldade = molde.dificuldade;
  e.player_x = 10;
  e.player_y = 10;
  return e;
}

int quadros_entre_passos(const MundoDaFase& molde, TipoCao tipo) {
  MundoDaFase e = vazio(molde);
  e.player_x = 29;
  e.caes.emplace_back(0, 10, tipo);
  CaoZumbi& c = e.caes[0];
  c.alerta = true;
  int primeiro = -1;
  for (int q = 1; q <= 400; ++q) {
    const int antes = c.x;
    c.atualizar(e.player_x, e.player_y, &e);
    if (c.x == antes) continue;
    if (primeiro >= 0) return q - primeiro;
    primeiro = q;
  }
  return -1;
}

int alcance_do_ouvido(const MundoDaFase& molde) {
  int alcance = 0;
  for (int d = 1; d <= 15; ++d) {
    MundoDaFase e = vazio(molde);
    e.player_x = 29;
    e.player_y = 29;
    e.caes.emplace_back(0, 5);
    e.ultimo_ruido = Pos{d, 5};
    e.ruido_timer = 10;
    e.caes[0].atualizar(e.player_x, e.player_y, &e);
    if (e.caes[0].investigando > 0) alcance = d;
  }
  return alcance;
}

int caes_do_diretor(const MundoDaFase& molde) {
  semear(7);
  MundoDaFase e = vazio(molde);
  e.carga().vida = 3;  // no supply: the turn goes to the dogs
  e.objetivo_tipo = teste::objetivo_de("documentos");
  e.docs = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
  int novos = 0;
  for (int turno = 0; turno < 200; ++turno) {
    e.caes.clear();
    e.diretor_timer = 179;
    _aplicar_diretor(e);
    novos += static_cast<int>(e.caes.size());
  }
  return novos;
}

bool diretor_com_quatro(const MundoDaFase& molde) {
  semear(7);
  MundoDaFase e = vazio(molde);
  e.carga().vida = 3;
  for (int turno = 0; turno < 200; ++turno) {
    e.caes.assign(4, CaoZumbi(25, 25));
    e.docs = {{1, 1}, {2, 1}};
    e.diretor_timer = 179;
    _aplicar_diretor(e);
    if (e.caes.size() > 4) return true;
  }
  return false;
}

Medidas medir(DificuldadeTeste& ambiente) {
  semear(7);
  Campanha campanha = _nova_campanha();
  const MundoDaFase fase = _novo_estado_fase(0, campanha);
  Medidas m;
  m.passo_comum = quadros_entre_passos(fase, TipoCao::Comum);
  m.passo_rapido = quadros_entre_passos(fase, TipoCao::Rapido);
  m.alcance_ouvido = alcance_do_ouvido(fase);
  m.graca = graca_apos_mordida(fase);
  m.vida_inicial = fase.carga().vida;
  {
    // No speech still going holds the report back.
    ambiente.esquecer_falas();
    MundoDaFase e = vazio(fase);
    e.caes.emplace_back(14, 10);
    e.perigo_passos = 0;
    e.perigo_timer = 149;
    Efeitos efeitos;
    {
      ColetaDeEfeitos coleta(efeitos);
      _anunciar_nivel_perigo(e);
    }
    for (const Efeito& ef : efeitos)
      if (const auto* f = std::get_if<EfeitoFala>(&ef))
        m.relato_com_distancia =
            m.relato_com_distancia || texto(f->mensagem).find("Cão 4") != std::string::npos;
  }
  m.caes_do_diretor = caes_do_diretor(fase);
  m.diretor_com_quatro = diretor_com_quatro(fase);
  {
    MundoDaFase e = vazio(fase);
    e.objetivo_tipo = teste::objetivo_de("eliminar_horda");
    e.docs = {{1, 1}, {2, 1}, {3, 1}};
    m.documentos_sob_pressao = _documentos_sob_pressao(e);
  }
  {
    MundoDaFase e = vazio(fase);
    e.carga().arma_atual = "pistola";
    e.caes.emplace_back(12, 10, TipoCao::Blindado);
    _atirar(e);
    m.atordoamento = e.caes.empty() ? -1 : e.caes[0].stun;
  }
  return m;
}

// Each knob set alone, through the settings as the menu writes them, changes
// what its own rule does and leaves every other rule as in "original".
TEST_F(DificuldadeTeste, CadaAjusteMudaSoASuaRegra) {
  config().dificuldade = NivelDificuldade::Original;
  const Medidas original = medir(*this);
  // Sanity of the baseline: the game as designed.
  EXPECT_EQ(original.passo_comum, 1);
  EXPECT_EQ(original.graca, 36);
  EXPECT_EQ(original.atordoamento, 0);
  EXPECT_GT(original.caes_do_diretor, 0);
  EXPECT_TRUE(original.diretor_com_quatro);

  struct Caso {
    const char* chave;
    int valor;
    void (*esperado)(Medidas&, const Medidas& medido);
  };
  const Caso casos[] = {
      {"dificuldade_passo_caes", 30,
       [](Medidas& m, const Medidas&) {
         m.passo_comum = 30;
         m.passo_rapido = 22;
       }},
      {"dificuldade_ouvido_caes", 50, [](Medidas& m, const Medidas&) { m.alcance_ouvido = 2; }},
      {"dificuldade_ouvido_caes", 150, [](Medidas& m, const Medidas&) { m.alcance_ouvido = 7; }},
      {"dificuldade_tregua", 180, [](Medidas& m, const Medidas&) { m.graca = 180; }},
      {"dificuldade_vidas_extras", 2, [](Medidas& m, const Medidas&) { m.vida_inicial += 2; }},
      // Half the chance: measured, then held to about half of the original's.
      {"dificuldade_diretor", 50,
       [](Medidas& m, const Medidas& medido) {
         EXPECT_NEAR(medido.caes_do_diretor, m.caes_do_diretor / 2, m.caes_do_diretor / 5);
         m.caes_do_diretor = medido.caes_do_diretor;
       }},
      {"dificuldade_diretor", 0,
       [](Medidas& m, const Medidas&) {
         m.caes_do_diretor = 0;
         m.diretor_com_quatro = false;
       }},
      {"dificuldade_limite_caes", 4, [](Medidas& m, const Medidas&) { m.diretor_com_quatro = false; }},
      {"dificuldade_atordoamento", 40, [](Medidas& m, const Medidas&) { m.atordoamento = 40; }},
      {"dificuldade_documentos", 1, [](Medidas& m, const Medidas&) { m.documentos_sob_pressao = 0; }},
      {"dificuldade_relatos", 1, [](Medidas& m, const Medidas&) { m.relato_com_distancia = true; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.chave) + " = " + std::to_string(c.valor));
    for (const AjusteDificuldade& a : ajustes_da_dificuldade()) (config().*a.campo).reset();
    config().dificuldade = NivelDificuldade::Personalizada;
    mesclar_configuracoes(config(), {{c.chave, c.valor}});
    const Medidas medido = medir(*this);
    Medidas esperado = original;
    c.esperado(esperado, medido);
    EXPECT_EQ(medido, esperado);
  }
}

// The presets measured the same way: "normal" lies between "assistida" and
// "original" on every rule that tells them apart.
TEST_F(DificuldadeTeste, NormalFicaEntreAssistidaEOriginal) {
  config().dificuldade = NivelDificuldade::Original;
  const Medidas original = medir(*this);
  config().dificuldade = NivelDificuldade::Assistida;
  const Medidas assistida = medir(*this);
  config().dificuldade = NivelDificuldade::Normal;
  const Medidas normal = medir(*this);
  EXPECT_EQ(assistida.passo_comum, 45);
  EXPECT_EQ(assistida.passo_rapido, 33);
  EXPECT_EQ(assistida.graca, 180);
  EXPECT_LT(normal.passo_comum, assistida.passo_comum);
  EXPECT_GT(normal.passo_comum, original.passo_comum);
  EXPECT_LT(normal.graca, assistida.graca);
  EXPECT_GT(normal.graca, original.graca);
  EXPECT_TRUE(normal.relato_com_distancia);
}

// "personalizada" with no knob written, or with values the menu does not
// offer, plays as "original"; an unknown difficulty is "original" too.
TEST_F(DificuldadeTeste, AjustesAusentesOuForaDaListaSaoOsDoOriginal) {
  const Dificuldade& original = valores_do_preset(NivelDificuldade::Original);
  const std::vector<std::pair<const char*, Registro>> casos = {
      {"personalizada", Registro::object()},
      {"personalizada",
       {{"dificuldade_passo_caes", 31}, {"dificuldade_tregua", "muito"}, {"dificuldade_vidas_extras", -1}}},
      {"facil", {{"dificuldade_passo_caes", 45}}},
  };
  for (const auto& [nivel, ajustes] : casos) {
    SCOPED_TRACE(std::string(nivel) + " " + ajustes.dump());
    for (const AjusteDificuldade& a : ajustes_da_dificuldade()) (config().*a.campo).reset();
    Registro pares = ajustes;
    pares["dificuldade"] = nivel;
    mesclar_configuracoes(config(), pares);
    EXPECT_EQ(valores_escolhidos(), original);
  }
}

// Every preset survives the way through the knobs: copied into the settings
// and read back as "personalizada", it plays the same.
TEST_F(DificuldadeTeste, UmPresetCopiadoNosAjustesJogaIgual) {
  for (const LinhaDificuldade& l : DIFICULDADES) {
    SCOPED_TRACE(std::string(l.chave));
    copiar_para_os_ajustes(l.valores);
    config().dificuldade = NivelDificuldade::Personalizada;
    EXPECT_EQ(valores_escolhidos(), l.valores);
  }
}

// A phase keeps what it was built with: a change in the settings meanwhile
// reaches the next phase, the one a continued campaign starts included.
TEST_F(DificuldadeTeste, UmaMudancaValeAPartirDaProximaFase) {
  config().dificuldade = NivelDificuldade::Normal;
  config().velocidade_jogo = 60;
  Campanha campanha = _nova_campanha();
  const MundoDaFase jogada = _novo_estado_fase(0, campanha);
  config().dificuldade = NivelDificuldade::Original;
  config().velocidade_jogo.reset();
  EXPECT_EQ(jogada.nivel_dificuldade, NivelDificuldade::Normal);
  EXPECT_EQ(jogada.dificuldade, valores_do_preset(NivelDificuldade::Normal));
  EXPECT_EQ(jogada.velocidade, 60);
  const MundoDaFase seguinte = _novo_estado_fase(1, campanha);
  EXPECT_EQ(seguinte.nivel_dificuldade, NivelDificuldade::Original);
  EXPECT_EQ(seguinte.dificuldade, valores_do_preset(NivelDificuldade::Original));
  EXPECT_EQ(seguinte.velocidade, 100);
}

TEST_F(DificuldadeTeste, VelocidadeDoJogoDe50A100EmPassosDe10) {
  const std::vector<std::pair<Registro, int>> casos = {
      {Registro(), 100}, {70, 70}, {50, 50}, {100, 100}, {40, 100}, {110, 100}, {75, 100}, {"lenta", 100}};
  for (const auto& [valor, esperado] : casos) {
    SCOPED_TRACE(valor.dump());
    if (valor.is_null())
      config().velocidade_jogo.reset();
    else
      mesclar_configuracoes(config(), {{"velocidade_jogo", valor}});
    EXPECT_EQ(velocidade_jogo_escolhida(), esperado);
  }
}

}  // namespace
}  // namespace ulvarim
