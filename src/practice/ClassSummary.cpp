// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassSummary.h"

#include <charconv>
#include <map>

#include "Results.h"

namespace varek::practice {
namespace {

// Turns learners' results files into one class table and writes that table as CSV or as an HTML
// page. ReadResultsFile splits a file with ReadCsv, checks its header and numbers, and appends its
// answers to the caller's list, so several files can be gathered before Summarise folds them into
// rows and columns. The order of that list matters, since a later answer to a question replaces an
// earlier one. Both writers take the wording of a cell from CellText, and escape texts with
// CsvField or MarkupText.
bool Whole(const std::string& text, uint32_t& value) {
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  return fault == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// A text cell back as it was written: the apostrophe that kept a formula out taken off.
std::string Unguarded(const std::string& text) {
  return text.size() > 1 && text[0] == '\'' && std::string_view("=+-@\t\r").find(text[1]) != std::string_view::npos
             ? text.substr(1)
             : text;
}

// The guard comes before the quoting, so that the apostrophe lands inside the quotes: =a,b is
// written as "'=a,b".
std::string CsvField(const std::string& text) {
  std::string field = text;
  if (!field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos)
    field = "'" + field;
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + '"';
}

std::string CellText(const ClassSummary::Cell& cell) {
  if (!cell.Answered) return "";
  std::string text = cell.Correct ? "correct" : "wrong";
  if (cell.Tries > 1) text += " (" + std::to_string(cell.Tries) + " tries)";
  if (cell.Revealed) text += ", revealed";
  return text;
}

}  // namespace

// Each row starts with one empty field, so a blank line gives a row of one empty cell. Inside
// quotes, commas and line breaks are plain text: "a ""b"", c" is the single field a "b", c.
bool ReadCsv(std::string_view text, std::vector<std::vector<std::string>>& rows) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  rows.clear();
  std::vector<std::string> row(1);
  bool quoted = false, any = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    any = true;
    if (quoted) {
      if (c != '"') row.back() += c;
      else if (i + 1 < text.size() && text[i + 1] == '"') row.back() += '"', ++i;
      else quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.emplace_back();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      rows.push_back(std::move(row));
      row.assign(1, std::string());
      any = false;
    } else {
      row.back() += c;
    }
  }
  // Keeps a last line without a line break, while a text that ends in one gains no empty row,
  // because the break cleared `any`.
  if (any) rows.push_back(std::move(row));
  return !quoted;
}

bool ReadResultsFile(std::string_view text, const std::string& name, std::vector<SummaryAnswer>& answers,
                     std::string& error) {
  std::vector<std::vector<std::string>> rows;
  const bool read = ReadCsv(text, rows);
  if (!read || rows.empty() || (rows[0] != ResultsColumns(true) && rows[0] != ResultsColumns(false))) {
    error = name + ": not a practice results file (its first line is not the results' header)";
    return false;
  }
  const bool english = rows[0] == ResultsColumns(true);
  const size_t width = rows[0].size();
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string>& row = rows[i];
    SummaryAnswer answer;
    // The width is compared first, so the cells are read by number only in a row as wide as the
    // header.
    if (row.size() != width || !Whole(row[7], answer.QuestionNumber) || !Whole(row[13], answer.Seconds) ||
        !Whole(row[14], answer.Tries)) {
      error = name + ":" + std::to_string(i + 1) + ": not a row of practice results";
      return false;
    }
    answer.Learner = Unguarded(row[2]);
    answer.ExerciseKey = row[5];
    answer.Exercise = Unguarded(row[6]);
    answer.Correct = row[12] == (english ? "correct" : "верно");
    answer.Revealed = row[15] == (english ? "yes" : "да");
    answers.push_back(answer);
  }
  return true;
}

