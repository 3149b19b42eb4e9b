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
  std::string last;
  for (const Step& step : steps) {
    if (!driver.Running()) return {Outcome::Kind::SwitchedOff, last};
    if (interrupt) return {Outcome::Kind::Interrupted, last};
    if (Play(driver, step)) return {Outcome::Kind::NotSettled, step.token};
    last = step.token;
  }
  if (!driver.Running()) return {Outcome::Kind::SwitchedOff, last};
  return {Outcome::Kind::Done, last};
}

}  // namespace varek::sim
