#include "DiskCommands.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "BlankImage.h"
#include "DiskArguments.h"
#include "EditCommands.h"
#include "ExportCommand.h"
#include "Messages.h"
#include "SafeOutput.h"
#include "OemText.h"
#include "StoredImage.h"
#include "core/Instrument.h"
#include "storage/DiskCheck.h"
#include "storage/Eeprom.h"
#include "storage/Flash.h"
#include "storage/MemoryLock.h"
#include "storage/StoredLayout.h"

namespace varek {

namespace {

namespace fs = std::filesystem;

constexpr int kDone = 0, kRefused = 1, kFull = 3;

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

std::string ProblemText(Instrument& ins, const DiskFinding& finding) {
  const int where = finding.where;
  const RootPageData& root = ins.RootPage;
  switch (finding.problem) {
    case DiskProblem::SystemPageNotInUse:
      return Printf("page %d (root page or allocation table) is not marked as a one-page chain", where);
    case DiskProblem::DirectoryBroken: return Printf("the trace directory chain from page %d is broken", where);
    case DiskProblem::DirectoryTooShort:
      return Printf("the trace directory chain from page %d is too short for ", where) +
             Counted(root.TraceCount, Noun::Record, true);
    case DiskProblem::CableTableBroken: return Printf("the cable table chain from page %d is broken", where);
    case DiskProblem::CableTableTooShort:
      return Printf("the cable table chain from page %d is too short for ", where) +
             Counted(root.CableCount, Noun::CableEntry, true);
    case DiskProblem::RecordBroken:
      ins.LastRecordFault = RecordFault::ChainBroken;
      return RecordFaultText(ins, static_cast<uint8_t>(where));
    case DiskProblem::RecordLengthWrong:
      return Printf("trace record %d: the directory gives ", where + 1) +
             Counted(ins.TraceDirectory[where].PageCount, Noun::Page, true) +
             Printf(", its chain has %d", ChainLength(ins, ins.TraceDirectory[where].FirstPage));
    case DiskProblem::RecordUnreadable:
      ReadTraceRecord(ins, static_cast<uint8_t>(where));  // the same judgement export makes, for its reason
      return RecordFaultText(ins, static_cast<uint8_t>(where));
    case DiskProblem::SharedPage: return Printf("page %d belongs to two chains", where);
    case DiskProblem::ChainLoop:
      return Printf("page %d links back to page %d of its own chain: the chain loops", where, finding.target);
    case DiskProblem::LostPage: return Printf("page %d is marked in use but belongs to no chain", where);
    case DiskProblem::CounterAtLimit:
      return Printf("the generation counter is at its limit (%u): the image can take no further commit",
                    root.GenerationCounter);
    case DiskProblem::NoRoomToCommit:
      return root.TraceCount > 0
                 ? "full: no record can be deleted on the instrument (free one with varek-disk delete)"
                 : "fewer than 2 pages are free: the image can take no further commit";
  }
  return "unknown";
}

// Reads FILE and mounts it; on failure explains why on `err`.
bool MountImage(const std::string& path, StoredImage& image, std::ostream& err) {
  std::string error;
  if (!image.Open(path, error)) return false;
  err << "varek-disk: " << error << "\n";
  return true;
}

int Create(const DiskArguments& args, std::ostream& out, std::ostream& err) {
  const std::string& path = args.image;
  std::error_code exists;
  if (fs::exists(fs::symlink_status(path, exists)) && !args.force) {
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
    err << "varek-disk: " << path << ": " << Message(MessageId::MemoryInUse, true) << "\n";
    return kRefused;
  }
  const uint8_t lastPage = args.size == "32K" ? 127 : 255;
  const bool failed = WriteReplacing(
      path, [&](const std::string& fresh) { return WriteBlankImage(fresh, lastPage, args.language == "en"); }, error);
  if (failed) {
    err << "varek-disk: " << error << "\n";
    return kRefused;
  }
  out << "created " << path << ": " << args.size << ", " << int(lastPage) << " disk pages, empty\n";
  return kDone;
}

int Check(const std::string& path, std::ostream& out, std::ostream& err) {
  StoredImage image;
  if (MountImage(path, image, err)) return kRefused;
  Instrument& ins = image.ins();
  const std::vector<DiskFinding> findings = CheckDisk(ins);
  out << path << ": " << SizeName(ins.HeaderPage.LastPage) << ", generation " << ins.RootPage.GenerationCounter
      << ", root page " << int(ins.RootPageNumber) << ", " << Counted(ins.RootPage.TraceCount, Noun::TraceRecord, true)
      << ", " << Counted(ins.RootPage.CableCount, Noun::CableEntry, true) << "\n";
  bool severe = false, full = false;
  for (const DiskFinding& finding : findings) {
    const bool isFull = finding.problem == DiskProblem::NoRoomToCommit;
    full |= isFull;
    severe |= IsSevere(finding.problem) && !isFull;
    out << (IsSevere(finding.problem) ? "error: " : "warning: ") << ProblemText(ins, finding) << "\n";
  }
  out << (findings.empty() ? std::string("no problems found")
                           : Counted(static_cast<int64_t>(findings.size()), Noun::Problem, true) + " found")
      << "\n";
  return severe ? kRefused : full ? kFull : kDone;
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
      << "free        " << Counted(free, Noun::Page, true) << " for traces, "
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
  DiskArguments parsed;
  if (const std::optional<int> code = ParseDiskArguments(args, parsed, out, err)) return *code;
  const std::string& command = parsed.command;
  if (command == "create") return Create(parsed, out, err);
  if (command == "check") return Check(parsed.image, out, err);
  if (command == "list") return List(parsed.image, out, err);
  if (command == "export") return Export(parsed, out, err);
  if (command == "delete") return Delete(parsed, out, err);
  return Rename(parsed, out, err);
}

}  // namespace varek
