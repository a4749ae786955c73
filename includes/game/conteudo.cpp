// The game's built-in content: weapons, the ten campaign phases and the stock
// survivors' roster. Constant for the whole run; phase worlds take copies.
#include "game/conteudo.h"

namespace ulvarim {

const std::map<std::string, Arma>& WEAPONS() {
  // A function-local static is built on the first call and never earlier, so other translation
  // units can call this during their own static setup without depending on initialisation order.
  static const std::map<std::string, Arma> tabela{
      {"pistola", {"Pistola", 3.0, "pistol_shot", 1, 10}},
      {"escopeta", {"Escopeta", 4.5, "shotgun_blast", 2, 4}},
      {"smg", {"SMG", 3.5, "smg_burst", 1, 18}},
  };
  // The reference stays valid for the rest of the run; callers such as _atirar keep it across the
  // whole shot.
  return tabela;
}

// Phases are 0-based here but 1-based in the saved progress: _rodar_campanha runs index i as phase
// i + 1 and resumes from index progresso.fase - 1, so reordering or inserting entries shifts every
// saved campaign onto different content.
const std::vector<Fase>& FASES() {
  // The dog entries grow from one to seven across the campaign, with at most two of each kind's
  // hit points shown in vida_do_tipo mixed in per phase. Each phase ends with one of the keys of
  // WEAPONS ("pistola", "escopeta" or "smg"), so a new key here must also exist in that map.
  static const std::vector<Fase> fases{
      {{{16, 10}},
       {{"kit_medico", 7, 7}, {"carne", 12, 6}, {"spray", 9, 14}, {"municao", 18, 12}},
       {28, 28},
       {{22, 8, TipoCao::Comum}},
       3,
       "pistola"},
      {{{18, 8}, {23, 18}},
       {{"carne", 10, 8}, {"spray", 14, 16}, {"kit_medico", 21, 10}, {"municao", 25, 21}},
       {27, 27},
       {{20, 8, TipoCao::Comum}, {12, 20, TipoCao::Rapido}},
       3,
       "pistola"},
      {{{20, 6}, {24, 13}, {19, 22}},
       {{"spray", 8, 6}, {"kit_medico", 12, 18}, {"carne", 17, 13}, {"adrenalina", 22, 24}, {"municao", 26, 9}},
       {28, 26},
       {{20, 8, TipoCao::Comum}, {8, 22, TipoCao::Rapido}, {24, 18, TipoCao::Comum}},
       3,
       "pistola"},
      {{{11, 8}, {18, 15}, {25, 9}},
       {{"kit_medico", 6, 11},
        {"carne", 12, 6},
        {"spray", 15, 22},
        {"colete", 21, 11},
        {"municao", 26, 18},
        {"kit_medico", 9, 24}},
       {28, 24},
       {{20, 8, TipoCao::Rapido}, {8, 22, TipoCao::Comum}, {24, 18, TipoCao::Rapido}, {15, 25, TipoCao::Comum}},
       4,
       "escopeta"},
      {{{10, 8}, {17, 12}, {24, 7}, {22, 21}},
       {{"kit_medico", 5, 9},
        {"spray", 8, 20},
        {"carne", 13, 14},
        {"adrenalina", 18, 8},
        {"municao", 21, 25},
        {"carne", 26, 17},
        {"colete", 24, 11}},
       {28, 28},
       {{20, 8, TipoCao::Rapido},
        {8, 22, TipoCao::Rapido},
        {24, 18, TipoCao::Comum},
        {15, 25, TipoCao::Comum},
        {26, 10, TipoCao::Lider}},
       4,
       "escopeta"},
      {{{9, 7}, {14, 17}, {20, 9}, {25, 20}},
       {{"municao", 6, 8},
        {"spray", 10, 19},
        {"kit_medico", 15, 13},
        {"colete", 19, 23},
        {"adrenalina", 24, 8},
        {"municao", 26, 14}},
       {28, 27},
       {{20, 8, TipoCao::Blindado},
        {8, 22, TipoCao::Rapido},
        {24, 18, TipoCao::Comum},
        {15, 25, TipoCao::Blindado},
        {26, 10, TipoCao::Lider}},
       4,
       "smg"},
      {{{8, 8}, {12, 21}, {19, 6}, {22, 14}, {25, 24}},
       {{"municao", 5, 10},
        {"kit_medico", 10, 5},
        {"spray", 14, 19},
        {"carne", 17, 11},
        {"colete", 21, 8},
        {"adrenalina", 23, 22},
        {"municao", 27, 16}},
       {28, 28},
       {{20, 8, TipoCao::Blindado},
        {8, 22, TipoCao::Rapido},
        {24, 18, TipoCao::Rapido},
        {15, 25, TipoCao::Blindado},
        {26, 10, TipoCao::Lider},
        {12, 14, TipoCao::Comum}},
       5,
       "smg"},
      {{{7, 9}, {10, 18}, {16, 8}, {20, 22}, {24, 12}, {26, 24}},
       {{"municao", 4, 8},
        {"kit_medico", 8, 24},
        {"spray", 12, 7},
        {"carne", 14, 17},
        {"colete", 18, 11},
        {"adrenalina", 21, 21},
        {"municao", 25, 9},
        {"kit_medico", 27, 18}},
       {28, 28},
       {{20, 8, TipoCao::Blindado},
        {8, 22, TipoCao::Rapido},
        {24, 18, TipoCao::Rapido},
        {15, 25, TipoCao::Blindado},
        {26, 10, TipoCao::Lider},
        {12, 14, TipoCao::Blindado},
        {21, 15, TipoCao::Comum}},
       5,
       "smg"},
      {{{6, 8}, {12, 18}, {18, 9}, {23, 20}, {27, 12}},
       {{"kit_medico", 5, 14}, {"spray", 10, 6}, {"municao", 15, 22}, {"carne", 20, 10}, {"adrenalina", 24, 25}},
       {28, 27},
       {{20, 8, TipoCao::Blindado},
        {8, 22, TipoCao::Rapido},
        {24, 18, TipoCao::Blindado},
        {15, 25, TipoCao::Lider},
        {26, 10, TipoCao::Rapido},
        {12, 14, TipoCao::Comum}},
       5,
       "smg"},
      {{{6, 6}, {10, 20}, {16, 12}, {21, 7}, {24, 19}, {27, 25}},
       {{"kit_medico", 4, 10},
        {"spray", 9, 16},
        {"municao", 13, 8},
        {"carne", 18, 23},
        {"colete", 22, 12},
        {"adrenalina", 25, 17}},
       {28, 28},
       {{20, 8, TipoCao::Blindado},
        {8, 22, TipoCao::Rapido},
        {24, 18, TipoCao::Blindado},
        {15, 25, TipoCao::Lider},
        {26, 10, TipoCao::Blindado},
        {12, 14, TipoCao::Rapido},
        {21, 15, TipoCao::Lider}},
       6,
       "smg"},
  };
  // Phase worlds copy from this vector rather than edit it, so it is identical on every new
  // campaign.
  return fases;
}

// Four survivors, each with a name, one spoken line and two integer values; Caio's line names
// Shift plus Enter, so it must change if that key binding does.
const std::vector<Npc>& NPCS_ZONA_SEGURA() {
  static const std::vector<Npc> roster{
      {"Lia",
       "Quando a infecção começou, os primeiros cães só rosnavam. Depois os olhos mudaram. Agora eles caçam em bando.",
       5, 5},
      {"Jonas",
       "As autoridades diziam que era raiva. Não era. Esses cães zumbis aprendem rotas, perseguem barulho e voltam "
       "mesmo depois de cair.",
       9, 4},
      {"Marta",
       "A zona segura só existe porque fechamos os acessos e mantemos estoque escondido. Lá fora, cada noite piora.",
       12, 7},
      {"Caio",
       "Se sair, leve tudo que puder. Shift mais Enter abre o portão da zona segura e fecha atrás de você.",
       15, 5},
  };
  return roster;
}

// count() is 0 or 1 on a map, so this only separates known weapon ids from anything else; an
// unknown key goes to texto_do_mapa rather than producing a missing "arma." message.
Mensagem nome_arma(const std::string& chave) {
  if (!WEAPONS().count(chave)) return texto_do_mapa(chave);
  return M("arma." + chave);
}

// Message keys count from 1 to match the campaign's numbering: indice 0 reads "fase.1.nome",
// indice 9 reads "fase.10.nome".
Mensagem nome_da_fase(int indice) { return M("fase." + std::to_string(indice + 1) + ".nome"); }
// Same 1-based numbering as nome_da_fase: indice 2 reads "fase.3.intro".
Mensagem intro_da_fase(int indice) { return M("fase." + std::to_string(indice + 1) + ".intro"); }

}  // namespace ulvarim
