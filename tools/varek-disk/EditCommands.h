// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// varek-disk delete, rename and repair: changes to an image made on the PC, whatever its free space.
#include <ostream>

#include "DiskArguments.h"

namespace varek {

int Delete(const DiskArguments& args, std::ostream& out, std::ostream& err);
int Rename(const DiskArguments& args, std::ostream& out, std::ostream& err);
int Repair(const DiskArguments& args, std::ostream& out, std::ostream& err);

}  // namespace varek
