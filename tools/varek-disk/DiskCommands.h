// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of varek-disk. Each writes its report to `out`, its errors to `err`, and returns the
// process exit code: 0 done, 1 the image is missing, damaged or refused, 2 wrong usage.
#include <iosfwd>
#include <string>
#include <vector>

namespace varek {

class StoredImage;
struct DiskArguments;
struct Instrument;

int RunDiskTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Reads FILE and mounts it; true on failure, explained on `err`.
bool MountImage(const std::string& path, StoredImage& image, std::ostream& err);

// The plots' language: --language when given, else the instrument's language stored in the image.
bool PlotsInEnglish(const DiskArguments& options, const Instrument& ins);

}  // namespace varek
