#include "Session.h"

namespace varek::sim {
namespace {

// True when the driver did not settle.
bool Play(HeadlessDriver& driver, const Step& step) {
  switch (step.kind) {
    case Step::Kind::Down: return driver.Down(step.key);
    case Step::Kind::Up: return driver.Up(step.key);
    case Step::Kind::Tick: return driver.Tick(static_cast<int>(step.count));
    case Step::Kind::Click:
      for (uint32_t i = 0; i < step.count; ++i)
        if (driver.Click(step.key)) return true;
      return false;
  }
  return false;
}

}  // namespace

Outcome PlayScript(HeadlessDriver& driver, const std::vector<Step>& steps,
                   const std::atomic<bool>& interrupt) {
  Outcome outcome;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    outcome.unplayed = steps.size() - i;
    if (!driver.Running()) return (outcome.kind = Outcome::Kind::SwitchedOff), outcome;
    if (interrupt) return (outcome.kind = Outcome::Kind::Interrupted), outcome;
    outcome.token = steps[i].token;
    if (Play(driver, steps[i])) return (outcome.kind = Outcome::Kind::NotSettled), outcome;
  }
  outcome.unplayed = 0;
  if (!driver.Running()) outcome.kind = Outcome::Kind::SwitchedOff;
  return outcome;
}

}  // namespace varek::sim
