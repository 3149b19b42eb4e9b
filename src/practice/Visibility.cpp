// SPDX-License-Identifier: GPL-3.0-or-later
#include "Visibility.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Resolution.h"
#include "line/KindSections.h"
#include "line/LineDistance.h"
#include "line/LineReflectance.h"
#include "line/LineWave.h"
#include "measurement/Parameters.h"
#include "settings/Defaults.h"

namespace varek::practice {
namespace {

// The columns before a front that must lie quiet for the learner to find its foot.
constexpr double kQuietColumns = 4;
// The band limit rounds a front over a few grid steps: the quiet columns end this far before it.
constexpr double kFrontUnits = 4 * kWaveStep;

double Column(int range) { return double(int64_t{1} << (range - 7)); }

// The largest |level| as columns of `column` units read it, over line times from..to.
double Swing(const LineWave& wave, double from, double to, double column) {
  const double step = std::min(column, 1024.0);
  double most = 0;
  for (double t = from; t <= to; t += step) most = std::max(most, double(std::fabs(WaveMean(wave, t, column))));
  return most;
}

bool HasLength(EventKind kind) {
  return kind == EventKind::Water || kind == EventKind::Split || kind == EventKind::BridgedTap;
}

}  // namespace

double ProbeUnitsAt(int range) {
  return 256.0 * (kFactoryPulseCalibration + AutoPulseWidth(static_cast<uint8_t>(range), kFactoryPulseWidthRatio));
}

// The receiver's lag decays to e^-8 of a reflection (under 0.05 of a step of the tallest), the band
// limit within four of its widths.
double TailUnits(double smoothing) { return 8 * ReceiverUnits(smoothing) + 4 * kWaveStep; }

double QuietUnits(int range) { return (kQuietColumns + 1) * Column(range) + kFrontUnits; }

std::vector<EventSight> SightEvents(const LineDescription& line) {
  const InputDescription& input = line.Inputs[0];
  const uint16_t vop = input.Cable.Vop;
  InputLine pieces;
  InputSections(input, pieces.Sections);
  // One response for the line, a waveform for each pulse the ranges showing its events use.
  LineWaveCache first;
  std::map<int, LineWaveCache> byRange;
  std::vector<EventSight> sights;
  for (uint32_t i = 0; i < input.Count; ++i) {
    const KindEvent& e = input.Events[i];
    EventSight sight;
    sight.AtMetres = e.AtMetres;
    sight.Range = ShortestRangeShowing(e.AtMetres, vop);
    LineWaveCache& cache = byRange[sight.Range];
    if (!cache.Reflection) cache.Reflection = first.Reflection;
    const auto width = static_cast<int32_t>(ProbeUnitsAt(sight.Range));
    const LineWave& wave = WaveFor(cache, pieces, line.Smoothing, width);
    if (!first.Reflection) first.Reflection = cache.Reflection;
    const double column = Column(sight.Range);
    const double front = double(LineTimeAtMetres(e.AtMetres, vop));
    const double far = double(LineTimeAtMetres(e.AtMetres + (HasLength(e.Kind) ? e.LengthMetres : 0), vop));
    sight.Height = Swing(wave, front, far + width + TailUnits(line.Smoothing) + column, column);
    // Each column holds the mean over the step before its instant: the last quiet one is taken
    // before the front begins to round.
    const double quietEnd = front - kFrontUnits;
    sight.Unrest = Swing(wave, quietEnd - kQuietColumns * column, quietEnd, column);
    sights.push_back(sight);
  }
  return sights;
}

}  // namespace varek::practice
