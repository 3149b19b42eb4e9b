// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays a key script on the headless driver, token by token as it is read, settling after each.
#include <atomic>
#include <optional>
#include <string>

#include "Script.h"
#include "core/HeadlessDriver.h"

namespace varek::sim {

struct Outcome {
  enum class Kind : uint8_t { Done, SwitchedOff, NotSettled, Interrupted, BadScript };
  Kind kind = Kind::Done;
  std::string token;      // the token after which the script stopped (empty: at power-on)
  std::optional<std::size_t> unplayed;  // tokens left unplayed, when the script's length is known
  std::string error;      // BadScript: the bad token or the read failure
};

// Reads the whole script once without playing it: true (failed, `error` says why) on a bad token or
// a read failure; `count` is the number of tokens.
bool CheckScript(ScriptReader& script, std::size_t& count, std::string& error, const std::atomic<bool>& interrupt);

// Stops early when the instrument switches itself off, fails to settle, the script turns out bad,
// or `interrupt` is set: between two clicks or ticks, never inside one. `tokens` is the script's
// length when it is known.
Outcome PlayScript(HeadlessDriver& driver, ScriptReader& script, std::optional<std::size_t> tokens,
                   const std::atomic<bool>& interrupt);

}  // namespace varek::sim
