#pragma once
// Writes a described line as a line file, so that reading it back gives the same description.
#include <string>

#include "line/LineDescription.h"

namespace varek {

std::string LineFileText(const LineDescription& description);
// The shortest decimal text that reads back as the same double ("100", "0.25", "1e-05").
std::string ShortestNumber(double value);

}  // namespace varek
