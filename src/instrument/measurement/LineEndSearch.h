#pragma once
// How the autosearch judges its windows and where it puts the cursor. The searches run with offset
// 0, so the line at rest gives the converter's zero level: a reflection is measured from there, and
// the probe pulse's own echo at the start of the line is no reflection of it.
#include <cstdint>

namespace varek {

struct Instrument;

inline constexpr uint8_t kRestLevel = 128;

struct WindowFront {
  uint16_t Amplitude = 0;  // normalised to gain 7; 0: the window holds no reflection's front
  uint16_t Front = 0;      // the last point before the reflection reaches half its height
};

// The strongest reflection among the n search samples in SampleBuffer (taken at Gain). A window that
// starts inside the probe pulse (clipped) is judged from where the pulse's decay has settled; one
// that starts above half of its strongest reflection starts inside it and holds no front.
WindowFront StrongestFront(const Instrument& ins, uint8_t n);

// The last quiet column before the reflection at or after `column` of the 128-column trace in
// SampleBuffer, found by a search whose points lay `coarse` columns apart.
uint16_t LastQuietColumn(const Instrument& ins, uint16_t column, uint16_t coarse);

}  // namespace varek
