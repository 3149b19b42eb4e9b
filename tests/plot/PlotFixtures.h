// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records made in memory as the export reads them from an image: a window of samples `step` units
// apart from `windowStart`, the zero and measuring cursors, the VOP.
#include <string>
#include <vector>

#include "PlotModel.h"

namespace varek::test {

inline ExportedTrace Record(uint8_t index, const std::string& name, uint16_t vop, int64_t windowStart, int64_t step,
                            int32_t zero, int32_t measuring, std::vector<uint8_t> samples) {
  ExportedTrace trace;
  trace.index = index;
  trace.name = name;
  ParameterBlock& block = trace.header.Parameters.Block;
  block.Vop = vop;
  block.Range = 17;
  block.ZeroCursor = zero;
  block.MeasuringCursor = measuring;
  block.WindowStart = static_cast<int32_t>(windowStart);
  block.PulseWidth = 32;
  block.Gain = 2;
  block.AverageRealizations = 4;
  block.AverageSamples = 1;
  trace.samples = std::move(samples);
  for (size_t i = 0; i < trace.samples.size(); ++i) {
    trace.positions.push_back(windowStart + static_cast<int64_t>(i) * step);
    trace.distances.push_back(SignedMetresAt(trace.positions.back() - zero, vop));
  }
  trace.measuringCursorMetres = SignedMetresAt(int64_t{measuring} - zero, vop);
  trace.settings = {{"name", name}};
  return trace;
}

// 1024 samples 1024 units apart from 0 (the whole of range 20), a ramp, cursors as given.
inline ExportedTrace Ramp(uint8_t index, const std::string& name, int32_t zero = 0, int32_t measuring = 65536,
                          uint16_t vop = 500, int64_t windowStart = 0) {
  std::vector<uint8_t> samples(1024);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i / 4);
  return Record(index, name, vop, windowStart, 1024, zero, measuring, samples);
}

}  // namespace varek::test
