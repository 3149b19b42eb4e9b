// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as an instructor's exercise file, as the practice window and the page read
// them: the text is judged and parsed, and each exercise on a line file gets a line, or the file is
// refused with a short message. Nothing may crash, hang, run out of stack or touch memory outside
// its buffers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ExerciseFile.h"
#include "line/LineDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varek;
  practice::ExerciseFile file;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!practice::ParseExerciseFile(text, "fuzz.toml", file, error)) {
    // A refusal names the file and quotes no more than a short piece of the input.
    if (error.rfind("fuzz.toml", 0) != 0 || error.size() > 400) __builtin_trap();
    return 0;
  }
  // Every exercise on a line file is sized on a line, as when its file has been read.
  const LineDescription line;
  for (practice::ExerciseEntry& entry : file.Exercises) {
    if (entry.LineFile.size() > practice::kMaxLineFileName) __builtin_trap();
    if (!entry.LineFile.empty()) practice::AttachLine(entry, line);
  }
  return 0;
}
