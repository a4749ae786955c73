// Ulvarim.exe, the program a player looks for in the Windows folder: it starts
// the game, zambrel.exe beside it, in the same working folder (where a crash
// leaves its log), with the same arguments, standard handles and console, and
// ends with the game's own status.
#include <windows.h>

#include <string>
#include <vector>

#include "textos.h"

namespace ulvarim {
const std::vector<EntradaCatalogo>& catalogo_pt();
const std::vector<EntradaCatalogo>& catalogo_en();
}  // namespace ulvarim

namespace {

// A text of one catalogue as Windows' wide text. The launcher takes the two
// catalogues and nothing else of the game: it must start when the game's
// own files are what is missing.
std::wstring do_catalogo(const std::vector<ulvarim::EntradaCatalogo>& catalogo, const ulvarim::Mensagem& m) {
  for (const auto& e : catalogo) {
    if (m.id != e.id) continue;
    const int n = MultiByteToWideChar(CP_UTF8, 0, e.texto, -1, nullptr, 0);
    std::wstring w(n > 0 ? static_cast<std::size_t>(n) : 0, L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, e.texto, -1, w.data(), n);
    if (!w.empty()) w.pop_back();  // the terminating NUL
    return w;
  }
  return L"";
}

// The command line after the program's own name, spaces included.
std::wstring argumentos_depois_do_nome(const wchar_t* linha) {
  const wchar_t* p = linha;
  if (*p == L'"') {
    ++p;
    while (*p && *p != L'"') ++p;
    if (*p) ++p;
  } else {
    while (*p && *p != L' ' && *p != L'\t') ++p;
  }
  return p;
}

void herdavel(DWORD qual) {
  HANDLE h = GetStdHandle(qual);
  if (h && h != INVALID_HANDLE_VALUE) SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Started from a terminal, the game prints there (its last resort of speech).
  AttachConsole(ATTACH_PARENT_PROCESS);

  std::wstring jogo(32768, L'\0');
  DWORD n = GetModuleFileNameW(nullptr, jogo.data(), static_cast<DWORD>(jogo.size()));
  jogo.resize(n);
  jogo = jogo.substr(0, jogo.find_last_of(L"\\/") + 1) + L"zambrel.exe";
  std::wstring linha = L"\"" + jogo + L"\"" + argumentos_depois_do_nome(GetCommandLineW());

  for (DWORD qual : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) herdavel(qual);
  STARTUPINFOW inicio{};
  inicio.cb = sizeof inicio;
  inicio.dwFlags = STARTF_USESTDHANDLES;
  inicio.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  inicio.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  inicio.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION processo{};
  if (!CreateProcessW(jogo.c_str(), linha.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &inicio,
                      &processo)) {
    // No speech can be had without the game: a message box is what a screen
    // reader reads at once. It says it in both languages, Portuguese first:
    // the player's choice sits in the settings, in a data folder the game
    // finds with fallbacks of its own, and this box only shows when the
    // installation itself is broken, where a wrong guess would leave a
    // player with words they cannot read.
    const ulvarim::Mensagem sem_jogo = ulvarim::M("lancador.sem_jogo");
    std::wstring texto = do_catalogo(ulvarim::catalogo_pt(), sem_jogo);
    texto += L"\n\n";
    texto += do_catalogo(ulvarim::catalogo_en(), sem_jogo);
    MessageBoxW(nullptr, texto.c_str(), L"Ulvarim", MB_OK | MB_ICONERROR);
    return 1;
  }
  WaitForSingleObject(processo.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(processo.hProcess, &status);
  CloseHandle(processo.hThread);
  CloseHandle(processo.hProcess);
  return static_cast<int>(status);
}
