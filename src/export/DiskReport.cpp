// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiskReport.h"

#include "StoredImage.h"
#include "core/Instrument.h"
#include "storage/DiskCheck.h"
#include "storage/Flash.h"

namespace varek {

namespace {

// Turns the findings of a disk walk into message lines and one verdict. ReportDisk runs CheckDisk
// on the mounted image, has ProblemReason choose a message and its numbers for each finding, then
// adds the closing count and the list of unreadable records. The lines stay free of language until
// WordReport words them, so one report can be shown in either language.
std::string Number(int64_t n) { return std::to_string(n); }

Reason ProblemReason(Instrument& ins, const DiskFinding& finding) {
  const int where = finding.where;
  const RootPageData& root = ins.RootPage;
  switch (finding.problem) {
    case DiskProblem::SystemPageNotInUse: return Reason(MessageId::DiskSystemPage, {Number(where)});
    case DiskProblem::DirectoryBroken: return Reason(MessageId::DiskDirectoryBroken, {Number(where)});
    case DiskProblem::DirectoryTooShort:
      return Reason(MessageId::DiskDirectoryShort, {Number(where), ReasonArg(root.TraceCount, Noun::TraceRecord)});
    case DiskProblem::CableTableBroken: return Reason(MessageId::DiskCablesBroken, {Number(where)});
    case DiskProblem::CableTableTooShort:
      return Reason(MessageId::DiskCablesShort, {Number(where), ReasonArg(root.CableCount, Noun::CableEntry)});
    case DiskProblem::RecordBroken:
      // RecordFaultReason words whatever LastRecordFault holds, so the fault has to be put there
      // first. For the record problems `where` is the record's index from 0.
      ins.LastRecordFault = RecordFault::ChainBroken;
      return RecordFaultReason(ins, static_cast<uint8_t>(where));
    case DiskProblem::RecordUnreadable:
      ReadTraceRecord(ins, static_cast<uint8_t>(where));  // the same judgement export makes, for its reason
      return RecordFaultReason(ins, static_cast<uint8_t>(where));
    case DiskProblem::SharedPage: return Reason(MessageId::DiskSharedPage, {Number(where)});
    case DiskProblem::ChainLoop: return Reason(MessageId::DiskChainLoop, {Number(where), Number(finding.target)});
    case DiskProblem::LostPage: return Reason(MessageId::DiskLostPage, {Number(where)});
    case DiskProblem::CounterAtLimit: return Reason(MessageId::DiskCounterAtLimit, {Number(root.GenerationCounter)});
    case DiskProblem::NoRoomToCommit: return Reason(root.TraceCount > 0 ? MessageId::DiskFull : MessageId::DiskNoRoom);
  }
  return {};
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
    // A full disk and unreadable records have verdicts of their own, so only the other severe
    // findings count as damage here.
    severe |= IsSevere(finding.problem) && !isFull && !isRecord;
    // Records are shown by position from 1: findings at indexes 0 and 4 give "1, 5".
    if (isRecord) unreadable += (unreadable.empty() ? "" : ", ") + Number(finding.where + 1);
    report.lines.emplace_back(IsSevere(finding.problem) ? MessageId::DiskError : MessageId::DiskWarning,
                              std::vector<ReasonArg>{}, std::vector<Reason>{ProblemReason(ins, finding)});
  }
  report.lines.push_back(findings.empty() ? Reason(MessageId::DiskNoProblems)
                                          : Reason(MessageId::DiskProblemsFound,
                                                   {ReasonArg(static_cast<int64_t>(findings.size()), Noun::Problem)}));
  if (!unreadable.empty()) report.lines.emplace_back(MessageId::DiskUnreadableRecords, std::vector<ReasonArg>{unreadable});
  // The gravest condition decides: damage goes before unreadable records, and these before a full
  // disk. An image with one unreadable record and no room to commit gets kDiskRecordsUnreadable,
  // while its lines still tell of both.
  report.status = severe ? kDiskDamaged : !unreadable.empty() ? kDiskRecordsUnreadable : full ? kDiskFull : kDiskSound;
  return report;
}

std::string WordReport(const DiskReport& report, bool english) {
  std::string text;
  for (const Reason& line : report.lines) text += Word(line, english) + "\n";
  return text;
}

}  // namespace varek
