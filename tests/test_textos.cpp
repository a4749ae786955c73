// The message catalogues: both languages hold the same ids with the same
// arguments, every id the game asks for exists, and the template language
// (arguments, plurals, nested messages, lists, map texts) renders right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "apoio/apoio.h"
#include "config.h"
#include "game/conteudo.h"
#include "game/dificuldade.h"
#include "game/tabelas.h"
#include "sons_do_jogo.h"
#include "textos.h"

namespace ulvarim {
namespace {

namespace fs = std::filesystem;

// The argument names a text uses, each with whether it picks a plural form.
std::map<std::string, bool> argumentos(const std::string& t) {
  std::map<std::string, bool> nomes;
  static const std::regex chave(R"(\{\^?([a-z_]+)(\|[^}]*)?\})");
  for (auto it = std::sregex_iterator(t.begin(), t.end(), chave); it != std::sregex_iterator(); ++it) {
    const std::string nome = (*it)[1];
    nomes[nome] = nomes[nome] || (*it)[2].matched;
  }
  return nomes;
}

std::map<std::string, std::string> como_mapa(Idioma i) {
  std::map<std::string, std::string> m;
  for (const auto& e : catalogo(i)) EXPECT_TRUE(m.emplace(e.id, e.texto).second) << "id repetido: " << e.id;
  return m;
}

TEST(Catalogo, AsDuasLinguasTemOsMesmosIdsEArgumentos) {
  const auto pt = como_mapa(Idioma::PtBR), en = como_mapa(Idioma::En);
  for (const auto& [id, texto] : pt) {
    SCOPED_TRACE(id);
    auto outro = en.find(id);
    if (outro == en.end()) {
      ADD_FAILURE() << "falta no catálogo inglês";
      continue;
    }
    EXPECT_FALSE(texto.empty());
    EXPECT_FALSE(outro->second.empty());
    // A map's own words may be translated freely; a game text must take the
    // same arguments in both languages.
    std::map<std::string, bool> a = argumentos(texto), b = argumentos(outro->second);
    std::set<std::string> nomes_a, nomes_b;
    for (auto& [n, _] : a) nomes_a.insert(n);
    for (auto& [n, _] : b) nomes_b.insert(n);
    EXPECT_EQ(nomes_a, nomes_b) << texto << " / " << outro->second;
  }
  for (const auto& [id, _] : en) {
    const bool do_mapa = id.rfind("mapa:", 0) == 0;
    EXPECT_TRUE(do_mapa || pt.count(id)) << "falta no catálogo português: " << id;
  }
}

TEST(Catalogo, CadaEscolhaDePluralTemDuasFormas) {
  static const std::regex plural(R"(\{[a-z_]+\|([^}|]*)(\|[^}|]*)?\})");
  for (Idioma i : {Idioma::PtBR, Idioma::En})
    for (const auto& e : catalogo(i)) {
      const std::string t = e.texto;
      for (auto it = std::sregex_iterator(t.begin(), t.end(), plural); it != std::sregex_iterator(); ++it)
        EXPECT_TRUE((*it)[2].matched) << e.id << ": " << t;
    }
}

// Every id the game's code names outright (M("id")), and every id it builds
// from a key of its tables. `citados` gets every literal of the code shaped
// like an id, the catalogue's own machinery included (a list's joiners).
std::set<std::string> ids_pedidos(std::set<std::string>& citados) {
  const char* fonte = std::getenv("ULVARIM_FONTE");
  if (!fonte) fonte = ULVARIM_FONTE_PADRAO;
  static const std::regex literal(R"re(\bM\("([a-z_0-9.]+)"\))re");
  static const std::regex citado(R"re("([a-z_0-9]+\.[a-z_0-9.]+)")re");
  // A message said in the player's detail asks for its short form too.
  static const std::regex no_detalhe(R"re(\bno_detalhe\("([a-z_0-9.]+)"\))re");
  std::set<std::string> pedidos;
  // The modules, and the programs a player runs beside them.
  std::vector<fs::path> arquivos;
  for (const auto& arq : fs::recursive_directory_iterator(fs::path(fonte) / "includes"))
    arquivos.push_back(arq.path());
  for (const char* programa : {"zambrel.cpp", "repetir.cpp", "lancador_windows.cpp", "tools/validar_mapas.cpp"})
    arquivos.push_back(fs::path(fonte) / programa);
  for (const fs::path& arq : arquivos) {
    if (arq.extension() != ".cpp" && arq.extension() != ".h") continue;
    if (arq.stem() == "textos_pt" || arq.stem() == "textos_en") continue;
    const std::string s = teste::ler_arquivo(arq);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), citado); it != std::sregex_iterator(); ++it)
      citados.insert((*it)[1]);
    // The catalogue's own machinery names ids only as examples.
    if (arq.stem() == "textos") continue;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), literal); it != std::sregex_iterator(); ++it)
      pedidos.insert((*it)[1]);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), no_detalhe); it != std::sregex_iterator(); ++it) {
      pedidos.insert((*it)[1]);
      pedidos.insert(std::string((*it)[1]) + ".breve");
    }
  }
  EXPECT_GT(pedidos.size(), 50u);
  for (int i = 0; i <= 4; ++i) {
    pedidos.insert("tutorial.estagio_" + std::to_string(i));
    pedidos.insert("tutorial.estagio_" + std::to_string(i) + ".breve");
  }
  for (int i = 1; i <= 10; ++i) {
    pedidos.insert("fase." + std::to_string(i) + ".nome");
    pedidos.insert("fase." + std::to_string(i) + ".intro");
  }
  for (const auto& [chave, _] : WEAPONS()) pedidos.insert("arma." + chave);
  for (NivelDificuldade n : {NivelDificuldade::Original, NivelDificuldade::Assistida, NivelDificuldade::Normal,
                             NivelDificuldade::Personalizada})
    pedidos.insert("dificuldade." + std::string(chave_da_dificuldade(n)));
  for (const LinhaDificuldade& l : DIFICULDADES) pedidos.insert("menu.dificuldade." + std::string(l.chave));
  for (const AjusteDificuldade& a : ajustes_da_dificuldade()) {
    pedidos.insert("ajustes.entrada." + std::string(a.nome));
    pedidos.insert("ajustes.explica." + std::string(a.nome));
  }
  for (std::string_view k : ITENS_CARREGADOS) {
    pedidos.insert(std::string("item.").append(k));
    pedidos.insert(std::string("status.item.").append(k));
  }
  for (const char* k : {"neblina", "garoa", "tempestade", "chuva_forte", "nevasca"})
    pedidos.insert(std::string("clima.") + k);
  for (const char* k : {"documentos", "reativar_gerador", "resgatar_refem", "eliminar_horda"})
    pedidos.insert(std::string("objetivo.") + k);
  // Every id the kind tables name.
  for (const LinhaClima& l : CLIMAS) pedidos.insert(std::string(l.nome));
  for (const LinhaObjetivo& l : OBJETIVOS) {
    pedidos.insert(std::string(l.nome));
    pedidos.insert(std::string(l.briefing));
  }
  for (const char* k : {"saida", "gerador", "refem", "documento", "objetivo"}) {
    pedidos.insert(std::string("alvo.") + k);
    pedidos.insert(std::string("alvo.em_cima.") + k);
  }
  for (const char* k :
       {"centro", "norte", "sul", "leste", "oeste", "nordeste", "noroeste", "sudeste", "sudoeste"})
    pedidos.insert(std::string("cardeal.") + k);
  for (const char* k : {"pistas.carro_perto", "pistas.parede_perto", "pistas.carro_perto.breve",
                        "pistas.parede_perto.breve", "perigo.alto", "perigo.medio", "perigo.baixo",
                        "movimento.bloqueado_fase", "movimento.bloqueado_zona",
                        "movimento.bloqueado_fase_fragil", "movimento.bloqueado_zona_fragil"})
    pedidos.insert(k);
  // "Sons do jogo" names each sound and says what it means.
  for (const SomDoJogo& som : sons_do_jogo()) {
    pedidos.insert(std::string("som.") + som.nome + ".rotulo");
    pedidos.insert(std::string("som.") + som.nome + ".significado");
  }
  return pedidos;
}

