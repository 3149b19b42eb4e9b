#include "measurement/LineEndSearch.h"

namespace varek {
namespace {

struct Excursion {
  int32_t sign = 0;     // +1 above rest, -1 below, 0 at rest
  int32_t first = 0;    // its first point
  int32_t front = -1;   // the last point before it; -1 when it was under way at point 0
  int32_t peak = 0;     // the largest distance from rest so far
  int32_t valley = 0;   // the smallest distance since the peak, and where
  int32_t valleyAt = 0;
};

// Going back from point `from` (not before `earliest`), the last point before the step at which
// the trace left its earlier course towards `sign`: the response to a reflection moves fastest at
// its front, so the front is the latest point where the step towards `sign` grew by `jump` or more.
int32_t LastPointBeforeTurn(const int32_t* e, int32_t from, int32_t earliest, int32_t sign, int32_t jump) {
  for (int32_t k = from; k >= earliest + 1 && k >= 2; --k)
    if (sign * ((e[k] - e[k - 1]) - (e[k - 1] - e[k - 2])) >= jump) return k - 1;
  return from - 1;
}

}  // namespace

TraceReflections JudgeTrace(const uint8_t* samples, uint8_t n, uint8_t rest, uint8_t noise, uint8_t least) {
  // The mean of two acquisitions keeps about half their largest difference as noise: a reflection
  // stands clearly above it at three steps more; the trace is at rest within half of that.
  const int32_t clear = noise + 3;
  const int32_t still = clear / 2;
  const int32_t counted = least > clear ? least : clear;
  int32_t e[256];
  for (int32_t j = 0; j < n; ++j) e[j] = samples[j] - rest;

  TraceReflections result;
  Excursion x;
  auto close = [&]() {
    if (x.sign == 0 || x.front < 0 || x.peak < clear) return;
    if (x.peak > result.Strongest) result.Strongest = static_cast<uint8_t>(x.peak);
    if (x.peak >= counted) result.Front = static_cast<int16_t>(x.front), result.Height = static_cast<uint8_t>(x.peak);
  };
  auto begin = [&](int32_t sign, int32_t j, int32_t front) {
    close();
    x = Excursion{sign, j, front, sign * e[j], sign * e[j], j};
  };
  // On an excursion under way at point 0 (the probe pulse, at the start of the screen) a turn tells
  // where a reflection began only in the excursion's tail near rest: under the pulse itself the
  // start of a reflection cannot be told from the end of the pulse.
  auto turnFront = [&](int32_t front) {
    const int32_t distance = e[front] < 0 ? -e[front] : e[front];
    return x.front < 0 && distance > 2 * clear ? -1 : front;
  };
  int32_t restAt = -1;  // the point at rest the trace stands on, -1 when off rest
  for (int32_t j = 0; j < n; ++j) {
    const int32_t magnitude = e[j] < 0 ? -e[j] : e[j];
    const int32_t sign = e[j] < 0 ? -1 : 1;
    if (magnitude <= still) {
      // At rest: the last point before whatever comes next. A single point at rest between the
      // two sides is a crossing, so the excursion is kept for one point.
      if (x.sign != 0 && restAt < 0) {
        restAt = j;
        continue;
      }
      close();
      x = Excursion{};
      x.front = restAt = j;
      continue;
    }
    const bool crossed = restAt == j - 1 && x.sign != 0 && sign != x.sign;
    if (restAt >= 0 && !crossed && x.sign != 0) {
      // Back on the same side after one point at rest, or at rest before: it left rest there.
      close();
      x = Excursion{};
      x.front = restAt;
    }
    restAt = -1;
    if (x.sign == 0) {
      // Leaving rest, or under way from point 0.
      const int32_t front = j == 0 ? -1 : x.front;
      begin(sign, j, front);
      continue;
    }
    if (sign != x.sign) {
      // Straight across rest: a reflection of the other sign began on the earlier course.
      begin(sign, j, turnFront(LastPointBeforeTurn(e, j, x.first, sign, clear)));
      continue;
    }
    const int32_t distance = sign * e[j];
    if (distance > x.peak) {
      if (x.valley <= x.peak - clear && distance >= x.valley + clear) {
        // Turned back away from rest after falling clearly: a reflection began at the valley.
        begin(sign, j, turnFront(LastPointBeforeTurn(e, j, x.valleyAt, sign, clear)));
        continue;
      }
      x.peak = distance, x.valley = distance, x.valleyAt = j;
    } else if (distance < x.valley) {
      x.valley = distance, x.valleyAt = j;
    } else if (x.valley <= x.peak - clear && distance >= x.valley + clear) {
      begin(sign, j, turnFront(LastPointBeforeTurn(e, j, x.valleyAt, sign, clear)));
    }
  }
  close();
  return result;
}

}  // namespace varek
