// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of varek-disk. Each writes its report to `out`, its errors to `err`, and returns the
// process exit code: 0 done, 1 the image is missing, damaged or refused, 2 wrong usage.
#include <iosfwd>
#include <string>
#include <vector>

namespace varek {

int RunDiskTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace varek
