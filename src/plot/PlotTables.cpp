// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlotTables.h"

#include <algorithm>
#include <ostream>

#include "Messages.h"
#include "PlotNumbers.h"
#include "PlotScene.h"

namespace varek {

namespace {

// Writes the readings of the cursors and markers as text cells, for a table and for the comment
// lines of a CSV. ReadingRows builds its rows through Row, and WritePlotCsv takes the same rows
// and picks cells out by number. The order of cells in Row therefore binds both the titles in
// ReadingHeader and those numbers; a cell moved in one place has to move in all three. An empty
// model yields no rows and no CSV text.
std::vector<std::string> Row(const std::string& what, const PointReading& at, const std::string& deltaMetres,
                             const std::string& deltaNanoseconds) {
  return {what,
          DistanceText(at.metres),
          NanosecondsText(at.nanoseconds),
          DistanceText(static_cast<float>(at.electricalMetres)),
          std::to_string(at.sample),
          Fixed(at.share * 100, 1),
          deltaMetres,
          deltaNanoseconds};
}

// Both figures come from the unrounded factor: a factor of 0.5 reads "0.500, K 2.000", followed by
// the stored number.
std::string VopText(const PlotModel& model) {
  return Fixed(VelocityFactorOf(model.vop()), 3) + ", K " + Fixed(1 / VelocityFactorOf(model.vop()), 3) + " (Vop " +
         std::to_string(model.vop()) + ")";
}

}  // namespace

std::vector<std::string> ReadingHeader(bool english) {
  const MessageId ids[] = {MessageId::ReadingWhat,   MessageId::ReadingDistance, MessageId::ReadingTime,
                           MessageId::ReadingElectrical, MessageId::ReadingSample, MessageId::ReadingShare,
                           MessageId::ReadingDeltaDistance, MessageId::ReadingDeltaTime};
  std::vector<std::string> header;
  for (MessageId id : ids) header.push_back(Message(id, english));
  return header;
}

// The measuring cursor is the origin of the delta columns, so its own two stay empty. The zero
// cursor gets the model's cursor distance with its sign turned, since here it is counted from the
// measuring cursor. WritePlotCsv relies on the two cursors being rows 0 and 1.
std::vector<std::vector<std::string>> ReadingRows(const PlotModel& model, bool english) {
  std::vector<std::vector<std::string>> rows;
  if (model.empty()) return rows;
  rows.push_back(Row(Message(MessageId::MeasuringCursorName, english), model.CursorReading(0), "", ""));
  rows.push_back(Row(Message(MessageId::ZeroCursorName, english), model.CursorReading(1),
                     DistanceText(-model.SignedL()), NanosecondsText(-model.DeltaNanoseconds())));
  for (size_t i = 0; i < model.markers().size(); ++i) {
    const MarkerReading marker = model.Marker(i);
    rows.push_back(Row(MarkerName(i), marker.at, DistanceText(marker.deltaMetres),
                       NanosecondsText(marker.deltaNanoseconds)));
  }
  return rows;
}

void WritePlotCsv(const PlotModel& model, std::ostream& out) {
  if (model.empty()) return;
  for (const TraceSetting& setting : model.first().settings)
    out << "# " << setting.label << ": " << setting.value << "\n";
  out << "# viewer VOP: " << VopText(model) << "\n";
  for (size_t t = 1; t < model.traces().size(); ++t)
    out << "# overlaid record: " << model.traces()[t]->index + 1 << " " << model.traces()[t]->name << "\n";
  // Asked for in English whatever the user's language, as the words around them in the CSV are
  // fixed English too.
  const std::vector<std::vector<std::string>> rows = ReadingRows(model, true);
  const char* const names[] = {"viewer measuring cursor", "viewer zero cursor"};
  for (size_t i = 0; i < rows.size(); ++i) {
    out << "# " << (i < 2 ? names[i] : "marker " + rows[i][0]) << ": " << rows[i][1] << " m, " << rows[i][2]
        << " ns, sample " << rows[i][4];
    if (i > 0) out << ", from the measuring cursor " << rows[i][6] << " m, " << rows[i][7] << " ns";
    out << "\n";
  }
  out << "# viewer cursor distance: L = " << DistanceText(model.SignedL()) << " m, dt = "
      << NanosecondsText(model.DeltaNanoseconds()) << " ns\n";
  size_t longest = 0;
  for (size_t t = 0; t < model.traces().size(); ++t) {
    const std::string n = std::to_string(model.traces()[t]->index + 1);
    out << (t ? "," : "") << "distance_m_" << n << ",time_ns_" << n << ",sample_" << n;
    longest = std::max(longest, model.traces()[t]->samples.size());
  }
  out << "\n";
  for (size_t i = 0; i < longest; ++i) {
    for (size_t t = 0; t < model.traces().size(); ++t) {
      if (t) out << ',';
      if (i >= model.traces()[t]->samples.size()) {
        // The comma before this record's cells is already written, so two more make its three
        // empty cells and the later records stay in their columns.
        out << ",,";
        continue;
      }
      const int64_t units = model.UnitsOf(t, static_cast<uint32_t>(i));
      // int{} makes the stream write a number; a sample held in a character-sized type would come
      // out as a character.
      out << DistanceText(SignedMetresAt(units, model.vop())) << ',' << Fixed(NanosecondsOf(units), 3) << ','
          << int{model.traces()[t]->samples[i]};
    }
    out << "\n";
  }
}

}  // namespace varek
