// A scripted player for the end-to-end runs. It watches the running screen's
// record the way a sighted helper watches the board, and answers with at most
// one key press per frame, pushed into SDL's queue like a real key: it walks
// (around walls, breaking the fragile ones), collects, shoots, heals and
// opens gates. Nothing here touches the game's state.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "constants.h"
#include "game/clima.h"
#include "game/conteudo.h"
#include "jogo.h"

namespace ulvarim::teste {

inline void apertar(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.state = SDL_PRESSED;
  ev.key.repeat = 0;
  ev.key.keysym.sym = k;
  ev.key.keysym.mod = mod;
  SDL_PushEvent(&ev);
}

inline void fechar_janela() {
  SDL_Event ev{};
  ev.type = SDL_QUIT;
  SDL_PushEvent(&ev);
}

class Jogador {
 public:
  // Kamikaze walks into the nearest dog and never fights: the way to lose.
  enum class Modo { Normal, Kamikaze };
  Modo modo = Modo::Normal;
  // In the tutorial: ask for the objective after the first step, and visit
  // these tiles (items) before the document.
  bool perguntar_objetivo = false;
  std::vector<Pos> primeiros_alvos;
  // Visit the first survivor of the stock roster in the first hub and talk.
  bool conversar_no_primeiro_hub = false;

  int hubs = 0, fases = 0;
  std::uint64_t teclas = 0;

  // Called once per frame from the test clock's hook.
  void quadro() {
    const TelaEmJogo& t = tela_em_jogo();
    if (!t.estado) return;
    if (t.estado != tela_ || t.zona_segura() != zona_) {
      tela_ = t.estado;
      zona_ = t.zona_segura();
      (zona_ ? hubs : fases) += 1;
      espera_ = 0;
      ja_perguntou_ = false;
      conversou_ = false;
      alvos_ = std::deque<Pos>(primeiros_alvos.begin(), primeiros_alvos.end());
    }
    if (zona_)
      jogar_zona(*t.estado, t.portao);
    else
      jogar_fase(*t.fase);
  }

 private:
  const Mundo* tela_ = nullptr;
  bool zona_ = false;
  int espera_ = 0;
  bool ja_perguntou_ = false;
  bool conversou_ = false;
  std::deque<Pos> alvos_;

  void tecla(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    apertar(k, mod);
    ++teclas;
  }

  static int conta(const std::map<std::string, int>& m, const std::string& k) {
    auto it = m.find(k);
    return it == m.end() ? 0 : it->second;
  }

  static bool bloqueado(const Mundo& e, int x, int y) {
    if (e.paredes.count(Pos{x, y})) return true;
    for (const auto& p : e.paredes_quebraveis)
      if (p.x == x && p.y == y) return true;
    return false;
  }
  static bool quebravel(const Mundo& e, int x, int y) {
    for (const auto& p : e.paredes_quebraveis)
      if (p.x == x && p.y == y) return true;
    return false;
  }

