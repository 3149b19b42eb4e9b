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
  // The front's first column takes the largest step of the rise towards the peak (the response
  // moves a smaller part of the remaining way each column): the quiet column before it is the last.
  const int32_t direction = s[peak] >= s[lowest] ? 1 : -1;
  uint16_t front = peak;
  int32_t largest = 0;
  for (uint16_t i = static_cast<uint16_t>(lowest + 1); i <= peak; ++i) {
    const int32_t step = (s[i] - s[i - 1]) * direction;
    if (step > largest) largest = step, front = i;
  }
  return front > 0 ? static_cast<uint16_t>(front - 1) : 0;
}

}  // namespace varek
