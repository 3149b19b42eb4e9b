// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelAccessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "io/LcdSpeech.h"
#include "io/Panel.h"

namespace varek {

// The notification of a settled screen, named with its rows. It draws nothing and never hides: it is
// told as shown again, so that nothing on the panel is repainted for it.
class ScreenNews final : public QWidget {
 public:
  explicit ScreenNews(QWidget* lcd) : QWidget(lcd) {}
  void Tell(const QString& rows) {
    setGeometry(parentWidget()->rect());
    setAccessibleName(rows);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }
};

namespace {

// The rows are read this long after the last frame: a screen being drawn is not read column by column.
constexpr int kSettleMs = 300;

const char* const kKeyNames[3][2] = {{"Меньше / вверх по списку", "Less / up the list"},
                                     {"Больше / вниз по списку", "More / down the list"},
                                     {"Ввод / выход", "Enter / leave"}};

// The LCD: read-only static text, the rows the screen shows, which a screen reader can also read line
// by line and word by word.
class LcdAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit LcdAccessible(LcdReadout* lcd) : QAccessibleWidget(lcd, QAccessible::StaticText), lcd_(lcd) {}
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value || t == QAccessible::Description) return lcd_->Rows();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    return s;
  }

  // The text has no selection and no caret to move, and its characters no places on the screen.
  QString text(int start, int end) const override { return lcd_->Rows().mid(start, end - start); }
  int characterCount() const override { return int(lcd_->Rows().size()); }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 private:
  LcdReadout* lcd_;
};

class NewsAccessible final : public QAccessibleWidget {
 public:
  explicit NewsAccessible(ScreenNews* news) : QAccessibleWidget(news, QAccessible::Notification) {}
};

// A key: a button with the press action.
class KeyAccessible final : public QAccessibleWidget {
 public:
  explicit KeyAccessible(PanelKey* key) : QAccessibleWidget(key, QAccessible::Button), key_(key) {}
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction()) key_->Press();
  }

 private:
  PanelKey* key_;
};

// What is news in `now` after `before`: the rows that differ from the row at the same place (a cursor
// step tells its rows alone, as the page's live region does), or every row of a screen of another
// length.
QString NewRows(const QString& before, const QString& now) {
  const QStringList was = before.split(u'\n');
  const QStringList is = now.split(u'\n');
  if (was.size() != is.size()) return now;
  QStringList changed;
  for (qsizetype row = 0; row < is.size(); ++row)
    if (is[row] != was[row]) changed << is[row];
  return changed.join(u'\n');
}

QAccessibleInterface* DescribeStandIn(const QString&, QObject* object) {
  if (auto* lcd = dynamic_cast<LcdReadout*>(object)) return new LcdAccessible(lcd);
  if (auto* key = dynamic_cast<PanelKey*>(object)) return new KeyAccessible(key);
  if (auto* news = dynamic_cast<ScreenNews*>(object)) return new NewsAccessible(news);
  return nullptr;
}

// A stand-in is seen by screen readers only: it draws nothing and lets the mouse through to the form.
void MakeStandIn(QWidget& widget) {
  widget.setAttribute(Qt::WA_TransparentForMouseEvents);
  widget.setFocusPolicy(Qt::NoFocus);
}

}  // namespace

LcdReadout::LcdReadout(QWidget* form, Panel& panel) : QWidget(form), panel_(panel), news_(new ScreenNews(this)) {
  MakeStandIn(*this);
  MakeStandIn(*news_);
  setFocusPolicy(Qt::StrongFocus);  // the form's focus, passed on to it (Tab reaches it wherever the
                                    // platform lets Tab reach only the controls that take a click too)
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &LcdReadout::ReadNow);
}

void LcdReadout::ReadNow() {
  if (!panel_.IsIdle() && panel_.IsRunning()) {
    settle_.start();
    return;
  }
  const QString rows = QString::fromStdString(SpokenScreen(panel_));
  if (rows == rows_) return;
  const QString before = rows_;
  rows_ = rows;
  // The text is replaced whole. The change is told once, by the notification: a screen reader that
  // also spoke a changed description of the focused LCD would say the rows twice.
  QAccessibleTextUpdateEvent replaced(this, 0, before, rows_);
  QAccessible::updateAccessibility(&replaced);
  news_->Tell(NewRows(before, rows_));
}

void LcdReadout::SetLanguage(bool english) {
  setAccessibleName(english ? QStringLiteral("The instrument's screen") : QStringLiteral("Экран прибора"));
}

PanelKey::PanelKey(QWidget* form, int key, std::function<void()> press)
    : QWidget(form), key_(key), press_(std::move(press)) {
  MakeStandIn(*this);
  setFocusPolicy(Qt::StrongFocus);  // as the LCD's
}

void PanelKey::keyPressEvent(QKeyEvent* e) {
  const int k = e->key();
  if (k != Qt::Key_Space && k != Qt::Key_Return && k != Qt::Key_Enter) {
    e->ignore();  // to the form
    return;
  }
  if (!e->isAutoRepeat()) press_();
}

void PanelKey::focusInEvent(QFocusEvent*) { UpdateMark(); }
void PanelKey::focusOutEvent(QFocusEvent*) { UpdateMark(); }
void PanelKey::UpdateMark() { parentWidget()->update(geometry().adjusted(-4, -4, 4, 4)); }

void DrawKeyFocus(QPainter& painter, const QRect& key) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(240, 176, 64), 3));  // the page's focus mark
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(key).adjusted(-2.5, -2.5, 2.5, 2.5), 8, 8);
  painter.restore();
}

void PanelKey::SetLanguage(bool english) { setAccessibleName(QString::fromUtf8(kKeyNames[key_][english])); }

void InstallPanelAccessibility() {
  static const bool installed = (QAccessible::installFactory(DescribeStandIn), true);
  (void)installed;
}

}  // namespace varek