ClassSummary Summarise(const std::vector<SummaryAnswer>& answers) {
  ClassSummary summary;
  std::map<std::string, size_t> columns, rows;
  std::vector<std::map<std::string, uint32_t>> times;  // each row's time by exercise
  for (const SummaryAnswer& answer : answers) {
    // The line break keeps key and number apart: without it ex1 with question 12 and ex11 with
    // question 2 would share the column ex112.
    const std::string key = answer.ExerciseKey + "\n" + std::to_string(answer.QuestionNumber);
    auto column = columns.find(key);
    if (column == columns.end()) {
      column = columns.emplace(key, summary.Columns.size()).first;
      summary.Columns.push_back({key, answer.Exercise + " #" + std::to_string(answer.QuestionNumber)});
    }
    auto row = rows.find(answer.Learner);
    if (row == rows.end()) {
      row = rows.emplace(answer.Learner, summary.Rows.size()).first;
      summary.Rows.push_back({answer.Learner, {}, 0, 0});
      times.emplace_back();
    }
    ClassSummary::Row& learner = summary.Rows[row->second];
    // Columns may have been added since this learner's last answer. The reference to the cell is
    // taken after this, because growing the vector can move its cells.
    learner.Cells.resize(summary.Columns.size());
    ClassSummary::Cell& cell = learner.Cells[column->second];
    // Once revealed, a question stays revealed: the old flag is read before the cell is
    // overwritten.
    cell = {true, answer.Correct, answer.Revealed || cell.Revealed, answer.Tries};
    // The largest time within an exercise is kept, not the sum: answers at 40 and 90 s give 90 s.
    uint32_t& time = times[row->second][answer.ExerciseKey];
    if (answer.Seconds > time) time = answer.Seconds;
  }
  for (size_t i = 0; i < summary.Rows.size(); ++i) {
    ClassSummary::Row& row = summary.Rows[i];
    // Pads the rows of learners whose last answer came before the later columns were met; the
    // added cells are unanswered and score nothing.
    row.Cells.resize(summary.Columns.size());
    for (const ClassSummary::Cell& cell : row.Cells) row.Score += cell.Correct ? 1 : 0;
    for (const auto& [exercise, seconds] : times[i]) row.Seconds += seconds;
  }
  return summary;
}

std::string SummaryCsv(const ClassSummary& summary) {
  // A hex escape takes in all the hex digits that follow it; the last one ends at BF here because
  // l is not one.
  std::string csv = "\xEF\xBB\xBFlearner";
  for (const ClassSummary::Column& column : summary.Columns) {
    csv += ',';
    csv += CsvField(column.Label);
  }
  csv += ",score,questions,time s\n";
  for (const ClassSummary::Row& row : summary.Rows) {
    csv += CsvField(row.Learner);
    for (const ClassSummary::Cell& cell : row.Cells) {
      csv += ',';
      csv += CsvField(CellText(cell));
    }
    // The middle number is the count of columns, so questions the learner left unanswered are in
    // it too.
    for (const size_t number : {size_t(row.Score), summary.Columns.size(), size_t(row.Seconds)}) {
      csv += ',';
      csv += std::to_string(number);
    }
    csv += '\n';
  }
  return csv;
}

std::string MarkupText(const std::string& text) {
  std::string out;
  // One pass over the text, so the & of an entity just written is not escaped again.
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string SummaryHtml(const ClassSummary& summary, const std::string& title) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + MarkupText(title) +
      "</title>\n<style>body{font:13px sans-serif;margin:16px}table{border-collapse:collapse}"
      "th,td{border:1px solid #888;padding:3px 6px;text-align:left}th{background:#eee}"
      "td.correct{color:#1a7f37}td.wrong{color:#b42318}td.n{text-align:right}"
      "@media print{body{margin:0}th{background:none}}</style></head>\n<body>\n<h1>" +
      MarkupText(title) + "</h1>\n<table>\n<thead><tr><th>learner</th>";
  for (const ClassSummary::Column& column : summary.Columns) html += "<th>" + MarkupText(column.Label) + "</th>";
  html += "<th>score</th><th>time, s</th></tr></thead>\n<tbody>\n";
  for (const ClassSummary::Row& row : summary.Rows) {
    html += "<tr><th>" + MarkupText(row.Learner) + "</th>";
    // An unanswered cell gets neither class nor text, so it is not coloured as wrong.
    for (const ClassSummary::Cell& cell : row.Cells)
      html += std::string("<td") + (cell.Answered ? (cell.Correct ? " class=\"correct\"" : " class=\"wrong\"") : "") +
              ">" + MarkupText(CellText(cell)) + "</td>";
    html += "<td class=\"n\">" + std::to_string(row.Score) + " / " + std::to_string(summary.Columns.size()) +
            "</td><td class=\"n\">" + std::to_string(row.Seconds) + "</td></tr>\n";
  }
  return html + "</tbody>\n</table>\n</body></html>\n";
}

}  // namespace varek::practice
