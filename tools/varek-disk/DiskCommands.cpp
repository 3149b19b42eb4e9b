#include "DiskCommands.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "BlankImage.h"
#include "DiskReport.h"
#include "EditCommands.h"
#include "ExportCommand.h"
#include "SafeOutput.h"
#include "OemText.h"
#include "StoredImage.h"
#include "core/Instrument.h"
#include "storage/Eeprom.h"
#include "storage/Flash.h"
#include "storage/MemoryLock.h"
#include "storage/StoredLayout.h"

namespace varek {

namespace {

namespace fs = std::filesystem;

constexpr int kDone = 0, kRefused = 1, kUsage = 2;

const char* const kToolHelp =
    "usage: varek-disk COMMAND FILE [OPTIONS]\n"
    "Creates, checks and lists the instrument's memory images (\"eeprom.bin\").\n"
    "\n"
    "commands:\n"
    "  create FILE --size 32K|64K [--language ru|en] [--force]\n"
    "                                         make a new, empty image\n"
    "  check FILE                             mount it as the instrument does and walk every chain\n"
    "  list FILE                              show its size, free space, traces and cable table\n"
    "  export FILE (--record N | --all) --format csv|svg|png [--out PATH]\n"
    "                                         write stored traces as tables or plots\n"
    "  delete FILE (--record N | --cable N)   delete a record or cable entry, however full FILE is\n"
    "  rename FILE --record N --name TEXT     rename a record\n"
    "  repair FILE                            drop unreadable records, free the pages nothing holds\n"
    "\n"
    "'varek-disk COMMAND --help' explains one command.\n";

const char* const kCreateHelp =
    "usage: varek-disk create FILE --size 32K|64K [--language ru|en] [--force]\n"
    "Makes a new image that the instrument mounts: an empty disk of 127 (32K) or 255 (64K) pages,\n"
    "the device settings and both parameter sets at the built-in defaults, Russian (or English with\n"
    "--language en), a blank serial\n"
    "number. An existing FILE is kept unless --force is given; it is never replaced while a running\n"
    "instrument holds it, and only a regular file is replaced (written whole beside it, then renamed).\n";

const char* const kCheckHelp =
    "usage: varek-disk check FILE\n"
    "Mounts FILE as the instrument does, walks every chain and reports each problem. Exits with 1\n"
    "when FILE is not a memory image (or shorter than its header's disk), would not mount, holds a broken, shared\n"
    "or looping chain, or its generation counter is at its end; with 4 when that is all well but some trace\n"
    "records cannot be read (it names them; varek-disk repair drops them); with 3 when it is sound but full:\n"
    "not even a delete can be placed on the instrument (varek-disk delete frees a record); 0 otherwise.\n";

const char* const kListHelp =
    "usage: varek-disk list FILE\n"
    "Shows the memory size, the serial number, the generation counter, the free space, the trace\n"
    "records (position, name, zoom step, pages) and the cable table (name, Vop, K and 1/K).\n";

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::string SizeName(uint8_t lastPage) {
  return lastPage == 127 ? "32K" : lastPage == 255 ? "64K" : Printf("%d pages", lastPage);
}

// Reads FILE and mounts it; on failure explains why on `err`.
bool MountImage(const std::string& path, StoredImage& image, std::ostream& err) {
  std::string error;
  if (!image.Open(path, error)) return false;
  err << "varek-disk: " << error << "\n";
  return true;
}

bool WantsHelp(const std::vector<std::string>& args) {
  for (const std::string& arg : args)
    if (arg == "--help" || arg == "-h") return true;
  return false;
}

int Create(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string path, size, language = "ru";
  bool force = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--force") {
      force = true;
    } else if (args[i] == "--language" && i + 1 < args.size()) {
      language = args[++i];
    } else if (args[i] == "--size" && i + 1 < args.size()) {
      size = args[++i];
    } else if (path.empty() && args[i].rfind("--", 0) != 0) {
      path = args[i];
    } else {
      err << "varek-disk create: unexpected '" << args[i] << "'\n" << kCreateHelp;
      return kUsage;
    }
  }
  if (path.empty() || (size != "32K" && size != "64K") || (language != "ru" && language != "en")) {
    err << "varek-disk create: give FILE and --size 32K or 64K (and --language ru or en)\n" << kCreateHelp;
    return kUsage;
  }
  std::error_code exists;
  if (fs::exists(fs::symlink_status(path, exists)) && !force) {
    err << "varek-disk: " << path << " exists; add --force to replace it\n";
    return kRefused;
  }
  std::string error;
  if (RefuseOutput(path, "", error)) {
    err << "varek-disk: " << error << "\n";
    return kRefused;
  }
  // An image a running instrument holds is never replaced under it: it would commit its own tables
  // over the new one. The lock is kept until the new image is in place.
  MemoryLock lock;
  if (lock.Acquire(path) == MemoryLock::Result::InUse) {
    err << "varek-disk: " << path << ": " << kMemoryInUseText << "\n";
    return kRefused;
  }
  const uint8_t lastPage = size == "32K" ? 127 : 255;
  const std::vector<uint8_t> bytes = BlankImage(lastPage, language == "en");
  if (WriteReplacing(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error)) {
    err << "varek-disk: " << error << "\n";
    return kRefused;
  }
  out << "created " << path << ": " << size << ", " << int(lastPage) << " disk pages, empty\n";
  return kDone;
}

