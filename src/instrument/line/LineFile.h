// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Line files: a training line written by an instructor, in TOML, either as a cable with faults by kind
// or as reflections given by their amplitude. A bad file is refused with a message that names the
// file, the line and the field; the caller keeps the line it had.
#include <string>
#include <string_view>

#include "Messages.h"
#include "line/LineData.h"
#include "line/LineDescription.h"
#include "line/LineDistance.h"

namespace varek {

struct LineFile {
  LineData Line;
  LineDescription Description;  // as the file gives it; its comment says what a trainee should find
};

// Reads the text of a line file; `source` names it in the messages. True when it was read; otherwise
// `why` names the file, the line and the field (`error`: the same in English).
bool ParseLineFile(std::string_view text, const std::string& source, LineFile& file, Reason& why);
bool ParseLineFile(std::string_view text, const std::string& source, LineFile& file, std::string& error);
// Reads a line file from disk.
bool ReadLineFile(const std::string& path, LineFile& file, Reason& why);
bool ReadLineFile(const std::string& path, LineFile& file, std::string& error);

}  // namespace varek
