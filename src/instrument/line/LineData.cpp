// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/LineData.h"

#include <cstring>

namespace varek {

// Gives both inputs the same three events in order of line time: the probe echo, then amplitudes
// -30 and 120.
LineData FactoryLine() {
  LineData line;
  std::strcpy(line.Name, kFactoryLineName);
  for (InputLine& input : line.Inputs) {
    input.Count = 3;
    input.Events[0] = kProbeEcho;
    input.Events[1] = {100000, -30};
    input.Events[2] = {200000, 120};
  }
  return line;
}

}  // namespace varek
