// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An exercise: a line the learner cannot see and the questions asked about it. The window, the page
// and the simulator all connect the same line and judge the answers by the same rules.
#include <cstdint>
#include <string>
#include <vector>

#include "Messages.h"
#include "line/LineData.h"
#include "line/LineDescription.h"

namespace varek::practice {

enum class Ask : uint8_t {
  EndDistance,    // how far is the line's end
  FaultDistance,  // how far is the fault
  FaultKind,      // what kind of fault is it
};

struct Question {
  Ask What = Ask::EndDistance;
  double TruthMetres = 0;                // the distances' answer
  EventKind TruthKind = EventKind::Open;  // the kind's answer
  double ToleranceMetres = 0;            // a distance within this of the truth is correct
  double ColumnMetres = 0;               // one column at the shortest range that shows the event
};

struct Exercise {
  uint32_t Level = 0;  // 1..4 for a generated exercise; 0 for one from a line file
  uint32_t Seed = 0;
  std::string TitleRu, TitleEn;  // an instructor's titles; empty: "Exercise level · seed"
  LineDescription Line;          // the hidden line
  // The cable's VOP as its drum's label gives it; the learner sets it before measuring. 0: the
  // line's cable has the instrument's factory VOP and nothing needs setting.
  uint16_t DrumVop = 0;
  std::vector<Question> Questions;
};

inline constexpr uint32_t kLevels = 4;

// The VOP the exercise's answers assume: its cable drum's, else the instrument's factory VOP.
inline uint16_t AnswerVop(const Exercise& exercise) { return exercise.DrumVop ? exercise.DrumVop : kDefaultVop; }
// The exercise's line for the inputs, set to put the instrument on the VOP its answers assume as it is
// connected. False with the reason when the line cannot be built.
bool BuildExerciseLine(const Exercise& exercise, LineData& line, Reason& why);

// "2-17": a level and a seed, as links and the simulator give them. False when the text is not one.
bool ParseExerciseId(const std::string& text, uint32_t& level, uint32_t& seed);
std::string ExerciseId(uint32_t level, uint32_t seed);

}  // namespace varek::practice
