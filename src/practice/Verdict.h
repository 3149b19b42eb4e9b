// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Judging an answer: a distance within the question's tolerance of the truth, or the right kind.
#include <string>

#include "Exercise.h"

namespace varek::practice {

struct Verdict {
  bool Understood = false;  // the answer was a number (a distance) or a kind's name
  bool Correct = false;
  double ErrorMetres = 0;   // answer minus truth, for distances
  double ErrorColumns = 0;  // the same in columns of the shortest range that shows the event
};

// Kinds the screen shows alike in sign and shape, so that a kind answered for the other is correct:
// water and a bridged tap (a dip, then a rise further on), a change of cable and a resistance across
// the wires or in one wire (a plain dip or rise), a load coil and an open end (a tall rise, nothing
// after it).
bool LooksAlike(EventKind a, EventKind b);

// `answer` is metres ("412.5", "412,5") for a distance, a kind's name ("short", as line files write
// it) for a kind.
Verdict Judge(const Question& question, const std::string& answer);

}  // namespace varek::practice
