// The safe-zone hub: its record shares the campaign's containers, the gate on
// Shift+Enter, pick-ups, items, shops, survivors, crates and the frame.
#include <filesystem>
#include <fstream>
#include <functional>

#include "apoio/plataforma_teste.h"
#include "audio.h"
#include "constants.h"
#include "fala.h"
#include "game/conteudo.h"
#include "jogador/ambiente_jogo.h"
#include "jogador/jogador.h"
#include "jogo.h"

namespace ulvarim::teste {
namespace {

namespace fs = std::filesystem;

// Expected transcript lines shared by several cases: LONGE follows Shift+Enter too far from the
// gate, ABERTO follows a gate that opens, and NADA follows a pick-up key with nothing in reach.
const std::string LONGE = "Você ainda não chegou ao portão da zona segura.";
const std::string ABERTO = "Portão aberto. Saindo da zona segura.";
const std::string NADA = "Nada aqui. Siga o bipe.";

class ZonaTeste : public JogoTeste {
 protected:
  // The hub as it opens once this run's first hub has named F1: what the hub
  // itself says and does (the tip is the campaign's, test_campanha).
  void SetUp() override {
    JogoTeste::SetUp();
    // F1 counts as already named, so the greeting is exactly two lines; depois_da_saudacao relies
    // on that count.
    dicas_.f1_dita = true;
  }
  // Opens the hub on `meta` with `teclas` queued; the hook runs at each
  // frame's end; Escape goes in after frame `quadros`.
  Desfecho abrir(Campanha& meta, std::vector<std::pair<SDL_Keycode, Uint16>> teclas, std::uint64_t quadros = 1,
                    std::function<void(std::uint64_t)> gancho = {}, int indice = 0) {
    // Drops events left over from an earlier case, so only `teclas` and the Escapes queued by the
    // hook reach this run.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (auto [k, m] : teclas) apertar(k, m);
    // The hook runs before Escape goes in, so it still sees frame `quadros` live. From that frame
    // on, each frame queues another Escape until the hub returns.
    PlataformaDeTeste clock(tela_, [&](std::uint64_t q) {
      if (gancho) gancho(q);
      if (q >= quadros) apertar(SDLK_ESCAPE);
    });
    const Desfecho r = _abrir_zona_segura(clock, meta, indice, dicas_);
    // Kept for the greeting test, which expects the hub's loop to report 60 frames per second.
    fps_ = clock.ultimo_fps();
    return r;
  }

  void escrever_zona(const std::string& json) {
    fs::create_directories(MAPAS_DIR);
    std::ofstream(fs::path(MAPAS_DIR) / "zona_segura.json") << json;
  }

  // The part of the transcript after the two greeting lines.
  std::vector<std::string> depois_da_saudacao() const {
    const auto& f = falas();
    // With fewer than two lines the result is empty rather than a begin()+2 past the end. For
    // example, a run with only one line yields {}.
    return f.size() < 2 ? std::vector<std::string>{} : std::vector<std::string>(f.begin() + 2, f.end());
  }

