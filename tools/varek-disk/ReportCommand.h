// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// varek-disk report: a record's cable test report as a PDF.
#include <iosfwd>

#include "DiskArguments.h"

namespace varek {

int Report(const DiskArguments& options, std::ostream& out, std::ostream& err);

}  // namespace varek
