// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --practice, --answer, --reveal, --learner and --results: the simulator connected to an exercise's
// hidden line (or an exercise file's), the answers judged by the session the window and the page use,
// and the judged answers added to a results file in the window's form.
#include <ostream>
#include <string>
#include <vector>

#include "ExerciseFile.h"
#include "Results.h"

namespace varek::sim {

// What --practice names: a generated exercise, or an exercise file with all its exercises.
struct PracticeRun {
  bool fromFile = false;
  practice::ExerciseFile file;
  std::vector<practice::Exercise> exercises;  // each with its line attached
};

// The exercises of "LEVEL-SEED" or of an exercise file (its line files beside it), the first one's
// line built; false with the reason in `error`.
bool LoadPractice(const std::string& what, PracticeRun& run, LineData& line, std::string& error);

// The lines of the exercises as line files, one after the other.
void PrintLines(std::ostream& out, const PracticeRun& run);

// The verdicts on `answers` (the --answer texts: "412.5;short" "1240,5", in the order of the questions of all the exercises) as
// a JSON array, one object per question; the answers taken kept in `records` under `learner`, now.
// False with the reason in `error` when the count of answers is not the count of questions.
bool PrintVerdicts(std::ostream& out, const PracticeRun& run, const std::vector<std::string>& answers,
                   const std::string& learner,
                   std::vector<practice::AnswerRecord>& records, std::string& error);

// Adds `records` to the results file at `path` (made with its header when new or empty). False with
// the reason when it is not an English results file or cannot be written.
bool AppendResults(const std::string& path, const std::vector<practice::AnswerRecord>& records, std::string& error);

}  // namespace varek::sim
