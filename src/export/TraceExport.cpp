// SPDX-License-Identifier: GPL-3.0-or-later
#include "TraceExport.h"

#include "StoredImage.h"

#include <cstdlib>
#include <ostream>

#include "OemText.h"
#include "io/Numbers.h"
#include "core/Instrument.h"
#include "line/LineModel.h"
#include "measurement/NumberFormats.h"
#include "storage/Flash.h"

namespace varek {

namespace {

// The text must hold at least one character that is not a space: with none, find_first_not_of
// gives npos and substr throws.
std::string Trimmed(const std::string& text) { return text.substr(text.find_first_not_of(' ')); }

// The size is converted first and the sign put back afterwards, so equal distances on either side
// of the zero cursor get the same figure.
float SignedMetres(int64_t units, uint16_t vop) {
  const float metres = UnitsToMetres(std::llabs(units), vop);
  return units < 0 ? -metres : metres;
}

// Takes values from the trace and from `ins`, so it must run while the record's own parameter
// block is live in `ins` and after the distances, both cursor figures and the header are filled
// in. The distances must not be empty, as the window start is the first of them. Gain counts steps
// of 6 dB: a Gain of 3 reads "18 dB".
std::vector<TraceSetting> Settings(const ExportedTrace& trace, const Instrument& ins) {
  const ParameterBlock& block = trace.header.Parameters.Block;
  const uint8_t k = trace.header.ZoomStep;
  const long double factor = ShorteningFactor(block.Vop);
  const double offset = static_cast<double>(OffsetPercent(ins));
  return {
      {"name", trace.name},
      {"position", std::to_string(trace.index + 1)},
      {"range", RangeText(RangeLength(ins)) + " m (Range " + std::to_string(block.Range) + ")"},
      {"zoom", FormatNumber("x%lu (Zoom %d)", 1ul << block.Zoom, block.Zoom)},
      {"zoom step", FormatNumber("x%lu (k %d), %zu samples", 1ul << k, k, trace.samples.size())},
      {"VOP", FormatNumber("%5.3f, K %5.3f (Vop %d)", static_cast<double>(1.0L / factor), static_cast<double>(factor),
                     block.Vop)},
      {"gain", FormatNumber("%u dB", block.Gain * 6u)},
      {"pulse width", FormatNumber("%lu ns", static_cast<unsigned long>(PulseWidthNs(ins)))},
      {"offset", block.Offset == 0 ? "0.0 %" : FormatNumber("%+.1f %%", offset)},
      {"averaging", Counted(block.AverageRealizations, Noun::Sweep, true) + ", " +
                        Counted(block.AverageSamples, Noun::SubSample, true) + " per point"},
      {"window start", DistanceText(trace.distances.front()) + " m"},
      {"stored measuring cursor", DistanceText(trace.measuringCursorMetres) + " m"},
      {"stored zero cursor", "0 m (distances are measured from it)"},
      {"stored cursor distance", "L = " + DistanceText(trace.cursorDistance) + " m"},
  };
}

}  // namespace

// `error` is written on failure only; after a successful read it keeps what it held.
bool ReadExportedTrace(Instrument& ins, uint8_t index, ExportedTrace& trace, std::string& error) {
  Reason why;
  if (!ReadExportedTrace(ins, index, trace, why)) return false;
  error = Word(why, true);
  return true;
}

// Both failure returns come before `trace` is reset, so a refused record leaves the caller's trace
// as it was.
bool ReadExportedTrace(Instrument& ins, uint8_t index, ExportedTrace& trace, Reason& why) {
  const int count = ins.RootPage.TraceCount;
  // The index counts from 0 but the message counts from 1: index 4 in a memory of 4 records is
  // reported as record 5 of 4.
  if (index >= count) {
    why = Reason(MessageId::NoSuchRecord, {std::to_string(index + 1), std::to_string(count)});
    return true;
  }
  if (ReadTraceRecord(ins, index)) {
    why = RecordFaultReason(ins, index);
    return true;
  }
  // These references point into the record buffer of `ins`, which the next record read overwrites;
  // what the trace keeps is therefore copied out.
  const TraceRecordHeader& header = ins.RecordHeader;
  const ParameterBlock& block = header.Parameters.Block;
  trace = ExportedTrace{};
  trace.index = index;
  trace.name = RecordNameUtf8(ins.TraceDirectory[index].Name);
  trace.header = header;
  // The record's own settings drive the position and number arithmetic; the live ones come back.
  const ParameterBlock live = ins;
  // Only the parameter part of `ins` is swapped; `block` refers to the record header and is
  // unaffected. An early return added between here and the restore below would leave the record's
  // settings live in the instrument.
  static_cast<ParameterBlock&>(ins) = block;
  // The sample count doubles with each zoom step: 128 at step 0, 1024 at step 3.
  const size_t n = size_t{128} << header.ZoomStep;
  const int64_t step = PointStep(ins, header.ZoomStep);
  trace.samples.assign(ins.SampleBuffer, ins.SampleBuffer + n);
  trace.positions.resize(n);
  trace.distances.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // Worked in 64 bits: with a window start of 1000 and a step of 4, sample 10 lies at 1040, and
    // a zero cursor at 1100 puts it 60 units before zero, a negative distance.
    trace.positions[i] = block.WindowStart + static_cast<int64_t>(i) * step;
    trace.distances[i] = SignedMetres(trace.positions[i] - block.ZeroCursor, block.Vop);
  }
  trace.measuringCursorMetres = SignedMetres(int64_t{block.MeasuringCursor} - block.ZeroCursor, block.Vop);
  trace.cursorDistance = CursorDistance(ins);
  trace.settings = Settings(trace, ins);
  static_cast<ParameterBlock&>(ins) = live;
  return false;
}

