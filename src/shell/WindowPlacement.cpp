#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include "FrontPanelLayout.h"
#include "platform/SettingsKey.h"

namespace varek {
namespace {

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

}  // namespace

QMargins FrameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry(), client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// A window not yet shown has no frame of its own: the main window's tells what the window manager adds.
void PlaceBeside(QWidget& window, const QWidget& main, const QString& key, QSize wanted) {
  const QScreen* screen = main.screen() ? main.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = FrameMargins(main);
  const QRect saved = UserSettings().value(key).toRect();
  if (saved.isValid() && layout::WhollyWithin(area, saved, frame) &&
      !saved.marginsAdded(frame).intersects(main.frameGeometry())) {
    window.setGeometry(saved);
    return;
  }
  if (wanted.height() == 0) wanted.setHeight(area.height());
  window.setGeometry(layout::HelpPlacement(area, main.frameGeometry(), wanted, frame));
}

void RememberPlace(QWidget& window, const QString& key) { window.installEventFilter(new PlaceKeeper(window, key)); }

}  // namespace varek