// Every id the game asks for is in the catalogue.
TEST(Catalogo, TodoIdQueOJogoPedeExiste) {
  const auto pt = como_mapa(Idioma::PtBR);
  std::set<std::string> citados;
  for (const std::string& id : ids_pedidos(citados)) EXPECT_TRUE(pt.count(id)) << "id sem texto: " << id;
}

// And no text is left behind when the code stops asking for it: every id of
// the catalogue is asked for, or named in the code (a table of ids), or is a
// shipped map's own words.
TEST(Catalogo, NenhumTextoFicaSemUso) {
  std::set<std::string> citados;
  const std::set<std::string> pedidos = ids_pedidos(citados);
  for (const auto& [id, _] : como_mapa(Idioma::PtBR)) {
    if (id.rfind("mapa:", 0) == 0) continue;
    EXPECT_TRUE(pedidos.count(id) || citados.count(id)) << "id que nada pede: " << id;
  }
}

// What the game says, prints or draws goes through the catalogue: no screen
// hands speech, the terminal or the window a text of its own, and no reader
// refuses a file (a map, a recording, the settings) or the map validator
// reports a fault in words of its own. (An SDL call's name is no word.)
TEST(Catalogo, NadaSeDizImprimeOuDesenhaSemOCatalogo) {
  const char* fonte = std::getenv("ULVARIM_FONTE");
  if (!fonte) fonte = ULVARIM_FONTE_PADRAO;
  static const std::regex direto(
      R"re(\b(falar|falar_fora_do_historico|imprimir_linha|erro)\(\s*(std::string\()?"|)re"
      R"re(\bdesenhar_texto_centrado\([^,;]*,\s*(std::string\()?"|)re"
      R"re(\b(Erro[A-Z]\w*|std::runtime_error)\(\s*(std::string\()?"(?!SDL_)|)re"
      R"re(\bfalhas\.push_back\(\s*(std::string\()?")re");
  std::vector<fs::path> arquivos{fs::path(fonte) / "tools" / "validar_mapas.cpp"};
  for (const auto& arq : fs::recursive_directory_iterator(fs::path(fonte) / "includes"))
    arquivos.push_back(arq.path());
  std::vector<std::string> achados;
  for (const fs::path& arq : arquivos) {
    if (arq.extension() != ".cpp") continue;
    const std::vector<std::string> linhas = teste::ler_linhas(arq);
    for (std::size_t i = 0; i < linhas.size(); ++i)
      if (std::regex_search(linhas[i], direto))
        achados.push_back(arq.filename().string() + ":" + std::to_string(i + 1) + ": " + linhas[i]);
  }
  EXPECT_EQ(achados, std::vector<std::string>{});
}

