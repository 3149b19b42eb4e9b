// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trace record loaded last, as the measurement screens use it: its sample count and the copy of
// its samples kept as the second trace.
#include <cstdint>

namespace varek {

struct Instrument;

// The zoom step k in the header of the trace record buffer: the record holds 128 x 2^k samples. A
// header beyond the largest record (k above 6) counts as the largest, so that no reader passes the
// buffers' 16384 bytes.
uint8_t RecordZoomStep(const Instrument& ins);
uint32_t RecordSampleCount(const Instrument& ins);
// Copies the record's samples from SampleBuffer into ReferenceBuffer.
void CopyReferenceSamples(Instrument& ins);

}  // namespace varek
