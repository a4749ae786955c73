// A stand-in for the screen reader's client library, built only for the tests:
// it appends each call to the file named by ULVARIM_NVDA_REGISTRO and returns
// the status in ULVARIM_NVDA_STATUS (0, success, by default). A whole program
// can be driven through it: ULVARIM_NVDA_ROTEIRO="texto>acao|..." answers the
// first time `texto` is spoken with a window close ("fechar"), an Enter press
// ("enter") or a Down arrow ("baixo"), pushed into the game's own SDL event
// queue; "acao@ms" pushes it that many milliseconds later, from a thread of
// its own. Every step written for the text acts, in order. Under wine the
// environment reaches the library in the system's code page: texts with
// accents cannot be matched there.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <chrono>
#include <set>
#include <thread>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {
void anotar(const std::string& linha) {
  const char* caminho = std::getenv("ULVARIM_NVDA_REGISTRO");
  if (!caminho) return;
  if (FILE* f = std::fopen(caminho, "ab")) {
    std::fputs(linha.c_str(), f);
    std::fputc('\n', f);
    std::fclose(f);
  }
}

std::string utf8(const wchar_t* w) {
  std::string s;
  for (; *w; ++w) {
    auto c = static_cast<char32_t>(*w);
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xC0 | (c >> 6));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += static_cast<char>(0xE0 | (c >> 12));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (c >> 18));
      s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return s;
}
int status() {
  const char* s = std::getenv("ULVARIM_NVDA_STATUS");
  return s ? std::atoi(s) : 0;
}

// The game's SDL_PushEvent, found in the process at run time.
int empurrar(SDL_Event* e) {
  using Empurrar = int (*)(SDL_Event*);
#ifdef _WIN32
  HMODULE sdl = GetModuleHandleW(L"SDL2.dll");
  auto f = sdl ? reinterpret_cast<Empurrar>(reinterpret_cast<void*>(GetProcAddress(sdl, "SDL_PushEvent"))) : nullptr;
#else
  auto f = reinterpret_cast<Empurrar>(dlsym(RTLD_DEFAULT, "SDL_PushEvent"));
#endif
  return f ? f(e) : -1;
}

void seguir_roteiro(const std::string& falado) {
  static std::set<std::string> feitos;
  const char* r = std::getenv("ULVARIM_NVDA_ROTEIRO");
  if (!r) return;
  std::string roteiro = r;
  size_t inicio = 0;
  while (inicio <= roteiro.size()) {
    size_t fim = roteiro.find('|', inicio);
    if (fim == std::string::npos) fim = roteiro.size();
    std::string passo = roteiro.substr(inicio, fim - inicio);
    inicio = fim + 1;
    size_t seta = passo.find('>');
    if (seta == std::string::npos || passo.substr(0, seta) != falado || !feitos.insert(passo).second) continue;
    std::string acao = passo.substr(seta + 1);
    int espera = 0;
    if (size_t arroba = acao.find('@'); arroba != std::string::npos) {
      espera = std::atoi(acao.c_str() + arroba + 1);
      acao.resize(arroba);
    }
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    if (acao == "fechar") {
      e.type = SDL_QUIT;
    } else if (acao == "enter" || acao == "baixo") {
      const bool enter = acao == "enter";
      e.type = SDL_KEYDOWN;
      e.key.state = SDL_PRESSED;
      e.key.keysym.sym = enter ? SDLK_RETURN : SDLK_DOWN;
      e.key.keysym.scancode = enter ? SDL_SCANCODE_RETURN : SDL_SCANCODE_DOWN;
    } else {
      continue;
    }
    if (espera > 0) {
      std::thread([e, espera, passo]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(espera));
        if (empurrar(&e) != 1) anotar("roteiro falhou: " + passo);
      }).detach();
    } else if (empurrar(&e) != 1) {
      anotar("roteiro falhou: " + passo);
    }
  }
}
}  // namespace

extern "C" int nvdaController_speakText(const wchar_t* texto) {
  std::string t = utf8(texto);
  anotar("falar:" + t);
  seguir_roteiro(t);
  return status();
}

extern "C" int nvdaController_cancelSpeech() {
  anotar("cancelar");
  return status();
}

#ifdef ULVARIM_VOZ_PROPRIA
// Built a second time with this, it stands for the project's own client (the
// game's own voice), whose rate the game may set.
extern "C" int ulvarim_definirVelocidade(int taxa) {
  anotar("velocidade:" + std::to_string(taxa));
  return 0;
}
// Whether the voice says it is still speaking: ULVARIM_VOZ_OCUPADA (1 busy, 0
// done), -1 (cannot tell) when unset.
extern "C" int ulvarim_vozOcupada() {
  const char* s = std::getenv("ULVARIM_VOZ_OCUPADA");
  return s ? std::atoi(s) : -1;
}
#endif
