// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlotScene.h"

#include <algorithm>
#include <cmath>

#include "Messages.h"
#include "PlotNumbers.h"

namespace varek {

namespace {

// Turns a PlotModel into polylines and texts in pixels, which a painter can then draw as they
// stand. BuildScene takes the frame of the data from PlotDataRect, whose top depends on the rows
// the legend needs, and hands it to the helpers, which append to the scene's two lists. Units
// reach the horizontal axis through XOfUnits and curves reach the scene through AddClipped. Paths
// are painted in the order they were appended, so the order of calls in BuildScene decides what
// covers what.
constexpr double kLeft = 56, kRight = 16, kBottom = 40;
constexpr double kRow = 16;          // one line of the legend
constexpr double kNarrow = 640;      // below this width the legend has two entries a row
constexpr SceneColour kDifferenceColour{0, 140, 60};
constexpr SceneColour kMeasuringColour{200, 0, 0};
constexpr SceneColour kZeroColour{0, 110, 200};
constexpr SceneColour kMarkerColour{120, 0, 160};
constexpr SceneColour kGridColour{225, 225, 225};
constexpr SceneColour kBlack{0, 0, 0};
constexpr SceneColour kPalette[kMostTraces] = {{20, 40, 140},  {230, 120, 0}, {150, 0, 150}, {0, 150, 150},
                                               {130, 80, 20},  {220, 0, 110}, {90, 90, 90},  {100, 160, 0}};

struct LegendEntry {
  std::string text;
  SceneColour colour;
  bool bold;
};

// The colour goes by the record's place in traces(), as in AddTrace, while the number shown is its
// own index counted from one: index 4 named "A" reads "5  A". LegendRows has to count the same
// entries.
std::vector<LegendEntry> Legend(const PlotModel& model, bool english) {
  std::vector<LegendEntry> entries;
  for (size_t i = 0; i < model.traces().size(); ++i) {
    const ExportedTrace& trace = *model.traces()[i];
    entries.push_back({std::to_string(trace.index + 1) + "  " + trace.name, TraceColour(i), i == 0});
  }
  if (model.difference()) entries.push_back({Message(MessageId::PlotDifference, english), kDifferenceColour, false});
  return entries;
}

size_t PerRow(double width) { return width < kNarrow ? 2 : 4; }

// Rounds up to whole rows: five entries take (5 + 3) / 4 = 2 rows at width 800 and (5 + 1) / 2 = 3
// at width 600.
size_t LegendRows(const PlotModel& model, double width) {
  const size_t entries = model.traces().size() + (model.difference() ? 1 : 0);
  return std::max<size_t>(1, (entries + PerRow(width) - 1) / PerRow(width));
}

// A tick step of 1, 2 or 5 times a power of ten giving about `ticks` ticks over `span`.
double TickStep(double span, int ticks) {
  const double raw = span / ticks;
  // The power of ten at or below the raw step. For a span of 100 and 7 ticks, raw is 14.3 and
  // power 10; 1 * 10 is too small, so the step is 20. The span must be above zero for the
  // logarithm.
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw) return m * power;
  return 10 * power;
}

// Pixels count downwards: between top 55 and bottom 310, the value 128 lands at y 182.
double YOfSample(const SceneRect& data, double value) { return data.bottom - value / 255.0 * (data.bottom - data.top); }

void AddLine(Scene& scene, double x1, double y1, double x2, double y2, SceneColour colour, double width = 1,
             bool dashed = false) {
  scene.paths.push_back({{x1, y1, x2, y2}, colour, width, dashed});
}

// The part of segment a-b inside `box` (Liang-Barsky); false when none of it is.
bool ClipSegment(double& ax, double& ay, double& bx, double& by, const SceneRect& box) {
  double t0 = 0, t1 = 1;
  const double dx = bx - ax, dy = by - ay;
  // One entry for each edge: left, right, top, bottom. A negative p means the segment enters
  // across that edge and may raise t0, a positive one that it leaves and may lower t1. From x -5
  // to 15 in a box from 0 to 10, the left edge gives -5 / -20 = 0.25 and the right 15 / 20 = 0.75,
  // so x 0 to 10 remains.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - box.left, box.right - ax, ay - box.top, box.bottom - ay};
  for (int k = 0; k < 4; ++k) {
    // Parallel to this edge, where the division below would be by zero: the segment is either
    // wholly outside the edge or not limited by it.
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  // Both new ends are computed from the old start, which the next line overwrites.
  const double fromX = ax, fromY = ay;
  ax = fromX + dx * t0, ay = fromY + dy * t0;
  bx = fromX + dx * t1, by = fromY + dy * t1;
  return true;
}

// A polyline through `points`, cut to `box` into the runs that lie inside it: every output (a PNG, an
// SVG that knows no clipping, the page's canvas) shows the same lines inside the frame only.
void AddClipped(Scene& scene, const std::vector<double>& points, const SceneRect& box, SceneColour colour,
                double width) {
  ScenePath run{{}, colour, width, false};
  for (size_t i = 2; i + 1 < points.size(); i += 2) {
    double ax = points[i - 2], ay = points[i - 1], bx = points[i], by = points[i + 1];
    if (!ClipSegment(ax, ay, bx, by, box)) continue;
    const size_t n = run.xy.size();
    // The run goes on only while the clipped start equals its last point. A curve that left the
    // box and came back starts a new run, so no line joins the exit to the return.
    if (n == 0 || run.xy[n - 2] != ax || run.xy[n - 1] != ay) {
      if (n > 0) scene.paths.push_back(run);
      run.xy = {ax, ay};
    }
    run.xy.push_back(bx);
    run.xy.push_back(by);
  }
  if (!run.xy.empty()) scene.paths.push_back(run);
}

void AddTrace(Scene& scene, const PlotModel& model, const SceneRect& data, size_t t) {
  const ExportedTrace& trace = *model.traces()[t];
  uint32_t first = 0, last = 0;
  model.SamplesInView(t, first, last);
  std::vector<double> points;
  for (uint32_t i = first; i <= last; ++i) {
    points.push_back(XOfUnits(model, data, static_cast<double>(model.UnitsOf(t, i))));
    points.push_back(YOfSample(data, trace.samples[i]));
  }
  AddClipped(scene, points, data, TraceColour(t), 1.2);
}

// first - second at the first record's samples in view, the second's sample nearest in time.
void AddDifference(Scene& scene, const PlotModel& model, const SceneRect& data) {
  const ExportedTrace& a = model.first();
  const ExportedTrace& b = *model.traces()[1];
  const auto bFrom = static_cast<double>(model.UnitsOf(1, 0));
  const auto bTo = static_cast<double>(model.UnitsOf(1, static_cast<uint32_t>(b.samples.size() - 1)));
  // Mean spacing of the second record's samples. With a single sample, 1 stands in for 0 / 0, and
  // only units equal to bFrom pass the range test below.
  const double bStep = b.samples.size() > 1 ? (bTo - bFrom) / static_cast<double>(b.samples.size() - 1) : 1;
  uint32_t first = 0, last = 0;
  model.SamplesInView(0, first, last);
  std::vector<double> points;
  for (uint32_t i = first; i <= last; ++i) {
    const auto units = static_cast<double>(model.UnitsOf(0, i));
    if (units < bFrom || units > bTo) continue;
    const auto j = static_cast<size_t>(std::floor((units - bFrom) / bStep + 0.5));
    points.push_back(XOfUnits(model, data, units));
    // Equal samples lie on 128, and 140 against 100 gives 168. Large differences leave the scale
    // of 0 to 255 and are cut by AddClipped. The min keeps a j rounded up past the end on the last
    // sample.
    points.push_back(YOfSample(data, 128.0 + a.samples[i] - b.samples[std::min(j, b.samples.size() - 1)]));
  }
  AddClipped(scene, points, data, kDifferenceColour, 1.2);
}

void AddAxes(Scene& scene, const PlotModel& model, const SceneRect& data, bool english) {
  const double from = model.AxisValue(model.from()), to = model.AxisValue(model.to());
  // perUnit turns axis values back into units by division, which holds as long as AxisValue is
  // proportional to its argument.
  const double span = to - from, perUnit = model.AxisValue(1.0);
  if (span > 0) {
    const double step = TickStep(span, std::max(3, static_cast<int>(data.width() / 90)));
    // A step of 0.5 gives ceil(0.30) = 1 decimal and 0.01 gives 2. Taking off 1e-9 keeps a
    // logarithm that came out just above a whole number from adding a digit.
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    // Starts at the first multiple of step in view. The small allowance keeps the last tick when
    // the summed steps overshoot `to` by rounding.
    for (double value = std::ceil(from / step) * step; value <= to + step * 1e-9; value += step) {
      const double x = XOfUnits(model, data, value / perUnit);
      AddLine(scene, x, data.top, x, data.bottom, kGridColour);
      AddLine(scene, x, data.bottom, x, data.bottom + 4, kBlack);
      scene.texts.push_back({x, data.bottom + 17, Fixed(value, decimals), kBlack, TextAlign::Centre});
    }
  }
  for (int value : {0, 64, 128, 192, 255}) {
    const double y = YOfSample(data, value);
    AddLine(scene, data.left, y, data.right, y, kGridColour);
    scene.texts.push_back({data.left - 6, y + 4, std::to_string(value), kBlack, TextAlign::Right});
  }
  scene.paths.push_back({{data.left, data.top, data.right, data.top, data.right, data.bottom, data.left, data.bottom,
                          data.left, data.top},
                         kBlack});
  scene.texts.push_back({data.right, scene.height - 4, AxisTitle(model, english), kBlack, TextAlign::Right});
  scene.texts.push_back({4, data.top - 6, Message(MessageId::PlotSample, english), kBlack, TextAlign::Left});
}

void AddLegend(Scene& scene, const PlotModel& model, bool english) {
  const std::vector<LegendEntry> entries = Legend(model, english);
  const size_t perRow = PerRow(scene.width);
  const double slot = (scene.width - 16) / static_cast<double>(perRow);
  for (size_t i = 0; i < entries.size(); ++i) {
    const double x = 8 + slot * static_cast<double>(i % perRow);
    const double y = 4 + kRow * static_cast<double>(i / perRow + 1) - 3;
    scene.texts.push_back({x, y, entries[i].text, entries[i].colour, TextAlign::Left, entries[i].bold, 12});
  }
}

void AddCursorsAndMarkers(Scene& scene, const PlotModel& model, const SceneRect& data, bool english) {
  for (size_t i = 0; i < model.markers().size(); ++i) {
    const double x = XOfUnits(model, data, static_cast<double>(model.UnitsOf(0, model.markers()[i])));
    if (x < data.left || x > data.right) continue;
    AddLine(scene, x, data.top, x, data.bottom, kMarkerColour, 1, true);
    scene.texts.push_back({x + 3, data.top + 12, MarkerName(i), kMarkerColour, TextAlign::Left, true});
  }
  // The zero cursor goes first, so the measuring cursor lies on top where both share a place.
  for (int i : {1, 0}) {
    const double x = XOfUnits(model, data, static_cast<double>(model.UnitsOf(0, model.cursor(i))));
    if (x < data.left || x > data.right) continue;
    AddLine(scene, x, data.top, x, data.bottom, i == 0 ? kMeasuringColour : kZeroColour, 1.5, i == 1);
  }
  const std::string readout = Message(MessageId::PlotCursorReadout, english,
                                      {DistanceText(model.SignedL()), NanosecondsText(model.DeltaNanoseconds())});
  scene.texts.push_back({data.right, data.top - 6, readout, kMeasuringColour, TextAlign::Right, true, 12});
}

}  // namespace

SceneColour TraceColour(size_t i) { return kPalette[i % kMostTraces]; }

std::string MarkerName(size_t i) {
  std::string name(1, 'M');  // appended: GCC 12 warns of a false overlap in "M" + std::to_string(n)
  name += std::to_string(i + 1);
  return name;
}

// The second kRow holds the cursor readout, whose baseline is 6 pixels above the frame. With one
// legend row the top is 4 + 16 + 16 + 8 = 44.
SceneRect PlotDataRect(const PlotModel& model, double width, double height) {
  const double top = 4 + kRow * static_cast<double>(LegendRows(model, width)) + kRow + 8;
  return {kLeft, top, width - kRight, height - kBottom};
}

// Not clamped: units outside the view give an x outside the frame, which callers skip or clip.
// With a view from 100 to 300 and a frame from 56 to 784, 150 lands at 56 + 0.25 * 728 = 238. An
// empty view puts everything on the left edge.
double XOfUnits(const PlotModel& model, const SceneRect& data, double units) {
  const double span = model.to() - model.from();
  return data.left + (span > 0 ? (units - model.from()) / span * data.width() : 0);
}

// The inverse of XOfUnits, also without clamping. The frame must have a width other than zero.
double UnitsOfX(const PlotModel& model, const SceneRect& data, double x) {
  return model.from() + (x - data.left) / data.width() * (model.to() - model.from());
}

Scene BuildScene(const PlotModel& model, double width, double height, bool english) {
  Scene scene;
  scene.width = width;
  scene.height = height;
  // The helpers below read the first record, so an empty model gets a scene with its size and
  // nothing to draw.
  if (model.empty()) return scene;
  const SceneRect data = PlotDataRect(model, width, height);
  AddLegend(scene, model, english);
  AddAxes(scene, model, data, english);
  if (model.difference()) AddDifference(scene, model, data);
  for (size_t t = model.traces().size(); t-- > 0;) AddTrace(scene, model, data, t);  // the first on top
  AddCursorsAndMarkers(scene, model, data, english);
  return scene;
}

}  // namespace varek
