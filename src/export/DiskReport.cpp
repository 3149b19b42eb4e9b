#include "DiskReport.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "StoredImage.h"
#include "core/Instrument.h"
#include "storage/DiskCheck.h"
#include "storage/Flash.h"

namespace varek {

namespace {

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::string ProblemText(Instrument& ins, const DiskFinding& finding) {
  const int where = finding.where;
  const RootPageData& root = ins.RootPage;
  switch (finding.problem) {
    case DiskProblem::SystemPageNotInUse:
      return Printf("page %d (root page or allocation table) is not marked as a one-page chain", where);
    case DiskProblem::DirectoryBroken: return Printf("the trace directory chain from page %d is broken", where);
    case DiskProblem::DirectoryTooShort:
      return Printf("the trace directory chain from page %d is too short for %d records", where, root.TraceCount);
    case DiskProblem::CableTableBroken: return Printf("the cable table chain from page %d is broken", where);
    case DiskProblem::CableTableTooShort:
      return Printf("the cable table chain from page %d is too short for %d entries", where, root.CableCount);
    case DiskProblem::RecordBroken:
      ins.LastRecordFault = RecordFault::ChainBroken;
      return RecordFaultText(ins, static_cast<uint8_t>(where));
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

}  // namespace

DiskReport ReportDisk(Instrument& ins) {
  const std::vector<DiskFinding> findings = CheckDisk(ins);
  DiskReport report;
  bool severe = false, full = false;
  std::string unreadable;
  for (const DiskFinding& finding : findings) {
    const bool isFull = finding.problem == DiskProblem::NoRoomToCommit;
    const bool isRecord = MakesRecordUnreadable(finding.problem);
    full |= isFull;
    severe |= IsSevere(finding.problem) && !isFull && !isRecord;
    if (isRecord) unreadable += (unreadable.empty() ? "" : ", ") + std::to_string(finding.where + 1);
    report.text += (IsSevere(finding.problem) ? "error: " : "warning: ") + ProblemText(ins, finding) + "\n";
  }
  report.text += findings.empty() ? "no problems found\n" : Printf("%zu problems found\n", findings.size());
  if (!unreadable.empty())
    report.text += "unreadable trace records: " + unreadable + " (varek-disk repair drops them)\n";
  report.status = severe ? kDiskDamaged : !unreadable.empty() ? kDiskRecordsUnreadable : full ? kDiskFull : kDiskSound;
  return report;
}

}  // namespace varek
