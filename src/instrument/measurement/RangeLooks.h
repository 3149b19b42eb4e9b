// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screens the autosearch looks at, widening from the shortest range to the longest, each read
// with what the shorter ones showed.
#include <cstdint>

#include "measurement/LineEndSearch.h"
#include "measurement/SettledAcquisition.h"

namespace varek {

struct Instrument;

inline constexpr uint8_t kShortestSearchRange = 13;
inline constexpr uint8_t kLongestSearchRange = 24;
inline constexpr uint8_t kSearchRanges = kLongestSearchRange - kShortestSearchRange + 1;
// Every range at the width that suits it (the first kSearchRanges looks) and at half of it, so that
// every place is seen at two widths; and the first hundred metres at a finer step and the least
// width, where the probe pulse's tail leaves the screens of the ranges little room.
inline constexpr uint8_t kSearchLooks = 2 * kSearchRanges + 1;
inline constexpr uint8_t kMaxKnownReflections = 64;

// One screen as the search judged it.
struct RangeLook {
  uint8_t Range = 0;
  uint16_t Width = 0;
  uint8_t Gain = 0;
  int32_t Start = 0;     // the window start
  uint32_t Spacing = 1;  // position units per point
  uint8_t Noise = 0;     // what still differs between two acquisitions
  int32_t Clear = 0;     // the first point past the probe pulse's end
  TraceReflections Found;
};

// A reflection two screens of about the same scale showed at the same place.
struct KnownReflection {
  int32_t At;        // the position after 0 m of its last point before the front
  int32_t Rise;      // read at gain 7
  uint32_t Spacing;  // position units per point of the finest screen that read it
  int32_t Height;    // at gain 7, with its sign, as most screens that show it read it
};

struct LineLooks {
  RangeLook Looks[kSearchLooks];
  uint8_t Count = 0;
  KnownReflection Known[kMaxKnownReflections];
  uint8_t KnownCount = 0;
  int32_t Hidden = 0;  // the position up to which the probe pulse's tail may hide a reflection
};

// Looks at the line on every screen, nearest first, each read knowing the reflections the earlier
// ones confirmed.
void LookAtTheLine(Instrument& ins, const SearchSampler& sampler, LineLooks& line);
// The position after 0 m of a point of a screen.
int32_t PositionOf(const Instrument& ins, const RangeLook& look, int32_t point);
// A reflection's rise as it would read at gain 7.
uint32_t Normalised(const RangeLook& look, const Reflection& r);
// Whether the finer screens contradict a reflection a coarser one read at `at` (rise `height` at gain
// 7, with its sign): at least two of them show that place clear of the probe pulse, at a gain where
// it would stand clearly above their noise, and none has a reflection of its sign there. Where a
// coarse screen's wide pulses overlap, it reads what no line sends back.
bool FinerScreensContradict(const Instrument& ins, const LineLooks& line, const RangeLook& look, int32_t at,
                            int32_t height);
// Whether another screen of about the same scale, at another pulse width, shows a reflection of the
// same sign at the same place (within a point of each) that `counts` accepts: where a reflection
// ends moves with the width (by several points from one screen to the next), where one begins
// does not.
template <typename Counts>
bool SeenAgain(const Instrument& ins, const LineLooks& line, const RangeLook& look, const Reflection& r, Counts counts) {
  const int32_t at = PositionOf(ins, look, r.Front);
  for (uint32_t k = 0; k < line.Count; ++k) {
    const RangeLook& other = line.Looks[k];
    // A screen coarser or finer by more than four times reads the place too roughly or not at all.
    if (other.Width == look.Width || other.Spacing > 4 * look.Spacing || look.Spacing > 4 * other.Spacing) continue;
    const auto slack = static_cast<int32_t>(other.Spacing + look.Spacing);
    for (uint32_t i = 0; i < other.Found.Count; ++i) {
      const Reflection& f = other.Found.Items[i];
      const int32_t d = PositionOf(ins, other, f.Front) - at;
      if (d >= -slack && d <= slack && (f.Rise < 0) == (r.Rise < 0) && counts(other, f)) return true;
    }
  }
  return false;
}

}  // namespace varek
