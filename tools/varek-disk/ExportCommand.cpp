#include "ExportCommand.h"

#include <filesystem>
#include <ostream>
#include <sstream>

#include "SafeOutput.h"
#include "StoredImage.h"
#include "TraceExport.h"
#include "core/Instrument.h"
#ifdef VAREK_DISK_PLOTS
#include "TracePlot.h"
#endif

namespace varek {

const char* const kExportHelp =
    "usage: varek-disk export FILE (--record N | --all) --format csv|svg|png [--out PATH]\n"
    "Writes stored traces of FILE, which is only read. csv: the settings as '#' lines, then one row\n"
    "per sample, 'distance_m,sample', the distance in metres from the zero cursor as the instrument\n"
    "shows it. svg, png: a plot with the distance axis, both cursors and the distance between them.\n"
    "--record N writes record N (its position in the list) to PATH, or to a file named after the record\n"
    "in the current folder. --all writes every record into the folder PATH (made when missing; the\n"
    "current folder by default), one file each, named by position and name, e.g. 003-Cable_7.csv.\n"
    "An output is a regular file or a new name, never FILE itself; it is written whole beside its\n"
    "place and renamed into it.\n";

namespace {

namespace fs = std::filesystem;

constexpr int kDone = 0, kRefused = 1, kUsage = 2;

struct ExportOptions {
  std::string image, format, out;
  int record = 0;  // 1-based; 0 with --all
  bool all = false;
};

// True when the arguments are wrong; `err` then says what is wrong.
bool ParseOptions(const std::vector<std::string>& args, ExportOptions& options, std::ostream& err) {
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--all") {
      options.all = true;
    } else if (arg == "--record" && hasValue) {
      const std::string& value = args[++i];
      options.record = value.find_first_not_of("0123456789") == std::string::npos && value.size() <= 3
                           ? std::stoi(value) : -1;
      if (options.record < 1 || options.record > kMaxTraceRecords) {
        err << "varek-disk export: --record takes a position from 1 to 240, not '" << value << "'\n";
        return true;
      }
    } else if (arg == "--format" && hasValue) {
      options.format = args[++i];
    } else if (arg == "--out" && hasValue) {
      options.out = args[++i];
    } else if (options.image.empty() && arg.rfind("--", 0) != 0) {
      options.image = arg;
    } else {
      err << "varek-disk export: unexpected '" << arg << "'\n";
      return true;
    }
  }
  if (options.image.empty() || options.all == (options.record != 0)) {
    err << "varek-disk export: give FILE and either --record N or --all\n";
    return true;
  }
  if (options.format != "csv" && options.format != "svg" && options.format != "png") {
    err << "varek-disk export: --format must be csv, svg or png\n";
    return true;
  }
  return false;
}

// One trace in the chosen format, as the bytes of its file; false when it cannot be drawn.
bool TraceBytes(const ExportedTrace& trace, const std::string& format, std::string& bytes) {
  if (format == "csv") {
    std::ostringstream csv;
    WriteCsv(trace, csv);
    bytes = csv.str();
    return true;
  }
#ifdef VAREK_DISK_PLOTS
  const PlotContent content = WholeRecord(trace);
  bytes = format == "svg" ? PlotSvgBytes(content) : PlotPngBytes(content);
  return !bytes.empty();
#else
  return false;
#endif
}

}  // namespace

int Export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ExportOptions options;
  if (ParseOptions(args, options, err)) {
    err << kExportHelp;
    return kUsage;
  }
#ifndef VAREK_DISK_PLOTS
  if (options.format != "csv") {
    err << "varek-disk export: this build has no plots (it was built without Qt); use --format csv\n";
    return kRefused;
  }
#endif
  StoredImage image;
  std::string error;
  if (image.Open(options.image, error)) {
    err << "varek-disk: " << error << "\n";
    return kRefused;
  }
  Instrument& ins = image.ins();
  // The output is a folder with --all, and with --record when PATH names one; otherwise a file.
  std::error_code code;
  const bool intoFolder = options.all || (!options.out.empty() && fs::is_directory(options.out, code));
  const fs::path folder = intoFolder && !options.out.empty() ? fs::path(options.out) : fs::path(".");
  if (options.all) {
    fs::create_directories(folder, code);
    if (!fs::is_directory(folder, code)) {
      err << "varek-disk: " << folder.string() << ": not a folder that can be made\n";
      return kRefused;
    }
  }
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
    const fs::path path = intoFolder || options.out.empty() ? folder / ExportFileName(trace, options.format)
                                                            : fs::path(options.out);
    std::string bytes;
    const bool drawn = TraceBytes(trace, options.format, bytes);
    if (!drawn) error = path.string() + ": the plot cannot be drawn";
    if (!drawn || RefuseOutput(path, options.image, error) || WriteReplacing(path, bytes, error)) {
      err << "varek-disk: " << error << "\n";
      status = kRefused;
      continue;
    }
    out << "record " << i + 1 << " (" << trace.name << "): " << path.string() << "\n";
  }
  if (options.all && last < first) out << options.image << ": no trace records\n";
  return status;
}

}  // namespace varek
