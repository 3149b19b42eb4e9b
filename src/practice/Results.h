// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A practice session's results: one row per answer taken, for the instructor's records. A file is
// written in one language for a spreadsheet: local times with their UTC offset, numbers with a point,
// answers and truths in the same words, a UTF-8 byte order mark, and no cell a spreadsheet would take
// for a formula.
#include <cstdint>
#include <string>
#include <vector>

#include "Exercise.h"
#include "Rules.h"
#include "Verdict.h"

namespace varek::practice {

struct AnswerRecord {
  std::string When;     // ISO 8601 local time with its offset: "2026-12-15T10:04:31+03:00"
  std::string Learner;
  std::string FileTitleRu, FileTitleEn;  // the exercise file's titles; empty for an exercise alone
  Mode Kind = Mode::Practice;
  std::string ExerciseKey;  // "2-17" for an exercise alone, the exercise's place in its file ("3") otherwise
  std::string ExerciseRu, ExerciseEn;
  uint32_t QuestionNumber = 0;  // from 1, within the exercise
  Question Asked;
  std::string Answer;  // metres as a number or a kind's key ("short"), as the judge read it
  Verdict Judged;
  uint32_t Seconds = 0;   // from the exercise's start to the answer
  uint32_t Tries = 0;     // answers taken to this question so far, this one included
  bool Revealed = false;  // the line was shown before the answer, or the exercise's line was shown since
};

// The distance or the kind that answers `question`, as the panels and the CSV show it.
std::string TruthText(const Question& question, bool english);
// The answer as the judge read it, in the truth's words: "600.000" for "600,0", a kind's name.
std::string AnswerText(const Question& question, const std::string& answer, bool english);
// `answer` as the judge reads it, to be kept: metres to three decimals or the kind's key.
std::string ReadAnswer(const Question& question, const std::string& answer);

// The CSV: a byte order mark, a header, then the records in the order given, every text in the
// language asked.
std::string ResultsCsv(const std::vector<AnswerRecord>& records, bool english);
// The header's column names, in the order of the CSV.
const std::vector<std::string>& ResultsColumns(bool english);

// "practice-results-Ivanov Ivan.csv": a file name for the learner's results, without the characters
// file systems refuse.
std::string ResultsFileName(const std::string& learner);

}  // namespace varek::practice
