// The hub supplies the campaign lays out; the kind tables themselves are
// constants in the header.
#include "game/tabelas.h"

namespace ulvarim {

const std::vector<Item>& SUPRIMENTOS_INICIAIS() {
  static const std::vector<Item> s{
      {"kit_medico", 4, 9}, {"carne", 7, 10}, {"spray", 10, 9}, {"municao", 13, 10}};
  return s;
}

const Item& SUPRIMENTO_APOS_FASE() {
  static const Item s{"adrenalina", 15, 9};
  return s;
}

}  // namespace ulvarim
