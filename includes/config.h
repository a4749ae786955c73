// The player's settings file, config.json: read once into the session's
// typed record (contexto.h) and written from it, one pair a line.
#pragma once
#include "registro.h"
#include "contexto.h"

namespace ulvarim {

// The record as the file and a recording's header hold it: a JSON object,
// the six first, then the keys set, in the order the file had them. Keys
// left unset stay out, so a new file is the six defaults.
Registro registro_das_configuracoes(const Configuracoes& c);
// Each pair written into the record: a setting takes the value it reads as
// (a value of the wrong type reads as that setting's default, a volume is
// clamped to 0..1, so a hand-edited file never breaks the game), and what
// does not write back as it was read is kept as read (Configuracoes::como_lidos).
void mesclar_configuracoes(Configuracoes& c, const Registro& pares);
Configuracoes configuracoes_do_registro(const Registro& pares);

// Fills the live record with the defaults (start-up step, and tests).
void inicializar_config();
// Reads only "idioma" from the settings file, quietly, ahead of everything
// said or printed at start-up, and makes it the language of the live record.
// A missing or bad file (one carregar would refuse), or a value that is no
// language of the game, leaves the record as it is: Portuguese, the default.
void adotar_idioma_salvo();
// A damaged file keeps every pair that still reads (its lines), is set
// aside as config.json.danificado (see por_de_lado) and its notice waits for
// the screen (avisos.h); its reason is printed at once.
void carregar();
// False when the file could not be written; the failure is printed and its
// notice waits for the screen (avisos.h). Nothing is tried in a data folder
// that cannot be written.
bool salvar();
// Steps a volume, says it, saves and lets the mixer take it up.
void ajustar_volume(double Configuracoes::*volume, double delta);
// Flips a yes/no setting and saves; the new value.
bool alternar(bool Configuracoes::*chave);

}  // namespace ulvarim
