// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportCommand.h"

#include <cstring>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "DiskCommands.h"
#include "SafeOutput.h"
#include "StoredImage.h"
#include "TraceExport.h"
#include "core/Instrument.h"
#ifdef VAREK_DISK_PLOTS
#include "TracePlot.h"
#endif

namespace varek {

namespace {

namespace fs = std::filesystem;

// Writes one stored trace, or all of an image's traces, to files as CSV or as plots. Export mounts
// the image, settles whether the output is a folder or a file, and then reads each trace, turns it
// into bytes through TraceBytes and writes them. A trace that fails is reported and passed over,
// and the exit code stays 1 even if later ones succeed.
constexpr int kDone = 0, kRefused = 1;

// One trace in the chosen format, as the bytes of its file; false when it cannot be drawn.
bool TraceBytes(const ExportedTrace& trace, const std::string& format, bool english, std::string& bytes) {
  if (format == "csv") {
    std::ostringstream csv;
    WriteCsv(trace, csv);
    bytes = csv.str();
    return true;
  }
#ifdef VAREK_DISK_PLOTS
  PlotModel model;
  model.SetTraces({&trace});
  // A format other than csv and svg is drawn as PNG. Empty bytes are the sign of a failed drawing.
  bytes = format == "svg" ? PlotSvgBytes(model, english) : PlotPngBytes(model, english);
  return !bytes.empty();
#else
  (void)english;
  return false;
#endif
}

}  // namespace

int Export(const DiskArguments& options, std::ostream& out, std::ostream& err) {
#ifndef VAREK_DISK_PLOTS
  if (options.format != "csv") {
    err << "varek-disk export: this build has no plots (it was built without Qt); use --format csv\n";
    return kRefused;
  }
#endif
  StoredImage image;
  if (MountImage(options.image, image, err)) return kRefused;
  Instrument& ins = image.ins();
  const bool english = PlotsInEnglish(options, ins);
  std::string error;
  // The output is a folder with --all, and with --record when PATH names one; otherwise a file.
  std::error_code code;
  const bool intoFolder = options.all || (!options.out.empty() && fs::is_directory(options.out, code));
  const fs::path folder = intoFolder && !options.out.empty() ? fs::path(options.out) : fs::path(".");
  if (options.all) {
    // The outcome is judged by is_directory below, because create_directories returns false also
    // for a folder that already exists.
    fs::create_directories(folder, code);
    if (!fs::is_directory(folder, code)) {
      // Said in the tool's English whatever the locale: glibc's English text of the error's number.
      err << "varek-disk: " << folder.string() << ": "
          << (fs::exists(folder) ? std::string("is a file, not a folder: name a folder for --all")
                                 : "the folder cannot be made: " + std::string(strerrordesc_np(code.value())))
          << "\n";
      return kRefused;
    }
  }
  // Records count from 1 on the command line and from 0 here: record 3 makes both bounds 2. With
  // --all and no traces, last is -1, so the loop is passed over and the closing message is
  // printed.
  int first = options.all ? 0 : options.record - 1;
  int last = options.all ? ins.RootPage.TraceCount - 1 : first;
  int status = kDone;
  for (int i = first; i <= last; ++i) {
    ExportedTrace trace;
    if (ReadExportedTrace(ins, static_cast<uint8_t>(i), trace, error)) {
      err << "varek-disk: " << options.image << ": " << error << "\n";
      status = kRefused;
      continue;
    }
    // With no output named, folder is "." and the file gets its name from the trace; a named file
    // is used as it stands.
    const fs::path path = intoFolder || options.out.empty() ? folder / ExportFileName(trace, options.format)
                                                            : fs::path(options.out);
    std::string bytes;
    Reason why;
    if (!TraceBytes(trace, options.format, english, bytes)) {
      err << "varek-disk: " << path.string() << ": the plot cannot be drawn\n";
      status = kRefused;
      continue;
    }
    // Both return true on failure and fill why. The check comes first, so a refused path never
    // reaches the write.
    if (RefuseOutput(path, options.image, why) || WriteReplacing(path, bytes, why)) {
      err << "varek-disk: " << Word(why, true) << "\n";
      status = kRefused;
      continue;
    }
    out << "record " << i + 1 << " (" << trace.name << "): " << path.string() << "\n";
  }
  if (options.all && last < first) out << options.image << ": no trace records\n";
  return status;
}

}  // namespace varek
