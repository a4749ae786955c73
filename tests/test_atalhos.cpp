// The table of actions: it drives the F1 help, the pause, the recordings' key
// names and the player's teclas.json, so these checks hold them together.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "apoio/apoio.h"
#include "atalhos.h"
#include "config.h"
#include "constants.h"
#include "escuta.h"
#include "fala.h"
#include "game/armas.h"
#include "game/movimento.h"
#include "game/passo.h"
#include "plataforma.h"
#include "sons_do_jogo.h"

namespace fs = std::filesystem;

namespace ulvarim {
namespace {

class Atalhos_ : public teste::AmbienteTeste {};

bool no_catalogo(const std::string& id, Idioma idioma) {
  for (const EntradaCatalogo& e : catalogo(idioma))
    if (id == e.id) return true;
  return false;
}

// Every action has a unique name, at least one key, and on each screen it
// answers a help line found in both catalogues (the listener's four keys are
// named by the history line instead); no two actions share a key on a
// screen.
TEST_F(Atalhos_, CadaAcaoTemNomeTeclaEAjuda) {
  std::set<std::string> nomes;
  std::set<Acao> acoes;
  for (const DefinicaoAcao& d : tabela_de_acoes()) {
    SCOPED_TRACE(d.nome);
    EXPECT_TRUE(nomes.insert(d.nome).second);
    EXPECT_TRUE(acoes.insert(d.acao).second);
    EXPECT_EQ(acao_do_nome(d.nome), d.acao);
    EXPECT_FALSE(d.padrao.empty());
    EXPECT_TRUE(d.na_partida || d.na_zona || d.no_menu);
    // The menus speak their keys in a paragraph of help each; a line names
    // what the player may rebind there, and only that.
    if (acao_existe_em(d, Contexto::Menu)) {
      for (Tecla t : d.padrao)
        EXPECT_EQ(atalhos_padrao().acao(Contexto::Menu, t), d.acao) << nome_da_tecla(t);
      if (d.fixa) {
        EXPECT_EQ(d.ajuda_menu, nullptr);
      } else {
        ASSERT_NE(d.ajuda_menu, nullptr);
        EXPECT_TRUE(no_catalogo(d.ajuda_menu, Idioma::PtBR)) << d.ajuda_menu;
        EXPECT_TRUE(no_catalogo(d.ajuda_menu, Idioma::En)) << d.ajuda_menu;
      }
    } else {
      EXPECT_EQ(d.ajuda_menu, nullptr);
    }
    const bool da_escuta = d.acao == Acao::Ajuda || d.acao == Acao::RepetirFala ||
                           d.acao == Acao::FalaAnterior || d.acao == Acao::FalaSeguinte;
    for (Contexto c : {Contexto::Partida, Contexto::ZonaSegura}) {
      if (!acao_existe_em(d, c)) continue;
      const char* ajuda = c == Contexto::Partida ? d.ajuda_partida : d.ajuda_zona;
      if (da_escuta) {
        EXPECT_EQ(ajuda, nullptr);
        continue;
      }
      ASSERT_NE(ajuda, nullptr);
      EXPECT_TRUE(no_catalogo(ajuda, Idioma::PtBR)) << ajuda;
      EXPECT_TRUE(no_catalogo(ajuda, Idioma::En)) << ajuda;
      for (Tecla t : d.padrao) EXPECT_EQ(atalhos_padrao().acao(c, t), d.acao) << nome_da_tecla(t);
    }
  }
  // The defaults are themselves a valid key table.
  EXPECT_TRUE(ler_atalhos("{}", ARQUIVO_TECLAS) == atalhos_padrao());
}

// The recordings' key names: every key has one, it reads back, and the names
// recordings have always used stay exactly as they were, so every committed
// recording replays.
TEST_F(Atalhos_, NomesDasTeclasNasGravacoes) {
  std::set<std::string> vistos;
  for (int i = 0; i < NUMERO_DE_TECLAS; ++i) {
    const Tecla t = static_cast<Tecla>(i);
    EXPECT_TRUE(vistos.insert(nome_da_tecla(t)).second) << nome_da_tecla(t);
    EXPECT_EQ(tecla_do_nome(nome_da_tecla(t)), t);
  }
  const std::vector<std::pair<Tecla, const char*>> de_sempre{
      {Tecla::Outra, "Outra"},
      {Tecla::Esquerda, "Esquerda"},
      {Tecla::Baixo, "Baixo"},
      {Tecla::W, "W"},
      {Tecla::Escape, "Escape"},
      {Tecla::F5, "F5"},
      {Tecla::Enter, "Enter"},
      {Tecla::EnterTeclado, "EnterTeclado"},
      {Tecla::Espaco, "Espaco"},
      {Tecla::CtrlDireito, "CtrlDireito"},
      {Tecla::PageDown, "PageDown"},
      {Tecla::D0, "0"},
      {Tecla::D9, "9"},
  };
  for (const auto& [t, nome] : de_sempre) EXPECT_STREQ(nome_da_tecla(t), nome);
  EXPECT_EQ(tecla_do_nome("Shift"), std::nullopt);
  EXPECT_EQ(tecla_do_nome(""), std::nullopt);
}

// The pause lets through what it always did (reports and leaving), reminds
// the player for any other key, and says nothing for a key of no use.
TEST_F(Atalhos_, PausaDeixaPassarOsRelatosESair) {
  struct Caso {
    Tecla tecla;
    bool passa;
    bool lembra;
  };
  const std::vector<Caso> casos{
      {Tecla::Escape, true, false}, {Tecla::N, true, false},  {Tecla::B, true, false},
      {Tecla::C, true, false},      {Tecla::V, true, false},  {Tecla::Tab, true, false},
      {Tecla::F2, true, false},     {Tecla::G, false, true},  {Tecla::Espaco, false, true},
      {Tecla::Cima, false, true},   {Tecla::W, false, true},  {Tecla::Enter, false, true},
      {Tecla::Home, false, true},   {Tecla::D1, false, true}, {Tecla::Outra, false, false},
  };
  Pausa pausa;
  for (Contexto contexto : {Contexto::Partida, Contexto::ZonaSegura}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(nome_da_tecla(c.tecla));
      limpar();
      EXPECT_EQ(pausa.deixa_passar(ordem_da_tecla(contexto, {c.tecla}).acao), c.passa);
      EXPECT_EQ(falas(), c.lembra ? std::vector<std::string>{"Jogo pausado. Pressione P para continuar."}
                                  : std::vector<std::string>{});
    }
  }
}

// What each key orders on each screen, with some keys rebound: a key becomes
// its action once, through the player's keys, and the menus' keys are the
// player's as well.
TEST_F(Atalhos_, CadaTeclaViraAAcaoDaTela) {
  definir_atalhos_do_jogador(ler_atalhos(
      R"({"leste": ["L"], "atirar": ["X", "Espaco"], "coletar": "K", "menu_cima": ["I", "Cima"], "menu_baixo": "K"})",
      ARQUIVO_TECLAS));
  struct Caso {
    Contexto tela;
    Tecla tecla;
    Acao acao;
  };
  const std::vector<Caso> casos{
      {Contexto::Partida, Tecla::L, Acao::Leste},
      {Contexto::Partida, Tecla::D, Acao::Nenhuma},  // its action was taken away
      {Contexto::Partida, Tecla::Direita, Acao::Nenhuma},
      {Contexto::Partida, Tecla::X, Acao::Atirar},
      {Contexto::Partida, Tecla::Espaco, Acao::Atirar},
      {Contexto::Partida, Tecla::CtrlEsquerdo, Acao::Nenhuma},
      {Contexto::Partida, Tecla::W, Acao::Norte},  // untouched actions keep every key
      {Contexto::Partida, Tecla::Home, Acao::Nenhuma},
      {Contexto::Partida, Tecla::F1, Acao::Ajuda},
      {Contexto::Partida, Tecla::Outra, Acao::Outra},  // Shift, Alt: not the game's
      {Contexto::Partida, Tecla::Y, Acao::Varredura},
      {Contexto::Partida, Tecla::O, Acao::Farol},
      {Contexto::Partida, Tecla::K, Acao::Coletar},  // a menu's key is not a play key
      {Contexto::Partida, Tecla::Enter, Acao::Interagir},
      {Contexto::Partida, Tecla::Escape, Acao::Sair},
      {Contexto::ZonaSegura, Tecla::K, Acao::Coletar},
      {Contexto::ZonaSegura, Tecla::X, Acao::Nenhuma},  // no shooting in the hub
      {Contexto::ZonaSegura, Tecla::Y, Acao::Varredura},
      {Contexto::Menu, Tecla::I, Acao::MenuCima},
      {Contexto::Menu, Tecla::Cima, Acao::MenuCima},
      {Contexto::Menu, Tecla::K, Acao::MenuBaixo},
      {Contexto::Menu, Tecla::Baixo, Acao::Nenhuma},
      {Contexto::Menu, Tecla::Direita, Acao::MenuDireita},  // L walks east, not in a menu
      {Contexto::Menu, Tecla::L, Acao::Nenhuma},
      {Contexto::Menu, Tecla::D, Acao::SomDireita},
      {Contexto::Menu, Tecla::Enter, Acao::Confirmar},
      {Contexto::Menu, Tecla::EnterTeclado, Acao::Nenhuma},
      {Contexto::Menu, Tecla::Escape, Acao::Voltar},
      {Contexto::Menu, Tecla::Home, Acao::EfeitosMais},
      {Contexto::Menu, Tecla::PageDown, Acao::MusicaMenos},
      {Contexto::Menu, Tecla::F4, Acao::FalaAnterior},
      {Contexto::Menu, Tecla::P, Acao::Nenhuma},  // no pause in a menu
      {Contexto::Menu, Tecla::Y, Acao::Nenhuma},
      {Contexto::Menu, Tecla::Outra, Acao::Outra},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(nome_da_tecla(c.tecla)) + " " + std::to_string(static_cast<int>(c.tela)));
    for (bool shift : {false, true}) {
      const Ordem o = ordem_da_tecla(c.tela, {c.tecla, shift});
      EXPECT_EQ(o.acao, c.acao);
      EXPECT_EQ(o.shift, shift);
    }
  }
}

