// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// varek-disk cable add and cable library: the built-in cable library and the instrument's cable table.
#include <iosfwd>

#include "DiskArguments.h"

namespace varek {

int AddCable(const DiskArguments& options, std::ostream& out, std::ostream& err);
int ListCableLibrary(std::ostream& out);

}  // namespace varek
