// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the stored-traces viewer shows, the same in the window, the page and the disk tool: up to 8
// records on one horizontal axis, the measuring and zero cursors and markers on the samples of the
// first record, and what each of them reads. Plain C++ (the page compiles it to WebAssembly); the
// drawing is made from it by PlotScene.
//
// The axis is the round-trip time from each record's own zero cursor, in position units: records of
// other ranges, windows and zero cursors fall into place by distance. It is read as metres at one VOP
// (the first record's own unless another is chosen; choosing one re-reads every distance), or as
// time.
#include <cstdint>
#include <string>
#include <vector>

#include "TraceExport.h"

namespace varek {

enum class AxisUnit : uint8_t { Metres, Time };

constexpr size_t kMostTraces = 8;

// One point of the axis as the viewer reads it.
struct PointReading {
  int64_t units = 0;            // position units from the zero point
  float metres = 0;             // at the model's VOP, rounded as the status line rounds
  double nanoseconds = 0;       // round trip
  double electricalMetres = 0;  // the length at VOP 1 (time x c, one way)
  uint8_t sample = 0;           // of the first record
  double share = 0;             // the sample as a share of the full scale 0..255
};

struct MarkerReading {
  PointReading at;
  float deltaMetres = 0;  // marker - measuring cursor
  double deltaNanoseconds = 0;
};

// Metres and nanoseconds of `units` position units at the shortening code `vop`, as the instrument
// computes them (metres rounded to single precision), with the sign of `units`.
float SignedMetresAt(int64_t units, uint16_t vop);
double NanosecondsOf(int64_t units);
double ElectricalMetresOf(int64_t units);

// The shortening code for a velocity factor (VOP 0.66 is K 1.515, code 515), and back.
uint16_t VopCodeOf(double factor);
double VelocityFactorOf(uint16_t vop);

// The first sample after `from` where the trace turns down from a rise of at least `rise` levels (a
// peak) or up from such a fall (a dip); -1 when there is none before the end.
int64_t NextPeak(const std::vector<uint8_t>& samples, uint32_t from, int rise = 3);
int64_t NextDip(const std::vector<uint8_t>& samples, uint32_t from, int rise = 3);

class PlotModel {
 public:
  // The records on show, the first carrying the cursors and markers; true (nothing changed) when
  // there are more than kMostTraces. The cursors go to the first record's stored cursors when it is
  // another record than before, the view to the whole of it.
  bool SetTraces(const std::vector<const ExportedTrace*>& traces);
  const std::vector<const ExportedTrace*>& traces() const { return traces_; }
  bool empty() const { return traces_.empty(); }
  const ExportedTrace& first() const { return *traces_.front(); }

  // The VOP the distances are read at, a shortening code 0..6000; kOwnVop keeps the first record's.
  static constexpr int kOwnVop = -1;
  void SetVop(int vop) { vop_ = vop; }
  int chosenVop() const { return vop_; }
  uint16_t vop() const;  // in force
  void SetAxis(AxisUnit axis) { axis_ = axis; }
  AxisUnit axis() const { return axis_; }
  // first - second around the middle level, when there is a second record.
  void SetDifference(bool on) { difference_ = on; }
  bool difference() const { return difference_ && traces_.size() > 1; }

  // --- The shown part of the axis, in position units from the zero point.
  double from() const { return from_; }
  double to() const { return to_; }
  void Fit();                                  // the whole first record
  void ZoomAt(double units, double factor);    // factor below 1 zooms in, `units` stays in place
  void Pan(double units);
  void SetView(double from, double to);        // kept within the records, never narrower than 8 samples
  // The axis value of `units` in the unit shown: metres (unrounded) or ns/us (TimeInMicroseconds).
  double AxisValue(double units) const;
  bool TimeInMicroseconds() const;

  // --- Cursors (0 measuring, 1 zero) and markers: samples of the first record.
  uint32_t cursor(int i) const { return cursor_[i]; }
  void SetCursor(int i, int64_t sample);
  const std::vector<uint32_t>& markers() const { return markers_; }
  // Adds a marker at `sample` (false when there are kMostMarkers already); removes marker i.
  static constexpr size_t kMostMarkers = 16;
  bool AddMarker(int64_t sample);
  void RemoveMarker(size_t i);
  void ClearMarkers() { markers_.clear(); }

  // --- Readings.
  int64_t UnitsOf(size_t trace, uint32_t sample) const;  // of a sample of record `trace`
  uint32_t SampleAt(double units) const;                // the first record's sample nearest
  PointReading Reading(uint32_t sample) const;          // of the first record's sample
  PointReading CursorReading(int i) const { return Reading(cursor_[i]); }
  float SignedL() const;                                // measuring - zero cursor, metres
  double DeltaNanoseconds() const;                      // likewise in time
  MarkerReading Marker(size_t i) const;
  // The samples of record `trace` in view, with one beyond either edge: [first, last].
  void SamplesInView(size_t trace, uint32_t& firstSample, uint32_t& lastSample) const;

 private:
  double FullFrom() const;
  double FullTo() const;
  void Clamp();

  std::vector<const ExportedTrace*> traces_;
  int vop_ = kOwnVop;
  AxisUnit axis_ = AxisUnit::Metres;
  bool difference_ = false;
  double from_ = 0, to_ = 0;
  uint32_t cursor_[2] = {0, 0};
  std::vector<uint32_t> markers_;
};

// Words used by every face of the viewer.
std::string AxisTitle(const PlotModel& model, bool english);
// "12.345 m" or "-83.3 ns": a reading in the axis unit shown.
std::string NanosecondsText(double ns);

}  // namespace varek
