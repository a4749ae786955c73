// The system's fonts on Windows: GDI picks the face by name, as every Windows
// program does (Arial on Windows; under wine a metric twin), and hands its
// TrueType bytes to SDL_ttf. Nothing depends on where the font file lies.
#include <windows.h>

#include <cstdint>
#include <list>
#include <vector>

#include "fonte.h"
#include "plataforma.h"

namespace ulvarim {

namespace {

// SDL_ttf reads the bytes in place while the font is open.
std::list<std::vector<std::uint8_t>>& memorias() {
  static std::list<std::vector<std::uint8_t>> m;
  return m;
}

constexpr DWORD tabela(char a, char b, char c, char d) {
  return static_cast<DWORD>(static_cast<std::uint8_t>(a)) | static_cast<DWORD>(static_cast<std::uint8_t>(b)) << 8 |
         static_cast<DWORD>(static_cast<std::uint8_t>(c)) << 16 | static_cast<DWORD>(static_cast<std::uint8_t>(d)) << 24;
}

std::wstring nome_padrao() {
  LOGFONTW lf{};
  if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf) && lf.lfFaceName[0]) return lf.lfFaceName;
  return L"Segoe UI";
}

}  // namespace

TTF_Font* abrir_fonte_do_sistema(const std::string& familia, int tamanho, bool negrito) {
  std::wstring nome = familia.empty() ? nome_padrao() : caminho_de(familia).wstring();
  if (nome.size() >= LF_FACESIZE) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return nullptr;
  HFONT gdi = CreateFontW(0, 0, 0, 0, negrito ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, nome.c_str());
  TTF_Font* fonte = nullptr;
  if (gdi) {
    HGDIOBJ antes = SelectObject(dc, gdi);
    // A face inside a collection file would need its index: those fall back.
    bool colecao = GetFontData(dc, tabela('t', 't', 'c', 'f'), 0, nullptr, 0) != GDI_ERROR;
    DWORD tam = colecao ? GDI_ERROR : GetFontData(dc, 0, 0, nullptr, 0);
    if (tam != GDI_ERROR && tam > 0) {
      std::vector<std::uint8_t> bytes(tam);
      if (GetFontData(dc, 0, 0, bytes.data(), tam) == tam) {
        // The face's own style bits (head.macStyle, bit 0 bold): GDI hands
        // the regular file when a family has no bold one.
        std::uint8_t estilo[2] = {0, 0};
        bool negrita = GetFontData(dc, tabela('h', 'e', 'a', 'd'), 44, estilo, 2) == 2 && (estilo[1] & 1);
        memorias().push_back(std::move(bytes));
        auto& m = memorias().back();
        SDL_RWops* rw = SDL_RWFromConstMem(m.data(), static_cast<int>(m.size()));
        fonte = rw ? TTF_OpenFontRW(rw, 1, tamanho) : nullptr;
        if (!fonte) memorias().pop_back();
        if (fonte && negrito && !negrita) TTF_SetFontStyle(fonte, TTF_STYLE_BOLD);
      }
    }
    SelectObject(dc, antes);
    DeleteObject(gdi);
  }
  DeleteDC(dc);
  return fonte;
}

void liberar_fontes_do_sistema() { memorias().clear(); }

}  // namespace ulvarim