int Check(const std::string& path, std::ostream& out, std::ostream& err) {
  StoredImage image;
  if (MountImage(path, image, err)) return kRefused;
  Instrument& ins = image.ins();
  const DiskReport report = ReportDisk(ins);
  out << path << ": " << SizeName(ins.HeaderPage.LastPage) << ", generation " << ins.RootPage.GenerationCounter
      << ", root page " << int(ins.RootPageNumber) << ", " << int(ins.RootPage.TraceCount) << " trace records, "
      << int(ins.RootPage.CableCount) << " cable entries\n"
      << report.text;
  return report.status;
}

int List(const std::string& path, std::ostream& out, std::ostream& err) {
  StoredImage image;
  if (MountImage(path, image, err)) return kRefused;
  Instrument& ins = image.ins();
  const RootPageData& root = ins.RootPage;
  const uint8_t free = FreePagesForTraceData(ins);
  out << "size        " << SizeName(ins.HeaderPage.LastPage) << " (" << int(ins.HeaderPage.LastPage)
      << " disk pages)\n"
      << "serial      " << OemToUtf8(ins.HeaderPage.SerialNumber, kNameLength) << "\n"
      << "generation  " << root.GenerationCounter << "\n"
      << "free        " << int(free) << " pages for traces, "
      << Printf("%.2f%%", DiskShare(ins, free) / 100.0) << "\n\n";
  out << "trace records: " << int(root.TraceCount) << "\n";
  if (root.TraceCount > 0) out << "  pos  name            zoom  pages\n";
  for (uint8_t i = 0; i < root.TraceCount; ++i) {
    const DirectoryEntry& entry = ins.TraceDirectory[i];
    const bool unreadable = ReadTraceRecord(ins, i);
    const std::string zoom = unreadable ? "  ?" : Printf("%3d", ins.RecordHeader.ZoomStep);
    out << Printf("  %3d  ", i + 1) << OemToUtf8(entry.Name, kNameLength) << "  " << zoom
        << Printf("  %5d", entry.PageCount) << (unreadable ? "  (unreadable)" : "") << "\n";
  }
  out << "\ncable table: " << int(root.CableCount) << "\n";
  if (root.CableCount > 0) out << "  name              Vop      K    1/K\n";
  for (uint8_t i = 0; i < root.CableCount; ++i) {
    const CableEntry& entry = ins.CableTable[i];
    const double k = 1.0 + entry.Vop / 1000.0;
    out << "  " << OemToUtf8(entry.Name, kNameLength) << Printf("  %5u  %5.3f  %5.3f", entry.Vop, k, 1.0 / k) << "\n";
  }
  return kDone;
}

}  // namespace

int RunDiskTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    (args.empty() ? err : out) << kToolHelp;
    return args.empty() ? kUsage : kDone;
  }
  const std::string& command = args[0];
  const char* help = command == "create" ? kCreateHelp : command == "check" ? kCheckHelp
                     : command == "list" ? kListHelp : command == "export" ? kExportHelp
                     : command == "delete" ? kDeleteHelp : command == "rename" ? kRenameHelp
                     : command == "repair" ? kRepairHelp : nullptr;
  if (help == nullptr) {
    err << "varek-disk: unknown command '" << command << "'\n" << kToolHelp;
    return kUsage;
  }
  if (WantsHelp(args)) {
    out << help;
    return kDone;
  }
  if (command == "create") return Create(args, out, err);
  if (command == "export") return Export(args, out, err);
  if (command == "delete") return Delete(args, out, err);
  if (command == "rename") return Rename(args, out, err);
  if (command == "repair") return Repair(args, out, err);
  if (args.size() != 2) {
    err << help;
    return kUsage;
  }
  return command == "check" ? Check(args[1], out, err) : List(args[1], out, err);
}

}  // namespace varek
