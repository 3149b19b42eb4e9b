#pragma once
// Plays a key script on the headless driver, token by token, settling after each.
#include <atomic>
#include <string>
#include <vector>

#include "Script.h"
#include "core/HeadlessDriver.h"

namespace varek::sim {

struct Outcome {
  enum class Kind : uint8_t { Done, SwitchedOff, NotSettled, Interrupted };
  Kind kind = Kind::Done;
  std::string token;      // the token after which the script stopped (empty: at power-on)
  std::size_t unplayed = 0;  // tokens left unplayed
};

// Stops early when the instrument switches itself off, fails to settle, or `interrupt` is set.
Outcome PlayScript(HeadlessDriver& driver, const std::vector<Step>& steps,
                   const std::atomic<bool>& interrupt);

}  // namespace varek::sim
