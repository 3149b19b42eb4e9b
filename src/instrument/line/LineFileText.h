// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a described line as a line file, so that reading it back gives the same description.
#include <string>

#include "io/Numbers.h"
#include "line/LineDescription.h"

namespace varek {

std::string LineFileText(const LineDescription& description);

}  // namespace varek
