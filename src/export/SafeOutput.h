#pragma once
// How varek-disk writes a file so that nothing it already holds is lost: the output is only ever a
// regular file or a new name (a FIFO would block, a device would act), never the image being read
// (by whatever path), and it is written whole to a new file beside it, then renamed into place, so
// an interruption leaves the old file as it was.
#include <filesystem>
#include <functional>
#include <string>

namespace varek {

// True when `out` may not be written; `error` says why. `input`, when given, is the image the command
// reads: the output must not be that file.
bool RefuseOutput(const std::filesystem::path& out, const std::filesystem::path& input, std::string& error);

// Runs `write` on a new file beside `out` (its name ends like `out`'s, so a format chosen by the
// extension stays), flushes it to the disk and renames it over `out`. True on failure, with `error`
// giving the system's reason; the new file is then removed and `out` is untouched.
bool WriteReplacing(const std::filesystem::path& out, const std::function<bool(const std::string& path)>& write,
                    std::string& error);

}  // namespace varek
