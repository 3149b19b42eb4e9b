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

// `answer` is metres ("412.5", "412,5") for a distance, a kind's name ("short", as line files write
// it) for a kind.
Verdict Judge(const Question& question, const std::string& answer);

}  // namespace varek::practice
