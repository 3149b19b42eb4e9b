// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole new image is written beside the old one under a hidden temporary name and renamed over
// it. A writer killed in between leaves its temporary behind; whoever next holds the image's lock
// removes those left by earlier holders.
#include <string>

namespace varek {

// The temporary beside `target` is "." + its name + kTemporaryInfix + six letters or digits + its
// extension (the pattern mkstemps fills).
inline constexpr const char* kTemporaryInfix = ".new-";

// True when `name` (a file name, no folder) is a temporary made for a file named `targetName`.
bool IsTemporaryFor(const std::string& name, const std::string& targetName);

// Removes, beside the image at `path` (beside the file a link names), the regular files named as its temporaries that were
// last changed before `lockedAt` (seconds and nanoseconds of the realtime clock): the caller holds
// the image's lock, and only a holder of it writes such a file. Others are left alone.
void RemoveStaleTemporaries(const std::string& path, long long lockedAtSeconds, long lockedAtNanoseconds);

}  // namespace varek