// The rules (includes/game/, and the rule files beside the screens: the
// listener's aids, the saved campaign, the map reader) hand what happens back
// as effects: none of them may reach speech, the cues' way out or mixer, the
// clock, the window or SDL. (The build also links them without those.) Only
// the readers outside includes/game/ print a file's refusal on the terminal.
TEST(Camadas, AsRegrasNaoFalamNemTocam) {
  const char* fonte = std::getenv("ULVARIM_FONTE");
  if (!fonte) fonte = ULVARIM_FONTE_PADRAO;
  static const std::regex proibido(
      R"re(#include\s*[<"](fala\.h|saida\.h|audio\.h|relogio\.h|tela\.h|fonte\.h|jogo\.h|SDL[^">]*)[">])re"
      R"re(|\b(falar|falar_fora_do_historico|tocar|tocar_com_pan|tocar_na_grade|tocar_musica|parar_musica|)re"
      R"re(parar_som|tocar_ambiente|parar_ambiente|atualizar_volumes|fala_em_curso|entregar)\()re");
  static const std::regex imprime(R"re(\bimprimir_linha\()re");
  const fs::path includes = fs::path(fonte) / "includes";
  std::vector<fs::path> regras;
  for (const auto& arq : fs::directory_iterator(includes / "game")) regras.push_back(arq.path());
  const std::size_t do_jogo = regras.size();
  for (const char* nome :
       {"escuta.cpp", "escuta.h", "progresso.cpp", "progresso.h", "mapa_loader.cpp", "mapa_loader.h"})
    regras.push_back(includes / nome);
  std::vector<std::string> achados;
  std::size_t arquivos = 0;
  for (std::size_t n = 0; n < regras.size(); ++n) {
    const fs::path& arq = regras[n];
    const auto ext = arq.extension();
    if (ext != ".cpp" && ext != ".h") continue;
    ++arquivos;
    const std::vector<std::string> linhas = teste::ler_linhas(arq);
    EXPECT_FALSE(linhas.empty()) << arq;
    for (std::size_t i = 0; i < linhas.size(); ++i)
      if (std::regex_search(linhas[i], proibido) || (n < do_jogo && std::regex_search(linhas[i], imprime)))
        achados.push_back(arq.filename().string() + ":" + std::to_string(i + 1) + ": " + linhas[i]);
  }
  EXPECT_GT(arquivos, 26u);
  EXPECT_EQ(achados, std::vector<std::string>{});
}

