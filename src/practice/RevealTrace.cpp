// SPDX-License-Identifier: GPL-3.0-or-later
#include "RevealTrace.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Resolution.h"
#include "core/Instrument.h"
#include "io/Clock.h"
#include "io/Panel.h"
#include "line/Reflections.h"
#include "measurement/Acquisition.h"
#include "measurement/Parameters.h"
#include "settings/Defaults.h"

namespace varek::practice {

// Turns the first input of an exercise's line into a sampled trace with markers, by building the
// line and measuring it on an Instrument made for this one call. The markers come first, since the
// farthest of them picks the range and the range sets the metres per column. Results gather in
// `made`, so `trace` is left as it was when the line cannot be built. DistanceStep and LabelRows
// are separate helpers that work on plain numbers.
bool RevealExercise(const Exercise& exercise, RevealedTrace& trace) {
  auto line = std::make_shared<LineData>();
  std::string error;
  if (!BuildLine(exercise.Line, *line, error)) return false;
  const InputDescription& input = exercise.Line.Inputs[0];
  const uint16_t vop = input.Cable.Vop;
  RevealedTrace made;
  double farthest = 0;
  for (uint32_t i = 0; i < input.Count; ++i) {
    const KindEvent& e = input.Events[i];
    made.Markers.push_back({e.Kind, e.AtMetres, false});
    const bool stretch = e.Kind == EventKind::Water || e.Kind == EventKind::Split || e.Kind == EventKind::BridgedTap;
    if (stretch) made.Markers.push_back({e.Kind, e.AtMetres + e.LengthMetres, true});
    // The marker just added is the far end for a stretch, so its whole length counts towards the
    // range.
    farthest = std::max(farthest, made.Markers.back().AtMetres);
  }
  const int range = ShortestRangeShowing(farthest, vop);
  made.MetresPerColumn = ColumnMetres(range, vop);

  VirtualClock clock;
  Panel panel{clock};
  auto ins = std::make_unique<Instrument>(panel);
  LoadDefaults(*ins);
  ins->Vop = vop;
  ins->Range = static_cast<uint8_t>(range);
  ApplyAutoPulseWidth(*ins);
  // On a noisy line the trace is averaged as a learner would average it to see the faults.
  if (line->Noise) ins->AverageRealizations = 16;
  panel.ConnectLine(line);
  Acquire(*ins, 0);
  made.Samples.assign(ins->SampleBuffer, ins->SampleBuffer + 128);
  trace = std::move(made);
  return true;
}

// Tries 1, 2 and 5 times a power of ten, starting at or below metres / most: 1300 m in 5 steps
// starts at 100, where 13 and then 6.5 steps are too many, and returns 500 for 2.6. A length that
// is zero, negative or NaN, or a `most` below 1, gives 1.
double DistanceStep(double metres, int most) {
  if (!(metres > 0) || most < 1) return 1;
  double power = std::pow(10.0, std::floor(std::log10(metres / most)));
  for (;; power *= 10)
    for (const double factor : {1.0, 2.0, 5.0})
      if (metres / (factor * power) <= most) return factor * power;
}

std::vector<int> LabelRows(const std::vector<double>& centres, const std::vector<double>& widths) {
  std::vector<int> rows(centres.size(), 0);
  std::vector<std::vector<std::pair<double, double>>> taken;  // each row's spans
  for (size_t i = 0; i < centres.size(); ++i) {
    const double from = centres[i] - widths[i] / 2, to = centres[i] + widths[i] / 2;
    size_t row = 0;
    for (; row < taken.size(); ++row) {
      bool free = true;
      // Spans that only touch may share a row: labels 6 wide at 10, 14 and 16 go in rows 0, 1 and
      // 0.
      for (const auto& [a, b] : taken[row]) free = free && (to <= a || from >= b);
      if (free) break;
    }
    if (row == taken.size()) taken.emplace_back();
    taken[row].emplace_back(from, to);
    rows[i] = int(row);
  }
  return rows;
}

}  // namespace varek::practice
