// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells the X server's auto-repeat of a held key from real releases and presses. A held key arrives as
// release and press pairs with one timestamp; the toolkit marks them only when it sees the press
// already queued, which fails when the program runs late (a screen grabber, a loaded machine). So a
// release is held back for a short grace: a press of the same key with the release's timestamp (or
// marked as a repeat) within it shows the key was never let go.
#include <cstdint>

namespace varek {

class KeyRepeatFilter {
 public:
  static constexpr int kGraceMs = 60;

  enum class Action { Press, StillHeld };

  // A release the toolkit did not mark as a repeat; a release still held back for another key is
  // returned in `commit` (the caller lets go of it now), else -1. The caller waits kGraceMs, then calls
  // Expire unless a press decided first.
  void Release(int code, uint64_t time, int& commit);
  // A press: StillHeld when it repeats the release held back (or one already let go of at the same
  // moment); a release held back that the press shows was real is returned in `commit`, else -1.
  Action Press(int code, uint64_t time, bool markedRepeat, int& commit);
  // The grace has passed: the release held back, if any, is real. Returns its code, else -1.
  int Expire();
  bool Pending() const { return heldBack_ >= 0; }

 private:
  int heldBack_ = -1;
  uint64_t heldBackTime_ = 0;
  int lastReleased_ = -1;  // the last release let go of at its grace's end, and its timestamp
  uint64_t lastReleasedTime_ = 0;
};

}  // namespace varek
