#pragma once
// Line files: a training line written by an instructor, in TOML, either as a cable with faults by kind
// or as reflections given by their amplitude. A bad file is refused with a message that names the
// file, the line and the field; the caller keeps the line it had.
#include <string>
#include <string_view>

#include "Messages.h"
#include "line/LineData.h"
#include "line/LineDescription.h"

namespace varek {

struct LineFile {
  LineData Line;
  LineDescription Description;  // as the file gives it; its comment says what a trainee should find
};

// Metres of cable per position unit at `vop`, as the files place their events.
double LineMetresPerUnit(uint16_t vop);
// The line time of a place `metres` from the factory instrument's 0 m, at `vop`.
int64_t LineTimeAtMetres(double metres, uint16_t vop);

// Reads the text of a line file; `source` names it in the messages. True when it was read; otherwise
// `why` names the file, the line and the field (`error`: the same in English).
bool ParseLineFile(std::string_view text, const std::string& source, LineFile& file, Reason& why);
bool ParseLineFile(std::string_view text, const std::string& source, LineFile& file, std::string& error);
// Reads a line file from disk.
bool ReadLineFile(const std::string& path, LineFile& file, Reason& why);
bool ReadLineFile(const std::string& path, LineFile& file, std::string& error);

}  // namespace varek
