// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportContent.h"

#include <ctime>

#include "Messages.h"
#include "PlotNumbers.h"
#include "PlotTables.h"
#include "measurement/NumberFormats.h"

namespace varek {

namespace {

// Gathers the words and figures of a report into labelled fields and a table, with no layout.
// MakeReport takes the record's settings from its parameter block, the distances and VOP from the
// model, and what neither knows from ReportFacts. The table comes from ReadingHeader and
// ReadingRows, so the report and the other tables agree.
std::string VopValue(const PlotModel& model, const std::string& cable) {
  const uint16_t vop = model.vop();
  std::string text = Fixed(VelocityFactorOf(vop), 3) + " (K " + Fixed(1 / VelocityFactorOf(vop), 3) + ")";
  if (!cable.empty()) text += ", " + cable;
  return text;
}

}  // namespace

ReportContent MakeReport(const PlotModel& model, const ReportFacts& facts, bool english) {
  ReportContent report;
  report.title = Message(MessageId::ReportTitle, english);
  report.notesLabel = Message(MessageId::ReportNotes, english);
  report.notes = facts.notes;
  // Title and notes are set before this point, so a report without a record still has them.
  if (model.empty()) return report;
  const ExportedTrace& trace = model.first();
  const ParameterBlock& block = trace.header.Parameters.Block;
  const auto add = [&](MessageId label, std::string value) {
    report.fields.push_back({Message(label, english), std::move(value)});
  };
  const std::string metres = Message(MessageId::Metres, english);
  add(MessageId::ReportRecord, std::to_string(trace.index + 1) + "  " + trace.name);
  add(MessageId::ReportDate, facts.date);
  add(MessageId::ReportSerial, facts.serialNumber.empty() ? "—" : facts.serialNumber);
  // The range at the VOP the report reads distances at.
  add(MessageId::ReportRange, RangeText(SignedMetresAt(int64_t{1} << (block.Range & 31), model.vop())) + metres);
  // The setting counts in 256ths of 1000 ns: 128 gives 500, and 100 gives 390 with the fraction
  // dropped. It is widened first so the product has room.
  add(MessageId::ReportPulse, std::to_string((uint32_t{block.PulseWidth} * 1000) >> 8) +
                                  Message(MessageId::ReportNanoseconds, english));
  add(MessageId::ReportGain, std::to_string(block.Gain * 6u) + Message(MessageId::ReportDecibels, english));
  add(MessageId::ReportAveraging, Counted(block.AverageRealizations, Noun::Sweep, english) + ", " +
                                      Counted(block.AverageSamples, Noun::SubSample, english));
  add(MessageId::ReportVop, VopValue(model, facts.cable));
  // Shown only when the viewer's VOP differs from the one stored with the record.
  if (model.vop() != trace.vop()) add(MessageId::ReportStoredVop, Fixed(VelocityFactorOf(trace.vop()), 3));
  add(MessageId::ReportL, Message(MessageId::PlotCursorReadout, english,
                                  {DistanceText(model.SignedL()), NanosecondsText(model.DeltaNanoseconds())}));
  for (size_t t = 1; t < model.traces().size(); ++t)
    add(MessageId::ReportOverlaid, std::to_string(model.traces()[t]->index + 1) + "  " + model.traces()[t]->name);
  report.readingHeader = ReadingHeader(english);
  report.readings = ReadingRows(model, english);
  return report;
}

std::string TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills the caller's own struct, where localtime would use storage shared between threads.
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace varek
