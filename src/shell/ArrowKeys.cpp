// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArrowKeys.h"

#include <QKeyEvent>

#include "io/Panel.h"

namespace varek {
namespace {

// The codes the panel knows for the arrow keys; every other key gets a code that maps to no key.
int KeyCodeOf(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Left: return KeyCodeLeft;
    case Qt::Key_Down: return KeyCodeDown;
    case Qt::Key_Right: return KeyCodeRight;
    default: return 0;
  }
}

}  // namespace

ArrowKeys::ArrowKeys(std::function<void(int)> down, std::function<void(int)> up,
                     std::function<void(int, bool)> pauseRepeat)
    : down_(std::move(down)), up_(std::move(up)), pauseRepeat_(std::move(pauseRepeat)) {
  grace_.setSingleShot(true);
  grace_.setInterval(KeyRepeatFilter::kGraceMs);
  connect(&grace_, &QTimer::timeout, this, [this] { ReleaseHeldBack(); });
}

void ArrowKeys::Press(const QKeyEvent& e) {
  const int code = KeyCodeOf(e);
  if (KeyOfCode(code) < 0) return down_(code);
  int commit = -1;
  const auto action = filter_.Press(code, e.timestamp(), e.isAutoRepeat(), commit);
  if (!filter_.Pending()) grace_.stop();
  if (commit >= 0) up_(commit);
  if (action == KeyRepeatFilter::Action::Press) down_(code);
  else pauseRepeat_(code, false);
}

void ArrowKeys::Release(const QKeyEvent& e) {
  if (e.isAutoRepeat()) return;
  const int code = KeyCodeOf(e);
  if (KeyOfCode(code) < 0) return up_(code);
  int commit = -1;
  filter_.Release(code, e.timestamp(), commit);
  if (commit >= 0) up_(commit);
  HoldBack(code);
}

void ArrowKeys::Forget() {
  grace_.stop();
  filter_.Expire();
}

void ArrowKeys::ReleaseHeldBack() {
  const int code = filter_.Expire();
  if (code >= 0) up_(code);
}

// While a release is held back the key gives no repeat steps: a real release then adds none after the
// user let go, and an auto-repeat's release only pauses the repeat for the moment it takes.
void ArrowKeys::HoldBack(int code) {
  pauseRepeat_(code, true);
  grace_.start();
}

}  // namespace varek
