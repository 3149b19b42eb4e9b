// SPDX-License-Identifier: GPL-3.0-or-later
#include "Results.h"

#include <string_view>

#include "PracticeTexts.h"
#include "io/Numbers.h"

namespace varek::practice {
namespace {

// Turns the session's answer records into a CSV and a file name for it, and holds the conversions
// between an answer as typed, as stored and as shown. ReadAnswer reduces a typed answer to a form
// without a language, which AnswerText later words in the language asked, so one set of records
// serves both the English and the Russian CSV. Distances are printed to three decimals throughout.
// Free text goes through TextField and then Field, so that it stays within one cell.
std::string Metres(double metres) { return FormatNumber("%.3f", metres); }

// A CSV field; quoted when it holds a comma, quote or line break.
std::string Field(const std::string& text) {
  // Plain text is returned unquoted. Otherwise inner quotes are doubled, so a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + '"';
}

// A text a person wrote (a name, a title): one that begins as a formula does is written with the
// apostrophe spreadsheets take for "this is text".
std::string TextField(const std::string& text) {
  // The apostrophe goes on before quoting, so it lands inside the quotes: =a,b becomes "'=a,b".
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
    return Field("'" + text);
  return Field(text);
}

// The order must match the cells built in ResultsCsv, and the Russian list below must keep the
// same 16 places.
const std::vector<std::string> kColumnsEn = {
    "date",   "UTC offset", "learner", "file title", "mode",   "exercise id", "exercise", "question no.",
    "question", "answer",   "truth",   "error m",    "verdict", "time s",     "tries",    "line revealed"};
const std::vector<std::string> kColumnsRu = {
    "дата",   "смещение от UTC", "ученик", "название файла", "режим", "код упражнения", "упражнение", "№ вопроса",
    "вопрос", "ответ", "правильный ответ", "ошибка м", "оценка", "время с", "попытка", "линия показана"};

}  // namespace

std::string TruthText(const Question& question, bool english) {
  return question.What == Ask::FaultKind ? KindText(question.TruthKind, english) : Metres(question.TruthMetres);
}

// The judge gives only the error, so the distance read is rebuilt as truth plus error: a truth of
// 250 with an error of -1.5 gives 248.500. An answer that was not understood comes back as typed.
std::string ReadAnswer(const Question& question, const std::string& answer) {
  const Verdict verdict = Judge(question, answer);
  if (!verdict.Understood) return answer;
  if (question.What != Ask::FaultKind) return Metres(question.TruthMetres + verdict.ErrorMetres);
  EventKind kind = EventKind::Open;
  EventKindOf(answer, kind);
  return EventKindName(kind);
}

std::string AnswerText(const Question& question, const std::string& answer, bool english) {
  EventKind kind = EventKind::Open;
  // The stored kind name is parsed again to word it in the language asked. Text that names no kind
  // is returned unchanged.
  if (question.What == Ask::FaultKind && EventKindOf(answer, kind)) return KindText(kind, english);
  return answer;
}

const std::vector<std::string>& ResultsColumns(bool english) { return english ? kColumnsEn : kColumnsRu; }

std::string ResultsCsv(const std::vector<AnswerRecord>& records, bool english) {
  // The UTF-8 byte order mark, by which spreadsheet programs recognize the encoding; without it
  // Cyrillic may be misread.
  std::string csv = "\xEF\xBB\xBF";
  const std::vector<std::string>& columns = ResultsColumns(english);
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i) csv += ',';
    csv += Field(columns[i]);
  }
  csv += '\n';
  for (const AnswerRecord& r : records) {
    // The local time as spreadsheets read a date and time, its offset from UTC beside it.
    const std::string date = r.When.substr(0, 19);
    // Date, separator and time to the second take 10 + 1 + 8 = 19 characters, and the rest is the
    // offset. The length check is needed because substr throws when it starts past the end.
    std::string offset = r.When.size() > 19 ? r.When.substr(19) : std::string();
    // Spelled out so that the cell reads UTC+00:00 like the other offsets.
    if (offset == "Z") offset = "+00:00";
    const std::string& fileTitle = english ? (r.FileTitleEn.empty() ? r.FileTitleRu : r.FileTitleEn)
                                           : (r.FileTitleRu.empty() ? r.FileTitleEn : r.FileTitleRu);
    const bool distance = r.Asked.What != Ask::FaultKind;
    // One cell per heading, in the order of the column lists. Cells are already quoted where
    // needed, so the loop below writes them as they are; a second pass through Field would quote
    // them twice.
    const std::vector<std::string> cells = {
        date,
        offset.empty() ? offset : "UTC" + offset,
        TextField(r.Learner),
        TextField(fileTitle),
        ModeText(r.Kind, english),
        r.ExerciseKey,
        TextField(english ? (r.ExerciseEn.empty() ? r.ExerciseRu : r.ExerciseEn)
                          : (r.ExerciseRu.empty() ? r.ExerciseEn : r.ExerciseRu)),
        std::to_string(r.QuestionNumber),
        Field(AskText(r.Asked.What, english)),
        TextField(AnswerText(r.Asked, r.Answer, english)),
        Field(TruthText(r.Asked, english)),
        distance && r.Judged.Understood ? Metres(r.Judged.ErrorMetres) : std::string(),
        VerdictText(r.Judged.Correct, english),
        std::to_string(r.Seconds),
        std::to_string(r.Tries),
        r.Revealed ? (english ? "yes" : "да") : (english ? "no" : "нет"),
    };
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i) csv += ',';
      csv += cells[i];
    }
    csv += '\n';
  }
  return csv;
}

// Replaces characters that Windows forbids in file names, and control characters, with
// underscores, then trims spaces and dots from both ends: " a/b. " gives practice-results-a_b.csv.
// The cast to uint8_t keeps the bytes of Cyrillic letters from counting as negative and being
// replaced.
std::string ResultsFileName(const std::string& learner) {
  std::string name;
  for (const char c : learner)
    name += std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos || uint8_t(c) < 0x20 ? '_' : c;
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  while (!name.empty() && (name.front() == ' ' || name.front() == '.')) name.erase(0, 1);
  // Nothing may remain after trimming, as with a name made only of dots, and then the name part is
  // dropped.
  return name.empty() ? "practice-results.csv" : "practice-results-" + name + ".csv";
}

}  // namespace varek::practice
