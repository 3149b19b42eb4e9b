// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cable test report: what it says about the record, the VOP, the cursors and markers, in the
// user's language. The window and the disk tool lay it out on a PDF page with the plot (ReportPdf),
// the page in HTML for the browser's print; all three take the words from here.
#include <string>
#include <vector>

#include "PlotModel.h"

namespace varek {

struct ReportFacts {
  std::string serialNumber;  // of the instrument the image comes from (UTF-8, trimmed)
  std::string date;          // of the report, YYYY-MM-DD
  std::string cable;         // the cable the VOP was chosen by, or empty
  std::string notes;         // the user's notes, may hold line breaks
};

struct ReportField {
  std::string label;
  std::string value;
};

struct ReportContent {
  std::string title;
  std::vector<ReportField> fields;               // record, date, serial number, range, pulse, ...
  std::vector<std::string> readingHeader;        // the cursors' and markers' table
  std::vector<std::vector<std::string>> readings;
  std::string notesLabel;
  std::string notes;
};

ReportContent MakeReport(const PlotModel& model, const ReportFacts& facts, bool english);

// Today's date as YYYY-MM-DD (local time).
std::string TodayText();

}  // namespace varek
