// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/LineEndSearch.h"

namespace varek {
namespace {

// The front of an excursion that is no reflection of the trace.
constexpr int32_t kUnderWay = -1;       // under way at point 0

struct Excursion {
  int32_t sign = 0;     // +1 above rest, -1 below, 0 at rest
  int32_t first = 0;    // its first point
  int32_t front = kUnderWay;
  int32_t from = 0;     // the distance from rest towards `sign` it set off from (negative across rest)
  int32_t ending = 0;   // the rise of an earlier reflection that ends where it sets off, 0: none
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

int32_t Magnitude(int32_t v) { return v < 0 ? -v : v; }

}  // namespace

TraceReflections JudgeTrace(const uint8_t* samples, uint8_t n, const TraceView& view) {
  const int32_t pulse = view.Pulse;
  const int32_t probeEnd = view.ProbeEnd;
  // The mean of two acquisitions keeps about half their largest difference as noise: a reflection
  // stands clearly above it at three steps more; the trace is at rest, or holds still, within half
  // of that.
  const int32_t clear = view.Noise + 3;
  const int32_t still = clear / 2;
  int32_t e[256];
  for (int32_t j = 0; j < n; ++j) e[j] = samples[j] - view.Rest;
  auto holdsStill = [&](int32_t k) {
    return k >= 2 && Magnitude(e[k] - e[k - 1]) <= still && Magnitude(e[k - 1] - e[k - 2]) <= still;
  };

  TraceReflections result;
  Excursion x;
  // How far a reflection moved the trace: from where it set off (across rest, if it crossed) to its
  // peak, less what an earlier reflection's end took back there.
  auto riseOf = [&](const Excursion& r) { return r.peak - r.from - r.ending; };
  // Where a reflection ends, the trace moves back by its rise without a new reflection: the end is
  // as sharp as the front, give or take a point and a sixteenth of the pulse. The rise of the
  // reflection that ends there, 0 when none does.
  auto endingAt = [&](int32_t at, int32_t towards) {
    if (pulse == 0) return 0;
    const int32_t slack = 1 + pulse / 16;
    auto ends = [&](int32_t front, int32_t rise) {
      return (rise < 0 ? 1 : -1) == towards && Magnitude(at - (front + pulse)) <= slack;
    };
    if (x.sign != 0 && x.front >= 0 && ends(x.front, x.sign)) return riseOf(x);
    for (uint32_t i = 0; i < result.Count; ++i)
      if (ends(result.Items[i].Front, result.Items[i].Rise)) return Magnitude(result.Items[i].Rise);
    for (uint32_t i = 0; i < view.KnownCount; ++i)
      if (ends(view.Known[i].Front, view.Known[i].Rise)) return Magnitude(view.Known[i].Rise);
    return 0;
  };
  auto record = [&](int32_t front, int32_t rise) {
    if (result.Count == kMaxTraceReflections) {
      for (uint32_t i = 1; i < result.Count; ++i) result.Items[i - 1] = result.Items[i];
      --result.Count;
    }
    result.Items[result.Count++] = {static_cast<int16_t>(front), static_cast<int16_t>(rise)};
  };
  auto close = [&]() {
    if (x.sign != 0 && x.front >= 0 && riseOf(x) >= clear) record(x.front, x.sign * riseOf(x));
  };
  auto begin = [&](int32_t sign, int32_t j, int32_t front) {
    const int32_t ending = front >= 0 ? endingAt(front, sign) : 0;
    close();
    x = Excursion{sign, j, front, front >= 0 ? sign * e[front] : 0, ending, sign * e[j], sign * e[j], j};
  };
  // On an excursion under way at point 0 (the probe pulse, at the start of the screen) a turn tells
  // where a reflection began only after the pulse's end (where a reflection that began under it
  // shows), and only in the excursion's tail near rest or where the trace held still: while the
  // pulse's tail falls, the start of a reflection cannot be told from its end.
  auto turnFront = [&](int32_t front, bool heldStill) {
    if (x.front != kUnderWay) return front;
    if (front <= probeEnd + 1 + pulse / 16) return kUnderWay;
    return Magnitude(e[front]) > 2 * clear && !heldStill ? kUnderWay : front;
  };
  // Whether the trace sets off away from rest at point j faster than it crept before: its step grew
  // by more than the noise, and it moves clearly further than its creep would have taken it.
  auto setsOff = [&](int32_t j, int32_t sign) {
    const int32_t creep = sign * (e[j - 1] - e[j - 2]) > 0 ? sign * (e[j - 1] - e[j - 2]) : 0;
    const int32_t ahead = e[j + 2 < n ? j + 2 : n - 1];
    return sign * (e[j] - e[j - 1]) > still + creep && sign * (ahead - e[j - 1]) >= clear + 3 * creep;
  };
  auto turnAtValley = [&](int32_t j, int32_t sign) {
    const int32_t front = LastPointBeforeTurn(e, j, x.valleyAt, sign, clear);
    return turnFront(front, holdsStill(front));
  };
  int32_t restAt = -1;  // the point at rest the trace stands on, -1 when off rest
  for (int32_t j = 0; j < n; ++j) {
    const int32_t magnitude = Magnitude(e[j]);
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
      const int32_t front = j == 0 ? kUnderWay : x.front;
      begin(sign, j, front);
      continue;
    }
    if (sign != x.sign) {
      // Straight across rest: a reflection of the other sign began on the earlier course.
      const int32_t front = LastPointBeforeTurn(e, j, x.first, sign, clear);
      begin(sign, j, turnFront(front, holdsStill(front)));
      continue;
    }
    const int32_t distance = sign * e[j];
    if (x.front != kUnderWay && j >= x.first + 2 && holdsStill(j - 1) && setsOff(j, -sign)) {
      // Back towards rest after holding still, and not where a reflection ends: one of the other
      // sign began under the earlier one, by as much as the trace fell.
      int32_t m = j;
      while (m + 1 < n && m < j + 8 && !holdsStill(m + 1)) ++m;
      const int32_t fall = sign * (e[j - 1] - e[m]);
      if (fall >= clear && endingAt(j - 1, -sign) == 0) {
        record(j - 1, -sign * fall);
        x.valley = distance, x.valleyAt = j;
        continue;
      }
    }
    if (j >= x.first + 2 && holdsStill(j - 1) && setsOff(j, sign)) {
      // Away from rest again after holding still: a reflection began on the course it held.
      begin(sign, j, j - 1);
      continue;
    }
    if (distance > x.peak) {
      if (x.valley <= x.peak - clear && distance >= x.valley + clear) {
        // Turned back away from rest after falling clearly: a reflection began at the valley.
        begin(sign, j, turnAtValley(j, sign));
        continue;
      }
      x.peak = distance, x.valley = distance, x.valleyAt = j;
    } else if (distance < x.valley) {
      x.valley = distance, x.valleyAt = j;
    } else if (x.valley <= x.peak - clear && distance >= x.valley + clear) {
      begin(sign, j, turnAtValley(j, sign));
    }
  }
  close();
  // A reflection that began under an earlier one is recorded before it: nearest first again.
  for (uint32_t i = 1; i < result.Count; ++i)
    for (uint32_t k = i; k > 0 && result.Items[k - 1].Front > result.Items[k].Front; --k) {
      const Reflection r = result.Items[k];
      result.Items[k] = result.Items[k - 1];
      result.Items[k - 1] = r;
    }
  return result;
}

}  // namespace varek
