// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/HeadlessDriver.h"

#include <mutex>

namespace varek {

// The names do not line up: KeyRight is sent as the down arrow and KeyF as the right arrow.
int CodeOfKey(Key key) {
  switch (key) {
    case KeyLeft: return KeyCodeLeft;
    case KeyRight: return KeyCodeDown;
    case KeyF: return KeyCodeRight;
  }
  return -1;
}

HeadlessDriver::HeadlessDriver(std::chrono::milliseconds watchdog) : watchdog_(watchdog) {
  panel_.SetFramePacing(true);
}

HeadlessDriver::~HeadlessDriver() { CutPower(); }

bool HeadlessDriver::PowerOn(bool serviceMode) {
  // A driver starts its instrument once; a second PowerOn or Run counts as a failure.
  if (Started()) return true;
  panel_.BacklightOn = true;
  varek_ = std::make_unique<TVarekThread>(panel_, true, serviceMode);
  varek_->Resume();
  return Settle();
}

bool HeadlessDriver::Run(std::function<void(Instrument&)> body) {
  if (Started()) return true;
  body_ = std::make_unique<InstrumentThread>(panel_, [this, run = std::move(body)] { run(instrument_); });
  body_->Start();
  return Settle();
}

Instrument& HeadlessDriver::ins() { return varek_ ? varek_->instrument() : instrument_; }

bool HeadlessDriver::Down(Key key) {
  panel_.KeyDown(CodeOfKey(key));
  return Settle();
}

bool HeadlessDriver::Up(Key key) {
  panel_.KeyUp(CodeOfKey(key));
  return Settle();
}

// If the press does not settle, the release is never sent and the key stays down.
bool HeadlessDriver::Click(Key key) { return Down(key) || Up(key); }

bool HeadlessDriver::Tick(int n) {
  for (int k = 0; k < n; ++k) {
    // Adds only what the frames have not already used: after six frames the clock stands at 83 ms,
    // so 17 ms complete the tick.
    clock_.Advance(100 - frameMs_);
    framesThisTick_ = 0;
    frameMs_ = 0;
    panel_.AdvanceHoldTicks();
    panel_.Wake();
    if (Settle()) return true;
  }
  return false;
}

// Each pass waits for idle, then shows one frame if the instrument wants one and the tick has some
// left. The frame may set it working again, hence the loop.
bool HeadlessDriver::Settle() {
  for (;;) {
    if (!panel_.WaitUntilIdle(watchdog_)) return true;
    if (framesThisTick_ == kFramesPerTick || !panel_.WaitsForFrame()) return false;
    ShowFrame();
  }
}

// Frame k after a tick shows at k * 100 / 6 ms (0, 16, 33, 50, 66, 83).
void HeadlessDriver::ShowFrame() {
  const auto at = static_cast<uint32_t>(framesThisTick_ * 100 / kFramesPerTick);
  // Advances by the gap since the previous frame: frame 2 is due at 33 ms, and with 16 already
  // counted the clock moves 17.
  clock_.Advance(at - frameMs_);
  frameMs_ = at;
  ++framesThisTick_;
  ++framesShown_;
  {
    std::lock_guard<std::recursive_mutex> guard(panel_.DisplayLock);
    panel_.FrameShown();
  }
  panel_.Wake();
}

void HeadlessDriver::CutPower() {
  if (varek_) varek_->CutPower();
  if (body_) body_->CutPower();
}

bool HeadlessDriver::Running() { return panel_.IsRunning(); }

}  // namespace varek