// The F1 help names the keys as bound.
TEST_F(Atalhos_, AjudaFalaAsTeclasComoEstao) {
  const std::string fase = texto_ajuda(TelaAjuda::Fase);
  for (const char* parte :
       {"Para andar: setas, W, A, S ou D.", "Espaço ou Control atira.",
        "Para escolher a arma pelo número: os números.", "Tab ou F2 diz o estado completo.",
        "Y faz a varredura: um som de cada cão, item e do objetivo", "O liga e desliga o farol do objetivo."})
    EXPECT_NE(fase.find(parte), std::string::npos) << parte << "\n" << fase;
  const std::string zona = texto_ajuda(TelaAjuda::ZonaSegura);
  for (const char* parte : {"Enter fala com sobreviventes e lojas; Shift mais Enter abre",
                            "Y faz a varredura: um som de cada suprimento, sobrevivente, loja e do portão",
                            "O liga e desliga o farol, que aqui leva ao portão."})
    EXPECT_NE(zona.find(parte), std::string::npos) << parte << "\n" << zona;

  definir_atalhos_do_jogador(
      ler_atalhos(R"({"atirar": "X", "leste": "L", "arma_1": "I", "objetivo": ["J", "N"]})", ARQUIVO_TECLAS));
  const std::string nova = texto_ajuda(TelaAjuda::Fase);
  for (const char* parte :
       {"X atira.", "Para andar: seta para cima, W, seta para a esquerda, A, seta para baixo, S ou L.",
        "J ou N diz o objetivo", "I, 2, 3, 4, 5, 6, 7, 8, 9 ou 0."})
    EXPECT_NE(nova.find(parte), std::string::npos) << parte << "\n" << nova;
  EXPECT_EQ(nova.find("Espaço"), std::string::npos) << nova;
  config().idioma = Idioma::En;
  EXPECT_NE(texto_ajuda(TelaAjuda::Fase).find("X fires."), std::string::npos);
}

