// The table of the game's sounds; their names and meanings are in the
// catalogue, under "som.<bank name>.rotulo" and "som.<bank name>.significado".
#include "sons_do_jogo.h"

#include "atalhos.h"

namespace ulvarim {

const std::vector<SomDoJogo>& sons_do_jogo() {
  // Dogs first, then what guides a step, the hub, what the player does, the
  // weapons, the weather and the menus.
  static const std::vector<SomDoJogo> t = {
      {"dog_alert", true},
      {"dog_growl", true},
      {"enemy_breath", true},
      {"dog_bark", true},
      {"zombie_moan", true},
      {"objective_ping", true},
      {"pickup", true},
      {"item_reach", true},
      {"crate_near", true},
      {"metal_rattle", true},
      {"door_alt", true},
      {"blocked_step", false},
      // The guide's cues: the scan's, one per kind, the beacon and the walls.
      {"scan_dog", true},
      {"scan_item", true},
      {"scan_objective", true},
      {"scan_exit", true},
      {"scan_survivor", true},
      {"scan_shop", true},
      {"beacon", true},
      {"wall_north", true},
      {"wall_south", true},
      {"wall_west", true},
      {"wall_east", true},
      {"wall_fragile_north", true},
      {"wall_fragile_south", true},
      {"wall_fragile_west", true},
      {"wall_fragile_east", true},
      {"step_1", false},
      {"gate_beacon", true},
      {"gate_wood", true},
      {"door", false},
      {"shop_bell", true},
      {"survivor_hum", true},
      {"pickup_confirm", false},
      {"nothing_here", false},
      {"spray_hiss", false},
      {"meat_toss", false},
      {"wall_break", false},
      {"wood_hit", false},
      {"generator_on", false},
      {"pistol_shot", false},
      {"smg_burst", false},
      {"shotgun_blast", false},
      {"reload", false},
      {"empty_click", false},
      {"alarm", false},
      {"mission_failed", false},
      {"siren", false},
      {"weather_thunder", false},
      {"weather_wind", false},
      {"depot_drip", false},
      {"clima_chuva", false},
      {"clima_chuva_forte", false},
      {"clima_nevasca", false},
      {"clima_vento_gelado", false},
      {"night", false},
      {"menu_move", false},
      {"menu_confirm", false},
      {"lado_direito", false},
      {"lado_esquerdo", false},
  };
  return t;
}

const SomDoJogo* som_do_jogo(const std::string& nome) {
  for (const SomDoJogo& s : sons_do_jogo())
    if (nome == s.nome) return &s;
  return nullptr;
}

const std::vector<std::string>& sons_sem_uso() {
  static const std::vector<std::string> t = {"dog_bark_mono"};
  return t;
}

Mensagem rotulo_do_som(const SomDoJogo& som) { return M(std::string("som.") + som.nome + ".rotulo"); }
Mensagem significado_do_som(const SomDoJogo& som) {
  // A sound that a key answers or brings names that key as bound.
  return M(std::string("som.") + som.nome + ".significado")
      .sub("tecla", teclas_do_jogador(Acao::Interagir))
      .sub("coletar", teclas_do_jogador(Acao::Coletar))
      .sub("quebrar", teclas_do_jogador(Acao::Quebrar))
      .sub("recarregar", teclas_do_jogador(Acao::Recarregar))
      .sub("varredura", teclas_do_jogador(Acao::Varredura))
      .sub("farol", teclas_do_jogador(Acao::Farol));
}

std::string fala_do_som(const SomDoJogo& som) {
  return texto(M("sons.fala").sub("rotulo", rotulo_do_som(som)).sub("significado", significado_do_som(som)));
}

}  // namespace ulvarim
