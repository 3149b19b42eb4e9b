// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as text, the same in every locale: files, the reveal, CSV and the tools write a decimal
// point, and what a person types is read with a point or a comma. The desktop program takes on the
// user's locale, and printf and strtod would then follow its decimal mark.
#include <string>
#include <string_view>

namespace varek {

// printf's formatting with the C locale's decimal point.
std::string FormatNumber(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The shortest decimal text that reads back as the same double ("100", "0.25", "1e-05").
std::string ShortestNumber(double value);
// A number as a person types it: spaces around, a minus, a decimal point or a decimal comma, no exponent.
bool ReadTypedNumber(std::string_view text, double& value);

}  // namespace varek
