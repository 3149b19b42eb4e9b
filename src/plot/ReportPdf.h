// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cable test report as a one-page PDF: the report's words (ReportContent) around the plot as the
// model shows it, on A4 or Letter.
#include <string>

#include "PlotModel.h"
#include "ReportContent.h"

namespace varek {

enum class PaperSize { A4, Letter };

// The PDF's bytes, empty when it cannot be made.
std::string ReportPdfBytes(const PlotModel& model, const ReportContent& report, bool english, PaperSize paper);

}  // namespace varek
