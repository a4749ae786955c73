// The session context: the one record of what the session runs with.
#include "contexto.h"

namespace ulvarim {

ContextoDaSessao& contexto_da_sessao() {
  static ContextoDaSessao s;
  return s;
}

}  // namespace ulvarim
