// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportCommand.h"

#include <filesystem>
#include <ostream>

#include "CableLibrary.h"
#include "OemText.h"
#include "PlotModel.h"
#include "ReportContent.h"
#include "DiskCommands.h"
#include "SafeOutput.h"
#include "StoredImage.h"
#include "TraceExport.h"
#include "core/Instrument.h"
#ifdef VAREK_DISK_PLOTS
#include "ReportPdf.h"
#endif

namespace varek {

namespace {

// Makes the PDF report of one stored record. Report mounts the image, reads the trace into a
// PlotModel, sets the Vop, gathers the facts to print and renders the document in memory before it
// checks and writes the output path. Without VAREK_DISK_PLOTS the command only refuses.
constexpr int kDone = 0, kRefused = 1;

// Cuts blanks at the end only: "AB 12  " becomes "AB 12". A text that is empty or all blanks finds
// no last character and gives an empty string.
std::string Trimmed(const std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

int Report(const DiskArguments& options, std::ostream& out, std::ostream& err) {
#ifndef VAREK_DISK_PLOTS
  (void)options, (void)out;
  err << "varek-disk report: this build has no plots (it was built without Qt)\n";
  return kRefused;
#else
  StoredImage image;
  if (MountImage(options.image, image, err)) return kRefused;
  Instrument& ins = image.ins();
  const bool english = PlotsInEnglish(options, ins);
  std::string error;
  ExportedTrace trace;
  // The record number counts from 1, the index from 0. True means failure, explained in error.
  if (ReadExportedTrace(ins, static_cast<uint8_t>(options.record - 1), trace, error)) {
    err << "varek-disk: " << options.image << ": " << error << "\n";
    return kRefused;
  }
  PlotModel model;
  model.SetTraces({&trace});
  ReportFacts facts;
  // A library cable wins over a Vop given by number; with neither, the model is left as SetTraces
  // made it. This has to come before MakeReport, which reads the model.
  if (const LibraryCable* cable = FindLibraryCable(options.library)) {
    model.SetVop(cable->vop);
    facts.cable = english ? cable->name : cable->nameRu;
  } else if (options.vop != 0) {
    model.SetVop(VopCodeOf(options.vop));
  }
  facts.serialNumber = Trimmed(OemToUtf8(ins.HeaderPage.SerialNumber, kNameLength));
  facts.date = TodayText();
  facts.notes = options.notes;
  // A paper name other than "Letter" gives A4.
  const std::string bytes = ReportPdfBytes(model, MakeReport(model, facts, english), english,
                                           options.paper == "Letter" ? PaperSize::Letter : PaperSize::A4);
  const std::filesystem::path path = options.out.empty() ? std::filesystem::path(ExportFileName(trace, "pdf"))
                                                         : std::filesystem::path(options.out);
  // Empty bytes mean a failed drawing, and stopping here keeps an existing file from being
  // replaced by an empty one.
  if (bytes.empty()) {
    err << "varek-disk: " << path.string() << ": the report cannot be drawn\n";
    return kRefused;
  }
  Reason why;
  if (RefuseOutput(path, options.image, why) || WriteReplacing(path, bytes, why)) {
    err << "varek-disk: " << Word(why, true) << "\n";
    return kRefused;
  }
  out << "record " << options.record << " (" << trace.name << "): " << path.string() << "\n";
  return kDone;
#endif
}

}  // namespace varek
