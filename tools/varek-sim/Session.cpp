// SPDX-License-Identifier: GPL-3.0-or-later
#include "Session.h"

namespace varek::sim {
namespace {

// Runs a script against the headless instrument, or only reads it through to check and count it.
// CheckScript uses the reader up, so it must be rewound before PlayScript plays the same script;
// the count then goes in as `tokens`. PlayScript reads one step at a time and hands it to Play,
// which turns it into driver calls whose true result means failure.
enum class Played : uint8_t { Settled, NotSettled, Interrupted };

// One step, click by click and tick by tick, so that an interruption stops it within one of them.
Played Play(HeadlessDriver& driver, const Step& step, const std::atomic<bool>& interrupt) {
  const auto settled = [](bool failed) { return failed ? Played::NotSettled : Played::Settled; };
  switch (step.kind) {
    case Step::Kind::Down: return settled(driver.Down(step.key));
    case Step::Kind::Up: return settled(driver.Up(step.key));
    case Step::Kind::Tick:
    case Step::Kind::Click:
      for (uint32_t i = 0; i < step.count; ++i) {
        // The first click or tick is not held back, so a step once read plays at least once; with
        // L*3 the flag is tested before the second and the third.
        if (i > 0 && interrupt) return Played::Interrupted;
        const bool failed = step.kind == Step::Kind::Tick ? driver.Tick(1) : driver.Click(step.key);
        if (failed) return Played::NotSettled;
      }
      return Played::Settled;
  }
  return Played::Settled;
}

}  // namespace

bool CheckScript(ScriptReader& script, std::size_t& count, std::string& error, const std::atomic<bool>& interrupt) {
  count = 0;
  Step step;
  for (;;) {
    switch (script.Next(step, error, interrupt)) {
      // A token counts once whatever its repeat, so "L*5 tick" gives 2, the same measure as
      // `played` in PlayScript.
      case ScriptReader::Result::Step: ++count; break;
      case ScriptReader::Result::End: return false;
      case ScriptReader::Result::BadToken: return true;
      case ScriptReader::Result::ReadFailed: return (error = "the script could not be read"), true;
      case ScriptReader::Result::Interrupted: return (error = "interrupted"), true;
    }
  }
}

Outcome PlayScript(HeadlessDriver& driver, ScriptReader& script, std::optional<std::size_t> tokens,
                   const std::atomic<bool>& interrupt) {
  Outcome outcome;
  std::size_t played = 0;
  const auto stop = [&](Outcome::Kind kind) {
    outcome.kind = kind;
    // Only fully settled steps are in `played`: with 5 tokens and a failure on the third, 3 are
    // unplayed. `tokens` must be this script's own count, or the unsigned subtraction could wrap.
    if (tokens) outcome.unplayed = *tokens - played;
    return outcome;
  };
  for (Step step;;) {
    // Tested before the next read, so a switch-off by the last token ends as SwitchedOff with 0
    // unplayed, not as Done.
    if (!driver.Running()) {
      // Only a script of known length can say how much of it was left.
      return stop(Outcome::Kind::SwitchedOff);
    }
    if (interrupt) return stop(Outcome::Kind::Interrupted);
    switch (script.Next(step, outcome.error, interrupt)) {
      case ScriptReader::Result::Step: break;
      case ScriptReader::Result::End: return stop(Outcome::Kind::Done);
      case ScriptReader::Result::Interrupted: return stop(Outcome::Kind::Interrupted);
      case ScriptReader::Result::BadToken: return stop(Outcome::Kind::BadScript);
      case ScriptReader::Result::ReadFailed:
        outcome.error = "the script could not be read";
        return stop(Outcome::Kind::BadScript);
    }
    // Set before playing, so a failure names the step that caused it; a bad token leaves the
    // previous step's name here.
    outcome.token = step.token;
    switch (Play(driver, step, interrupt)) {
      case Played::Settled: ++played; break;
      case Played::NotSettled: return stop(Outcome::Kind::NotSettled);
      case Played::Interrupted: return stop(Outcome::Kind::Interrupted);
    }
  }
}

}  // namespace varek::sim
