// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trace on the measurement screen in a sentence, for screen readers: where it changes its level,
// up or down on the screen, in metres from the zero cursor ("reflections at 79 m down, 231 m up").
// Written to the panel's TraceWords in both languages.
#include <string>

namespace varek {

struct Instrument;

// The sentence for the trace drawn now (TraceRows1), in Russian or English.
std::string TraceSentence(const Instrument& ins, bool english);

// Puts both sentences into the panel's TraceWords; empty when no trace is drawn.
void DescribeTrace(Instrument& ins);

}  // namespace varek
