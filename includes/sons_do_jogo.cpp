// The table of the game's sounds and their meanings.
#include "sons_do_jogo.h"

namespace ulvarim {

const std::vector<SomDoJogo>& sons_do_jogo() {
  // Dogs first, then what guides a step, the hub, what the player does, the
  // weapons, the weather and the menus.
  static const std::vector<SomDoJogo> t = {
      {"dog_growl", "Rosnado", "um cão a até 3 passos, do lado em que soa.", true},
      {"enemy_breath", "Respiração",
       "um cão a até 6 passos, do lado em que soa. Junto do rosnado, um cão blindado ou líder.", true},
      {"dog_bark", "Latido", "um cão ouviu você e vem na sua direção, do lado em que soa.", true},
      {"zombie_moan", "Gemido", "um cão zumbi em algum lugar do mapa, do lado em que está.", true},
      {"objective_ping", "Sinal do objetivo",
       "o objetivo a até 5 passos, do lado em que soa. Toca depois de cada passo.", true},
      {"pickup", "Bipe de moeda", "um item ou uma caixa a até 6 passos, do lado em que soa.", true},
      {"item_reach", "Brilho", "o item está ao seu alcance: aperte G.", true},
      {"crate_near", "Bloco de madeira", "uma caixa a até 6 passos, do lado em que soa. F a quebra.", true},
      {"metal_rattle", "Chocalho de metal", "uma parede frágil perto, do lado em que soa. F a quebra.", true},
      {"door_alt", "Rangido de carro", "um carro abandonado perto, do lado em que soa. Serve de referência.",
       true},
      {"blocked_step", "Baque", "seu passo bateu numa parede.", false},
      {"step_1", "Passo", "você andou um passo.", false},
      {"gate_beacon", "Sino do portão",
       "o portão da zona segura, do lado em que soa. Toca mais depressa quanto mais perto.", true},
      {"gate_wood", "Batidas no portão",
       "o portão da zona segura a até 2 passos e meio. Shift mais Enter o abre.", true},
      {"door", "Porta", "uma porta se abre: você sai da zona segura ou chega à saída da fase.", false},
      {"shop_bell", "Sineta", "uma loja perto, do lado em que soa. Enter pega o estoque.", true},
      {"survivor_hum", "Cantarolar",
       "um sobrevivente da zona segura a até 2 passos, do lado em que soa. Enter conversa.", true},
      {"pickup_confirm", "Acorde de coleta",
       "você pegou algo: documento, item, munição, estoque de loja ou arma, ou resgatou o refém.", false},
      {"nothing_here", "Bipe grave", "nada para coletar aqui.", false},
      {"spray_hiss", "Chiado", "você usou o spray num cão.", false},
      {"meat_toss", "Arremesso", "você lançou carne para distrair um cão.", false},
      {"wall_break", "Estrondo", "um golpe seu numa parede frágil.", false},
      {"wood_hit", "Madeira partida", "você quebrou uma caixa.", false},
      {"generator_on", "Motor", "o gerador voltou a funcionar.", false},
      {"pistol_shot", "Tiro de pistola", "você atirou com a pistola.", false},
      {"smg_burst", "Rajada", "você atirou com a SMG.", false},
      {"shotgun_blast", "Tiro de escopeta", "você atirou com a escopeta.", false},
      {"reload", "Recarga", "você recarregou a arma.", false},
      {"empty_click", "Clique seco", "a arma está sem munição. R recarrega.", false},
      {"alarm", "Alarme", "perigo: uma nova matilha chegou ao mapa.", false},
      {"mission_failed", "Notas descendentes", "a missão falhou.", false},
      {"siren", "Sirene", "resta só uma vida.", false},
      {"weather_thunder", "Trovão", "tempestade.", false},
      {"weather_wind", "Vento", "neblina ou tempestade.", false},
      {"depot_drip", "Goteira", "o silêncio de um lugar vazio.", false},
      {"clima_chuva", "Chuva fraca", "garoa.", false},
      {"clima_chuva_forte", "Chuva forte", "chuva forte.", false},
      {"clima_nevasca", "Nevasca", "nevasca.", false},
      {"clima_vento_gelado", "Vento gelado", "nevasca.", false},
      {"night", "Grilos", "a noite ao seu redor, durante todo o jogo.", false},
      {"menu_move", "Bipe do menu", "você passou para outra opção de um menu.", false},
      {"menu_confirm", "Confirmação do menu", "você confirmou uma opção de um menu.", false},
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

std::string fala_do_som(const SomDoJogo& som) { return std::string(som.rotulo) + ": " + som.significado; }

}  // namespace ulvarim
