// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a pulse meets along one input described by kind, in the order it meets it, and the wet and
// split stretches it is inside at each place: both the reflection arithmetic and the line's pieces
// walk the line this way.
#include <cstdint>

#include "line/LineData.h"
#include "line/LineDescription.h"

namespace varek {

// Where the pulse meets an event. A stretch is met twice: at its start and its end.
struct Meeting {
  double AtMetres;
  uint32_t Order;  // the event's place in the list, then start before end: ties keep the list's order
  const KindEvent* Event;
  bool StretchEnd;
};
inline constexpr uint32_t kMaxMeetings = 2 * kMaxLineFileEvents;

// The meetings of the input's events by kind (those given as a reflection are left out) into `out`,
// in the order along the line; returns their count.
uint32_t MeetingsAlong(const InputDescription& input, Meeting (&out)[kMaxMeetings]);

// Each stretch sets the line's impedance from its start to its end, the innermost one ruling, so
// stretches may overlap.
class LineStretches {
 public:
  // The pulse enters the stretch `e` describes (where the line has impedance `around`), or leaves
  // it at its end.
  void Meet(const KindEvent& e, bool atItsEnd, double around);
  // The innermost stretch's impedance, else the cable's `cable`.
  double Impedance(double cable) const { return count_ ? impedance_[count_ - 1] : cable; }

 private:
  uint32_t count_ = 0;
  const KindEvent* event_[kMaxLineFileEvents] = {};
  double impedance_[kMaxLineFileEvents] = {};
};

}  // namespace varek
