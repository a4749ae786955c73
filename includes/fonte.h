// The menus' font: "Arial" looked up by name through the system's own font
// mechanism (fontconfig, or GDI on Windows) or else the system's default
// face, opened once per size and weight, and centred text.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <string>

namespace ulvarim {

// The system's font named `familia` ("" for the system's default face) at
// `tamanho`, bold or regular; nullptr when none can be opened. Drawn bold
// when the face found has no bold of its own.
TTF_Font* abrir_fonte_do_sistema(const std::string& familia, int tamanho, bool negrito);
// Releases what the lookups above keep; runs after every font is closed.
void liberar_fontes_do_sistema();

// Systems with fontconfig: the font file fontconfig answers for `familia` (bold or regular) and whether
// that face is itself bold. Empty `arquivo` when nothing answers.
struct FonteEncontrada {
  std::string arquivo;
  int indice = 0;
  bool negrita = false;
};
FonteEncontrada procurar_fonte(const std::string& familia, bool negrito);

// "Arial" at `tamanho`, bold or regular, opened on first use and kept. Falls
// back to the platform's default face; nullptr when no font can be opened at
// all, and then the menus draw no text.
TTF_Font* fonte_menu(int tamanho, bool negrito);

// Closes every cached font and releases fontconfig. Must run before TTF_Quit;
// the next fonte_menu opens them again.
void liberar_fontes();

// Antialiased text with its left edge at WIDTH // 2 - (width // 2) and its top
// edge at `topo`. Draws nothing without a font.
void desenhar_texto_centrado(SDL_Renderer* renderer, const std::string& texto, int tamanho, bool negrito,
                             SDL_Color cor, int topo);
// Tests read every text a screen draws (whether or not a font was found).
void definir_observador_de_texto(std::function<void(const std::string&)> observador);

}  // namespace ulvarim
