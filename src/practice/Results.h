#pragma once
// A practice session's results: one row per answer given, for the instructor's records.
#include <cstdint>
#include <string>
#include <vector>

#include "Exercise.h"
#include "Verdict.h"

namespace varek::practice {

struct AnswerRecord {
  std::string Date;      // when the answer was given, "2026-12-15 10:04:31"
  std::string Exercise;  // the exercise's title
  std::string Question;  // as the panel asked it
  std::string Answer;    // as the learner gave it
  std::string Truth;     // metres to three decimals, or the kind
  bool Distance = true;  // a distance was asked (the error is in metres), not a kind
  Verdict Judged;
  uint32_t Seconds = 0;  // from the exercise's start to the answer
  uint32_t Tries = 0;    // answers given to this question so far, this one included
};

// The record of one answer to `question`; the truth and the question worded in the panel's language.
AnswerRecord RecordAnswer(const Exercise& exercise, const Question& question, const std::string& answer,
                          const Verdict& verdict, bool english);
// The distance or the kind that answers `question`, as the panels and the CSV show it.
std::string TruthText(const Question& question, bool english);

// The CSV: a header, then the records in the order given. Fields with a comma, quote or line break are
// quoted.
std::string ResultsCsv(const std::vector<AnswerRecord>& records, bool english);

}  // namespace varek::practice