// A menu's help is a paragraph in the default keys' words; the menu keys the
// player moved are named after it, in both languages, and with the defaults
// it says what it always said.
TEST_F(Atalhos_, AjudaDosMenusNomeiaAsTeclasTrocadas) {
  const std::vector<TelaAjuda> menus{TelaAjuda::MenuPrincipal, TelaAjuda::Configuracoes,
                                     TelaAjuda::SonsDoJogo};
  std::vector<std::string> padrao;
  for (TelaAjuda m : menus) {
    padrao.push_back(texto_ajuda(m));
    EXPECT_EQ(padrao.back().find("Teclas trocadas"), std::string::npos) << padrao.back();
  }
  // Play keys moved change nothing in a menu's help.
  definir_atalhos_do_jogador(ler_atalhos(R"({"atirar": "X"})", ARQUIVO_TECLAS));
  for (std::size_t i = 0; i < menus.size(); ++i) EXPECT_EQ(texto_ajuda(menus[i]), padrao[i]);

  definir_atalhos_do_jogador(
      ler_atalhos(R"({"menu_cima": "I", "volume_musica_mais": ["U", "PageUp"]})", ARQUIVO_TECLAS));
  const std::string linha = "Teclas trocadas nos menus: para cima: I e aumentar a música: U ou Page Up.";
  for (std::size_t i = 0; i < menus.size(); ++i) {
    const std::string t = texto_ajuda(menus[i]);
    EXPECT_EQ(t.rfind(padrao[i].substr(0, padrao[i].find(" F1 repete")), 0), 0u) << t;
    EXPECT_NE(t.find(linha + " F1 repete esta ajuda."), std::string::npos) << t;
  }
  config().idioma = Idioma::En;
  EXPECT_NE(texto_ajuda(TelaAjuda::MenuPrincipal)
                .find("Keys changed in the menus: up: I and music louder: U or Page Up."),
            std::string::npos);
}

