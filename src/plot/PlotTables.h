// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the cursors and markers of a PlotModel read, as the rows of a table (the window's marker
// table, the page's, the report's), and the CSV of every record on show.
#include <iosfwd>
#include <string>
#include <vector>

#include "PlotModel.h"

namespace varek {

// The column titles: what, distance, time, electrical length, sample, share of full scale, and the
// distance and time from the measuring cursor.
std::vector<std::string> ReadingHeader(bool english);
// The measuring cursor, the zero cursor, then the markers M1, M2, ...
std::vector<std::vector<std::string>> ReadingRows(const PlotModel& model, bool english);

// The first record's settings and the viewer's (VOP, cursors, markers) as '#' lines, then for every
// record on show its distance (at the viewer's VOP), time and sample columns, named by its position
// ("distance_m_3,time_ns_3,sample_3"); a record with fewer samples leaves its cells empty below.
void WritePlotCsv(const PlotModel& model, std::ostream& out);

}  // namespace varek
