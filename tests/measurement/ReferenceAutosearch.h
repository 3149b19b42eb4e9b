#pragma once
// The searches of the autosearch and the pulse-front calibration written plainly over the plain line
// model: the oracle for the instrument's own, in tests and in the benchmarks. The failure message
// and its wait are left out; everything else leaves the state as the instrument's code must.
#include <cstdint>

namespace varek {
struct Instrument;
}

namespace varek::reference {

uint16_t FindLevelBefore(const Instrument& ins, uint16_t i, uint8_t threshold);
uint16_t AutoGainSearch(Instrument& ins, uint8_t n, uint16_t previous);
void PulseFrontCalibration(Instrument& ins);
// True when no end was found (the parameters are then restored).
bool SearchLineEnd(Instrument& ins);

}  // namespace varek::reference
