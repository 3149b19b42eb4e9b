// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiskCommands.h"

#include <cstring>
#include <filesystem>
#include <ostream>

#include "BlankImage.h"
#include "DiskArguments.h"
#include "DiskReport.h"
#include "EditCommands.h"
#include "CableCommands.h"
#include "ExportCommand.h"
#include "ReportCommand.h"
#include "Messages.h"
#include "SafeOutput.h"
#include "OemText.h"
#include "StoredImage.h"
#include "core/Instrument.h"
#include "io/Numbers.h"
#include "storage/Eeprom.h"
#include "storage/Flash.h"
#include "storage/MemoryLock.h"
#include "storage/StoredLayout.h"

namespace varek {

namespace {

namespace fs = std::filesystem;

// Runs one varek-disk command on an image file and turns its outcome into an exit code.
// RunDiskTool parses the arguments first and then hands them to a command. Check and List mount
// the image into a StoredImage through MountImage and read the Instrument inside it, while Create
// writes a fresh image without mounting anything. MountImage and PlotsInEnglish stand outside the
// unnamed namespaces because the export and report commands call them too.
constexpr int kDone = 0, kRefused = 1;


// Takes the number of the last page: 127 and 255 have a size name, and another value, say 99, is
// shown as "99 pages".
std::string SizeName(uint8_t lastPage) {
  return lastPage == 127 ? "32K" : lastPage == 255 ? "64K" : FormatNumber("%d pages", lastPage);
}

}  // namespace

bool MountImage(const std::string& path, StoredImage& image, std::ostream& err) {
  std::string error;
  // Open returns true on failure with the text in error, so false is the way out with a mounted
  // image.
  if (!image.Open(path, error)) return false;
  err << "varek-disk: " << error << "\n";
  return true;
}

bool PlotsInEnglish(const DiskArguments& options, const Instrument& ins) {
  // An option given on the command line wins over the image: with "ru" the plots are not English
  // even when the stored Language is 1.
  return options.plotLanguage.empty() ? ins.HeaderPage.Language == 1 : options.plotLanguage == "en";
}

namespace {

int Create(const DiskArguments& args, std::ostream& out, std::ostream& err) {
  const std::string& path = args.image;
  std::error_code exists;
  // Tested ahead of --force, so a folder is refused with or without it. The error_code form makes
  // a failed lookup read as "not a folder" instead of throwing.
  if (fs::is_directory(path, exists)) {
    err << "varek-disk: " << path << " is a folder: name the image file in it, e.g. "
        << (fs::path(path) / "eeprom.bin").string() << "\n";
    return kRefused;
  }
  // symlink_status looks at the link itself, so a link whose target is gone still counts as
  // existing and needs --force.
  if (fs::exists(fs::symlink_status(path, exists)) && !args.force) {
    err << "varek-disk: " << path << " exists; add --force to replace it\n";
    return kRefused;
  }
  Reason why;
  // RefuseOutput returns true to refuse and fills why. No image is read here, so the second
  // argument is empty where Export and Report pass the image's path.
  if (RefuseOutput(path, "", why)) {
    err << "varek-disk: " << Word(why, true) << "\n";
    return kRefused;
  }
  // An image a running instrument holds is never replaced under it: it would commit its own tables
  // over the new one. The lock is kept until the new image is in place.
  MemoryLock lock;
  if (lock.Acquire(path) == MemoryLock::Result::InUse) {
    err << "varek-disk: " << path << ": " << Message(MessageId::MemoryInUse, true) << "\n";
    return kRefused;
  }
  const uint8_t lastPage = args.size == "32K" ? 127 : 255;
  const std::vector<uint8_t> bytes = BlankImage(lastPage, args.language == "en");
  // The view borrows the vector's storage, so bytes has to live until the write returns.
  if (WriteReplacing(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), why)) {
    err << "varek-disk: " << Word(why, true) << "\n";
    return kRefused;
  }
  out << "created " << path << ": " << args.size << ", " << int(lastPage) << " disk pages, empty\n";
  return kDone;
}

int Check(const std::string& path, std::ostream& out, std::ostream& err) {
  StoredImage image;
  if (MountImage(path, image, err)) return kRefused;
  Instrument& ins = image.ins();
  const DiskReport report = ReportDisk(ins);
  out << path << ": " << SizeName(ins.HeaderPage.LastPage) << ", generation " << ins.RootPage.GenerationCounter
      << ", root page " << int(ins.RootPageNumber) << ", " << Counted(ins.RootPage.TraceCount, Noun::TraceRecord, true)
      << ", " << Counted(ins.RootPage.CableCount, Noun::CableEntry, true) << "\n"
      << WordReport(report, true);
  // The exit code of a mounted image is the report's own status, not a fixed kDone as in List.
  return report.status;
}

int List(const std::string& path, std::ostream& out, std::ostream& err) {
  StoredImage image;
  if (MountImage(path, image, err)) return kRefused;
  Instrument& ins = image.ins();
  const RootPageData& root = ins.RootPage;
  const uint8_t free = FreePagesForTraceData(ins);
  // DiskShare's result is taken as hundredths of a percent: 1234 is printed as 12.34%.
  out << "size        " << SizeName(ins.HeaderPage.LastPage) << " (" << int(ins.HeaderPage.LastPage)
      << " disk pages)\n"
      << "serial      " << OemToUtf8(ins.HeaderPage.SerialNumber, kNameLength) << "\n"
      << "generation  " << root.GenerationCounter << "\n"
      << "free        " << Counted(free, Noun::Page, true) << " for traces, "
      << FormatNumber("%.2f%%", DiskShare(ins, free) / 100.0) << "\n\n";
  out << "trace records: " << int(root.TraceCount) << "\n";
  if (root.TraceCount > 0) out << "  pos  name            zoom  pages\n";
  for (uint8_t i = 0; i < root.TraceCount; ++i) {
    const DirectoryEntry& entry = ins.TraceDirectory[i];
    // True means the record could not be read. Its row is still printed, with "?" for the zoom,
    // since name and page count come from the directory entry. RecordHeader is used right after
    // the read of the same record, so the two must stay together.
    const bool unreadable = ReadTraceRecord(ins, i);
    const std::string zoom = unreadable ? "  ?" : FormatNumber("%3d", ins.RecordHeader.ZoomStep);
    out << FormatNumber("  %3d  ", i + 1) << OemToUtf8(entry.Name, kNameLength) << "  " << zoom
        << FormatNumber("  %5d", entry.PageCount) << (unreadable ? "  (unreadable)" : "") << "\n";
  }
  out << "\ncable table: " << int(root.CableCount) << "\n";
  if (root.CableCount > 0) out << "  name              Vop      K    1/K\n";
  for (uint8_t i = 0; i < root.CableCount; ++i) {
    const CableEntry& entry = ins.CableTable[i];
    // Vop holds the thousandths of K above 1: 500 gives K 1.500 and 1/K 0.667.
    const double k = 1.0 + entry.Vop / 1000.0;
    out << "  " << OemToUtf8(entry.Name, kNameLength) << FormatNumber("  %5u  %5.3f  %5.3f", entry.Vop, k, 1.0 / k) << "\n";
  }
  return kDone;
}

}  // namespace

int RunDiskTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  DiskArguments parsed;
  // A value from the parser ends the run with that code; an empty optional means a command is to
  // be run.
  if (const std::optional<int> code = ParseDiskArguments(args, parsed, out, err)) return *code;
  const std::string& command = parsed.command;
  if (command == "create") return Create(parsed, out, err);
  if (command == "check") return Check(parsed.image, out, err);
  if (command == "list") return List(parsed.image, out, err);
  if (command == "export") return Export(parsed, out, err);
  if (command == "report") return Report(parsed, out, err);
  if (command == "cable add") return AddCable(parsed, out, err);
  if (command == "cable library") return ListCableLibrary(out);
  if (command == "delete") return Delete(parsed, out, err);
  if (command == "repair") return Repair(parsed, out, err);
  // Rename has no test of its own, so a command that the parser accepts but this chain does not
  // name would run as a rename.
  return Rename(parsed, out, err);
}

}  // namespace varek
