// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlotNumbers.h"

#include <locale.h>

#include <cmath>
#include <cstdio>

namespace varek {

std::string Fixed(double value, int decimals) {
  // A desktop program runs in the user's locale, which may write a comma.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  const locale_t previous = uselocale(c);
  char text[64];
  const double shown = std::abs(value) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : value;
  std::snprintf(text, sizeof text, "%.*f", decimals, shown);
  uselocale(previous);
  return text;
}

}  // namespace varek
