/*
 * A file-local counter holds the frame count; one function reads it, another adds one.
 */
#include "quadro.h"

namespace ulvarim {

namespace {
std::uint64_t g_quadros_do_jogo = 0;
}  // namespace

std::uint64_t quadros_do_jogo() { return g_quadros_do_jogo; }

void contar_quadro_do_jogo() { ++g_quadros_do_jogo; }

}  // namespace ulvarim
