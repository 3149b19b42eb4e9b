// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines/LineEditorValues.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "io/Numbers.h"

namespace varek {

QString TypedNumberBox::Bare(const QString& text) const {
  QString bare = text;
  if (!prefix().isEmpty() && bare.startsWith(prefix())) bare.remove(0, prefix().size());
  if (!suffix().isEmpty() && bare.endsWith(suffix())) bare.chop(suffix().size());
  return bare.trimmed();
}

QValidator::State TypedNumberBox::validate(QString& text, int& position) const {
  if (QDoubleSpinBox::validate(text, position) == QValidator::Acceptable) return QValidator::Acceptable;
  const QString bare = Bare(text);
  double value = 0;
  if (ReadTypedNumber(bare.toStdString(), value)) {
    // More decimals than the box keeps are not taken, as the box's own reading does not take them.
    const qsizetype mark = bare.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    if (mark >= 0 && bare.size() - mark - 1 > decimals()) return QValidator::Invalid;
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
  }
  // On the way to a number: empty, a lone minus or decimal mark.
  static const QRegularExpression partial(QStringLiteral("^-?[0-9]*[.,]?[0-9]*$"));
  return partial.match(bare).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

double TypedNumberBox::valueFromText(const QString& text) const {
  double value = 0;
  if (ReadTypedNumber(Bare(text).toStdString(), value)) return value;
  return QDoubleSpinBox::valueFromText(text);
}

QDoubleSpinBox* Box(const ValueLimits& limits, int decimals) {
  auto* box = new TypedNumberBox;
  box->setRange(limits.Low, limits.High);
  box->setDecimals(decimals);
  box->setKeyboardTracking(false);  // a value typed digit by digit is connected once, when complete
  return box;
}

double ShownVop(int vop, bool english) {
  const double k = 1 + vop / 1000.0;
  return english ? 1 / k : k;
}

int VopOfShown(double shown, bool english) {
  const double k = english ? 1 / std::max(shown, 1e-6) : shown;
  return static_cast<int>(std::clamp<long long>(std::llround((k - 1) * 1000), int(kVopLimits.Low), int(kVopLimits.High)));
}

void SetVopRange(QDoubleSpinBox* box, bool english, bool special) {
  const double low = ShownVop(english ? int(kVopLimits.High) : 0, english);
  const double high = ShownVop(english ? 0 : int(kVopLimits.High), english);
  box->setRange(special ? low - 0.001 : low, high);
}

}  // namespace varek
