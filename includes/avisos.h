// What the player must be told about this machine's files: a save that
// failed, a recording that stopped, a damaged settings file set aside, a data
// folder that cannot be written. The stores only note it here, as data; the
// frame's end says what is waiting (relogio.cpp), queued behind the line in
// progress, so it is heard at once and in the player's language.
#pragma once
#include <system_error>
#include <vector>

#include "plataforma.h"
#include "textos.h"

namespace ulvarim {

// What a failed write was keeping.
enum class Guardado { Configuracoes, Campanha, Gravacao };

// A write failed: the notice is kept unless this very failure of this kind
// was already told and no write of the kind has succeeded since.
void anotar_falha(Guardado o_que, const FalhaDeEscrita& falha);
// A write of the kind succeeded: its next failure is told again.
void anotar_sucesso(Guardado o_que);
// A notice of its own (start-up).
void anotar_aviso(Mensagem aviso);
// The notices waiting, oldest first, and forgotten.
std::vector<Mensagem> tomar_avisos();
// Tests and a replay start from nothing waiting and nothing told.
void esquecer_avisos();

// The reason in the catalogue's words: "disco cheio", "sem permissão de escrita"...
Mensagem motivo_da_falha(const FalhaDeEscrita& falha);
// The kind of a failure the file system reported.
FalhaDeEscrita falha_de_codigo(const std::error_code& erro);

}  // namespace ulvarim
