// Loads the speech library like the game does, hands it the texts given on the
// command line (the first interrupting, the rest queued) and quits normally.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  void* h = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 3;
  }
  auto falar = reinterpret_cast<int (*)(const wchar_t*)>(dlsym(h, "nvdaController_speakText"));
  auto cancelar = reinterpret_cast<int (*)()>(dlsym(h, "nvdaController_cancelSpeech"));
  if (!falar || !cancelar) return 4;
  std::setlocale(LC_ALL, "C.UTF-8");
  for (int i = 2; i < argc; ++i) {
    std::wstring w(std::mbstowcs(nullptr, argv[i], 0), L'\0');
    std::mbstowcs(w.data(), argv[i], w.size());
    if (i == 2) cancelar();
    falar(w.c_str());
  }
  std::exit(0);  // the library's exit handling runs here, as at the game's end
}