namespace {

// An include of the machine's own libraries (SDL, its mixer and fonts, the
// system's voice, speech-dispatcher) or of the SDL platform's headers, which
// name SDL's types.
bool inclui_a_maquina(const std::string& linha) {
  static const std::regex maquina(
      R"re(^\s*#\s*include\s*[<"](SDL[^">]*|sapi\.h|sphelper\.h|libspeechd\.h|speech-dispatcher/[^">]*|)re"
      R"re(porta_sdl\.h|fonte\.h)[">])re");
  return std::regex_search(linha, maquina);
}

}  // namespace

// Only the platform's backends reach the machine: the SDL platform (window,
// events, fonts, mixer), and the system's voice beside the other system
// calls. Every other source of the game, the screens and the programs'
// entry points included, goes through the door (porta.h).
TEST(Camadas, SoOsBackendsIncluemAMaquina) {
  const char* fonte = std::getenv("ULVARIM_FONTE");
  if (!fonte) fonte = ULVARIM_FONTE_PADRAO;
  const std::set<std::string> backends{"porta_sdl.h",        "porta_sdl.cpp", "audio.cpp",
                                       "fonte.h",            "fonte.cpp",     "fonte_fontconfig.cpp",
                                       "fonte_gdi.cpp",      "plataforma_windows.cpp"};
  std::vector<fs::path> arquivos;
  for (const auto& arq : fs::recursive_directory_iterator(fs::path(fonte) / "includes"))
    arquivos.push_back(arq.path());
  for (const char* nome : {"zambrel.cpp", "repetir.cpp"}) arquivos.push_back(fs::path(fonte) / nome);
  std::vector<std::string> achados;
  std::size_t lidos = 0;
  for (const fs::path& arq : arquivos) {
    const auto ext = arq.extension();
    if ((ext != ".cpp" && ext != ".h") || backends.count(arq.filename().string())) continue;
    ++lidos;
    const std::vector<std::string> linhas = teste::ler_linhas(arq);
    for (std::size_t i = 0; i < linhas.size(); ++i)
      if (inclui_a_maquina(linhas[i]))
        achados.push_back(arq.filename().string() + ":" + std::to_string(i + 1) + ": " + linhas[i]);
  }
  EXPECT_GT(lidos, 100u);
  EXPECT_EQ(achados, std::vector<std::string>{});
}

// What the check above takes for the machine, and what it leaves alone.
TEST(Camadas, AsInclusoesDaMaquinaSaoReconhecidas) {
  const std::pair<const char*, bool> casos[] = {
      {"#include <SDL.h>", true},
      {"#include <SDL_mixer.h>", true},
      {"#  include \"SDL_ttf.h\"", true},
      {"#include <sapi.h>", true},
      {"#include <libspeechd.h>", true},
      {"#include <speech-dispatcher/libspeechd.h>", true},
      {"#include \"porta_sdl.h\"", true},
      {"#include \"fonte.h\"", true},
      {"#include \"porta.h\"", false},
      {"#include \"porta_nula.h\"", false},
      {"#include \"saida.h\"", false},
      {"#include \"fala.h\"", false},
      {"// draws with SDL.h's renderer", false},
  };
  for (const auto& [linha, maquina] : casos) EXPECT_EQ(inclui_a_maquina(linha), maquina) << linha;
}

class Textos : public teste::AmbienteTeste {};

