#pragma once
// How the autosearch judges a trace. A reflection is an excursion of the trace away from the line
// at rest that stands clearly above the noise; it begins where the trace leaves rest, or where it
// leaves the course of an earlier excursion (it crosses to the other side of rest, or turns back
// away from rest), since the response to one reflection never does either. The end of the line is
// the farthest such reflection.
#include <cstdint>

namespace varek {

struct TraceReflections {
  int16_t Front = -1;      // the farthest reflection's last point before it (at rest, or on the
                           // earlier course); -1: no reflection begins inside the trace
  uint8_t Height = 0;      // its largest distance from rest
  uint8_t Strongest = 0;   // the largest height of any reflection that begins inside the trace
};

// Judges points [0, n) of `samples` against `rest`, with `noise` the largest difference between two
// equal acquisitions of the trace. A reflection counts when its height reaches three steps above
// the noise and `least`. An excursion under way at point 0 begins before the trace: it is no
// reflection of it, but one that begins on its course near rest is.
TraceReflections JudgeTrace(const uint8_t* samples, uint8_t n, uint8_t rest, uint8_t noise, uint8_t least);

}  // namespace varek
