// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// varek-disk export: stored traces as CSV tables or SVG and PNG plots.
#include <iosfwd>

#include "DiskArguments.h"

namespace varek {

// Returns the exit code as the other commands do.
int Export(const DiskArguments& options, std::ostream& out, std::ostream& err);

}  // namespace varek
