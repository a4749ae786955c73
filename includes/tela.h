// Drawing only when the picture changes, which every screen shares.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace ulvarim {

// Drawing only when the picture changes. A screen keeps one and asks it each
// frame whether to draw, giving what its picture shows summed up as text: yes
// when that differs from what it last drew, when another screen has drawn
// since, or when the window lost its picture (shown again, uncovered,
// resized). A screen where nothing changes then costs little more than its
// wait.
class Pintura {
 public:
  bool precisa(const std::string& quadro);

 private:
  std::optional<std::string> ultimo_;
  std::uint64_t geracao_ = 0;
};
// The window no longer shows what a screen last drew: the platform says so,
// and every screen draws again.
void imagem_perdida();
// Every frame drawn again, as the screens did before they rested: only for
// the benchmark that sets the two figures side by side.
void desenhar_todo_quadro(bool sim);

}  // namespace ulvarim
