// The platform of a real machine: SDL's window, renderer and event queue,
// the menus' fonts, the mixer and its sound bank (audio.h), the speech
// clients (fala_rota.h) and a clock that sleeps precisely and wakes on input.
#pragma once
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>

#include "porta.h"

namespace ulvarim {

struct Tela {
  SDL_Window* janela = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// The 1024 by 600 window captioned "Ulvarim". Throws std::runtime_error on failure.
Tela criar_tela();
void destruir_tela(Tela& tela);

Tecla traduzir_tecla(SDL_Keycode codigo);

// Pictures shown so far: how a test sees a screen rest.
std::uint64_t imagens_mostradas();

class PlataformaSDL : public Plataforma {
 public:
  // Draws into `tela`, which its owner keeps and closes; with no window
  // (Tela{}) nothing is drawn and the rest works alike.
  explicit PlataformaSDL(Tela tela = {}) : tela_(tela) {}
  Tela& tela() { return tela_; }

  std::optional<Evento> proximo_evento() override;
  void descartar_eventos() override;
  void limpar(Cor cor) override;
  void desenhar_ponto(int cx, int cy, int raio, Cor cor) override;
  void desenhar_texto(const std::string& texto, int tamanho, bool negrito, Cor cor, int topo) override;
  void mostrar() override;
  ViaDaFala dizer(const std::string& texto, bool interromper) override;
  void avisar(const std::string& texto) override;
  bool voz_ocupada() override;
  RotaFala rota() override;
  ViaDaFala via() override;
  bool carregado(const std::string& nome) const override;
  Tocada tocar(const std::string& nome, bool repetir, std::optional<double> pan) override;
  Tocada tocar_na_grade(const std::string& nome, double pan, int dx, int dy) override;
  void parar(const std::string& nome) override;
  void tocar_musica(const std::string& arquivo, int loops) override;
  void parar_musica() override;
  void atualizar_volumes() override;
  void pausar(bool pausado) override;
  void tick(int fps) override;
  void esperar(int fps, const std::function<bool()>& atender, bool parado) override;

 private:
  // Counts the frame and sets the deadline of its end.
  std::chrono::steady_clock::duration comecar(int fps);
  Tela tela_;
  std::chrono::steady_clock::time_point proximo_{};
  int fps_ = 0;
};

}  // namespace ulvarim
