#include "lines/LineEditorValues.h"

#include <QDoubleSpinBox>
#include <algorithm>
#include <cmath>

namespace varek {

QDoubleSpinBox* Box(const ValueLimits& limits, int decimals) {
  auto* box = new QDoubleSpinBox;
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
