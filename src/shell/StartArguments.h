// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own options, read before anything of Qt starts (so --help and --version need no
// display): --help, --version and --line FILE, and the files a file manager hands over: a line file
// is connected as --line connects it, a memory image opens in the stored-traces window. What is left
// is the instrument's command line.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace varek {

struct StartArguments {
  std::string line;   // --line FILE, or a line file given alone
  std::string image;  // a memory image given alone, for the stored-traces window
  std::string rest;   // the other arguments, blank-separated: the instrument's command line
};

// Empty when the program goes on; otherwise its exit code, with the help, the version or the
// refusal said on `out` or `err`. An argument naming a file is never the instrument's command line
// (it would start service mode whenever its name begins with "s"): a file that is neither a line file
// nor a memory image, a second line file or an unknown option is refused.
std::optional<int> ReadStartArguments(const std::vector<std::string>& args, StartArguments& read, std::ostream& out,
                                      std::ostream& err);

// The sentence said instead of Qt's own abort when no window can be shown.
extern const char* const kNoGraphicalSession;

}  // namespace varek
