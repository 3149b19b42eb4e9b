// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An instructor's exercise file (exercises.toml): a title and a list of exercises, each on a line
// generated from a level and a seed or on a line file beside the exercise file, with its questions.
//
//   title_ru = "Контрольная 1"
//   title_en = "Test 1"
//   mode = "exam"               # optional: "practice" (the default) or "exam"
//   tries = 2                   # optional: answers a question takes (an exam's default: 1)
//   time_limit_min = 45         # optional
//   [[exercise]]
//   level = 2
//   seed = 17
//   tolerance_m = 10            # optional: every distance question's tolerance
//   [[exercise]]
//   title_en = "Where is the short?"
//   line = "short-300m.toml"    # beside this file (or beside the page's address)
//   [[exercise.question]]
//   ask = "fault"               # end, fault or kind
//   truth_m = 300               # for a kind: truth = "short"
//   tolerance_m = 5             # optional: one column of the shortest range showing it
#include <string>
#include <string_view>
#include <vector>

#include "Exercise.h"
#include "Messages.h"
#include "Rules.h"

namespace varek::practice {

struct ExerciseEntry {
  Exercise Made;        // level, seed, titles and questions; the line still to connect for a file
  std::string LineFile;  // the line file's name as written, relative to the exercise file; empty: generated
};

struct ExerciseFile {
  std::string TitleRu, TitleEn;
  practice::Rules Rules;
  std::vector<ExerciseEntry> Exercises;
};

inline constexpr size_t kMaxExercises = 100;
inline constexpr size_t kMaxLineFileName = 255;  // bytes of an exercise's `line`

// Reads the text of an exercise file; `source` names it in messages. A generated exercise comes back
// complete; one on a line file needs its line read (`LineFile`) and then `AttachLine`. On a fault `why`
// names the file, the line and the field (`error`: the same in English).
bool ParseExerciseFile(std::string_view text, const std::string& source, ExerciseFile& file, Reason& why);
bool ParseExerciseFile(std::string_view text, const std::string& source, ExerciseFile& file, std::string& error);

// Puts the line read from an entry's line file into its exercise, and sizes each distance question's
// column and default tolerance on that line's cable.
void AttachLine(ExerciseEntry& entry, const LineDescription& line);

}  // namespace varek::practice
