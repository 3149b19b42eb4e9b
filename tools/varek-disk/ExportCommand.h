#pragma once
// varek-disk export: stored traces as CSV tables or SVG and PNG plots.
#include <iosfwd>
#include <string>
#include <vector>

namespace varek {

extern const char* const kExportHelp;

// `args` starts with "export"; returns the exit code as the other commands do.
int Export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace varek
