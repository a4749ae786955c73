// A stand-in for the screen reader's client library, built only for the tests:
// it appends each call to the file named by ULVARIM_NVDA_REGISTRO.
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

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
}  // namespace

extern "C" int nvdaController_speakText(const wchar_t* texto) {
  anotar("falar:" + utf8(texto));
  return 0;
}

extern "C" int nvdaController_cancelSpeech() {
  anotar("cancelar");
  return 0;
}
