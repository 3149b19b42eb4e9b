// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlotModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Messages.h"
#include "PlotNumbers.h"
#include "measurement/NumberFormats.h"

namespace varek {

namespace {

// Keeps the view, cursors and markers of the trace viewer and turns them into distances and times.
// Positions are counted from each record's own zero cursor: UnitsOf goes from sample to units,
// NearestIndex back. SetTraces comes first, since most readings need a first record; the model
// holds only pointers, so the records must outlive their use here. Zooming, panning and setting
// the view all end in Clamp, which keeps the view inside the records.
constexpr double kMetresPerUnitAtK1 = 150.0 / 65535.0;  // metres of cable per position unit at K = 1
constexpr double kNanosecondsPerUnit = 1000.0 / 65535.0;
constexpr double kFewestSamples = 8;                       // the narrowest view still shows this many
constexpr double kMicrosecondSpan = 10000;                 // ns of view from which time reads in us

int64_t ZeroOf(const ExportedTrace& trace) { return trace.header.Parameters.Block.ZeroCursor; }

double StepOf(const ExportedTrace& trace) {
  return trace.positions.size() > 1 ? static_cast<double>(trace.positions[1] - trace.positions[0]) : 1.0;
}

// Assumes evenly spaced positions. With positions 100, 110, 120, ... and the zero cursor at 120,
// 14 units give (14 + 120 - 100) / 10 = 3.4, so index 3. The clamp comes before the cast because a
// negative double has no defined unsigned value.
uint32_t NearestIndex(const ExportedTrace& trace, double units) {
  const double at = (units + static_cast<double>(ZeroOf(trace) - trace.positions.front())) / StepOf(trace);
  const double last = static_cast<double>(trace.positions.size() - 1);
  return static_cast<uint32_t>(std::clamp(std::floor(at + 0.5), 0.0, last));
}

// Compares contents, not addresses, so another copy of the same record keeps the cursors, markers
// and view.
bool SameRecord(const ExportedTrace& a, const ExportedTrace& b) {
  return a.index == b.index && a.name == b.name && a.positions == b.positions && a.samples == b.samples;
}

// The first turn after `from` of a rise of at least `rise` levels in `sign` times the samples.
int64_t NextTurn(const std::vector<uint8_t>& samples, uint32_t from, int rise, int sign) {
  if (from >= samples.size()) return -1;
  // A sign of -1 mirrors the trace, so the search for a peak finds a dip. For 10, 12, 15, 15, 11
  // and a rise of 3, the 15 at index 2 starts the peak and the 11 confirms it; index 2 is
  // returned.
  int low = sign * samples[from];
  int high = 0;
  int64_t at = -1;
  for (size_t j = from + 1; j < samples.size(); ++j) {
    const int value = sign * samples[j];
    if (at < 0) {
      if (value >= low + rise) at = static_cast<int64_t>(j), high = value;
      else low = std::min(low, value);
    } else if (value > high) {
      // Strictly higher, so a flat top reports its first sample.
      high = value, at = static_cast<int64_t>(j);
    } else if (value <= high - rise) {
      return at;
    }
  }
  return -1;  // still rising at the end: no turn seen
}

}  // namespace

// Converts the magnitude and restores the sign, so equal distances either side of zero round
// alike.
float SignedMetresAt(int64_t units, uint16_t vop) {
  const float metres = UnitsToMetres(std::llabs(units), vop);
  return units < 0 ? -metres : metres;
}

double NanosecondsOf(int64_t units) { return static_cast<double>(units) * kNanosecondsPerUnit; }
double ElectricalMetresOf(int64_t units) { return static_cast<double>(units) * kMetresPerUnitAtK1; }

// 0.66 gives 1 / 0.66 - 1 = 0.51515, code 515. A factor above 1 ends at 0; zero, negative and NaN
// factors also give 0.
uint16_t VopCodeOf(double factor) {
  if (!(factor > 0)) return 0;
  return static_cast<uint16_t>(std::clamp(std::lround((1.0 / factor - 1.0) * 1000.0), 0L, 6000L));
}

double VelocityFactorOf(uint16_t vop) { return static_cast<double>(1.0L / ShorteningFactor(vop)); }

int64_t NextPeak(const std::vector<uint8_t>& samples, uint32_t from, int rise) {
  return NextTurn(samples, from, rise, 1);
}

int64_t NextDip(const std::vector<uint8_t>& samples, uint32_t from, int rise) {
  return NextTurn(samples, from, rise, -1);
}

bool PlotModel::SetTraces(const std::vector<const ExportedTrace*>& traces) {
  if (traces.size() > kMostTraces) return true;
  std::vector<const ExportedTrace*> shown;
  for (const ExportedTrace* trace : traces)
    if (trace != nullptr && !trace->samples.empty()) shown.push_back(trace);
  // Must run before traces_ is replaced, and reads the old first record, which therefore has to be
  // alive still.
  const bool sameFirst = !traces_.empty() && !shown.empty() && SameRecord(*traces_.front(), *shown.front());
  traces_ = std::move(shown);
  if (traces_.empty()) {
    markers_.clear();
    from_ = to_ = 0;
    return false;
  }
  if (!sameFirst) {
    const ExportedTrace& trace = first();
    cursor_[0] = NearestIndex(trace, static_cast<double>(trace.header.Parameters.Block.MeasuringCursor - ZeroOf(trace)));
    cursor_[1] = NearestIndex(trace, 0);
    markers_.clear();
    Fit();
  } else {
    // The view is kept, but the other records may have changed the full range it has to lie in.
    Clamp();
  }
  return false;
}

// SetVop stores the code as given; the limit of 6000 is applied here.
uint16_t PlotModel::vop() const {
  if (vop_ != kOwnVop) return static_cast<uint16_t>(std::clamp(vop_, 0, 6000));
  return traces_.empty() ? 0 : first().vop();
}

// Starts from the first record rather than 0, so the range need not include the zero point.
double PlotModel::FullFrom() const {
  double from = 0;
  for (size_t t = 0; t < traces_.size(); ++t)
    from = t == 0 ? static_cast<double>(UnitsOf(t, 0)) : std::min(from, static_cast<double>(UnitsOf(t, 0)));
  return from;
}

double PlotModel::FullTo() const {
  double to = 0;
  for (size_t t = 0; t < traces_.size(); ++t) {
    const auto last = static_cast<uint32_t>(traces_[t]->positions.size() - 1);
    to = t == 0 ? static_cast<double>(UnitsOf(t, last)) : std::max(to, static_cast<double>(UnitsOf(t, last)));
  }
  return to;
}

void PlotModel::Fit() {
  if (traces_.empty()) return;
  from_ = static_cast<double>(UnitsOf(0, 0));
  to_ = static_cast<double>(UnitsOf(0, static_cast<uint32_t>(first().positions.size() - 1)));
}

void PlotModel::Clamp() {
  if (traces_.empty()) return;
  const double fullFrom = FullFrom(), fullTo = FullTo(), full = fullTo - fullFrom;
  // The lower limit may not exceed the upper one in std::clamp, hence the min for records shorter
  // than 8 steps. With step 10 and records over -200..1000, a view of 950..1000 widens to 80 units
  // and moves to 920..1000.
  const double fewest = std::min(StepOf(first()) * kFewestSamples, full);
  const double span = std::clamp(to_ - from_, fewest, full);
  from_ = std::clamp(from_, fullFrom, fullTo - span);
  to_ = from_ + span;
}

// View 0..1000 zoomed by 0.5 at 250 becomes 125..625: 250 is still a quarter of the way in. Near
// the ends Clamp may shift it.
void PlotModel::ZoomAt(double units, double factor) {
  from_ = units - (units - from_) * factor;
  to_ = units + (to_ - units) * factor;
  Clamp();
}

// Clamp keeps the span, so panning stops at the end of the records instead of narrowing the view.
void PlotModel::Pan(double units) {
  from_ += units;
  to_ += units;
  Clamp();
}

void PlotModel::SetView(double from, double to) {
  from_ = from;
  to_ = to;
  Clamp();
}

bool PlotModel::TimeInMicroseconds() const { return (to_ - from_) * kNanosecondsPerUnit >= kMicrosecondSpan; }

double PlotModel::AxisValue(double units) const {
  if (axis_ == AxisUnit::Metres) return units * kMetresPerUnitAtK1 / static_cast<double>(ShorteningFactor(vop()));
  const double ns = units * kNanosecondsPerUnit;
  return TimeInMicroseconds() ? ns / 1000 : ns;
}

// `i` is 0 or 1. The sample is signed so that a place before the start becomes 0 instead of
// wrapping.
void PlotModel::SetCursor(int i, int64_t sample) {
  if (traces_.empty()) return;
  const auto last = static_cast<int64_t>(first().samples.size() - 1);
  cursor_[i] = static_cast<uint32_t>(std::clamp<int64_t>(sample, 0, last));
}

bool PlotModel::AddMarker(int64_t sample) {
  if (traces_.empty() || markers_.size() >= kMostMarkers) return false;
  const auto last = static_cast<int64_t>(first().samples.size() - 1);
  markers_.push_back(static_cast<uint32_t>(std::clamp<int64_t>(sample, 0, last)));
  return true;
}

// Markers after `i` move down by one index; an index past the end is ignored.
void PlotModel::RemoveMarker(size_t i) {
  if (i < markers_.size()) markers_.erase(markers_.begin() + static_cast<std::ptrdiff_t>(i));
}

int64_t PlotModel::UnitsOf(size_t trace, uint32_t sample) const {
  const ExportedTrace& t = *traces_[trace];
  return t.positions[sample] - ZeroOf(t);
}

uint32_t PlotModel::SampleAt(double units) const { return NearestIndex(first(), units); }

PointReading PlotModel::Reading(uint32_t sample) const {
  PointReading reading;
  reading.units = UnitsOf(0, sample);
  reading.metres = SignedMetresAt(reading.units, vop());
  reading.nanoseconds = NanosecondsOf(reading.units);
  reading.electricalMetres = ElectricalMetresOf(reading.units);
  reading.sample = first().samples[sample];
  reading.share = reading.sample / 255.0;
  return reading;
}

// Subtracts in whole units and converts once, so the result may differ slightly from the
// difference of two rounded readings.
float PlotModel::SignedL() const { return SignedMetresAt(UnitsOf(0, cursor_[0]) - UnitsOf(0, cursor_[1]), vop()); }

double PlotModel::DeltaNanoseconds() const { return NanosecondsOf(UnitsOf(0, cursor_[0]) - UnitsOf(0, cursor_[1])); }

MarkerReading PlotModel::Marker(size_t i) const {
  MarkerReading marker;
  marker.at = Reading(markers_[i]);
  const int64_t delta = marker.at.units - UnitsOf(0, cursor_[0]);
  marker.deltaMetres = SignedMetresAt(delta, vop());
  marker.deltaNanoseconds = NanosecondsOf(delta);
  return marker;
}

// The nearest sample may lie inside the edge: with samples every 10 units, an edge at 16 finds 20,
// and the step back takes in 10.
void PlotModel::SamplesInView(size_t trace, uint32_t& firstSample, uint32_t& lastSample) const {
  const ExportedTrace& t = *traces_[trace];
  firstSample = NearestIndex(t, from_);
  lastSample = NearestIndex(t, to_);
  if (firstSample > 0) --firstSample;
  if (lastSample + 1 < t.samples.size()) ++lastSample;
}

// Asks TimeInMicroseconds, as AxisValue does, so title and values change unit together when
// zooming.
std::string AxisTitle(const PlotModel& model, bool english) {
  if (model.axis() == AxisUnit::Metres) return Message(MessageId::PlotDistance, english);
  return Message(model.TimeInMicroseconds() ? MessageId::PlotTimeMicroseconds : MessageId::PlotTime, english);
}

std::string NanosecondsText(double ns) { return Fixed(ns, 2); }

}  // namespace varek
