// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exit codes of every program here (the window, varek-sim and varek-disk), one table for all.
namespace varek::cli {

constexpr int kDone = 0;
// A file the program was given (memory image, line, exercise, script) is missing, damaged, refused or
// in use by another running instrument, or an output cannot be written.
constexpr int kBadFile = 1;
constexpr int kBadUsage = 2;        // an option, argument or script token is wrong
constexpr int kCheckFull = 3;       // varek-disk check: the image is sound but full
constexpr int kCheckUnreadable = 4; // varek-disk check: some trace records cannot be read
constexpr int kNotSettled = 5;      // varek-sim: the instrument did not settle
constexpr int kInterrupted = 130;   // Ctrl-C or a termination request

// The table as the programs' help and manual pages print it.
extern const char* const kExitStatusTable;

}  // namespace varek::cli