TEST_F(Textos, ArgumentosPluraisEMensagensAninhadas) {
  struct Caso {
    Mensagem m;
    const char* pt;
    const char* en;
  };
  const Caso casos[] = {
      {M("passos.esquerda").num("n", 1), "1 passo à esquerda", "1 step to the left"},
      {M("passos.esquerda").num("n", 0), "0 passos à esquerda", "0 steps to the left"},
      {M("passos.esquerda").num("n", 7), "7 passos à esquerda", "7 steps to the left"},
      {M("passos.esquerda").num("n", -1), "-1 passo à esquerda", "-1 step to the left"},
      {M("relatos.bussola").sub("alvo", M("alvo.saida")).sub("direcao", M("cardeal.nordeste")),
       "Bússola: saída a nordeste.", "Compass: Exit to the northeast."},
      {lista({M("arma.pistola")}), "pistola", "pistol"},
      {M("resumo.mordidas").num("n", 0), "nenhuma mordida", "no bites"},
      {M("resumo.abates").num("n", 12), "12 cães abatidos", "12 dogs down"},
      {M("campanha.resumo_fase")
           .num("n", 2)
           .sub("tempo", M("tempo.segundos").num("n", 1))
           .sub("contagens", M("resumo.contagens")
                                 .sub("mordidas", M("resumo.mordidas").num("n", 0))
                                 .sub("abates", M("resumo.abates").num("n", 1))
                                 .sub("itens", M("resumo.itens").num("n", 3))),
       "Fase 2 concluída em 1 segundo. Nenhuma mordida, 1 cão abatido, 3 itens coletados.",
       "Phase 2 complete in 1 second. No bites, 1 dog down, 3 items picked up."},
      {lista({M("arma.pistola"), M("arma.smg")}), "pistola e submetralhadora", "pistol and SMG"},
      {lista({M("arma.pistola"), M("arma.escopeta"), M("arma.smg")}), "pistola, escopeta e submetralhadora",
       "pistol, shotgun and SMG"},
      // A name read from a shipped map is heard in the player's language;
      // one the game does not know is heard as written.
      {texto_do_mapa("Enfermaria"), "Enfermaria", "The infirmary"},
      {texto_do_mapa("Oficina do Zé"), "Oficina do Zé", "Oficina do Zé"},
      // What is missing shows itself instead of vanishing.
      {M("nao.existe"), "nao.existe", "nao.existe"},
      {M("fase.mordida"), "Mordida. Vida {vida}.", "Bitten. Lives {vida}."},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(texto(c.m, Idioma::PtBR), c.pt);
    EXPECT_EQ(texto(c.m, Idioma::En), c.en);
  }
}

