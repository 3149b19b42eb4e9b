// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of every program here, read alike: CLI11 with the same --version, the same help
// layout and refusals that say "PROGRAM: reason" and where the usage is.
#include <CLI/CLI.hpp>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "ExitStatus.h"

namespace varek::cli {

// --version ("NAME VERSION") and the help layout for `app`, named as the user types it.
void Prepare(CLI::App& app);

// Reads `args` (the arguments after the program's name). Empty when the program goes on; otherwise
// its exit code: 0 after --help or --version (printed on `out`), kBadUsage after a refusal, whose
// reason goes to `err`.
std::optional<int> Parse(CLI::App& app, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// An option value that is one of `choices`, written in any case; the value becomes the choice as
// listed. A refusal names the choices ("takes 32K or 64K, not '16K'").
CLI::Validator OneOf(const std::vector<std::string>& choices);

// A whole number from `low` to `high`; a refusal says "takes NOUN from LOW to HIGH, not '...'".
CLI::Validator Number(int low, int high, const std::string& noun);

// "a, b or c".
std::string Listed(const std::vector<std::string>& words, const std::string& last = " or ");

}  // namespace varek::cli
