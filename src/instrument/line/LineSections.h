// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line by kind as the pulse meets it: the pieces of cable and the loads between them, from the
// instrument outwards. The line model computes what such a line sends back from the physics of its
// pieces (every multiple reflection, the loss that grows with frequency) instead of replaying
// reflection events.
#include <cstdint>

namespace varek {

enum class SectionKind : uint8_t {
  Cable,   // a uniform piece of cable
  Shunt,   // a resistance between the wires
  Series,  // a resistance in one wire
  Coil,    // an inductance in series
  Tap,     // an open branch of cable hanging on the pair
  Open,    // the line ends open
  Short,   // the line ends in a short
};

struct LineSection {
  SectionKind Kind = SectionKind::Cable;
  double Ohm = 0;        // Cable, Tap: the characteristic impedance; Shunt, Series: the resistance
  double Units = 0;      // Cable, Tap: round-trip line time over the piece, position units
  // Cable, Tap: the cable's loss one way, nepers per position unit of round trip: the skin effect's at
  // ReferenceHz (it grows with the square root of the frequency) and a part from a resistance that
  // does not depend on frequency.
  double SkinNepersPerUnit = 0;
  double FlatNepersPerUnit = 0;
  double ReferenceHz = 1e6;
  double Henry = 0;      // Coil
};

// The pieces of one input. Without any the input's reflection events are replayed instead.
inline constexpr uint32_t kMaxLineSections = 4 * 64 + 2;
struct LineSections {
  uint32_t Count = 0;
  double SourceOhm = 100;  // the impedance the instrument is matched to: the input's cable
  LineSection Sections[kMaxLineSections] = {};
};

}  // namespace varek
