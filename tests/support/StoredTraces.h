// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Trace records written into an image through the storage code, as the memory screen stores them.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Instrument.h"

namespace varek::test {

struct TraceFixture {
  std::string name;  // CP866 bytes, padded to 14 characters with spaces
  ParameterBlock block;
  uint8_t zoomStep = 0;
  std::vector<uint8_t> samples;  // 128 x 2^k; empty for a ramp 0, 1, 2, ...
};

// The defaults at range 17, zoom 0: Vop 500, pulse width 32, cursors at 65536 and 0.
ParameterBlock DefaultBlock();

struct CableFixture {
  std::string name;  // CP866 bytes
  uint16_t vop = 0;
};

// Appends the record to the mounted memory of `ins` and commits; true on failure.
bool AddTraceRecord(Instrument& ins, const TraceFixture& trace);
// Creates a 64K image at `path` as varek-disk creates it, holding `traces` and `cables`; true on failure.
bool WriteImageWithTraces(const std::string& path, const std::vector<TraceFixture>& traces,
                          const std::vector<CableFixture>& cables = {});
// Mounts the image at `path` and appends `traces`, as an instrument using it would; true on failure.
bool AppendTraces(const std::string& path, const std::vector<TraceFixture>& traces);

}  // namespace varek::test
