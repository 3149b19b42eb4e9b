// SPDX-License-Identifier: GPL-3.0-or-later
#include "Exercise.h"

#include <charconv>

#include "line/Reflections.h"

namespace varek::practice {

// Converts a level and a seed to and from an id such as 2-17, and builds an exercise's line set to
// the VOP its answers assume.
bool ParseExerciseId(const std::string& text, uint32_t& level, uint32_t& seed) {
  const size_t dash = text.find('-');
  if (dash == std::string::npos) return false;
  const char* end = text.data() + text.size();
  uint32_t l = 0, s = 0;
  const auto [levelEnd, levelFault] = std::from_chars(text.data(), text.data() + dash, l);
  const auto [seedEnd, seedFault] = std::from_chars(text.data() + dash + 1, end, s);
  // Each number must fill its side of the dash, so 2-17x, 2- and 5-1 all fail, and the outputs
  // then keep their old values.
  if (levelFault != std::errc{} || levelEnd != text.data() + dash || seedFault != std::errc{} || seedEnd != end ||
      dash + 1 == text.size() || l < 1 || l > kLevels)
    return false;
  level = l;
  seed = s;
  return true;
}

std::string ExerciseId(uint32_t level, uint32_t seed) { return std::to_string(level) + "-" + std::to_string(seed); }

bool BuildExerciseLine(const Exercise& exercise, LineData& line, Reason& why) {
  if (!BuildLine(exercise.Line, line, why)) return false;
  line.SetsVop = AnswerVop(exercise);
  return true;
}

}  // namespace varek::practice
