// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How an exercise file is run: as practice (verdicts and truths at once, the line shown at will) or
// as an exam (nothing judged shows until the learner hands in), with the answers a question takes
// and an optional time limit.
#include <cstdint>

namespace varek::practice {

enum class Mode : uint8_t { Practice, Exam };

struct Rules {
  Mode Kind = Mode::Practice;
  uint32_t Tries = 0;             // answers a question takes; 0: as many as the learner likes
  uint32_t TimeLimitSeconds = 0;  // from the file's opening; 0: none
};

inline constexpr uint32_t kMaxTries = 100;
inline constexpr uint32_t kMaxTimeLimitMinutes = 600;

}  // namespace varek::practice
