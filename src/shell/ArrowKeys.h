// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard's arrow keys as the front panel's keys. X11 delivers a held key as release and press
// pairs; the releases of the auto-repeat are not real, so the key stays held and its hold ticks grow.
// The repeat filter tells them apart, a release waiting out its grace on a timer.
#include <QObject>
#include <QTimer>
#include <functional>

#include "KeyRepeatFilter.h"

class QKeyEvent;

namespace varek {

class ArrowKeys final : public QObject {
 public:
  // `down` and `up` press and let go of a key code (a code of no key too); `pauseRepeat` holds a
  // key's repeat steps back while its release waits.
  ArrowKeys(std::function<void(int code)> down, std::function<void(int code)> up,
            std::function<void(int code, bool paused)> pauseRepeat);
  void Press(const QKeyEvent& e);
  void Release(const QKeyEvent& e);
  // Drops a release waiting out its grace (the window lets go of every key itself).
  void Forget();

 private:
  void ReleaseHeldBack();  // the grace has passed: the release was real
  void HoldBack(int code);

  std::function<void(int)> down_, up_;
  std::function<void(int, bool)> pauseRepeat_;
  KeyRepeatFilter filter_;
  QTimer grace_;
};

}  // namespace varek
