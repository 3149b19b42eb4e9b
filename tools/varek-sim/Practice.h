#pragma once
// --practice, --answer and --reveal: the simulator connected to an exercise's hidden line, the
// answers judged as the window and the page judge them.
#include <ostream>
#include <string>
#include <vector>

#include "Exercise.h"

namespace varek::sim {

// The exercise of a "LEVEL-SEED" id with its line built; false with the reason in `error`.
bool LoadPractice(const std::string& id, practice::Exercise& exercise, LineData& line, std::string& error);

// The verdicts on `answers` (the --answer texts: "412.5;short" "1240,5", in the order of the questions)
// as a JSON array, one object per question; false with the reason in `error` when the count of answers is not the count
// of questions.
bool PrintVerdicts(std::ostream& out, const practice::Exercise& exercise, const std::vector<std::string>& answers,
                   std::string& error);

}  // namespace varek::sim
