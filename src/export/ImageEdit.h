// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Changes to a memory image made on the PC, whatever its free space: a record or cable entry
// deleted, a record renamed, unreadable records dropped. The changed image is checked, written whole
// beside the file and renamed over it; never while a running instrument holds the file. The disk
// tool and the stored-traces window both use it; each words the reasons in its language.
#include <cstdint>
#include <string>
#include <vector>

#include "Messages.h"

namespace varek {

enum class ImageEntry { Record, Cable };

// Deletes trace record or cable entry `position` (1-based). True on failure, with `why`.
bool DeleteFromImage(const std::string& path, ImageEntry kind, int position, Reason& why);
// Renames trace record `position` (1-based) to `name` (UTF-8, at most 14 characters of the name
// editor's alphabet). True on failure, with `why`.
bool RenameInImage(const std::string& path, int position, const std::string& name, Reason& why);
// Adds a cable entry named `name` (as for a rename) with the shortening code `vop` after the last one,
// as the instrument's "Save to table" does. True on failure, with `why`.
bool AddCableToImage(const std::string& path, const std::string& name, uint16_t vop, Reason& why);
struct RepairReport {
  std::vector<int> dropped;  // the positions (1-based, as they were) of the records dropped
  int freedPages = 0;        // pages in use before that no kept chain holds
};
// Drops every record that cannot be read (the judgement the instrument, check and export share)
// and frees the pages that no kept chain holds: those of the dropped records and those lost from
// every chain. Records that share a page are all dropped (a record sharing one with a table too);
// the table keeps its pages. A sound image
// is left untouched. True on failure, with `why`.
bool RepairImage(const std::string& path, RepairReport& report, Reason& why);
// `text` (UTF-8) as the 14 stored bytes of a name; false, with the reason in `refusal` (the first
// character the name editor does not offer, or the length), when it cannot be a name.
bool NameFromUtf8(const std::string& text, char* stored, Reason& refusal);

}  // namespace varek