// The hints, the tutorial's lessons and the hub's greeting name the keys the
// player bound; with the defaults they say what they always said.
TEST_F(Atalhos_, DicasNomeiamATeclaDoJogador) {
  struct Caso {
    const char* arquivo;
    std::function<void()> provoca;
    const char* fala;
    Idioma idioma = Idioma::PtBR;
  };
  auto parede = [] {
    Mundo e;
    e.player_x = e.player_y = 5;
    e.paredes_quebraveis = {ParedeQuebravel{"madeira", 5, 4, 2}};
    _processar_movimento(e, Acao::Norte, "fase");
  };
  auto sem_municao = [] {
    MundoDaFase e;
    e.carga().arma_atual = "pistola";
    e.carga().municao = {{"pistola", 0}};
    _atirar(e);
  };
  auto saudacao_da_zona = [] {
    Campanha campanha = _nova_campanha();
    ZonaSegura zona(campanha);
    iniciar_zona_segura(zona, 1);
    entregar(zona.efeitos);
  };
  auto estagio = [](int n) {
    return [n] {
      MundoDaFase e;
      e.fase_texto = n;
      _falar_tutorial(e);
    };
  };
  // The "Sons do jogo" list names the key that acts on a hub sound.
  auto som = [](const char* nome) {
    return [nome] { falar(fala_do_som(SomDoJogo{nome, true})); };
  };
  const std::vector<Caso> casos{
      {"{}", parede, "Parede frágil, F quebra."},
      {R"({"quebrar": ["K", "F"]})", parede,
       "Parede frágil, K ou F quebra."},
      {"{}", sem_municao, "Sem munição. R recarrega."},
      {R"({"recarregar": "T"})", sem_municao, "Sem munição. T recarrega."},
      {"{}", estagio(1), "Agora pressione N para localizar o documento."},
      {R"({"objetivo": "J"})", estagio(1), "Agora pressione J para localizar o documento."},
      {R"({"coletar": ["Enter"], "interagir": "M"})", estagio(2),
       "Vá até o documento ou um item e pressione Enter para coletar."},
      {"{}", estagio(0), "Tutorial. Ande usando setas ou W A S D."},
      {R"({"norte": "I", "oeste": "J", "sul": "K", "leste": "L"})", estagio(0),
       "Tutorial. Ande usando I para cima, J para a esquerda, K para baixo e L para a direita."},
      // One direction changed: each is named, so the player knows which key
      // walks where.
      {R"({"leste": ["Direita", "L"]})", estagio(0),
       "Tutorial. Ande usando seta para cima ou W para cima, seta para a esquerda ou A para a esquerda, "
       "seta para baixo ou S para baixo e seta para a direita ou L para a direita."},
      {R"({"norte": "I", "oeste": "J", "sul": "K", "leste": "L"})", estagio(0),
       "Tutorial. Walk with I to go up, J to go left, K to go down and L to go right.", Idioma::En},
      {"{}", estagio(0), "Tutorial. Walk with the arrow keys or W A S D.", Idioma::En},
      {"{}", estagio(3), "Use Espaço ou Control para atirar se precisar."},
      {R"({"atirar": "X"})", estagio(3), "Use X para atirar se precisar."},
      {R"({"atirar": ["CtrlDireito", "Enter"], "interagir": "M"})", estagio(3),
       "Use Control ou Enter para atirar se precisar."},
      {R"({"atirar": "X"})", estagio(3), "Press X to shoot if you need to.", Idioma::En},
      {"{}", saudacao_da_zona,
       "Use Enter perto de um sobrevivente para ouvir a história. Shift mais Enter abre o portão da zona segura."},
      {R"({"interagir": ["M", "EnterTeclado"]})", saudacao_da_zona,
       "Use M ou Enter do teclado numérico perto de um sobrevivente para ouvir a história. Shift mais M ou Enter do "
       "teclado numérico abre o portão da zona segura."},
      {"{}", som("shop_bell"), "Sineta: uma loja perto, do lado em que soa. Enter pega o estoque."},
      {R"({"interagir": "M"})", som("shop_bell"), "Sineta: uma loja perto, do lado em que soa. M pega o estoque."},
      {R"({"interagir": "M"})", som("gate_wood"),
       "Batidas no portão: o portão da zona segura a até 2 passos e meio. Shift mais M o abre."},
      {R"({"interagir": "M"})", som("survivor_hum"),
       "Humming: a safe zone survivor within 2 steps, on the side it sounds from. M talks.", Idioma::En},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.arquivo);
    definir_idioma(c.idioma);
    definir_atalhos_do_jogador(ler_atalhos(c.arquivo, ARQUIVO_TECLAS));
    limpar();
    c.provoca();
    EXPECT_EQ(ultima_fala(), c.fala);
  }
}

