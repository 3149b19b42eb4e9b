// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelAccessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>

#include "io/LcdSpeech.h"
#include "io/Panel.h"

namespace varek {
namespace {

// The rows are read this long after the last frame: a screen being drawn is not read column by column.
constexpr int kSettleMs = 300;

const char* const kKeyNames[3][2] = {{"Меньше / вверх по списку", "Less / up the list"},
                                     {"Больше / вниз по списку", "More / down the list"},
                                     {"Ввод / выход", "Enter / leave"}};

// The LCD: static text whose value is what the screen shows.
class LcdAccessible final : public QAccessibleWidget {
 public:
  explicit LcdAccessible(LcdReadout* lcd) : QAccessibleWidget(lcd, QAccessible::StaticText), lcd_(lcd) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value || t == QAccessible::Description) return lcd_->Rows();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }

 private:
  LcdReadout* lcd_;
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

QAccessibleInterface* DescribeStandIn(const QString&, QObject* object) {
  if (auto* lcd = dynamic_cast<LcdReadout*>(object)) return new LcdAccessible(lcd);
  if (auto* key = dynamic_cast<PanelKey*>(object)) return new KeyAccessible(key);
  return nullptr;
}

// A stand-in is seen by screen readers only: it draws nothing and lets the mouse through to the form.
void MakeStandIn(QWidget& widget) {
  widget.setAttribute(Qt::WA_TransparentForMouseEvents);
  widget.setFocusPolicy(Qt::NoFocus);
}

}  // namespace

LcdReadout::LcdReadout(QWidget* form, Panel& panel) : QWidget(form), panel_(panel) {
  MakeStandIn(*this);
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
  rows_ = rows;
  // The description and the value changed together: a screen reader says the new rows.
  setAccessibleDescription(rows_);
  QAccessibleValueChangeEvent changed(this, rows_);
  QAccessible::updateAccessibility(&changed);
}

void LcdReadout::SetLanguage(bool english) {
  setAccessibleName(english ? QStringLiteral("The instrument's screen") : QStringLiteral("Экран прибора"));
}

PanelKey::PanelKey(QWidget* form, int key, std::function<void()> press)
    : QWidget(form), key_(key), press_(std::move(press)) {
  MakeStandIn(*this);
}

void PanelKey::SetLanguage(bool english) { setAccessibleName(QString::fromUtf8(kKeyNames[key_][english])); }

void InstallPanelAccessibility() {
  static const bool installed = (QAccessible::installFactory(DescribeStandIn), true);
  (void)installed;
}

}  // namespace varek
