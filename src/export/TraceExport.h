// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stored trace record as a PC reads it: the distance of every sample in metres, the samples, and
// the settings it was taken with in words. Distances are measured from the record's zero cursor
// (negative before it); their size is exactly what the instrument's status line shows for a
// measuring cursor placed on that sample.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "Messages.h"
#include "storage/StorageState.h"

namespace varek {

struct Instrument;

struct TraceSetting {
  std::string label;
  std::string value;
};

struct ExportedTrace {
  uint8_t index = 0;  // 0-based; people see index + 1
  std::string name;   // UTF-8, without the padding
  TraceRecordHeader header;
  std::vector<uint8_t> samples;     // 128 x 2^k
  std::vector<int64_t> positions;   // position of every sample
  std::vector<float> distances;     // metres from the zero cursor
  float measuringCursorMetres = 0;  // the measuring cursor on the same axis (the zero cursor is at 0)
  float cursorDistance = 0;         // L, as the status line shows it
  std::vector<TraceSetting> settings;

  uint16_t vop() const { return header.Parameters.Block.Vop; }
};

// One line of the record list: what the list of a memory screen shows, and the range.
struct RecordSummary {
  uint8_t index = 0;
  std::string name;
  bool readable = false;
  uint8_t zoomStep = 0;
  uint8_t pages = 0;
  float rangeMetres = 0;
};

// Reads record `index` of the mounted memory of `ins` (the record buffer is overwritten). True on
// failure, with `why` saying why (`error`: in English).
bool ReadExportedTrace(Instrument& ins, uint8_t index, ExportedTrace& trace, Reason& why);
bool ReadExportedTrace(Instrument& ins, uint8_t index, ExportedTrace& trace, std::string& error);
std::vector<RecordSummary> ListRecords(Instrument& ins);

// The metres between two positions of a trace, rounded as the status line rounds them.
float MetresBetween(const ExportedTrace& trace, int64_t a, int64_t b);
// A distance as the status line prints it, without the padding, with a minus sign below 0.
std::string DistanceText(float metres);
// The range length as the status line prints it, without the padding.
std::string RangeText(float metres);

// The sample of `trace` nearest to `metres` on its distance axis.
uint32_t NearestSample(const ExportedTrace& trace, float metres);
// The difference a - b at every sample of a that lies within b, taking b's sample nearest in
// distance; the values are sample differences (-255..255).
struct DifferencePoint {
  float metres;
  int16_t value;
};
std::vector<DifferencePoint> Difference(const ExportedTrace& a, const ExportedTrace& b);

// The settings as '#' comment lines, then "distance_m,sample" and one row per sample.
// `extra` settings follow the record's own in the header (the viewer's cursors, for one).
void WriteCsv(const ExportedTrace& trace, std::ostream& out, const std::vector<TraceSetting>& extra = {});

// A file name for the record that stays inside any folder: its position and the letters and
// digits of its name, e.g. "003-Cable_7.csv".
std::string ExportFileName(const ExportedTrace& trace, const std::string& extension);

}  // namespace varek
