// Playing a recorded session again, headless and at full speed: no window, no
// sound device, every spoken line printed on standard output exactly as the
// recorded run printed it with speech on standard output.
#pragma once
#include <string>

namespace ulvarim {

// Exit statuses of a replay.
inline constexpr int REPETICAO_OK = 0;
// The session failed as it did when recorded (a crash recording).
inline constexpr int REPETICAO_FALHA_DO_JOGO = 1;
// The file is missing, empty, corrupt, cut off or from a newer version.
inline constexpr int REPETICAO_GRAVACAO_INVALIDA = 2;
// The game did not take the recorded events as the session did.
inline constexpr int REPETICAO_DIVERGIU = 3;
// The recording stops before the session did (a full disk, a power cut, a
// kill): every whole line was replayed, and where it stops is said.
inline constexpr int REPETICAO_INTERROMPIDA = 4;

// Replays `arquivo` with the sounds and maps of the folder `base`. Messages
// other than the spoken lines go to standard error.
int repetir_gravacao(const std::string& arquivo, const std::string& base);

}  // namespace ulvarim
