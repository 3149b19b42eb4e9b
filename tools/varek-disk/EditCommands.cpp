/*
 * Runs the editing commands by passing the image path to the functions of ImageEdit and turning
 * the outcome into a line of text and an exit code. Those functions return true for failure, so a
 * true result leads to the branch that words `why` on `err` and leaves `out` untouched.
 */
#include "EditCommands.h"

#include "CountWords.h"
#include "ImageEdit.h"

namespace varek {

namespace {

constexpr int kDone = 0, kRefused = 1;

}  // namespace

int Delete(const DiskArguments& args, std::ostream& out, std::ostream& err) {
  // Zero means no record was given, so a nonzero record wins over the cable entry: record 0 with
  // cable 2 deletes cable entry 2.
  const bool record = args.record != 0;
  const int position = record ? args.record : args.cable;
  Reason why;
  if (DeleteFromImage(args.image, record ? ImageEntry::Record : ImageEntry::Cable, position, why)) {
    err << "varek-disk: " << Word(why, true) << "\n";
    return kRefused;
  }
  out << args.image << ": deleted " << (record ? "record " : "cable entry ") << position << "\n";
  return kDone;
}

int Rename(const DiskArguments& args, std::ostream& out, std::ostream& err) {
  Reason why;
  if (RenameInImage(args.image, args.record, args.name, why)) {
    err << "varek-disk: " << Word(why, true) << "\n";
    return kRefused;
  }
  out << args.image << ": renamed record " << args.record << " to " << args.name << "\n";
  return kDone;
}

int Repair(const DiskArguments& args, std::ostream& out, std::ostream& err) {
  RepairReport report;
  Reason why;
  if (RepairImage(args.image, report, why)) {
    err << "varek-disk: " << Word(why, true) << "\n";
    return kRefused;
  }
  if (report.dropped.empty() && report.freedPages == 0) {
    out << args.image << ": nothing to repair\n";
    return kDone;
  }
  out << args.image << ": ";
  if (report.dropped.empty()) out << "no record dropped";
  // The heading goes out with the first number and a comma before each later one: 2 and 5 give
  // "dropped unreadable records 2, 5".
  for (size_t i = 0; i < report.dropped.size(); ++i)
    out << (i == 0 ? (report.dropped.size() == 1 ? "dropped unreadable record " : "dropped unreadable records ") : ", ")
        << report.dropped[i];
  out << "; " << Counted(report.freedPages, Noun::Page, true) << " freed\n";
  return kDone;
}

}  // namespace varek