// Every message that picks a form by a number, rendered for 0, 1, 2 and 5 in
// both languages: 1 takes the singular, 2 and 5 the same plural, nothing is
// left half-built ("(s)", a brace), and where the game can say a zero it says
// it in words ("nenhuma mordida", "pente vazio"), never "0".
TEST_F(Textos, CadaPluralPara0_1_2E5) {
  // Each message with a choice of forms, and whether the game can say it for 0.
  const std::map<std::string, bool> pode_ser_zero{
      // A distance of 0 is said as where the player stands, by the reports.
      {"passos.abaixo", false},
      {"passos.acima", false},
      {"passos.direita", false},
      {"passos.esquerda", false},
      // A dog's place: on the player's tile it is "junto de você".
      {"ameaca.a_lado", false},
      // A documents phase whose map has none.
      {"objetivo.documentos", true},
      {"briefing.documentos", true},
      {"armas.acertou", false},
      {"itens.documento_coletado", false},
      {"itens.adrenalina_usada", false},
      {"diretor.matilha", false},
      {"relatos.horda", false},
      {"status.municao", true},
      // The status line names only what the player carries.
      {"status.item.kit_medico", false},
      {"status.item.carne", false},
      {"status.item.spray", false},
      {"status.item.colete", false},
      {"status.item.adrenalina", false},
      {"zona.resumo", true},
      {"briefing.eliminar_horda", false},
      // A time leaves out its zero parts ("menos de 1 segundo" below that).
      {"tempo.horas", false},
      {"tempo.minutos", false},
      {"tempo.segundos", false},
      {"resumo.mordidas", true},
      {"resumo.abates", true},
      {"resumo.itens", true},
      {"campanha.inteira", false},
      {"leitor_mapa.uma_lista", true},
      // The scan's count names what is around, none included.
      {"varredura.caes", true},
      {"varredura.itens", true},
      {"varredura.suprimentos", true},
      {"varredura.sobreviventes", true},
      {"varredura.lojas", true},
      // A difficulty knob's value: no cap and no stagger have words of their own.
      {"ajustes.valor.caes", false},
      {"ajustes.valor.segundos", false},
      {"ajustes.valor.vidas", true},
  };
  static const std::regex escolha(R"(\{\^?([a-z_]+)\|)");
  static const std::regex argumento(R"(\{\^?([a-z_]+)[|}])");
  static const std::regex formas(R"(\{\^?[a-z_]+\|([^|}]*)\|([^|}]*))");
  static const std::regex zero(R"((^|[^0-9])0([^0-9]|$))");
  auto nomes = [](const std::string& t, const std::regex& r) {
    std::set<std::string> s;
    for (auto it = std::sregex_iterator(t.begin(), t.end(), r); it != std::sregex_iterator(); ++it)
      s.insert((*it)[1]);
    return s;
  };
  auto trocar = [](std::string t, char de, char para) {
    std::replace(t.begin(), t.end(), de, para);
    return t;
  };
  std::set<std::string> com_plural, na_tabela;
  for (Idioma i : {Idioma::PtBR, Idioma::En})
    for (const auto& e : catalogo(i)) {
      EXPECT_EQ(std::string(e.texto).find("(s)"), std::string::npos) << e.id << ": " << e.texto;
      if (!nomes(e.texto, escolha).empty()) com_plural.insert(e.id);
    }
  for (const auto& [id, _] : pode_ser_zero) na_tabela.insert(id);
  EXPECT_EQ(com_plural, na_tabela) << "a message with plural forms is missing from the table, or one left";
  for (Idioma i : {Idioma::PtBR, Idioma::En}) {
    const auto catalogo_da_lingua = como_mapa(i);
    for (const auto& par : pode_ser_zero) {
      const std::string& id = par.first;  // named, for the lambda below to capture
      const bool zero_possivel = par.second;
      SCOPED_TRACE(id + (i == Idioma::En ? " (en)" : " (pt)"));
      const std::string modelo = catalogo_da_lingua.at(id);
      const std::set<std::string> plurais = nomes(modelo, escolha);
      auto montar = [&](long long n) {
        Mensagem m = M(id);
        for (const std::string& nome : nomes(modelo, argumento))
          plurais.count(nome) ? m.num(nome, n) : m.lit(nome, "«" + nome + "»");
        return texto(m, i);
      };
      for (long long n : {0, 1, 2, 5}) {
        const std::string t = montar(n);
        EXPECT_EQ(t.find_first_of("{}"), std::string::npos) << n << ": " << t;
      }
      if (plurais.empty()) continue;  // this language needs no choice here
      // A choice may differ only for zero ("Suprimentos aqui: {n|#|#|nenhum}").
      bool singular_proprio = false;
      for (auto it = std::sregex_iterator(modelo.begin(), modelo.end(), formas); it != std::sregex_iterator(); ++it)
        singular_proprio = singular_proprio || (*it)[1] != (*it)[2];
      if (singular_proprio) {
        EXPECT_NE(montar(1), trocar(montar(2), '2', '1')) << "1 is said as a plural: " << montar(1);
      }
      EXPECT_EQ(montar(5), trocar(montar(2), '2', '5'));
      if (zero_possivel) {
        EXPECT_FALSE(std::regex_search(montar(0), zero)) << montar(0);
      }
    }
  }
}

TEST_F(Textos, OIdiomaVemDasConfiguracoes) {
  const Mensagem m = M("fase.falhou");
  EXPECT_EQ(idioma_atual(), Idioma::PtBR);  // absent from a new settings record
  EXPECT_FALSE(config().idioma.has_value());
  EXPECT_FALSE(registro_das_configuracoes(config()).contains("idioma"));
  EXPECT_EQ(texto(m), "Você falhou na missão.");
  config().idioma = Idioma::En;
  EXPECT_EQ(texto(m), "Mission failed.");
  // A value in the file that is no language of the game.
  mesclar_configuracoes(config(), {{"idioma", "klingon"}});
  EXPECT_EQ(texto(m), "Você falhou na missão.");
  definir_idioma(Idioma::En);
  EXPECT_EQ(registro_das_configuracoes(config())["idioma"], "en");
  EXPECT_EQ(idioma_atual(), Idioma::En);
}

}  // namespace
}  // namespace ulvarim
