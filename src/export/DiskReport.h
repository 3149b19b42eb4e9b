// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What varek-disk check says of a mounted image, and the page says of an image it is given: every
// problem the full walk finds, and one verdict.
#include <string>
#include <vector>

#include "Messages.h"

namespace varek {

struct Instrument;

enum DiskVerdict : int {
  kDiskSound = 0,
  kDiskDamaged = 1,            // a broken, shared or looping chain, short tables, the counter at its end
  kDiskFull = 3,               // sound, but not even a delete can be placed on the instrument
  kDiskRecordsUnreadable = 4,  // otherwise sound, but some records cannot be read (repair drops them)
};

struct DiskReport {
  int status = kDiskSound;  // a DiskVerdict, the exit status of check
  // One line per problem ("error: ..." or "warning: ..."), the count, and the unreadable records.
  std::vector<Reason> lines;
};

// Walks the disk `ins` has mounted (it reads every record into the record buffer).
DiskReport ReportDisk(Instrument& ins);

// The report's lines in the language, each ended by a newline.
std::string WordReport(const DiskReport& report, bool english);

}  // namespace varek
