// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include "FrontPanelLayout.h"
#include "platform/SettingsKey.h"

namespace varek {
namespace {

constexpr int kFrameWaitMs = 1000;  // the longest wait for a window manager's frame

// Writes the watched window's geometry under its key as it hides.
class PlaceKeeper final : public QObject {
 public:
  PlaceKeeper(QWidget& window, const QString& key) : QObject(&window), key_(key) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Hide)
      UserSettings().setValue(key_, static_cast<QWidget*>(watched)->geometry());
    return false;
  }

 private:
  QString key_;
};

// Runs its action once the window manager has framed the watched window (`once`), or at every look
// while it is framed, for the toolkit may still grow the window to its minimum then; then goes. The
// toolkit tells no event when the frame arrives (a window placed by its own area keeps it), so from
// the window's showing its frame is looked at every few milliseconds, for a second; a window no
// window manager frames gets the action at the end only where `evenUnframed`.
class FrameWatch final : public QObject {
 public:
  FrameWatch(QWidget& window, std::function<void()> then, bool once, bool evenUnframed)
      : QObject(&window), window_(window), then_(std::move(then)), once_(once), evenUnframed_(evenUnframed) {
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { Look(); });
    if (window.isVisible()) poll_.start();
    else window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show && !poll_.isActive()) poll_.start();
    return false;
  }

 private:
  static constexpr int kPollMs = 25;
  static constexpr int kPolls = kFrameWaitMs / kPollMs;

  void Look() {
    const bool framed = !FrameMargins(window_).isNull(), last = ++polls_ >= kPolls || (framed && once_);
    if (framed && !once_) then_();
    if (!last) return;
    poll_.stop();
    deleteLater();
    if (once_ && (framed || evenUnframed_)) then_();
  }

  QWidget& window_;
  std::function<void()> then_;
  bool once_;
  bool evenUnframed_;
  QTimer poll_;
  int polls_ = 0;
};

bool FramedLater() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

const QScreen* ScreenOf(const QWidget& window) {
  return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

// The window asked for at `at`, with the frame the window manager gave it, moved onto the screen's area
// and made smaller where it is larger than the area. Its place is taken as asked for: the toolkit's
// idea of it may lag behind the window manager's moves while the frame arrives.
void FitOnScreen(QWidget& window, QPoint at) {
  const QScreen* screen = ScreenOf(window);
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QMargins margins = FrameMargins(window);
  QRect frame = QRect(at, window.size()).marginsAdded(margins);
  if (area.contains(frame)) return;
  frame.setSize(frame.size().boundedTo(area.size()));
  frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
  frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
  window.setGeometry(frame.marginsRemoved(margins));
}

}  // namespace

QMargins FrameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry(), client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// A window not yet shown has no frame of its own: the main window's tells what the window manager adds.
void PlaceBeside(QWidget& window, const QWidget& main, const QString& key, QSize wanted) {
  const QScreen* screen = ScreenOf(main);
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = FrameMargins(main);
  const QRect keepClear(main.mapToGlobal(layout::ControlsRect().topLeft()), layout::ControlsRect().size());
  const QRect saved = UserSettings().value(key).toRect();
  if (saved.isValid() && layout::WhollyWithin(area, saved, frame) && !saved.marginsAdded(frame).intersects(keepClear)) {
    window.setGeometry(saved);
  } else {
    if (wanted.height() == 0) wanted.setHeight(area.height());
    window.ensurePolished();
    const int minimumWidth = std::max(window.minimumSizeHint().width(), window.minimumWidth());
    window.setGeometry(layout::SidePlacement(area, main.frameGeometry(), keepClear, wanted, minimumWidth, frame));
  }
  const QPoint at = window.geometry().topLeft();
  if (FramedLater()) new FrameWatch(window, [&window, at] { FitOnScreen(window, at); }, false, false);
}

void RememberPlace(QWidget& window, const QString& key) { window.installEventFilter(new PlaceKeeper(window, key)); }

void WhenFramed(QWidget& main, std::function<void()> then) {
  if (!FramedLater() || !FrameMargins(main).isNull()) {
    QMetaObject::invokeMethod(&main, std::move(then), Qt::QueuedConnection);
    return;
  }
  new FrameWatch(main, std::move(then), true, true);
}

}  // namespace varek
