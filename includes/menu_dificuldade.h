// "Ajustes da dificuldade", the knobs of "personalizada", a submenu of the
// settings; and the steps of the settings' "Dificuldade" entry.
#pragma once
#include <memory>

#include "game/dificuldade.h"
#include "pilha.h"
#include "textos.h"

namespace ulvarim {

// The difficulty one step further in the menu's order (original, assistida,
// normal, personalizada; `passo` +1 or -1, wrapping), saved at once. Moving
// to "personalizada" copies the preset left into the knobs, its starting
// point.
void trocar_dificuldade(int passo);

// A knob's spoken value ("120 passos por minuto", "2 segundos"...).
Mensagem valor_do_ajuste(const AjusteDificuldade& ajuste, int valor);

// Up and Down choose a knob, spoken with its value; Left, Right and Enter
// change it (saved at once: the difficulty becomes "personalizada", starting
// from the preset it was); F1 explains the knob; Escape goes back.
std::unique_ptr<Painel> tela_de_ajustes_dificuldade();

}  // namespace ulvarim
