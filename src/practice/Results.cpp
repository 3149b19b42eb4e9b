#include "Results.h"

#include "PracticeTexts.h"
#include "io/Numbers.h"

namespace varek::practice {
namespace {

std::string Metres(double metres) { return FormatNumber("%.3f", metres); }

std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + '"';
}

}  // namespace

std::string TruthText(const Question& question, bool english) {
  return question.What == Ask::FaultKind ? KindText(question.TruthKind, english) : Metres(question.TruthMetres);
}

AnswerRecord RecordAnswer(const Exercise& exercise, const Question& question, const std::string& answer,
                          const Verdict& verdict, bool english) {
  AnswerRecord record;
  record.Exercise = ExerciseTitle(exercise, english);
  record.Question = AskText(question.What, english);
  record.Answer = answer;
  record.Truth = TruthText(question, english);
  record.Judged = verdict;
  record.Distance = question.What != Ask::FaultKind;
  return record;
}

std::string ResultsCsv(const std::vector<AnswerRecord>& records, bool english) {
  std::string csv = english ? "date,exercise,question,answer,truth,error m,verdict,time s,tries\n"
                            : "дата,упражнение,вопрос,ответ,верно,ошибка м,оценка,время с,попыток\n";
  for (const AnswerRecord& r : records) {
    csv += Field(r.Date) + ',' + Field(r.Exercise) + ',' + Field(r.Question) + ',' + Field(r.Answer) + ',' +
           Field(r.Truth) + ',' + (r.Distance && r.Judged.Understood ? Metres(r.Judged.ErrorMetres) : std::string()) + ',' +
           VerdictText(r.Judged.Correct, english) + ',' + std::to_string(r.Seconds) + ',' +
           std::to_string(r.Tries) + '\n';
  }
  return csv;
}

}  // namespace varek::practice
