// SPDX-License-Identifier: GPL-3.0-or-later
#include "LcdFrames.h"

#include <QScreen>
#include <QWidget>
#include <cmath>

namespace varek {

LcdFrames::LcdFrames(QWidget& window, std::function<void()> showFrame) : window_(window) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this, show = std::move(showFrame)] {
    queued_ = false;  // what is drawn from here on asks for the frame after this one
    show();
  });
  lastFrame_.start();
}

void LcdFrames::Queue() {
  if (queued_.exchange(true)) return;
  QMetaObject::invokeMethod(this, [this] { Schedule(); }, Qt::QueuedConnection);
}

void LcdFrames::Schedule() {
  if (timer_.isActive()) return;
  const qint64 wait = PeriodMs() - lastFrame_.elapsed();
  timer_.start(static_cast<int>(wait > 0 ? wait : 0));
}

// The refresh period of the window's screen, rounded up so that frames never come faster; 60 Hz
// where the platform does not tell.
int LcdFrames::PeriodMs() const {
  qreal rate = window_.screen() ? window_.screen()->refreshRate() : 0;
  if (rate < 24 || rate > 500) rate = 60;
  return static_cast<int>(std::ceil(1000.0 / rate));
}

}  // namespace varek