  // First step of a shortest walk to any tile within `raio` of `alvo`.
  // Fragile walls are crossed only when nothing else gets there; `quebrar`
  // then says the step is onto one (press F instead).
  static std::optional<Pos> primeiro_passo(const Mundo& e, Pos alvo, double raio, bool& quebrar) {
    for (int atravessar = 0; atravessar < 2; ++atravessar) {
      std::array<std::array<int, MAP_SIZE>, MAP_SIZE> veio{};
      for (auto& l : veio) l.fill(-1);
      std::deque<Pos> fila{{e.player_x, e.player_y}};
      veio[e.player_x][e.player_y] = e.player_x * MAP_SIZE + e.player_y;
      while (!fila.empty()) {
        Pos p = fila.front();
        fila.pop_front();
        if (distancia(p, alvo) <= raio) {
          Pos passo = p;
          while (true) {
            int v = veio[passo.x][passo.y];
            Pos ant{v / MAP_SIZE, v % MAP_SIZE};
            if (ant == Pos{e.player_x, e.player_y}) break;
            passo = ant;
          }
          quebrar = quebravel(e, passo.x, passo.y);
          return passo;
        }
        const Pos viz[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
        for (Pos n : viz) {
          if (n.x < 0 || n.y < 0 || n.x >= MAP_SIZE || n.y >= MAP_SIZE || veio[n.x][n.y] >= 0) continue;
          if (e.paredes.count(n)) continue;
          if (!atravessar && bloqueado(e, n.x, n.y)) continue;
          veio[n.x][n.y] = p.x * MAP_SIZE + p.y;
          fila.push_back(n);
        }
      }
    }
    return std::nullopt;
  }

  static SDL_Keycode tecla_do_passo(const Mundo& e, Pos passo) {
    if (passo.x > e.player_x) return SDLK_RIGHT;
    if (passo.x < e.player_x) return SDLK_LEFT;
    if (passo.y > e.player_y) return SDLK_DOWN;
    return SDLK_UP;
  }

  // True when a key was pressed.
  bool andar(const Mundo& e, Pos alvo, double raio, bool cuidado) {
    if (distancia(e.player_x, e.player_y, alvo.x, alvo.y) <= raio) return false;
    bool quebrar = false;
    auto passo = primeiro_passo(e, alvo, raio, quebrar);
    if (!passo) return false;
    if (quebrar) {
      tecla(SDLK_f);
      return true;
    }
    if (cuidado && !passo_seguro(e, *passo)) {
      // Let the dogs come into range; after a long wait, go on regardless.
      if (++espera_ < 90) return false;
    }
    espera_ = 0;
    tecla(tecla_do_passo(e, *passo));
    return true;
  }

  static double limiar_alerta(const CaoZumbi& c, Clima clima) {
    return linha(c.tipo).alerta * mod_ouvido(clima);
  }

  // A step is safe when no dog can turn on the new tile and reach it in the
  // same frame; dogs that close in further are shot on the next frame.
  static bool passo_seguro(const Mundo& e, Pos n) {
    for (const CaoZumbi& c : e.caes) {
      double d = distancia(c.x, c.y, n.x, n.y);
      if (c.alerta && d <= 12) return false;
      if (d <= std::max(limiar_alerta(c, e.clima_atual) + 0.05, 2.95)) return false;
    }
    return true;
  }

  void jogar_zona(const Mundo& h, Pos portao) {
    if (conversar_no_primeiro_hub && hubs == 1 && !conversou_) {
      const Npc& npc = NPCS_ZONA_SEGURA().front();
      if (distancia(h.player_x, h.player_y, npc.x, npc.y) <= 2) {
        conversou_ = true;
        tecla(SDLK_RETURN);
        return;
      }
      andar(h, Pos{npc.x, npc.y}, 2, false);
      return;
    }
    if (!h.itens.empty()) {
      const Item* perto = &h.itens.front();
      for (const Item& i : h.itens)
        if (distancia(h.player_x, h.player_y, i.x, i.y) < distancia(h.player_x, h.player_y, perto->x, perto->y))
          perto = &i;
      if (distancia(h.player_x, h.player_y, perto->x, perto->y) <= 2.5) {
        tecla(SDLK_g);
        return;
      }
      if (andar(h, Pos{perto->x, perto->y}, 2.5, false)) return;
    }
    if (distancia(h.player_x, h.player_y, portao.x, portao.y) <= 2.5) {
      tecla(SDLK_RETURN, KMOD_LSHIFT);
      return;
    }
    andar(h, portao, 2.5, false);
  }

  static SDL_Keycode tecla_da_arma(const std::string& arma) {
    if (arma == "escopeta") return SDLK_2;
    if (arma == "smg") return SDLK_3;
    return SDLK_1;
  }

  // The longest reach that still has rounds.
  static std::string melhor_arma(const Mundo& e) {
    for (const char* a : {"escopeta", "smg", "pistola"}) {
      bool liberada = false;
      for (const auto& l : e.carga().armas_liberadas) liberada = liberada || l == a;
      if (liberada && conta(e.carga().municao, a) + conta(e.carga().reserva, a) > 0) return a;
    }
    return e.carga().arma_atual;
  }

  const CaoZumbi* cao_mais_perto(const Mundo& e) const {
    const CaoZumbi* perto = nullptr;
    for (const CaoZumbi& c : e.caes)
      if (!perto || distancia(c.x, c.y, e.player_x, e.player_y) <
                        distancia(perto->x, perto->y, e.player_x, e.player_y))
        perto = &c;
    return perto;
  }

  void jogar_fase(const MundoDaFase& e) {
    const int px = e.player_x, py = e.player_y;
    const CaoZumbi* perto = cao_mais_perto(e);
    const double d_cao = perto ? distancia(perto->x, perto->y, px, py) : 1e9;

    if (modo == Modo::Kamikaze) {
      if (perto) andar(e, Pos{perto->x, perto->y}, 0, false);
      return;
    }

    // Fight first.
    const std::string& arma = e.carga().arma_atual;
    const double alcance = WEAPONS().at(arma).alcance;
    const int pente = conta(e.carga().municao, arma), reserva = conta(e.carga().reserva, arma);
    if (d_cao <= alcance) {
      if (pente > 0) return tecla(SDLK_SPACE);
      if (reserva > 0) return tecla(SDLK_r);
    }
    const std::string melhor = melhor_arma(e);
    if (melhor != arma) return tecla(tecla_da_arma(melhor));
    if (reserva > 0 && (pente == 0 || (pente < WEAPONS().at(arma).mag / 2 && d_cao > 8))) return tecla(SDLK_r);

    // Look after yourself.
    const auto& inv = e.carga().inventario;
    const bool cura = e.carga().vida < e.carga().vida_max && conta(inv, "kit_medico") > 0;
    if (cura || (e.carga().armor == 0 && conta(inv, "colete") > 0)) return tecla(SDLK_h);

    // The tutorial's second lesson.
    if (perguntar_objetivo && !ja_perguntou_ && e.fase_texto == 1) {
      ja_perguntou_ = true;
      return tecla(SDLK_n);
    }

    // Objective keys and anything within reach.
    if (e.objetivo_tipo == Objetivo::Refem && !e.refem_resgatado && distancia(Pos{px, py}, e.refem) <= linha(Objetivo::Refem).alcance)
      return tecla(SDLK_g);
    if (e.objetivo_tipo == Objetivo::Gerador && !e.objetivo_concluido && distancia(Pos{px, py}, e.gerador) <= linha(Objetivo::Gerador).alcance)
      return tecla(SDLK_RETURN);
    for (const Pos& d : pendentes(e))
      if (distancia(Pos{px, py}, d) <= 2.5) return tecla(SDLK_g);
    for (const Item& i : e.itens)
      if (distancia(px, py, i.x, i.y) <= 2.5) return tecla(SDLK_g);

    // Where to go next.
    while (!alvos_.empty()) {
      bool ainda_la = false;
      for (const Item& i : e.itens) ainda_la = ainda_la || (Pos{i.x, i.y} == alvos_.front());
      if (ainda_la) break;
      alvos_.pop_front();
    }
    if (!alvos_.empty()) {
      andar(e, alvos_.front(), 2.5, true);
      return;
    }
    if (!e.objetivo_concluido) {
      if (e.objetivo_tipo == Objetivo::Gerador) {
        andar(e, e.gerador, 2.2, true);
      } else if (e.objetivo_tipo == Objetivo::Refem) {
        andar(e, e.refem, 2.3, true);
      } else if (e.objetivo_tipo == Objetivo::Horda) {
        if (perto) andar(e, Pos{perto->x, perto->y}, 0, true);
      } else {
        auto faltam = pendentes(e);
        if (!faltam.empty()) andar(e, mais_perto(Pos{px, py}, faltam), 2.5, true);
      }
      return;
    }
    andar(e, e.saida, 1.5, true);
  }

  static std::vector<Pos> pendentes(const MundoDaFase& e) {
    std::vector<Pos> faltam;
    for (const Pos& d : e.docs) {
      bool coletado = false;
      for (const Pos& c : e.docs_coletados) coletado = coletado || c == d;
      if (!coletado) faltam.push_back(d);
    }
    return faltam;
  }

  static Pos mais_perto(Pos de, const std::vector<Pos>& v) {
    Pos m = v.front();
    for (const Pos& p : v)
      if (distancia(de, p) < distancia(de, m)) m = p;
    return m;
  }
};

}  // namespace ulvarim::teste
