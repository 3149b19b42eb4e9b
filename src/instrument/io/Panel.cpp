// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/Panel.h"

namespace varek {

// Passes key presses, wake-ups, connected lines and record changes to the instrument, and display
// notices back to the view. Three locks split the state: DisplayLock covers the keys, waitMutex_
// the wait flags and lineMutex_ what is handed over. A sender first stores its news, releases that
// lock and then calls Wake, which Wait consumes on the instrument side. A driver follows the same
// flags through idleCv_, and a power cut turns the instrument's waits into a PowerCut exception.
int KeyOfCode(int code) {
  switch (code) {
    case KeyCodeLeft: return KeyLeft;
    case KeyCodeDown: return KeyRight;
    case KeyCodeRight: return KeyF;
    default: return -1;
  }
}

void Panel::NotifyColumnWritten(uint8_t page, uint8_t column) {
  // Set before the view is told: set afterwards, a frame shown in between would leave the flag up
  // with nothing new to show.
  displayChanged_.store(true, std::memory_order_relaxed);
  if (PanelView* view = view_.load()) view->ColumnWritten(page, column);
}

void Panel::NotifyMemoryCommitted() {
  if (PanelView* view = view_.load()) view->MemoryCommitted();
}

void Panel::NotifyScreenCleared() {
  displayChanged_.store(true, std::memory_order_relaxed);
  if (PanelView* view = view_.load()) view->ScreenCleared();
}

void Panel::KeyDown(int code) {
  bool pressed = false;
  {
    std::lock_guard<std::recursive_mutex> guard(DisplayLock);
    const int key = KeyOfCode(code);
    const uint8_t bit = static_cast<uint8_t>(1u << (key < 0 ? 0 : key));
    // A key code repeated while the key is held is no new press; it only wakes the instrument.
    if (key >= 0 && !(HeldKeys & bit)) {
      HeldKeys |= bit;
      // A count left from presses already read starts again: two taps before a read give 2, a tap
      // after it gives 1.
      if (!(PressedKeys & bit)) PressCount[key] = 0;
      if (PressCount[key] < 255) ++PressCount[key];
      PressedKeys |= bit;
      HoldTicks[key] = 1;
      RepeatPaused &= static_cast<uint8_t>(~bit);
      if (key == KeyLeft) KeyLeftDown = true;
      if (key == KeyRight) KeyRightDown = true;
      pressed = true;
    }
  }
  // This must come before Wake: a wait that ended first would not know that a key had ended it.
  if (pressed) KeyChanged();
  Wake();
}

void Panel::KeyUp(int code) {
  const int key = KeyOfCode(code);
  if (key < 0) return;
  {
    std::lock_guard<std::recursive_mutex> guard(DisplayLock);
    if (!(HeldKeys & (1u << key))) return;
    HoldTicks[key] = 0;
    HeldKeys &= static_cast<uint8_t>(~(1u << key));
    RepeatPaused &= static_cast<uint8_t>(~(1u << key));
    if (key == KeyLeft) KeyLeftDown = false;
    if (key == KeyRight) KeyRightDown = false;
  }
  KeyChanged();
  Wake();
}

void Panel::PauseRepeat(int code, bool paused) {
  const int key = KeyOfCode(code);
  if (key < 0) return;
  {
    std::lock_guard<std::recursive_mutex> guard(DisplayLock);
    const auto bit = static_cast<uint8_t>(1u << key);
    if (paused && (HeldKeys & bit)) RepeatPaused |= bit;
    if (!paused) RepeatPaused &= static_cast<uint8_t>(~bit);
  }
  if (!paused) Wake();
}

void Panel::KeyChanged() {
  std::lock_guard<std::mutex> guard(waitMutex_);
  keyChanged_ = true;
}

void Panel::AdvanceHoldTicks() {
  std::lock_guard<std::recursive_mutex> guard(DisplayLock);
  // A press starts the count at 1, and after 255 it goes on from 0.
  for (int key = 0; key < 3; ++key)
    if (HeldKeys & (1u << key)) HoldTicks[key] = static_cast<int16_t>((HoldTicks[key] + 1) % 256);
}

void Panel::Wake() {
  std::lock_guard<std::mutex> guard(waitMutex_);
  wakePending_ = true;
  wakeCv_.notify_all();
}

void Panel::Pause() {
  std::lock_guard<std::mutex> guard(waitMutex_);
  wakePending_ = false;
}

void Panel::CutPower() {
  std::lock_guard<std::mutex> guard(waitMutex_);
  powerCut_ = true;
  wakeCv_.notify_all();
}

void Panel::WaitForWake() { Wait(false); }

void Panel::WaitForFrame() { Wait(true); }

void Panel::Wait(bool forFrame) {
  std::unique_lock<std::mutex> lock(waitMutex_);
  // Checked on entry as well as after the wait, so a cut made while the instrument was running
  // stops it here without sleeping.
  if (powerCut_) throw PowerCut{};
  if (!forFrame && keyWakeKept_) {
    // A key changed while a read waited for a frame: this wait is the screen's own, which must see
    // that key before it sleeps.
    keyWakeKept_ = false;
    return;
  }
  if (!wakePending_) {
    waiting_ = true;
    waitingForFrame_ = forFrame;
    idleCv_.notify_all();
    clock_.WaitUntil(lock, wakeCv_, [&] { return wakePending_ || powerCut_; });
    waiting_ = false;
    waitingForFrame_ = false;
  }
  // However many wake-ups came before this point, they count as one.
  wakePending_ = false;
  if (keyChanged_) {
    keyChanged_ = false;
    keyWakeKept_ = forFrame;
  }
  if (powerCut_) throw PowerCut{};
}

bool Panel::IsIdle() {
  std::lock_guard<std::mutex> guard(waitMutex_);
  // waiting_ stays true until the woken thread gets the lock back, so a pending wake-up already
  // means it is no longer idle.
  return waiting_ && !wakePending_;
}

bool Panel::WaitsForFrame() {
  std::lock_guard<std::mutex> guard(waitMutex_);
  return waiting_ && waitingForFrame_ && FramePending();
}

void Panel::Sleep(uint32_t ms) {
  std::unique_lock<std::mutex> lock(waitMutex_);
  // A wake-up that comes during the pause stays in wakePending_ for the next wait.
  if (!powerCut_) clock_.Sleep(ms, lock, wakeCv_, powerCut_);
  if (powerCut_) throw PowerCut{};
}

void Panel::CheckPower() {
  if (PowerIsCut()) throw PowerCut{};
}

bool Panel::PowerIsCut() {
  std::lock_guard<std::mutex> guard(waitMutex_);
  return powerCut_;
}

void Panel::SetRunning(bool running) {
  std::lock_guard<std::mutex> guard(waitMutex_);
  running_ = running;
  // Lets WaitUntilIdle see that the thread has ended instead of running into its watchdog.
  idleCv_.notify_all();
}

bool Panel::IsRunning() {
  std::lock_guard<std::mutex> guard(waitMutex_);
  return running_;
}

bool Panel::WaitUntilIdle(std::chrono::milliseconds watchdog) {
  std::unique_lock<std::mutex> lock(waitMutex_);
  return idleCv_.wait_for(lock, watchdog, [&] { return !running_ || (waiting_ && !wakePending_); });
}

void Panel::ConnectLine(std::shared_ptr<const LineData> line) {
  {
    std::lock_guard<std::mutex> lock(lineMutex_);
    // A line not yet taken is replaced, so the instrument gets only the latest one.
    connectedLine_ = std::move(line);
  }
  Wake();
}

std::shared_ptr<const LineData> Panel::TakeConnectedLine() {
  std::lock_guard<std::mutex> lock(lineMutex_);
  // Moving out leaves the member null, so each connected line is taken once.
  return std::move(connectedLine_);
}

void Panel::AskRecordChange(RecordChange change) {
  {
    std::lock_guard<std::mutex> lock(lineMutex_);
    recordChanges_.push_back(std::move(change));
  }
  Wake();
}

bool Panel::TakeRecordChange(RecordChange& change) {
  std::lock_guard<std::mutex> lock(lineMutex_);
  // When nothing is queued, the caller's change stays untouched.
  if (recordChanges_.empty()) return false;
  change = std::move(recordChanges_.front());
  recordChanges_.pop_front();
  return true;
}

}  // namespace varek
