// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reflection arithmetic: from a described line to the events the model replays.
//
// Each fault meets the pulse as a load on the line. Its reflection coefficient is
// rho = (Zload - Zline) / (Zload + Zline): a resistance R between the wires loads the line with
// R || Zline, a resistance in one wire with Zline + R, a bridged tap's junction with Zline / 2 (the tap
// and the line on), a change of impedance (a wet or split stretch at each end, another cable) with the
// new impedance; an open or a load coil is +1, a short -1. A reflection comes back as tall as
// kOpenAtZeroAmplitude x rho, weakened both ways by the cable's loss and by what every fault before it
// let through: 1 - rho^2 at a change of impedance, (1 + rho)^2 past a resistance between the wires or a
// junction, (1 - rho)^2 past a resistance in one wire. A bridged tap's open end comes back one tap
// length after its junction, through the junction both ways. Nothing comes back from beyond an open,
// a short or a load coil.
#include <string>

#include "line/LineData.h"
#include "line/LineDescription.h"

namespace varek {

// The reflection of an open at 0 m: as tall as the factory line's end.
inline constexpr int32_t kOpenAtZeroAmplitude = 120;

// The probe echo, then the reflections of one input's events on its cable. Amplitudes are rounded to
// whole converter steps; a reflection that rounds to 0 is left out. The description must be checked.
void InputReflections(const InputDescription& input, InputLine& line);

// The line a checked description describes, both inputs; false with `why` naming the field when a
// value lies outside its limits (the line is then left as it was); `error` is the same in English.
bool BuildLine(const LineDescription& description, LineData& line, Reason& why);
bool BuildLine(const LineDescription& description, LineData& line, std::string& error);

}  // namespace varek
