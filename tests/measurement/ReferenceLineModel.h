// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line model, the sampler and the acquisition written plainly, one step at a time, with no
// shortcut: the oracle the fast model is compared with, in tests and in the benchmarks. It works on
// the same instrument state and leaves it exactly as the instrument's own code must.
#include <cstdint>

namespace varek {
struct Instrument;
}

namespace varek::reference {

int32_t LineTarget(const Instrument& ins, int32_t t);
int32_t LineStep(Instrument& ins, int32_t dt);
void LineSetup(Instrument& ins, int32_t a, int32_t dt, int32_t g, int32_t width, int32_t offset);
void SweepSetup(Instrument& ins);
void StartSweep(Instrument& ins);
uint16_t SamplePoint(Instrument& ins, uint32_t n, uint32_t k);
void Acquire(Instrument& ins, uint32_t k);

}  // namespace varek::reference
