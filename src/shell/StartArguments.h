#pragma once
// The program's own options, read before anything of Qt starts (so --help and --version need no
// display): --help, --version and --line FILE. What is left is the instrument's command line.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace varek {

struct StartArguments {
  std::string line;   // --line FILE
  std::string rest;   // the other arguments, blank-separated: the instrument's command line
};

// Empty when the program goes on; otherwise its exit code, with the help, the version or the
// refusal said on `out` or `err`. An argument naming a line file is refused: it was meant for --line
// (and would otherwise start service mode whenever its name begins with "s").
std::optional<int> ReadStartArguments(const std::vector<std::string>& args, StartArguments& read, std::ostream& out,
                                      std::ostream& err);

// The sentence said instead of Qt's own abort when no window can be shown.
extern const char* const kNoGraphicalSession;

}  // namespace varek
