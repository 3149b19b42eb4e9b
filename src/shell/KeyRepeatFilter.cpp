// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyRepeatFilter.h"

namespace varek {

void KeyRepeatFilter::Release(int code, uint64_t time, int& commit) {
  commit = Expire();
  heldBack_ = code;
  heldBackTime_ = time;
}

KeyRepeatFilter::Action KeyRepeatFilter::Press(int code, uint64_t time, bool markedRepeat, int& commit) {
  commit = -1;
  if (heldBack_ == code && (markedRepeat || time == heldBackTime_)) {
    heldBack_ = -1;
    return Action::StillHeld;
  }
  commit = Expire();
  // A repeat whose release came so late that its grace had passed: the key was let go of already, and
  // the repeat must not press it again.
  if (code == lastReleased_ && time == lastReleasedTime_) return Action::StillHeld;
  return Action::Press;
}

int KeyRepeatFilter::Expire() {
  const int code = heldBack_;
  if (code >= 0) {
    lastReleased_ = code;
    lastReleasedTime_ = heldBackTime_;
  }
  heldBack_ = -1;
  return code;
}

}  // namespace varek
