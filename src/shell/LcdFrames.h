// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the instrument draws reaches the window at most once per refresh of the screen. Widgets are
// drawn on the GUI thread only, and a column write must stay cheap: the first write after a frame
// queues one call that schedules the next frame; that frame shows every write up to it.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>

#include "io/Panel.h"

class QWidget;

namespace varek {

class LcdFrames final : public QObject, public PanelView {
 public:
  // `showFrame` repaints the LCD of `window` (on the GUI thread).
  LcdFrames(QWidget& window, std::function<void()> showFrame);
  // A frame of the whole LCD was painted: the next one comes a refresh period after it.
  void Shown() { lastFrame_.restart(); }

 private:
  void ColumnWritten(uint8_t, uint8_t) override { Queue(); }
  void ScreenCleared() override { Queue(); }
  void Queue();     // instrument thread: asks the GUI thread once for the next frame
  void Schedule();  // GUI thread: the next frame one refresh period after the last
  int PeriodMs() const;

  QWidget& window_;
  QTimer timer_;
  std::atomic<bool> queued_{false};  // the instrument drew; a frame is on its way
  QElapsedTimer lastFrame_;          // since the last frame painted
};

}  // namespace varek
