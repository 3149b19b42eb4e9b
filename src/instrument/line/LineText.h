// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of a line file, judged before it is parsed: what no line file holds is refused with a
// short message, so that no input can make the parser run out of memory or stack, or fill a
// message. The desktop, the simulator and the page read line files (and exercise files, TOML too)
// through these; `what` names the kind of file in the messages.
#include <cstddef>
#include <string>
#include <string_view>

#include "Messages.h"

namespace varek {

// Far above any sensible line file (a name, a comment and 64 events for each input).
inline constexpr size_t kMaxLineFileBytes = 1 << 20;
// Keys nest two deep in a line file (input1[3].at); arrays and tables nest no deeper.
inline constexpr int kMaxLineKeyDepth = 16;

// Reads the bytes of the line file at `path`: a regular file only (a folder, FIFO or device is
// named, never read), at most kMaxLineFileBytes. True on failure, with `why`.
bool ReadLineText(const std::string& path, std::string& text, Reason& why, MessageId what = MessageId::LineFileWord);
// True when `text` cannot be a line file: longer than kMaxLineFileBytes, holding a NUL byte or
// bytes that are not UTF-8, with keys, arrays or tables nested deeper than kMaxLineKeyDepth, or with
// a character that is not ASCII outside strings and comments (TOML allows none there). `why` names
// `source` and the line.
bool RefuseLineText(std::string_view text, const std::string& source, Reason& why,
                    MessageId what = MessageId::LineFileWord);
// At most a short piece of `text` for a message, cut at a character's start.
std::string ShortPiece(std::string_view text);
// A TOML syntax fault at `source`'s line and column, worded from what the parser was reading when it
// failed (its own description is English only), with what the file should hold there.
Reason TomlSyntaxFault(const std::string& source, int line, int column, std::string_view description);

}  // namespace varek
