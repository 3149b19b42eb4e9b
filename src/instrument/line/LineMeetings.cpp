// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/LineMeetings.h"

#include <algorithm>

namespace varek {

// Lists where a pulse meets the events by kind, sorted by distance, and tracks the stretches open
// there; Meet needs a stretch's start before its end.
uint32_t MeetingsAlong(const InputDescription& input, Meeting (&out)[kMaxMeetings]) {
  uint32_t count = 0;
  for (uint32_t i = 0; i < input.Count; ++i) {
    const KindEvent& e = input.Events[i];
    if (e.Kind == EventKind::Reflection) continue;
    out[count++] = {e.AtMetres, 2 * i, &e, false};
    if (e.Kind == EventKind::Water || e.Kind == EventKind::Split)
      out[count++] = {e.AtMetres + e.LengthMetres, 2 * i + 1, &e, true};
  }
  std::sort(out, out + count, [](const Meeting& a, const Meeting& b) {
    return a.AtMetres != b.AtMetres ? a.AtMetres < b.AtMetres : a.Order < b.Order;
  });
  return count;
}

void LineStretches::Meet(const KindEvent& e, bool atItsEnd, double around) {
  if (atItsEnd) {
    // Found by address, so the end must pass the same object as the start. Removal closes the gap:
    // with A then B open, ending A leaves B ruling.
    const auto at = std::find(event_, event_ + count_, &e) - event_;
    std::copy(event_ + at + 1, event_ + count_, event_ + at);
    std::copy(impedance_ + at + 1, impedance_ + count_, impedance_ + at);
    --count_;
    return;
  }
  const double factor = e.Kind == EventKind::Water ? kWetImpedanceFactor : kSplitImpedanceFactor;
  event_[count_] = &e;
  // Fixed on entry: a later change of the surrounding impedance does not alter it.
  impedance_[count_++] = e.ImpedanceOhm > 0 ? e.ImpedanceOhm : around * factor;
}

}  // namespace varek
