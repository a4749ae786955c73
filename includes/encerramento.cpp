// The flag behind a request to end the game.
#include "encerramento.h"

#include <atomic>
#include <csignal>

namespace ulvarim {

namespace {
// Lock-free, so a signal handler may raise it, and atomic, since Windows asks
// from a thread of its own.
std::atomic<std::sig_atomic_t> g_pedido{0};
static_assert(std::atomic<std::sig_atomic_t>::is_always_lock_free);
}  // namespace

void pedir_encerramento() { g_pedido.store(1); }

bool encerramento_pedido() { return g_pedido.load() != 0; }

}  // namespace ulvarim
