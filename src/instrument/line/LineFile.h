#pragma once
// Line files: a training line written by an instructor, in TOML. A bad file is refused with a message
// that names the file, the line and the field; the caller keeps the line it had.
#include <string>
#include <string_view>

#include "line/LineData.h"

namespace varek {

struct LineFile {
  LineData Line;
  std::string Comment;  // what a trainee should find on it
};

// Reads the text of a line file; `source` names it in the messages.
bool ParseLineFile(std::string_view text, const std::string& source, LineFile& file, std::string& error);
// Reads a line file from disk.
bool ReadLineFile(const std::string& path, LineFile& file, std::string& error);

}  // namespace varek
