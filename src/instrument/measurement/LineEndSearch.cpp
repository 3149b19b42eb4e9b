#include "measurement/LineEndSearch.h"

#include "core/Instrument.h"

namespace varek {
namespace {

int32_t Distance(int32_t a, int32_t b) { return a > b ? a - b : b - a; }

bool Clipped(uint8_t sample) { return sample == 0 || sample == 255; }

}  // namespace

WindowFront StrongestFront(const Instrument& ins, uint8_t n) {
  const uint8_t* s = ins.SampleBuffer;
  if (n == 0) return {};
  uint8_t first = 0;
  if (Clipped(s[0])) {
    first = 1;
    while (first < n && (Clipped(s[first]) || Distance(s[first], s[first - 1]) > 2)) ++first;
    if (first >= n) return {};
  }
  uint8_t strongest = first;
  int32_t best = 0;
  for (uint8_t j = first; j < n; ++j) {
    const int32_t deviation = Distance(s[j], kRestLevel);
    if (deviation > best) best = deviation, strongest = j;
  }
  if (best == 0) return {};
  uint8_t front = strongest;
  while (front > first && 2 * Distance(s[front], kRestLevel) >= best) --front;
  if (2 * Distance(s[front], kRestLevel) >= best) return {};  // the window starts inside it
  return {static_cast<uint16_t>(best << (7 - ins.Gain)), front};
}

uint16_t LastQuietColumn(const Instrument& ins, uint16_t column, uint16_t coarse) {
  const uint8_t* s = ins.SampleBuffer;
  const uint16_t lowest = column > coarse + 2 ? static_cast<uint16_t>(column - coarse - 2) : 0;
  const uint16_t highest = column + 2 * coarse + 2 < 127 ? static_cast<uint16_t>(column + 2 * coarse + 2) : 127;
  uint16_t peak = column;
  for (uint16_t i = column; i <= highest; ++i)
    if (Distance(s[i], kRestLevel) > Distance(s[peak], kRestLevel)) peak = i;
  // Quiet: closer to the level before the reflection than a fifth of its height (the first column
  // of a front already rises further), and never closer than the 4 steps a trace may wander.
  const int32_t before = s[lowest];
  const int32_t height = Distance(s[peak], before);
  const int32_t threshold = height / 5 > 4 ? height / 5 : 4;
  uint16_t i = peak;
  while (i > lowest && Distance(s[i], before) >= threshold) --i;
  return i;
}

}  // namespace varek
