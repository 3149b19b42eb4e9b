// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as a line file, as the window, the simulator and the page read them: the
// text is judged, parsed and turned into a line, or refused with a short message. Nothing may
// crash, hang, run out of stack or touch memory outside its buffers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "line/LineFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varek;
  LineFile file;
  std::string error;
  const bool read = ParseLineFile(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.toml", file, error);
  // A refusal names the file and quotes no more than a short piece of the input.
  if (!read && (error.rfind("fuzz.toml", 0) != 0 || error.size() > 400)) __builtin_trap();
  return 0;
}