// Reads every record in turn, so the record buffer ends up overwritten. A record that cannot be
// read stays in the list with its name and page count from the directory, while its zoom step and
// range stay 0.
std::vector<RecordSummary> ListRecords(Instrument& ins) {
  std::vector<RecordSummary> list;
  for (uint8_t i = 0; i < ins.RootPage.TraceCount; ++i) {
    RecordSummary line;
    line.index = i;
    line.name = RecordNameUtf8(ins.TraceDirectory[i].Name);
    line.pages = ins.TraceDirectory[i].PageCount;
    line.readable = !ReadTraceRecord(ins, i);
    if (line.readable) {
      const ParameterBlock& block = ins.RecordHeader.Parameters.Block;
      line.zoomStep = ins.RecordHeader.ZoomStep;
      // The range is a power of two in units, so Range 10 means 1024 units; the mask keeps the
      // shift count within 0 to 31 whatever the record holds.
      line.rangeMetres = UnitsToMetres(int64_t{1} << (block.Range & 31), block.Vop);
    }
    list.push_back(line);
  }
  return list;
}

float MetresBetween(const ExportedTrace& trace, int64_t a, int64_t b) {
  return UnitsToMetres(std::llabs(a - b), trace.vop());
}

// The format is picked by size alone, and the minus sign is added after trimming so that no
// padding separates it from the digits.
std::string DistanceText(float metres) {
  const float size = metres < 0 ? -metres : metres;
  const std::string text = Trimmed(FormatNumber(Distance8Format(size), static_cast<double>(size)));
  return metres < 0 ? "-" + text : text;
}

std::string RangeText(float metres) {
  return Trimmed(FormatNumber(Distance6Format(metres), static_cast<double>(metres)));
}

// Distances outside the trace clamp to the first or last sample. An empty trace also gives 0, so
// callers must check for samples before using the result as an index.
uint32_t NearestSample(const ExportedTrace& trace, float metres) {
  const std::vector<float>& d = trace.distances;
  if (d.size() < 2 || metres <= d.front()) return 0;
  if (metres >= d.back()) return static_cast<uint32_t>(d.size() - 1);
  // Samples are evenly spaced on the position axis; the distances follow them in order.
  const double spacing = (static_cast<double>(d.back()) - d.front()) / static_cast<double>(d.size() - 1);
  // Adding 0.5 before truncating rounds to the nearest: 1.3 m past the start at 0.5 m spacing
  // gives 2.6 + 0.5, so sample 3. The spacing cannot be 0 here, since `metres` lies strictly
  // between the first and last distances.
  const auto i = static_cast<uint32_t>((metres - d.front()) / spacing + 0.5);
  return i < d.size() ? i : static_cast<uint32_t>(d.size() - 1);
}

std::vector<DifferencePoint> Difference(const ExportedTrace& a, const ExportedTrace& b) {
  std::vector<DifferencePoint> points;
  if (b.distances.empty()) return points;
  for (size_t i = 0; i < a.samples.size(); ++i) {
    const float metres = a.distances[i];
    if (metres < b.distances.front() || metres > b.distances.back()) continue;
    // The subtraction is done in int, so 10 - 200 gives -190 instead of wrapping in 8 bits.
    const int value = a.samples[i] - b.samples[NearestSample(b, metres)];
    points.push_back({metres, static_cast<int16_t>(value)});
  }
  return points;
}

void WriteCsv(const ExportedTrace& trace, std::ostream& out, const std::vector<TraceSetting>& extra) {
  for (const TraceSetting& setting : trace.settings) out << "# " << setting.label << ": " << setting.value << "\n";
  for (const TraceSetting& setting : extra) out << "# " << setting.label << ": " << setting.value << "\n";
  out << "distance_m,sample\n";
  // Samples are widened to int because a stream would print a uint8_t as a character: 65 would
  // come out as "A".
  for (size_t i = 0; i < trace.samples.size(); ++i)
    out << DistanceText(trace.distances[i]) << ',' << int{trace.samples[i]} << "\n";
}

std::string ExportFileName(const ExportedTrace& trace, const std::string& extension) {
  // Only letters and digits of the name survive (Cyrillic ones in their UTF-8 bytes); every other run
  // of characters becomes one underscore, so no separator, dot or control character reaches the name.
  std::string stem;
  // The unsigned type matters: with a signed char, UTF-8 bytes would be negative and fail the 0x80
  // test.
  for (unsigned char c : trace.name) {
    const bool keep = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
    if (keep) {
      stem += static_cast<char>(c);
    } else if (!stem.empty() && stem.back() != '_') {
      stem += '_';
    }
  }
  if (!stem.empty() && stem.back() == '_') stem.pop_back();
  // The position keeps records of the same name apart, and a name with nothing left gives just
  // "003.csv". `extension` is appended as given, without a leading dot.
  return FormatNumber("%03d", trace.index + 1) + (stem.empty() ? "" : "-" + stem) + "." + extension;
}

}  // namespace varek
