#pragma once
// The simulator's key script: tokens separated by blanks or new lines, '#' to the end of a line a
// comment. L, R, F click a key (N clicks with L*N); +L / -L press and release it; tick and tick*N
// are 100 ms timer ticks.
#include <cstdint>
#include <string>
#include <vector>

#include "io/Panel.h"

namespace varek::sim {

struct Step {
  enum class Kind : uint8_t { Click, Down, Up, Tick };
  Kind kind = Kind::Tick;
  Key key = KeyLeft;     // Click, Down, Up
  uint32_t count = 1;    // Click, Tick
  std::string token;     // as written, for messages
};

// Parses `text` into steps. On an unknown token returns true (failed) and names it in `error`.
bool ParseScript(const std::string& text, std::vector<Step>& steps, std::string& error);

}  // namespace varek::sim
