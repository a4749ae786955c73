// Pickups, item use and shops, in a phase's world and in the hub's.
#include "game/itens.h"

#include <gtest/gtest.h>

#include "aleatorio.h"
#include "apoio/apoio.h"
#include "config.h"
#include "saida.h"
#include "game/estado.h"

namespace ulvarim {
namespace {

// The full line spoken when nothing is in reach; with detalhe_fala set to Breve the same call
// speaks only "Nada aqui." instead.
const std::string NADA = "Nada aqui. Siga o bipe.";
// Spoken by _usar_item when no carried item applies right now; in every case that expects it,
// inventory, life, armor and reserves are left unchanged.
const std::string SEM_ITEM = "Sem item útil para usar agora.";

// Each test calls limpar() before the calls it checks, so falas(), deixas() and diario_de_deixas()
// hold only what those calls produced.
class Itens : public teste::AmbienteTeste {
 protected:
  // Builds a phase world with the player at (x, y), life 5 of 5, no armor, no documents, items,
  // dogs or visited shops, every item count at zero, reserves pistola 20, escopeta 12, smg 45, and
  // the pistola in hand. Tests change only what they check, so an expected number such as 32 comes
  // from these values (20 + 12).
  MundoDaFase estado_em(int x, int y) {
    MundoDaFase e;
    e.player_x = x;
    e.player_y = y;
    e.carga().vida = 5;
    e.carga().vida_max = 5;
    e.carga().armor = 0;
    e.docs.clear();
    e.docs_coletados.clear();
    e.itens.clear();
    e.caes.clear();
    // All five usable types get an explicit 0, so conta's at() finds each key and whole-map
    // comparisons see all five entries.
    e.carga().inventario = {{"kit_medico", 0}, {"carne", 0}, {"spray", 0}, {"colete", 0}, {"adrenalina", 0}};
    e.carga().reserva = {{"pistola", 20}, {"escopeta", 12}, {"smg", 45}};
    e.carga().arma_atual = "pistola";
    e.lojas_visitadas.clear();
    return e;
  }
  // Uses at(), so a key missing from inventario throws std::out_of_range; that is why the
  // unknown-type test compares whole maps instead of counting "lanterna".
  static int conta(const MundoDaFase& e, const std::string& k) { return e.carga().inventario.at(k); }
};

// Pickup reach is a squared distance of at most 6, checked over a 7x7 square around (10,10). For
// example, (2,1) gives 5 and is collected, while (2,2) gives 8 and (0,3) gives 9 and are not. A
// collected item leaves the world and adds 1 to its count.
TEST_F(Itens, AlcanceDeColetaEmCasasInteiras) {
  for (int dx = -3; dx <= 3; ++dx)
    for (int dy = -3; dy <= 3; ++dy) {
      limpar();
      MundoDaFase e = estado_em(10, 10);
      e.itens = {Item{"kit_medico", 10 + dx, 10 + dy}};
      bool esperado = dx * dx + dy * dy <= 6;
      EXPECT_EQ(_tentar_coletar(e), esperado) << dx << "," << dy;
      EXPECT_EQ(e.itens.empty(), esperado) << dx << "," << dy;
      EXPECT_EQ(conta(e, "kit_medico"), esperado ? 1 : 0);
    }
}

// Only one thing is taken per call, and a document in reach comes before any item, even one on the
// player's own tile. Here only (12,11) is in reach, at squared distance 5. "Faltam 2" counts the
// documents not yet collected: 3 minus 1.
TEST_F(Itens, DocumentoAntesDoItem) {
  MundoDaFase e = estado_em(10, 10);
  e.docs = {{12, 11}, {20, 20}, {1, 1}};
  e.itens = {Item{"kit_medico", 10, 10}};
  EXPECT_TRUE(_tentar_coletar(e));
  EXPECT_EQ(e.docs_coletados, (std::vector<Pos>{{12, 11}}));
  EXPECT_EQ(e.itens.size(), 1u);
  EXPECT_EQ(deixas(), std::vector<std::string>{"pickup_confirm"});
  // The pickup confirmation carries no pan, unlike the positioned nothing_here cue.
  EXPECT_FALSE(diario_de_deixas()[0].pan.has_value());
  EXPECT_EQ(falas(), std::vector<std::string>{"Documento. Faltam 2."});
  // The collected document is skipped; the item comes next.
  limpar();
  EXPECT_TRUE(_tentar_coletar(e));
  EXPECT_TRUE(e.itens.empty());
  EXPECT_EQ(e.docs_coletados.size(), 1u);
  EXPECT_EQ(ultima_fala(), "Pegou um kit médico.");
}

// Both documents are at squared distance 2, and the first in list order is taken. One remaining
// gives the singular "Falta 1". Collecting the last one sends the player to the exit, and a third
// call finds nothing, because collected documents no longer count.
TEST_F(Itens, UmDocumentoPorVezEUltimoMandaParaSaida) {
  MundoDaFase e = estado_em(10, 10);
  e.docs = {{9, 9}, {11, 11}};
  EXPECT_TRUE(_tentar_coletar(e));
  EXPECT_EQ(e.docs_coletados, (std::vector<Pos>{{9, 9}}));
  EXPECT_EQ(ultima_fala(), "Documento. Falta 1.");
  EXPECT_TRUE(_tentar_coletar(e));
  EXPECT_EQ(ultima_fala(), "Todos os documentos coletados. Vá para a saída.");
  limpar();
  EXPECT_FALSE(_tentar_coletar(e));
  EXPECT_EQ(falas(), std::vector<std::string>{NADA});
  // "Detalhe da fala": "breve" leaves the coaching out.
  config().detalhe_fala = DetalheFala::Breve;
  limpar();
  EXPECT_FALSE(_tentar_coletar(e));
  EXPECT_EQ(falas(), std::vector<std::string>{"Nada aqui."});
}

// Items are taken in list order, not by nearness: the spray at squared distance 5 is taken before
// the colete at distance 0. The carne at (25,25) is out of reach and stays.
TEST_F(Itens, DoisItensAoAlcanceNaOrdemDaLista) {
  MundoDaFase e = estado_em(10, 10);
  e.itens = {Item{"carne", 25, 25}, Item{"spray", 12, 11}, Item{"colete", 10, 10}};
  EXPECT_TRUE(_tentar_coletar(e));
  EXPECT_EQ(ultima_fala(), "Pegou um spray de defesa.");
  EXPECT_TRUE(_tentar_coletar(e));
  EXPECT_EQ(ultima_fala(), "Pegou um colete.");
  EXPECT_EQ(e.itens, (std::vector<Item>{Item{"carne", 25, 25}}));
}

// The document is at squared distance 9 and the item at 8, both beyond 6. The call fails, plays
// one nothing_here cue panned at 512.0, and changes nothing.
TEST_F(Itens, NadaAoAlcance) {
  MundoDaFase e = estado_em(10, 10);
  e.docs = {{13, 10}};
  e.itens = {Item{"kit_medico", 12, 12}};
  EXPECT_FALSE(_tentar_coletar(e));
  ASSERT_EQ(diario_de_deixas().size(), 1u);
  EXPECT_EQ(diario_de_deixas()[0].nome, "nothing_here");
  EXPECT_EQ(diario_de_deixas()[0].pan, 512.0);
  EXPECT_EQ(falas(), std::vector<std::string>{NADA});
  EXPECT_TRUE(e.docs_coletados.empty());
  EXPECT_EQ(e.itens.size(), 1u);
}

// Each carried type adds one to its count (2 to 3) and speaks its own phrase with its article.
// Ammo reserves are left alone.
TEST_F(Itens, ItensCarregados) {
  const std::pair<const char*, const char*> casos[] = {
      {"kit_medico", "Pegou um kit médico."}, {"carne", "Pegou uma carne de distração."},
      {"spray", "Pegou um spray de defesa."}, {"colete", "Pegou um colete."},
      {"adrenalina", "Pegou uma dose de adrenalina."},
  };
  for (const auto& [tipo, fala] : casos) {
    limpar();
    MundoDaFase e = estado_em(0, 0);
    e.carga().inventario[tipo] = 2;
    _coletar_item(e, tipo);
    EXPECT_EQ(conta(e, tipo), 3);
    EXPECT_EQ(falas(), std::vector<std::string>{fala});
    EXPECT_EQ(deixas(), std::vector<std::string>{"pickup_confirm"});
    EXPECT_EQ(e.carga().reserva, (Contagens{{"pistola", 20}, {"escopeta", 12}, {"smg", 45}}));
  }
}

// "municao" goes only to the reserve of arma_atual, never to the magazine or the inventory. The
// bonuses are pistola +12 (20 to 32), escopeta +6 (12 to 18) and smg +12 (45 to 57), matching
// bonus_municao.
TEST_F(Itens, MunicaoVaiParaAReservaDaArmaNaMao) {
  struct Caso {
    const char* arma;
    int pistola, escopeta, smg;
    const char* fala;
  };
  const Caso casos[] = {
      {"pistola", 32, 12, 45, "Munição para a pistola."},
      {"escopeta", 20, 18, 45, "Munição para a escopeta."},
      {"smg", 20, 12, 57, "Munição para a submetralhadora."},
  };
  for (const auto& c : casos) {
    limpar();
    MundoDaFase e = estado_em(0, 0);
    e.carga().arma_atual = c.arma;
    Contagens inv_antes = e.carga().inventario;
    auto pente_antes = e.carga().municao;
    _coletar_item(e, "municao");
    EXPECT_EQ(e.carga().reserva,
              (Contagens{{"pistola", c.pistola}, {"escopeta", c.escopeta}, {"smg", c.smg}}));
    EXPECT_EQ(e.carga().municao, pente_antes);
    EXPECT_EQ(e.carga().inventario, inv_antes);
    EXPECT_EQ(falas(), std::vector<std::string>{c.fala});
    EXPECT_EQ(deixas(), std::vector<std::string>{"pickup_confirm"});
  }
  EXPECT_EQ(bonus_municao("escopeta"), 6);
  EXPECT_EQ(bonus_municao("smg"), 12);
}

// An unknown type is still removed from the world and spoken by its raw key, but no inventory key
// is created. nome_item falls back to the key itself.
TEST_F(Itens, TipoDesconhecidoFalaAChaveENaoCriaContador) {
  MundoDaFase e = estado_em(10, 10);
  Contagens antes = e.carga().inventario;
  e.itens = {Item{"lanterna", 11, 10}};
  EXPECT_TRUE(_tentar_coletar(e));
  EXPECT_EQ(falas(), std::vector<std::string>{"Pegou lanterna."});
  EXPECT_EQ(e.carga().inventario, antes);
  EXPECT_TRUE(e.itens.empty());
  EXPECT_EQ(texto(nome_item("lanterna")), "lanterna");
  EXPECT_EQ(texto(nome_item("kit_medico")), "um kit médico");
}

// One call uses at most one item. The kit acts only below full life and heals 1. The colete acts
// only at armor 0 and sets it to 1. Adrenalina adds 8 to the pistol reserve. Spray and carne need
// a dog in reach. The cases show the kit taken before the colete, and the colete before the
// adrenalina.
TEST_F(Itens, OrdemDeUso) {
  struct Caso {
    const char* nome;
    int vida, armor;
    Contagens inv;
    std::string fala;
    Contagens inv_depois;
    int vida_depois, armor_depois, reserva_pistola;
  };
  const Caso casos[] = {
      {"kit a vida cheia", 5, 0, {{"kit_medico", 1}}, SEM_ITEM, {{"kit_medico", 1}}, 5, 0, 20},
      {"kit antes do colete", 3, 0, {{"kit_medico", 1}, {"colete", 1}}, "Kit médico usado. Vida 4.",
       {{"kit_medico", 0}, {"colete", 1}}, 4, 0, 20},
      {"colete sem armadura", 5, 0, {{"colete", 1}, {"adrenalina", 1}}, "Colete equipado.",
       {{"colete", 0}, {"adrenalina", 1}}, 5, 1, 20},
      {"colete com armadura pula", 5, 1, {{"colete", 1}}, SEM_ITEM, {{"colete", 1}}, 5, 1, 20},
      {"adrenalina", 5, 1, {{"colete", 1}, {"adrenalina", 2}, {"spray", 1}},
       "Adrenalina usada. Mais 8 balas na reserva da pistola.", {{"colete", 1}, {"adrenalina", 1}, {"spray", 1}}, 5, 1, 28},
      {"spray e carne sem cães", 5, 0, {{"spray", 1}, {"carne", 1}}, SEM_ITEM, {{"spray", 1}, {"carne", 1}}, 5,
       0, 20},
  };
  for (const auto& c : casos) {
    limpar();
    MundoDaFase e = estado_em(10, 10);
    e.carga().vida = c.vida;
    e.carga().armor = c.armor;
    e.carga().inventario = c.inv;
    _usar_item(e);
    EXPECT_EQ(falas(), std::vector<std::string>{c.fala}) << c.nome;
    EXPECT_EQ(e.carga().inventario, c.inv_depois) << c.nome;
    EXPECT_EQ(e.carga().vida, c.vida_depois) << c.nome;
    EXPECT_EQ(e.carga().armor, c.armor_depois) << c.nome;
    EXPECT_EQ(e.carga().reserva.at("pistola"), c.reserva_pistola) << c.nome;
  }
}

// The first call heals 2 to 3 and spends the only kit, so the second call falls through to the
// colete.
TEST_F(Itens, KitEDepoisColete) {
  MundoDaFase e = estado_em(10, 10);
  e.carga().vida = 2;
  e.carga().inventario["kit_medico"] = 1;
  e.carga().inventario["colete"] = 1;
  _usar_item(e);
  _usar_item(e);
  EXPECT_EQ(falas(), (std::vector<std::string>{"Kit médico usado. Vida 3.", "Colete equipado."}));
  EXPECT_EQ(e.carga().armor, 1);
}

// Adrenalina's 8 bullets go to the weapon in hand: smg 45 to 53, with the pistol untouched.
TEST_F(Itens, AdrenalinaVaiParaAArmaNaMao) {
  MundoDaFase e = estado_em(10, 10);
  e.carga().arma_atual = "smg";
  e.carga().inventario["adrenalina"] = 1;
  _usar_item(e);
  EXPECT_EQ(e.carga().reserva.at("smg"), 53);
  EXPECT_EQ(e.carga().reserva.at("pistola"), 20);
}

// The spray acts at squared distances 16 and 13 but not at 18 or 25. The carne acts at 64 and 61
// but not at 72 or 81. An item that acts is used up and clears the dog's alert; otherwise SEM_ITEM
// is spoken. The scripted draws feed the meat throw.
TEST_F(Itens, AlcanceDoSprayEDaCarne) {
  struct Caso {
    const char* item;
    int dx, dy;
    bool age;
  };
  const Caso casos[] = {
      {"spray", 4, 0, true},  {"spray", 2, 3, true},  {"spray", 3, 3, false}, {"spray", 0, -5, false},
      {"carne", 8, 0, true},  {"carne", 5, 6, true},  {"carne", 6, 6, false}, {"carne", 0, 9, false},
  };
  for (const auto& c : casos) {
    limpar();
    MundoDaFase e = estado_em(10, 10);
    e.carga().inventario[c.item] = 1;
    e.caes.emplace_back(10 + c.dx, 10 + c.dy);
    e.caes[0].alerta = true;
    roteirizar({0.0, 0.0});
    _usar_item(e);
    EXPECT_EQ(conta(e, c.item), c.age ? 0 : 1) << c.item << " " << c.dx << "," << c.dy;
    EXPECT_EQ(e.caes[0].alerta, !c.age) << c.item << " " << c.dx << "," << c.dy;
    if (!c.age) {
      EXPECT_EQ(ultima_fala(), SEM_ITEM);
    }
  }
}

// Squared distances are 9, 4 and 4. The spray stuns only the first of the two nearest in list
// order, setting its stun to 50 and clearing its alert, and uses one spray.
TEST_F(Itens, SprayAtordoaOPrimeiroDosIgualmenteProximos) {
  MundoDaFase e = estado_em(10, 10);
  e.carga().inventario["spray"] = 2;
  e.caes.emplace_back(13, 10);
  e.caes.emplace_back(10, 8);
  e.caes.emplace_back(8, 10);
  for (auto& c : e.caes) c.alerta = true;
  _usar_item(e);
  EXPECT_EQ(e.caes[0].stun, 0);
  EXPECT_EQ(e.caes[1].stun, 50);
  EXPECT_FALSE(e.caes[1].alerta);
  EXPECT_EQ(e.caes[2].stun, 0);
  EXPECT_TRUE(e.caes[2].alerta);
  EXPECT_EQ(conta(e, "spray"), 1);
  ASSERT_EQ(diario_de_deixas().size(), 1u);
  EXPECT_EQ(diario_de_deixas()[0].nome, "spray_hiss");
  EXPECT_EQ(diario_de_deixas()[0].pan, 512.0);
  EXPECT_EQ(falas(), std::vector<std::string>{"Spray usado. Cão zumbi atordoado."});
}

// At squared distance 25 the dog is beyond the spray but within the meat's reach, so the spray
// stays and the meat is used. The throw consumes both scripted draws, moves the dog, clears its
// alert, and leaves stun and investigando as they were.
TEST_F(Itens, SprayForaDoAlcanceDeixaACarneAgir) {
  MundoDaFase e = estado_em(10, 10);
  e.carga().inventario["spray"] = 1;
  e.carga().inventario["carne"] = 1;
  e.caes.emplace_back(15, 10);
  e.caes[0].alerta = true;
  e.caes[0].stun = 7;
  e.caes[0].investigando = 12;
  // x moves by +3, y by -2 (the four steps are -3, -2, 2, 3).
  roteirizar({0.9, 0.3});
  _usar_item(e);
  EXPECT_EQ(sorteios_roteirizados_restantes(), 0u);
  EXPECT_EQ(e.caes[0].x, 18);
  EXPECT_EQ(e.caes[0].y, 8);
  EXPECT_FALSE(e.caes[0].alerta);
  EXPECT_EQ(e.caes[0].stun, 7);
  EXPECT_EQ(e.caes[0].investigando, 12);
  EXPECT_EQ(conta(e, "spray"), 1);
  EXPECT_EQ(conta(e, "carne"), 0);
  ASSERT_EQ(diario_de_deixas().size(), 1u);
  EXPECT_EQ(diario_de_deixas()[0].nome, "meat_toss");
  EXPECT_EQ(diario_de_deixas()[0].pan, 512.0);
  EXPECT_EQ(falas(), std::vector<std::string>{"Carne lançada. O cão zumbi foi distraído."});
}

// The dog's new position is clamped to the grid edges. In these cases, steps that would go below 0
// stop at 0 and steps past 29 stop at 29. For example, (28,27) ends at (29,29).
TEST_F(Itens, CarneArremessadaPresaNaGrade) {
  struct Caso {
    int x, y;
    double sx, sy;
    int x_depois, y_depois;
  };
  const Caso casos[] = {{1, 1, 0.0, 0.0, 0, 0}, {28, 27, 0.9, 0.9, 29, 29}, {1, 28, 0.3, 0.6, 0, 29}};
  for (const auto& c : casos) {
    MundoDaFase e = estado_em(c.x, c.y);
    e.carga().inventario["carne"] = 1;
    e.caes.emplace_back(c.x, c.y);
    roteirizar({c.sx, c.sy});
    _usar_item(e);
    EXPECT_EQ(e.caes[0].x, c.x_depois);
    EXPECT_EQ(e.caes[0].y, c.y_depois);
  }
}

// The hub is built over campanha.carga, and the life changed afterwards is what the kit heals (2
// to 3). So the hub reads and writes the campaign's own load, with no dogs to spend spray or carne
// on.
TEST_F(Itens, NoMundoDaZonaSegura) {
  // The hub's world: no dogs, and what is carried is the campaign's.
  Campanha campanha;
  campanha.carga = estado_em(0, 0).carga();
  Mundo hub(campanha.carga);
  campanha.carga.vida = 2;
  campanha.carga.vida_max = 5;
  campanha.carga.inventario["kit_medico"] = 1;
  campanha.carga.inventario["spray"] = 1;
  campanha.carga.inventario["carne"] = 1;
  _usar_item(hub);
  EXPECT_EQ(campanha.carga.vida, 3);
  EXPECT_EQ(ultima_fala(), "Kit médico usado. Vida 3.");
  _usar_item(hub);
  EXPECT_EQ(ultima_fala(), SEM_ITEM);
  EXPECT_EQ(campanha.carga.inventario.at("spray"), 1);
  EXPECT_EQ(campanha.carga.inventario.at("carne"), 1);
}

// Shops are keyed "nome:x:y" in the visited set passed in. A first visit gives one kit, one
// adrenalina and the ammo bonus for the weapon in hand (escopeta 12 to 18). A repeat visit still
// returns true but grants nothing and plays no cue.
TEST_F(Itens, LojaUmaVezPorRegistro) {
  MundoDaFase e = estado_em(5, 5);
  e.carga().arma_atual = "escopeta";
  Loja loja{"Mercado", 3, 4};
  EXPECT_TRUE(_interagir_loja(e.carga(), e.lojas_visitadas, loja));
  EXPECT_EQ(e.lojas_visitadas, std::set<std::string>{"Mercado:3:4"});
  EXPECT_EQ(conta(e, "kit_medico"), 1);
  EXPECT_EQ(conta(e, "adrenalina"), 1);
  EXPECT_EQ(e.carga().reserva.at("escopeta"), 18);
  EXPECT_EQ(deixas(), std::vector<std::string>{"pickup_confirm"});
  EXPECT_EQ(ultima_fala(), "Mercado. Você recebeu um kit médico, uma dose de adrenalina e munição para a escopeta.");

  limpar();
  EXPECT_TRUE(_interagir_loja(e.carga(), e.lojas_visitadas, loja));
  EXPECT_EQ(falas(), std::vector<std::string>{"Mercado. Estoque já recolhido."});
  EXPECT_TRUE(deixas().empty());
  EXPECT_EQ(conta(e, "kit_medico"), 1);
  EXPECT_EQ(e.carga().reserva.at("escopeta"), 18);

  // The same name on another tile is another shop.
  EXPECT_TRUE(_interagir_loja(e.carga(), e.lojas_visitadas, Loja{"Mercado", 4, 3}));
  EXPECT_EQ(conta(e, "kit_medico"), 2);
  EXPECT_EQ(e.lojas_visitadas.size(), 2u);
}

// The visited set passed in decides. The campaign's set persists across separate hub Mundo
// objects, while a phase passes its own set and gets the stock again, into its own load, without
// adding to the campaign's set.
TEST_F(Itens, LojaDaZonaSeguraUmaVezPorCampanha) {
  Campanha campanha;
  campanha.carga = estado_em(0, 0).carga();
  Loja loja{"Farmácia", 12, 7};
  // First hub: a world of its own, but the stock and the shop go to the campaign.
  {
    Mundo zona(campanha.carga);
    EXPECT_TRUE(_interagir_loja(zona.carga(), campanha.lojas_visitadas, loja));
    EXPECT_EQ(campanha.carga.inventario.at("kit_medico"), 1);
    // 20 + 12 from the pistol in hand.
    EXPECT_EQ(campanha.carga.reserva.at("pistola"), 32);
  }
  // A phase in between has its own set and does not touch the campaign's.
  MundoDaFase fase = estado_em(12, 8);
  EXPECT_TRUE(_interagir_loja(fase.carga(), fase.lojas_visitadas, loja));
  EXPECT_EQ(ultima_fala(), "Farmácia. Você recebeu um kit médico, uma dose de adrenalina e munição para a pistola.");
  EXPECT_EQ(campanha.lojas_visitadas.size(), 1u);
  // Any later hub.
  limpar();
  Mundo zona(campanha.carga);
  EXPECT_TRUE(_interagir_loja(zona.carga(), campanha.lojas_visitadas, loja));
  EXPECT_EQ(falas(), std::vector<std::string>{"Farmácia. Estoque já recolhido."});
  EXPECT_EQ(campanha.carga.inventario.at("kit_medico"), 1);
}

}  // namespace
}  // namespace ulvarim
