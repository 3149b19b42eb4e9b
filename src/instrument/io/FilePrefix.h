// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first bytes of a file, read without blocking: a FIFO or device put in place of a file checked
// as regular never makes the reader wait, and nothing past the limit is read.
#include <cstddef>
#include <string>

namespace varek {

// Reads at most `limit` bytes of the file at `path` into `bytes`. 0, or the system's error number.
int ReadFilePrefix(const std::string& path, size_t limit, std::string& bytes);

}  // namespace varek
