// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// varek-disk's command line, read into plain values: the command, its image and its options.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace varek {

struct DiskArguments {
  std::string command;          // create, check, list, export, report, delete, rename, repair, cable add
  std::string image;            // FILE
  std::string size = "32K";     // create: 32K or 64K
  std::string language = "ru";  // create: ru or en
  bool force = false;           // create: replace an existing FILE
  int record = 0;               // --record: a position from 1; 0 when not given
  int cable = 0;                // --cable: likewise
  bool all = false;             // export: every record
  std::string format;           // export: csv, svg or png; empty: from the suffix of --out
  std::string out;              // export: the output file or folder
  std::string plotLanguage;     // export: the plots' language, ru or en; empty: the image's
  std::string name;             // rename: the new name; cable add: the entry's name
  std::string paper = "A4";     // report: A4 or Letter
  std::string notes;            // report: the notes field
  double vop = 0;               // report: the VOP to read distances at; cable add: the entry's VOP (factors)
  std::string library;          // report, cable add: a cable of the built-in library
};

// Reads the arguments after the program's name. Empty when a command is to run; otherwise the exit
// code, the help, version or refusal said on `out` or `err`.
std::optional<int> ParseDiskArguments(const std::vector<std::string>& args, DiskArguments& parsed, std::ostream& out,
                                      std::ostream& err);

}  // namespace varek
