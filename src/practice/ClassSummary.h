// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An instructor's view of a class: the learners' results files read back and summed up in one table,
// a row per learner and a column per question, with the score and the time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varek::practice {

// The fields of each line of a CSV text (quotes and doubled quotes undone, a byte order mark
// skipped). False when a quoted field is never closed.
bool ReadCsv(std::string_view text, std::vector<std::vector<std::string>>& rows);

struct SummaryAnswer {
  std::string Learner;
  std::string ExerciseKey, Exercise;
  uint32_t QuestionNumber = 0;
  bool Correct = false;
  bool Revealed = false;
  uint32_t Seconds = 0, Tries = 0;
};

// The answers of a results file as the practice panels write it, in either language; false with the
// reason in `error` (naming `name`) when it is not one.
bool ReadResultsFile(std::string_view text, const std::string& name, std::vector<SummaryAnswer>& answers,
                     std::string& error);

struct ClassSummary {
  struct Column {
    std::string Key;    // the exercise's key and the question's number
    std::string Label;  // "Exercise 2 · 17 #1"
  };
  struct Cell {
    bool Answered = false, Correct = false, Revealed = false;
    uint32_t Tries = 0;
  };
  struct Row {
    std::string Learner;
    std::vector<Cell> Cells;  // one per column
    uint32_t Score = 0;       // questions whose last answer is correct
    uint32_t Seconds = 0;     // each exercise's time to its last answer, added up
  };
  std::vector<Column> Columns;  // in the order first met
  std::vector<Row> Rows;        // in the order first met
};

// A learner's row from the answers of all files; a question's last answer counts.
ClassSummary Summarise(const std::vector<SummaryAnswer>& answers);
std::string SummaryCsv(const ClassSummary& summary);
// A page to print: the same table with a title.
std::string SummaryHtml(const ClassSummary& summary, const std::string& title);

// `text` with & < > " written as HTML and XML entities.
std::string MarkupText(const std::string& text);

}  // namespace varek::practice