// teclas.json in the data folder: good files bind, bad ones leave the
// defaults with a message naming the file and the fault, and stay untouched.
TEST_F(Atalhos_, ArquivoDeTeclas) {
  struct Caso {
    const char* nome;
    std::string conteudo;
    const char* motivo;  // nullptr: the file is good
    std::string trecho;  // in the message, or the check of a good file
  };
  std::string aninhado = "{\"norte\": ";
  for (int i = 0; i < 5000; ++i) aninhado += "[";
  for (int i = 0; i < 5000; ++i) aninhado += "]";
  aninhado += "}";
  const std::vector<Caso> casos{
      {"bom", R"({"atirar": ["X", "Espaco"], "norte": "I"})", nullptr, ""},
      {"objeto vazio", "{}", nullptr, ""},
      {"não é JSON", "{\"atirar\": [\"X\"", "teclas.motivo.json", "não é um JSON válido"},
      {"não é objeto", R"(["X"])", "teclas.motivo.formato", "objeto JSON"},
      {"aninhado fundo", aninhado, "teclas.motivo.formato", "objeto JSON"},
      {"grande demais", "{\"norte\": \"I\"" + std::string(70000, ' ') + "}", "teclas.motivo.grande",
       "65536 bytes"},
      {"ação desconhecida", R"({"voar": "X"})", "teclas.motivo.acao", "não existe a ação voar"},
      {"ação fixa", R"({"pausa": "X"})", "teclas.motivo.fixa", "a ação pausa não pode ser trocada"},
      {"tecla desconhecida", R"({"atirar": "Shift"})", "teclas.motivo.tecla", "a tecla Shift, dada à ação atirar"},
      {"Outra não é tecla", R"({"atirar": "Outra"})", "teclas.motivo.tecla", "a tecla Outra"},
      {"tipo errado", R"({"atirar": 32})", "teclas.motivo.tipo", "a ação atirar deveria ter"},
      {"lista com número", R"({"atirar": ["X", 1]})", "teclas.motivo.tipo", "a ação atirar deveria ter"},
      {"lista vazia", R"({"recarregar": []})", "teclas.motivo.vazia", "recarregar ficaria sem tecla"},
      {"teclas demais", R"({"atirar": ["I","J","K","L","M","O","T","U","X"]})", "teclas.motivo.muitas",
       "mais de 8 teclas"},
      {"duas ações na fase", R"({"norte": ["S"]})", "teclas.motivo.conflito",
       "a tecla S ficaria com duas ações"},
      {"tecla fixa tomada", R"({"atirar": "P"})", "teclas.motivo.conflito", "a tecla P"},
      {"coletar no Enter", R"({"coletar": "Enter"})", "teclas.motivo.conflito", "coletar e interagir"},
      {"os menus", R"({"menu_cima": ["I", "Cima"], "menu_baixo": "K", "coletar": "K"})", nullptr, ""},
      {"confirmar é fixa", R"({"confirmar": "X"})", "teclas.motivo.fixa", "a ação confirmar não pode"},
      {"voltar é fixa", R"({"voltar": "X"})", "teclas.motivo.fixa", "a ação voltar não pode"},
      {"Enter tomado num menu", R"({"menu_baixo": "Enter"})", "teclas.motivo.conflito",
       "menu_baixo e confirmar"},
      {"F1 tomado num menu", R"({"volume_musica_mais": "F1"})", "teclas.motivo.conflito", "a tecla F1"},
      {"duas ações no menu", R"({"som_norte": "S"})", "teclas.motivo.conflito", "som_norte e som_sul"},
  };
  const fs::path arquivo = caminho_de(APPDATA) / ARQUIVO_TECLAS;
  fs::create_directories(arquivo.parent_path());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    definir_atalhos_do_jogador(atalhos_padrao());
    {
      std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
      out << c.conteudo;
    }
    const auto antes = fs::last_write_time(arquivo);
    const std::string aviso = carregar_atalhos();
    EXPECT_EQ(teste::ler_arquivo(arquivo), c.conteudo);
    EXPECT_EQ(fs::last_write_time(arquivo), antes);
    if (!c.motivo) {
      EXPECT_EQ(aviso, "");
      EXPECT_EQ(tomar_aviso_atalhos(), "");
      continue;
    }
    try {
      ler_atalhos(c.conteudo, ARQUIVO_TECLAS);
      ADD_FAILURE() << "lido sem erro";
    } catch (const ErroAtalhos& e) {
      EXPECT_EQ(e.motivo.id, c.motivo);
    }
    EXPECT_TRUE(atalhos_do_jogador() == atalhos_padrao());
    EXPECT_NE(aviso.find(texto_de(arquivo)), std::string::npos) << aviso;
    EXPECT_NE(aviso.find(c.trecho), std::string::npos) << aviso;
    EXPECT_NE(aviso.find("Valem as teclas padrão"), std::string::npos) << aviso;
    // Kept for the main menu to say, once.
    EXPECT_EQ(tomar_aviso_atalhos(), aviso);
    EXPECT_EQ(tomar_aviso_atalhos(), "");
  }

  // The good file's keys are the player's; the same file in English words.
  std::ofstream(arquivo, std::ios::trunc) << R"({"atirar": ["X", "Espaco"], "norte": "I"})";
  carregar_atalhos();
  EXPECT_EQ(atalhos_do_jogador().acao(Contexto::Partida, Tecla::X), Acao::Atirar);
  EXPECT_EQ(atalhos_do_jogador().acao(Contexto::Partida, Tecla::CtrlEsquerdo), Acao::Nenhuma);
  EXPECT_EQ(atalhos_do_jogador().acao(Contexto::Partida, Tecla::Cima), Acao::Nenhuma);
  EXPECT_EQ(atalhos_do_jogador().acao(Contexto::ZonaSegura, Tecla::I), Acao::Norte);
  config().idioma = Idioma::En;
  std::ofstream(arquivo, std::ios::trunc) << R"({"voar": "X"})";
  EXPECT_NE(carregar_atalhos().find("there is no action called \"voar\""), std::string::npos);
  // A key the file took from another action is named in the player's words,
  // not by its name in the file ("Espaco", "CtrlEsquerdo").
  struct Conflito {
    const char* idioma;
    const char* arquivo;
    const char* trecho;
  };
  const Conflito conflitos[] = {
      {"en", R"({"norte": ["Espaco"]})", "the key Space would do two things on the same screen, \"norte\" and "
                                         "\"atirar\"."},
      {"en", R"({"sul": "CtrlEsquerdo"})", "the key Control would do two things"},
      {"pt-BR", R"({"norte": ["Espaco"]})", "a tecla Espaço ficaria com duas ações na mesma tela, norte e atirar."},
  };
  for (const Conflito& c : conflitos) {
    SCOPED_TRACE(c.arquivo);
    mesclar_configuracoes(config(), {{"idioma", c.idioma}});
    std::ofstream(arquivo, std::ios::trunc) << c.arquivo;
    const std::string aviso = carregar_atalhos();
    EXPECT_NE(aviso.find(c.trecho), std::string::npos) << aviso;
  }
  // No file: the defaults, nothing said.
  fs::remove(arquivo);
  EXPECT_EQ(carregar_atalhos(), "");
  EXPECT_TRUE(atalhos_do_jogador() == atalhos_padrao());
}

}  // namespace
}  // namespace ulvarim
