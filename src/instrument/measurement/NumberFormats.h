// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The physical values of the measurement screen and the number formats that print them. Distances
// follow from the shortening factor K = 1 + Vop / 1000, computed in extended precision; every
// distance the screen shows is rounded to single precision before it is printed.
#include <cstdint>

namespace varek {

struct Instrument;

// Metres of cable per position unit at the current Vop.
long double MetresPerUnit(const Instrument& ins);
// K = 1 + Vop / 1000.
long double ShorteningFactor(uint16_t vop);
// A count of position units in metres at `vop`: the count in single precision times the metres per
// unit, the product rounded to single precision, as every distance on the screen.
float UnitsToMetres(int64_t units, uint16_t vop);
// |MeasuringCursor - ZeroCursor| in metres.
float CursorDistance(const Instrument& ins);
// The full range 2^Range in metres.
float RangeLength(const Instrument& ins);
// A calibration position (PulseFront, PulseShift) in metres.
float CalibrationDistance(const Instrument& ins, uint16_t position);
// Offset as a percentage of the full scale.
float OffsetPercent(const Instrument& ins);
// The second trace's shifts as percentages: vertically of the 56 rows of the trace area,
// horizontally of the record's width, a shift to the right reading negative.
float SecondTraceShiftYPercent(const Instrument& ins);
float SecondTraceShiftXPercent(const Instrument& ins);
// (PulseWidth * 1000) >> 8 nanoseconds.
uint32_t PulseWidthNs(const Instrument& ins);

// Eight characters: three decimals below 10000 m, two below 100000 m, one above.
void PrintDistance8(Instrument& ins, float metres);
const char* Distance8Format(float metres);
// Six characters, from four decimals below 10 m down to none from 10000 m on.
void PrintDistance6(Instrument& ins, float metres);
const char* Distance6Format(float metres);
// Five characters: K in Russian, the VOP 1/K in English.
void PrintShortening(Instrument& ins);
// The pulse width in five characters followed by its unit.
void PrintPulseWidth(Instrument& ins);

}  // namespace varek
