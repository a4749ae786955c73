// The platform with no machine behind it: events from a queue its owner
// fills, no picture, speech as printed lines, no sound (the cue journal
// still sees every cue), and a wait that returns at once and runs a hook.
// Tests, replays and the listener bot play on it.
#pragma once
#include <deque>

#include "porta.h"

namespace ulvarim {

class PlataformaNula : public Plataforma {
 public:
  // `gancho` runs at the end of each frame's wait, with the frame's number
  // (push events, look at state, end the screen).
  explicit PlataformaNula(std::function<void(std::uint64_t quadro)> gancho = {})
      : gancho_(std::move(gancho)) {}
  void definir_gancho(std::function<void(std::uint64_t)> g) { gancho_ = std::move(g); }
  // The events the screens take next, in order.
  std::deque<Evento> eventos;
  // The rate of the last frame waited for.
  int ultimo_fps() const { return ultimo_fps_; }

  std::optional<Evento> proximo_evento() override;
  void descartar_eventos() override { eventos.clear(); }
  void limpar(Cor) override {}
  void desenhar_ponto(int, int, int, Cor) override {}
  void desenhar_texto(const std::string&, int, bool, Cor, int) override {}
  void mostrar() override {}
  ViaDaFala dizer(const std::string& texto, bool interromper) override;
  void avisar(const std::string&) override {}
  bool voz_ocupada() override { return false; }
  RotaFala rota() override { return RotaFala::terminal; }
  ViaDaFala via() override { return ViaDaFala::Texto; }
  bool carregado(const std::string&) const override { return false; }
  Tocada tocar(const std::string&, bool, std::optional<double>) override { return {}; }
  Tocada tocar_na_grade(const std::string&, double, int, int) override { return {}; }
  void parar(const std::string&) override {}
  void tocar_musica(const std::string&, int) override {}
  void parar_musica() override {}
  void atualizar_volumes() override {}
  void pausar(bool) override {}
  void tick(int fps) override;
  void esperar(int fps, const std::function<bool()>&, bool) override { tick(fps); }

 private:
  std::function<void(std::uint64_t)> gancho_;
  int ultimo_fps_ = 0;
};

}  // namespace ulvarim
