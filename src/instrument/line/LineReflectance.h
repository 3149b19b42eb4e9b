// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a line by kind sends back, frequency by frequency: the reflection coefficient at the
// instrument's 0 m, from the chain of its pieces (each piece of cable with its impedance, delay and
// loss, each load between them), so that every multiple reflection is in it.
#include <complex>
#include <cstdint>

#include "line/LineSections.h"

namespace varek {

// The waveform grid: a sample every kWaveStep position units over one period of kWavePoints samples,
// twice the longest range, so that what comes back late has died away before it would wrap around.
inline constexpr int32_t kWaveStep = 256;
inline constexpr uint32_t kWavePoints = 1u << 17;
inline constexpr uint32_t kWaveBins = kWavePoints / 2;  // frequencies 0 .. below the grid's Nyquist
inline constexpr double kWavePeriod = double(kWaveStep) * kWavePoints;
// Position units per second: 65535 per microsecond of round trip.
inline constexpr double kUnitsPerSecond = 65535e6;

// The angular frequency of bin n, radians per position unit.
inline double BinOmega(uint32_t n) { return 2 * M_PI * n / kWavePeriod; }

// The reflection coefficient at 0 m for every bin; the line must have at least one piece.
void LineReflection(const LineSections& line, std::complex<double>* gamma);

}  // namespace varek
