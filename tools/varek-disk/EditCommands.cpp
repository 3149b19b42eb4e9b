// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditCommands.h"

#include <sys/stat.h>

#include "CountWords.h"
#include "ImageEdit.h"

namespace varek {

namespace {

// Changes an existing image by handing its path to an edit function and wording the result. Each
// command asks RefuseReadOnly first, so that a write-protected image is left alone. The edit
// functions return true on failure and fill a Reason, and the line on the output stream is printed
// only after they have succeeded.
constexpr int kDone = 0, kRefused = 1;

// An image nobody may write (no write permission bit, as `chmod a-w` leaves it) is kept as it is: the
// edit would replace it by renaming, which the folder allows even for root.
bool RefuseReadOnly(const std::string& image, std::ostream& err) {
  struct stat info {};
  // The mask covers the write bits of owner, group and others: mode 0444 gives 0 and is refused,
  // 0644 gives 0200 and passes. A failed stat, as for a missing file, is not refused here but left
  // to the edit that follows.
  if (::stat(image.c_str(), &info) != 0 || (info.st_mode & 0222) != 0) return false;
  err << "varek-disk: " << image << " is read-only: make it writable (chmod u+w " << image << ") to change it\n";
  return true;
}

}  // namespace

int Delete(const DiskArguments& args, std::ostream& out, std::ostream& err) {
  // Positions count from 1, so a record of 0 means none was given and the cable position is used
  // instead.
  const bool record = args.record != 0;
  const int position = record ? args.record : args.cable;
  if (RefuseReadOnly(args.image, err)) return kRefused;
  Reason why;
  if (DeleteFromImage(args.image, record ? ImageEntry::Record : ImageEntry::Cable, position, why)) {
    err << "varek-disk: " << Word(why, true) << "\n";
    return kRefused;
  }
  out << args.image << ": deleted " << (record ? "record " : "cable entry ") << position << "\n";
  return kDone;
}

int Rename(const DiskArguments& args, std::ostream& out, std::ostream& err) {
  if (RefuseReadOnly(args.image, err)) return kRefused;
  Reason why;
  if (RenameInImage(args.image, args.record, args.name, why)) {
    err << "varek-disk: " << Word(why, true) << "\n";
    return kRefused;
  }
  out << args.image << ": renamed record " << args.record << " to " << args.name << "\n";
  return kDone;
}

int Repair(const DiskArguments& args, std::ostream& out, std::ostream& err) {
  if (RefuseReadOnly(args.image, err)) return kRefused;
  RepairReport report;
  Reason why;
  if (RepairImage(args.image, report, why)) {
    err << "varek-disk: " << Word(why, true) << "\n";
    return kRefused;
  }
  // Pages can be freed without a record being dropped, so both must be nothing before the image
  // counts as unchanged.
  if (report.dropped.empty() && report.freedPages == 0) {
    out << args.image << ": nothing to repair\n";
    return kDone;
  }
  out << args.image << ": ";
  // The three cases share one line: no record, one, or several, where records 3 and 5 read
  // "dropped unreadable records 3, 5". The freed pages follow in each case.
  if (report.dropped.empty()) out << "no record dropped";
  for (size_t i = 0; i < report.dropped.size(); ++i)
    out << (i == 0 ? (report.dropped.size() == 1 ? "dropped unreadable record " : "dropped unreadable records ") : ", ")
        << report.dropped[i];
  out << "; " << Counted(report.freedPages, Noun::Page, true) << " freed\n";
  return kDone;
}

}  // namespace varek
