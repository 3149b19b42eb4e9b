// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/AutosearchMultiples.h"

#include <initializer_list>

namespace varek {
namespace {

int64_t Magnitude(int64_t v) { return v < 0 ? -v : v; }

// The known reflections as one screen reads them.
struct Readings {
  KnownReflection Known[kMaxKnownReflections];
  uint32_t KnownCount = 0;
  int32_t Hidden = 0;
};

// Converter steps at the least gain of a reflection that sends the whole pulse back, read at gain 7.
constexpr int64_t kWhole = 120 << 7;
// What the converter's rounding may add to a small reflection's reading: two steps at the least gain.
constexpr int64_t kRounding = 2 << 7;

int64_t SquareRoot(int64_t v) {
  int64_t root = 0;
  for (int64_t bit = int64_t{1} << 30; bit > 0; bit >>= 1)
    if ((root + bit) * (root + bit) <= v) root += bit;
  return root;
}

// The strongest reflection past `at` other than `r`: all of it came through what lies before.
int64_t StrongestPast(const Readings& line, int64_t at, const KnownReflection& r, int64_t slack) {
  int64_t strongest = 1;
  for (uint32_t m = 0; m < line.KnownCount; ++m) {
    const KnownReflection& later = line.Known[m];
    if (later.At > at + slack && Magnitude(later.At - r.At) > slack && Magnitude(later.Height) > strongest)
      strongest = Magnitude(later.Height);
  }
  return strongest < kWhole ? strongest : kWhole;
}

// How much of the pulse reflection i sends back of what reaches it (rho, of kWhole), and the least
// share that crosses everything up to i out and back. What reaches i went through the nearer
// reflections both ways, a lumped fault of rho letting through (1 - |rho|) each way and a change of
// cable more; so i's own reflection is its height over that, and what crosses i too is less by
// (1 - |rho_i|)^2. Every reflection seen past i came through all of it, and i's own height through
// what lies before it.
struct Reach {
  int64_t rho;
  int64_t through;
};
Reach ReachOf(const Readings& line, const KnownReflection& i, const KnownReflection& r, int64_t slack) {
  int64_t before = kWhole;
  for (uint32_t m = 0; m < line.KnownCount; ++m) {
    const KnownReflection& nearer = line.Known[m];
    if (nearer.At + slack >= i.At || nearer.Spacing > r.Spacing) continue;
    const int64_t rho = Magnitude(nearer.Height) < kWhole ? Magnitude(nearer.Height) : kWhole;
    before = before * (kWhole - rho) / kWhole * (kWhole - rho) / kWhole;
  }
  const int64_t height = Magnitude(i.Height), past = StrongestPast(line, i.At, r, slack);
  if (before < height) before = height;
  if (before < past) before = past;
  const int64_t rho = height * kWhole / before < kWhole ? height * kWhole / before : kWhole;
  const int64_t through = before * (kWhole - rho) / kWhole * (kWhole - rho) / kWhole;
  return {rho, through > past ? through : past};
}

// The highest a multiple of going out to j, back to i and out to k can arrive (read at gain 7), for
// a reflection of the sign of `rise`. Between reflections on the line the pulse turns at i by i's
// own reflection, of either sign (a fault keeps its sign from behind, a change of cable reverses
// it), and comes back once for j = k, by two paths of one length otherwise. Where i is a tap's
// junction (a dip) and j the tap's far end, the pulse turns at i by crossing into or out of the tap,
// both paths, and keeps the sign of j and k together.
int64_t HighestMultiple(int32_t rise, const KnownReflection& i, const KnownReflection& j, const KnownReflection& k,
                        Reach reach, bool same) {
  const int64_t hj = Magnitude(j.Height), hk = Magnitude(k.Height);
  const int64_t rho = reach.rho, through = reach.through;
  const int64_t onTheLine = (same ? 1 : 2) * hj * hk / through * rho / kWhole;
  if (same || i.Height >= 0 || (rise < 0) != ((j.Height < 0) != (k.Height < 0))) return onTheLine;
  const int64_t throughATap = 2 * hj * hk / SquareRoot(through * kWhole);
  return throughATap > onTheLine ? throughATap : onTheLine;
}

// The known reflections, each as high as `screen` reads it where it shows it higher than most
// screens do: on a lossy line a wider pulse brings back more of every reflection alike.
void AsTheScreenReads(const Instrument& ins, const LineLooks& line, const RangeLook& screen, Readings& read) {
  read.KnownCount = line.KnownCount;
  read.Hidden = line.Hidden;
  for (uint32_t n = 0; n < line.KnownCount; ++n) {
    KnownReflection& known = read.Known[n] = line.Known[n];
    int64_t nearest = -1, reading = 0;
    for (uint32_t i = 0; i < screen.Found.Count; ++i) {
      const Reflection& f = screen.Found.Items[i];
      const int64_t distance = Magnitude(PositionOf(ins, screen, f.Front) - known.At);
      if ((f.Rise < 0) != (known.Rise < 0) || distance > 2 * int64_t{screen.Spacing} || (nearest >= 0 && distance >= nearest))
        continue;
      nearest = distance, reading = Normalised(screen, f);
    }
    if (reading > Magnitude(known.Height)) known.Height = static_cast<int32_t>(known.Rise < 0 ? -reading : reading);
  }
}

// Whether r, read `rise` on `screen`, is no higher than what the multiples arriving with it add up to
// as that screen reads the reflections before it.
bool MultipleOnScreen(const Instrument& ins, const LineLooks& seen, const RangeLook& screen, const KnownReflection& candidate,
                      int32_t rise) {
  Readings line;
  AsTheScreenReads(ins, seen, screen, line);
  KnownReflection r = candidate;
  r.Height = rise;
  // Every multiple that arrives with r adds to what may come back there.
  int64_t highest = 0;
  for (uint32_t b = 0; b < line.KnownCount; ++b) {
    const KnownReflection& j = line.Known[b];
    for (uint32_t c = b; c < line.KnownCount; ++c) {
      const KnownReflection& k = line.Known[c];
      // What sends a multiple back is nearer than it, so every screen that shows the multiple
      // shows it too: a reflection only coarser screens read is no part of one.
      if (j.Spacing > r.Spacing || k.Spacing > r.Spacing) continue;
      // Where i must lie, and how far each of the four readings may be off.
      const int64_t at = int64_t{j.At} + k.At - r.At;
      const int64_t reading = int64_t{r.Spacing} + j.Spacing + k.Spacing;
      if (j.At + reading >= r.At || k.At + reading >= r.At) continue;
      for (uint32_t a = 0; a < line.KnownCount; ++a) {
        const KnownReflection& i = line.Known[a];
        const int64_t slack = reading + i.Spacing;
        if (i.Spacing > r.Spacing || i.At + slack >= j.At || i.At + slack >= k.At || Magnitude(at - i.At) > slack) continue;
        highest += HighestMultiple(r.Height, i, j, k, ReachOf(line, i, r, slack), c == b);
      }
      // A fault on the probe pulse's tail shows on no screen; the pulse goes once more between it
      // and a reflection past it, to come back as much earlier than twice that reflection's time as
      // the fault lies out (clearly after 0 m: reflections a fixed distance apart are no
      // multiples). What comes back past the fault bounds how much it reflects.
      if (c == b && at > reading && at <= line.Hidden + reading && j.At > line.Hidden + reading) {
        const int64_t through = StrongestPast(line, line.Hidden, r, reading);
        const int64_t rho = kWhole - SquareRoot(through * kWhole);
        const KnownReflection fault{line.Hidden, static_cast<int32_t>(rho), 1, static_cast<int32_t>(rho)};
        highest += HighestMultiple(r.Height, fault, j, k, Reach{rho, through}, true);
      }
    }
  }
  // A quarter more for the reading of four heights, and the converter's rounding (no more than the
  // multiple itself: a reflection where none of a step arrives is no multiple).
  const int64_t rounding = highest < kRounding ? highest : kRounding;
  return highest > 0 && 4 * (Magnitude(r.Height) - rounding) <= 5 * highest;
}

}  // namespace

bool IsMultiple(const Instrument& ins, const LineLooks& line, const KnownReflection& r) {
  for (uint32_t k = 0; k < line.Count; ++k) {
    const RangeLook& screen = line.Looks[k];
    for (uint32_t i = 0; i < screen.Found.Count; ++i) {
      const Reflection& f = screen.Found.Items[i];
      const int64_t distance = Magnitude(PositionOf(ins, screen, f.Front) - r.At);
      if ((f.Rise < 0) != (r.Rise < 0) || distance > 2 * int64_t{screen.Spacing}) continue;
      // A screen that reads r at less than half its usual height hides it under something else.
      const auto height = static_cast<int32_t>(Normalised(screen, f));
      if (2 * height < Magnitude(r.Height)) break;
      if (MultipleOnScreen(ins, line, screen, r, f.Rise < 0 ? -height : height)) return true;
      break;
    }
  }
  return false;
}

}  // namespace varek
