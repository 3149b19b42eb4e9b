// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How varek-disk and the window write a file so that nothing it already holds is lost: the output is
// only ever a regular file or a new name (a FIFO would block, a device would act), never the image
// being read (by whatever path), and it is written whole to a new file beside it, then renamed into
// place, so an interruption or a full disk leaves the old file as it was. A symbolic link is
// followed: the file it names is replaced and the link stays. A file with a second name (a hard
// link) is refused, since the rename would leave the two names holding different files. The new
// file keeps the owner, group and mode of the one it replaces.
#include <filesystem>
#include <string>
#include <string_view>

#include "Messages.h"

namespace varek {

// True when `out` may not be written; `why` says why. `input`, when given, is the image the command
// reads: the output must not be that file.
bool RefuseOutput(const std::filesystem::path& out, const std::filesystem::path& input, Reason& why);

// Writes `bytes` to a new file beside `out` (beside the file a link names), flushes it to the disk
// and renames it over `out`. True on failure, with `why` giving the system's reason (a full disk,
// a failed flush, an owner that cannot be kept); the new file is then removed and `out` untouched.
bool WriteReplacing(const std::filesystem::path& out, std::string_view bytes, Reason& why);

}  // namespace varek