  int fps_ = 0;
};

using Teclas = std::vector<std::pair<SDL_Keycode, Uint16>>;

// Each value is copied inside the hook, because the hub's world exists only while
// _abrir_zona_segura runs.
TEST_F(ZonaTeste, MundoUsaOQueACampanhaLeva) {
  Campanha meta = _nova_campanha();
  const Mundo* hub = nullptr;
  bool partilha = false, zona = false, sem_fase = false;
  Pos portao{}, jogador{};
  std::vector<Item> itens;
  abrir(meta, {}, 1, [&](std::uint64_t) {
    const TelaEmJogo& t = tela_em_jogo();
    hub = t.estado;
    zona = t.zona_segura();
    sem_fase = t.fase == nullptr;
    portao = t.portao;
    jogador = {hub->player_x, hub->player_y};
    itens = hub->itens;
    // Comparing addresses proves the hub works on the campaign's own carga object. Equal contents
    // alone would also pass with a copy.
    partilha = hub->carga_emprestada() && &hub->carga() == &meta.carga;
  });
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(partilha);
  EXPECT_TRUE(zona);
  EXPECT_TRUE(sem_fase);
  // Default layout: the gate is at (2, 15) and the player starts at (3, 8); the later cases walk
  // from these tiles.
  EXPECT_EQ(portao, (Pos{2, 15}));
  EXPECT_EQ(jogador, (Pos{3, 8}));
  EXPECT_EQ(itens, meta.suprimentos_zona);
  // Once the hub returns, the in-game screen no longer points at its world.
  EXPECT_EQ(tela_em_jogo().estado, nullptr);
}

TEST_F(ZonaTeste, SaudacaoComONomeDaFaseMusicaEAmbiente) {
  Campanha meta = _nova_campanha();
  // Index 3 with 30 frames, so the greeting must name phase 3 and the ambience has time to be
  // logged.
  abrir(meta, {}, 30, {}, 3);
  EXPECT_EQ(falas_com_modo(),
            (std::vector<std::string>{"!Zona segura. Próxima: " + texto(nome_da_fase(3)) +
                                          ". Recolha suprimentos e fale com os sobreviventes.",
                                      "!Use Enter perto de um sobrevivente para ouvir a história. Shift mais Enter abre o "
                                      "portão da zona segura."}));
  bool ambiente = false;
  // Passes only if the "night" cue was started looping, not just played once.
  for (const auto& d : diario_de_deixas()) ambiente = ambiente || (d.nome == "night" && d.repetir);
  EXPECT_TRUE(ambiente);
  EXPECT_EQ(fps_, 60);
}

TEST_F(ZonaTeste, ResumoComVidaNomesDasArmasESuprimentos) {
  struct Caso {
    std::vector<std::string> armas;
    Teclas teclas;
    std::string fala;
  };
  // Tab and F2 both give the summary. In the second case G first picks up one supply, so the count
  // drops from 4 to 3. Two weapons are joined with "e", and "smg" is read out by its full name.
  const std::vector<Caso> casos{
      {{"pistola"}, {{SDLK_TAB, 0}}, "Zona segura. Vida: 3. Armas: pistola. Suprimentos aqui: 4."},
      {{"pistola", "smg"}, {{SDLK_g, 0}, {SDLK_F2, 0}},
       "Zona segura. Vida: 3. Armas: pistola e submetralhadora. Suprimentos aqui: 3."},
  };
  for (const Caso& c : casos) {
    novo_caso();
    Campanha meta = _nova_campanha();
    meta.carga.armas_liberadas = c.armas;
    abrir(meta, c.teclas);
    EXPECT_EQ(ultima_fala(), c.fala);
  }
}

// Shift is read from the key's own event: the live keyboard holds no Shift
// here at all, as after a quick Shift+Enter whose Shift is already released.
TEST_F(ZonaTeste, PortaoAbreComShiftEnterAteDoisEMeio) {
  struct Caso {
    const char* nome;
    Teclas caminho;
    Uint16 shift;
    Desfecho resultado;
    std::string fala;
  };
  // From (3, 8), Left then five Downs reach (2, 13), 2 tiles from the gate at (2, 15). Dropping
  // the last Down stops at (2, 12), 3 tiles away. So 2 opens the gate and 3 does not, which is
  // consistent with a 2.5 limit.
  const Teclas ate_2_13{{SDLK_LEFT, 0}, {SDLK_DOWN, 0}, {SDLK_DOWN, 0}, {SDLK_DOWN, 0}, {SDLK_DOWN, 0}, {SDLK_DOWN, 0}};
  const Teclas ate_2_12(ate_2_13.begin(), ate_2_13.end() - 1);
  const std::vector<Caso> casos{
      {"no início", {}, KMOD_LSHIFT, Desfecho::Voltar, LONGE},
      {"a 3 casas", ate_2_12, KMOD_LSHIFT, Desfecho::Voltar, LONGE},
      {"a 2 casas", ate_2_13, KMOD_LSHIFT, Desfecho::Portao, ABERTO},
      {"Shift direito", ate_2_13, KMOD_RSHIFT, Desfecho::Portao, ABERTO},
      {"sem Shift fala em vez de abrir", ate_2_13, 0, Desfecho::Voltar, "Ninguém para falar aqui."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    novo_caso();
    Campanha meta = _nova_campanha();
    meta.carga.arma_atual = "pistola";
    Teclas t = c.caminho;
    // The modifier rides on the Enter event itself. With 0 it is a plain Enter, which tries to
    // talk instead.
    t.push_back({SDLK_RETURN, c.shift});
    EXPECT_EQ(abrir(meta, t), c.resultado);
    EXPECT_EQ(ultima_fala(), c.fala);
  }
}

TEST_F(ZonaTeste, ColetaOPrimeiroAoAlcanceParaACampanha) {
  Campanha meta = _nova_campanha();
  // The first G takes the kit in reach and the second finds nothing. The kit count goes from the
  // campaign's starting 1 to 2.
  abrir(meta, {{SDLK_g, 0}, {SDLK_g, 0}});
  EXPECT_EQ(depois_da_saudacao(), (std::vector<std::string>{"Pegou um kit médico.", NADA}));
  EXPECT_EQ(meta.carga.inventario["kit_medico"], 2);
  // The campaign's list lays out the next hub whole again.
  EXPECT_EQ(meta.suprimentos_zona.size(), 4u);
  ASSERT_FALSE(diario_de_deixas().empty());
  // The "nothing here" cue has no side to point to, so it plays centered.
  EXPECT_EQ(diario_de_deixas().back().nome, "nothing_here");
  EXPECT_EQ(diario_de_deixas().back().pan, PAN_CENTRO);
}

TEST_F(ZonaTeste, UsarItemAgeSobreACampanha) {
  struct Caso {
    const char* nome;
    std::function<void(Campanha&)> preparo;
    std::string fala;
    std::function<void(const Campanha&)> confere;
  };
  // H uses one useful item. With no kit, meat and spray are both left alone. A kit heals 2 to 3
  // and is spent (1 to 0). A vest sets carga.armor.
  const std::vector<Caso> casos{
      {"só carne e spray",
       [](Campanha& m) { m.carga.inventario["kit_medico"] = 0; },
       "Sem item útil para usar agora.",
       [](const Campanha& m) { EXPECT_EQ(m.carga.inventario.at("carne"), 1); }},
      {"kit com vida abaixo do máximo",
       [](Campanha& m) { m.carga.vida = 2; },
       "Kit médico usado. Vida 3.",
       [](const Campanha& m) {
         EXPECT_EQ(m.carga.vida, 3);
         EXPECT_EQ(m.carga.inventario.at("kit_medico"), 0);
       }},
      {"colete vestido na campanha",
       [](Campanha& m) { m.carga.inventario["colete"] = 1; },
       "Colete equipado.",
       [](const Campanha& m) { EXPECT_EQ(m.carga.armor, 1); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    novo_caso();
    Campanha meta = _nova_campanha();
    c.preparo(meta);
    abrir(meta, {{SDLK_h, 0}});
    EXPECT_EQ(ultima_fala(), c.fala);
    c.confere(meta);
  }
}

TEST_F(ZonaTeste, TeclasSemUsoNoHubNaoFazemNada) {
  // Keys the hub ignores: each must produce no line after the greeting and leave reserve and
  // loaded ammo as they were.
  for (SDL_Keycode k : {SDLK_SPACE, SDLK_LCTRL, SDLK_r, SDLK_q, SDLK_e, SDLK_1, SDLK_0, SDLK_KP_ENTER}) {
    novo_caso();
    Campanha meta = _nova_campanha();
    // A full copy taken before the run, for comparing the ammo maps afterwards.
    const Campanha antes = meta;
    abrir(meta, {{k, 0}});
    EXPECT_TRUE(depois_da_saudacao().empty()) << SDL_GetKeyName(k);
    EXPECT_EQ(meta.carga.reserva, antes.carga.reserva);
    EXPECT_EQ(meta.carga.municao, antes.carga.municao);
  }
}

// P in the hub: the gate signal and the weather wait; F1 tells the hub's keys.
TEST_F(ZonaTeste, PausaSilenciaOPortaoAtePRetomarEF1DaAAjuda) {
  Campanha meta = _nova_campanha();
  // Counts both kinds of gate cue in the whole cue log, before and after the pause.
  auto sinais = [this] {
    long n = 0;
    for (const auto& d : deixas()) n += d == "gate_beacon" || d == "gate_wood";
    return n;
  };
  // P pauses first; F1 then still speaks the hub's help, and Right only repeats the pause line. At
  // frame 200 the hook checks this and presses P, leaving about 200 unpaused frames for the gate
  // to signal.
  abrir(meta, {{SDLK_p, 0}, {SDLK_F1, 0}, {SDLK_RIGHT, 0}}, 400, [&](std::uint64_t q) {
    if (q == 200) {
      EXPECT_EQ(sinais(), 0) << "no gate signal while paused";
      auto f = depois_da_saudacao();
      ASSERT_EQ(f.size(), 3u);
      EXPECT_EQ(f[0], "Jogo pausado. Pressione P para continuar.");
      EXPECT_EQ(f[1].rfind("Ajuda da zona segura. ", 0), 0u) << f[1];
      EXPECT_EQ(f[2], "Jogo pausado. Pressione P para continuar.") << "the step waits too";
      apertar(SDLK_p);
    }
  });
  EXPECT_GT(sinais(), 0) << "the gate signals again after P";
}

TEST_F(ZonaTeste, SemArquivoOsSobreviventesDoJogoContamSuasHistorias) {
  Campanha meta = _nova_campanha();
  // (3, 8) to (4, 6): Lia, at (5, 5), is 1.4 tiles away.
  abrir(meta, {{SDLK_RIGHT, 0}, {SDLK_UP, 0}, {SDLK_UP, 0}, {SDLK_RETURN, 0}});
  // No zona_segura.json was written, so the built-in survivor list is used, with Lia first.
  const Npc& lia = NPCS_ZONA_SEGURA().front();
  EXPECT_EQ(ultima_fala(), lia.nome + " diz: " + lia.fala);
  bool cantarola = false;
  for (const auto& d : diario_de_deixas())
    if (d.nome == "survivor_hum") cantarola = cantarola || d.pan == pan_grade(lia.x, 4);
  EXPECT_TRUE(cantarola);
}

TEST_F(ZonaTeste, ArquivoSemSobreviventesNinguemParaFalar) {
  // An empty "npcs" list replaces the built-in survivors rather than falling back to them.
  escrever_zona(R"({"npcs": []})");
  Campanha meta = _nova_campanha();
  abrir(meta, {{SDLK_RIGHT, 0}, {SDLK_UP, 0}, {SDLK_UP, 0}, {SDLK_RETURN, 0}});
  EXPECT_EQ(ultima_fala(), "Ninguém para falar aqui.");
}

// A shop gives once per campaign; a crate is whole again in every hub.
TEST_F(ZonaTeste, LojaPrimeiroUmaVezPorCampanhaECaixaEmCadaHub) {
  // The shop at (4, 8) and the crate at (3, 8) are both within reach of the start at (3, 8). The
  // exit is moved to (10, 10), so the final Shift+Enter is too far and yields LONGE.
  escrever_zona(R"({
    "lojas": [{"nome": "Armazém", "x": 4, "y": 8}],
    "npcs": [{"nome": "Ana", "x": 3, "y": 9, "fala": "Fique perto do muro."}],
    "caixas": [["caixa_escopeta", 3, 8]],
    "saida_zona_segura": [10, 10]
  })");
  Campanha meta = _nova_campanha();
  // Baseline for the shotgun reserve; each crate adds 6 to it.
  const int reserva_escopeta = meta.carga.reserva.at("escopeta");
  abrir(meta, {{SDLK_RETURN, 0}, {SDLK_f, 0}, {SDLK_RETURN, KMOD_LSHIFT}});
  EXPECT_EQ(depois_da_saudacao(),
            (std::vector<std::string>{"Armazém. Você recebeu um kit médico, uma dose de adrenalina e munição para a pistola.",
                                      "Caixa quebrada. Escopeta encontrada e equipada.", LONGE}));
  EXPECT_EQ(meta.carga.armas_liberadas, (std::vector<std::string>{"pistola", "escopeta"}));
  EXPECT_EQ(meta.carga.arma_atual, "escopeta");
  EXPECT_EQ(meta.carga.reserva.at("escopeta"), reserva_escopeta + 6);
  EXPECT_EQ(meta.carga.inventario.at("adrenalina"), 1);

  novo_caso();
  // Same campaign, second hub (index 1). The shop remembers it gave already, while the crate is
  // whole again. Because the shotgun is already owned, the crate gives ammo only: +6 again, +12 in
  // total.
  abrir(meta, {{SDLK_RETURN, 0}, {SDLK_f, 0}}, 1, {}, 1);
  EXPECT_EQ(depois_da_saudacao(), (std::vector<std::string>{"Armazém. Estoque já recolhido.",
                                                            "Caixa quebrada. Munição extra para a escopeta."}));
  EXPECT_EQ(meta.carga.reserva.at("escopeta"), reserva_escopeta + 12);

  // Away from the shop, the survivor answers.
  novo_caso();
  // Left then Down reaches (2, 9), beside Ana at (3, 9) and farther from the shop, so Enter talks
  // to her.
  abrir(meta, {{SDLK_LEFT, 0}, {SDLK_DOWN, 0}, {SDLK_RETURN, 0}}, 1, {}, 1);
  EXPECT_EQ(ultima_fala(), "Ana diz: Fique perto do muro.");
}

TEST_F(ZonaTeste, PassoTocaSuprimentoESobreviventeDoLadoCerto) {
  escrever_zona(R"({"npcs": [{"nome": "Ana", "x": 3, "y": 9, "fala": "Oi."}]})");
  Campanha meta = _nova_campanha();
  abrir(meta, {{SDLK_RIGHT, 0}});
  std::vector<std::pair<std::string, double>> panorama;
  for (const auto& d : diario_de_deixas())
    if ((d.nome == "pickup" || d.nome == "survivor_hum") && d.pan) panorama.emplace_back(d.nome, *d.pan);
  // From (4, 8): the medical kit at (4, 9) straight ahead, Ana at (3, 9) to
  // the left; these two close the step's cues (the nearest-item cue comes first).
  ASSERT_GE(panorama.size(), 2u);
  // Keeps the last two panned cues, the ones the step itself closes with.
  panorama.erase(panorama.begin(), panorama.end() - 2);
  // The kit's column 4 equals the player's, so it is panned straight ahead; Ana's column 3 is to
  // the left.
  EXPECT_EQ(panorama, (std::vector<std::pair<std::string, double>>{{"pickup", pan_grade(4, 4)},
                                                                   {"survivor_hum", pan_grade(3, 4)}}));
}

TEST_F(ZonaTeste, BussolaApontaOPortaoComoSaida) {
  Campanha meta = _nova_campanha();
  // B gives exactly one line, and it names the gate as the exit.
  abrir(meta, {{SDLK_b, 0}});
  ASSERT_EQ(depois_da_saudacao().size(), 1u);
  EXPECT_NE(ultima_fala().find("saída"), std::string::npos) << ultima_fala();
}

TEST_F(ZonaTeste, EscapeOuJanelaFechadaVoltamAoMenu) {
  // Both exits are queued before the first frame, so the hub returns Voltar without drawing a
  // frame and after speaking only its greeting.
  for (bool fechar : {false, true}) {
    novo_caso();
    Campanha meta = _nova_campanha();
    if (fechar) {
      fechar_janela();
    } else {
      apertar(SDLK_ESCAPE);
    }
    PlataformaDeTeste clock(tela_);
    EXPECT_EQ(_abrir_zona_segura(clock, meta, 0, dicas_), Desfecho::Voltar);
    EXPECT_EQ(clock.quadros(), 0u);
    EXPECT_EQ(falas().size(), 2u);
  }
}

TEST_F(ZonaTeste, QuadroComFundoEPontoVerde) {
  Campanha meta = _nova_campanha();
  std::array<Uint8, 4> centro{}, canto{};
  abrir(meta, {}, 1, [&](std::uint64_t) {
    // One pixel at the screen's center and one near the top-left corner, read back after the frame
    // is drawn.
    SDL_Rect r1{WIDTH / 2, HEIGHT / 2, 1, 1}, r2{5, 5, 1, 1};
    SDL_RenderReadPixels(tela_.renderer, &r1, SDL_PIXELFORMAT_RGBA32, centro.data(), 4);
    SDL_RenderReadPixels(tela_.renderer, &r2, SDL_PIXELFORMAT_RGBA32, canto.data(), 4);
  });
  // The center must be the green dot (0, 180, 0) and the corner the dark background (16, 20, 14);
  // alpha is not checked.
  EXPECT_EQ((std::array<Uint8, 3>{centro[0], centro[1], centro[2]}), (std::array<Uint8, 3>{0, 180, 0}));
  EXPECT_EQ((std::array<Uint8, 3>{canto[0], canto[1], canto[2]}), (std::array<Uint8, 3>{16, 20, 14}));
}

}  // namespace
}  // namespace ulvarim::teste
