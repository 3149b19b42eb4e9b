// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the line editor's two halves share: the kinds' names, the number boxes, and the VOP setting as
// the instrument's screens show it.
#include <QString>

#include "line/LineDescription.h"

#include <QDoubleSpinBox>

namespace varek {

// The kinds as the editor names them, in the order of EventKind: Russian, English.
inline constexpr const char* kKindTitles[kEventKindCount][2] = {
    {"Обрыв (открытый конец)", "Open"},
    {"Короткое замыкание", "Short"},
    {"Сопротивление между проводами", "Resistance between the wires"},
    {"Плохой контакт (в проводе)", "Bad joint (in one wire)"},
    {"Влага", "Water"},
    {"Смена кабеля", "Change of cable"},
    {"Отвод", "Bridged tap"},
    {"Пупиновская катушка", "Load coil"},
    {"Расщепление пары", "Split pair"},
    {"Отражение (амплитуда)", "Reflection (amplitude)"},
};

// A number box that shows its value the user's way (the desktop's decimal mark) and reads what is
// typed with a decimal point or a decimal comma alike.
class TypedNumberBox final : public QDoubleSpinBox {
 public:
  using QDoubleSpinBox::QDoubleSpinBox;

 protected:
  QValidator::State validate(QString& text, int& position) const override;
  double valueFromText(const QString& text) const override;

 private:
  QString Bare(const QString& text) const;  // without prefix, suffix and spaces
};

// A number box of `limits` that connects a typed value once, when complete.
QDoubleSpinBox* Box(const ValueLimits& limits, int decimals);
// The VOP setting as the instrument's screens show it: the shortening K = 1 + vop / 1000 in Russian,
// the velocity 1 / K in English; and back.
double ShownVop(int vop, bool english);
int VopOfShown(double shown, bool english);
// The range of a VOP box in the language's way, one step below it left for `special` (as before).
void SetVopRange(QDoubleSpinBox* box, bool english, bool special);

}  // namespace varek
