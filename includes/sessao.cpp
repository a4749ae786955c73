// The session's own record.
#include "sessao.h"

namespace ulvarim {

Sessao& sessao() {
  static Sessao s;
  return s;
}

}  // namespace ulvarim
