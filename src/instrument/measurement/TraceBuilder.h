// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Acquires and scales the traces the current display mode shows.
namespace varek {

struct Instrument;

// Runs only when AcquireRequest is set: shows the mode's acquisition icon, acquires and scales into
// TraceRows1/TraceRows2, then asks for the trace area to be redrawn.
void BuildTraces(Instrument& ins);

}  // namespace varek
