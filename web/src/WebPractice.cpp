// Practice in the page: the exercise generator, the exercise files and the judging of answers that
// the window and the simulator use, called by practice.js. The page connects the exercise's line by
// its line file text, as the simulator reveals it.
#include <emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include "ExerciseFile.h"
#include "Generator.h"
#include "PageText.h"
#include "PracticeTexts.h"
#include "Results.h"
#include "RevealTrace.h"
#include "Verdict.h"
#include "line/LineFile.h"
#include "line/LineFileText.h"

namespace varek::web {
namespace {

practice::Exercise gExercise;
practice::ExerciseFile gFile;
std::vector<practice::AnswerRecord> gRecords;  // every answer of the session, for its results

// The exercise as the page shows it, both languages, with its line's file text to connect.
std::string ExerciseJson(const practice::Exercise& exercise) {
  std::ostringstream out;
  out << "{\"id\":" << JsonString(exercise.Level ? practice::ExerciseId(exercise.Level, exercise.Seed) : "")
      << ",\"title\":[" << JsonString(practice::ExerciseTitle(exercise, false)) << ','
      << JsonString(practice::ExerciseTitle(exercise, true)) << "],\"drum\":["
      << JsonString(practice::DrumLabel(exercise, false)) << ',' << JsonString(practice::DrumLabel(exercise, true))
      << "],\"line\":" << JsonString(LineFileText(exercise.Line)) << ",\"questions\":[";
  for (size_t i = 0; i < exercise.Questions.size(); ++i) {
    const practice::Question& q = exercise.Questions[i];
    out << (i ? "," : "") << "{\"kind\":" << (q.What == practice::Ask::FaultKind ? "true" : "false") << ",\"text\":["
        << JsonString(practice::AskText(q.What, false)) << ',' << JsonString(practice::AskText(q.What, true)) << "]}";
  }
  out << "],\"kinds\":[";
  bool first = true;
  for (const EventKind kind : practice::kNamedKinds) {
    out << (first ? "" : ",") << "{\"key\":" << JsonString(EventKindName(kind)) << ",\"text\":["
        << JsonString(practice::KindText(kind, false)) << ',' << JsonString(practice::KindText(kind, true)) << "]}";
    first = false;
  }
  out << "]}";
  return out.str();
}

const char* Start(const practice::Exercise& exercise) {
  gExercise = exercise;
  return Hand(ExerciseJson(gExercise));
}

}  // namespace
}  // namespace varek::web

using namespace varek;
using namespace varek::web;

extern "C" {

// The generated exercise of `id` ("2-17"), or {"error": why not, [ru, en]}.
EMSCRIPTEN_KEEPALIVE const char* web_practice_generate(const char* id) {
  uint32_t level = 0, seed = 0;
  practice::Exercise exercise;
  if (!practice::ParseExerciseId(id, level, seed) || !practice::GenerateExercise(level, seed, exercise))
    return HandRefusal(Reason(MessageId::ExerciseNotId, {id}));
  return Start(exercise);
}

// Reads an exercise file: {"title": [ru, en], "exercises": [{"title": [ru, en], "line": file or ""}]}
// or {"error": why it is refused, [ru, en]}.
EMSCRIPTEN_KEEPALIVE const char* web_practice_file(const char* text, const char* source) {
  Reason why;
  if (!practice::ParseExerciseFile(text, source, gFile, why)) return HandRefusal(why);
  std::ostringstream out;
  out << "{\"title\":[" << JsonString(gFile.TitleRu) << ',' << JsonString(gFile.TitleEn) << "],\"exercises\":[";
  for (size_t i = 0; i < gFile.Exercises.size(); ++i) {
    const practice::ExerciseEntry& entry = gFile.Exercises[i];
    out << (i ? "," : "") << "{\"title\":[" << JsonString(practice::ExerciseTitle(entry.Made, false)) << ','
        << JsonString(practice::ExerciseTitle(entry.Made, true)) << "],\"line\":" << JsonString(entry.LineFile) << '}';
  }
  out << "]}";
  return Hand(out.str());
}

// Exercise `index` of the file read last; `lineText` is its line file's text (empty for a generated
// one), `source` names it in messages.
EMSCRIPTEN_KEEPALIVE const char* web_practice_from_file(int index, const char* lineText, const char* source) {
  if (index < 0 || static_cast<size_t>(index) >= gFile.Exercises.size())
    return HandRefusal(Reason(MessageId::NoSuchExercise));
  practice::ExerciseEntry entry = gFile.Exercises[static_cast<size_t>(index)];
  if (!entry.LineFile.empty()) {
    LineFile line;
    Reason why;
    if (!ParseLineFile(lineText, source, line, why)) return HandRefusal(why);
    practice::AttachLine(entry, line.Description);
  }
  return Start(entry.Made);
}

// Judges the answer to question `index` and keeps it for the results: {"understood", "correct",
// "truth": [ru, en], "error_m", "error_columns", "verdict": [ru, en]}.
EMSCRIPTEN_KEEPALIVE const char* web_practice_answer(int index, const char* answer, const char* date, int seconds,
                                                     int tries, int english) {
  if (index < 0 || static_cast<size_t>(index) >= gExercise.Questions.size())
    return HandRefusal(Reason(MessageId::NoSuchQuestion));
  const practice::Question& question = gExercise.Questions[static_cast<size_t>(index)];
  const practice::Verdict verdict = practice::Judge(question, answer);
  practice::AnswerRecord record = practice::RecordAnswer(gExercise, question, answer, verdict, english != 0);
  record.Date = date;
  record.Seconds = static_cast<uint32_t>(seconds);
  record.Tries = static_cast<uint32_t>(tries);
  gRecords.push_back(record);
  std::ostringstream out;
  out << "{\"understood\":" << (verdict.Understood ? "true" : "false")
      << ",\"correct\":" << (verdict.Correct ? "true" : "false") << ",\"truth\":["
      << JsonString(practice::TruthText(question, false)) << ',' << JsonString(practice::TruthText(question, true))
      << "],\"distance\":" << (question.What == practice::Ask::FaultKind ? "false" : "true")
      << ",\"error_m\":" << verdict.ErrorMetres << ",\"error_columns\":" << verdict.ErrorColumns << ",\"verdict\":["
      << JsonString(practice::VerdictText(verdict.Correct, false)) << ','
      << JsonString(practice::VerdictText(verdict.Correct, true)) << "]}";
  return Hand(out.str());
}

// The line revealed: its file text, a trace of it and its events on that trace.
EMSCRIPTEN_KEEPALIVE const char* web_practice_reveal() {
  practice::RevealedTrace trace;
  if (!practice::RevealExercise(gExercise, trace)) return HandRefusal(Reason(MessageId::LineNotBuilt));
  std::ostringstream out;
  out << "{\"line\":" << JsonString(LineFileText(gExercise.Line)) << ",\"metres_per_column\":" << trace.MetresPerColumn
      << ",\"samples\":[";
  for (size_t i = 0; i < trace.Samples.size(); ++i) out << (i ? "," : "") << int(trace.Samples[i]);
  out << "],\"markers\":[";
  for (size_t i = 0; i < trace.Markers.size(); ++i) {
    const practice::RevealMarker& m = trace.Markers[i];
    out << (i ? "," : "") << "{\"at_m\":" << m.AtMetres << ",\"far_end\":" << (m.FarEnd ? "true" : "false")
        << ",\"text\":[" << JsonString(practice::KindText(m.Kind, false)) << ','
        << JsonString(practice::KindText(m.Kind, true)) << "]}";
  }
  out << "]}";
  return Hand(out.str());
}

// The answers given since the exercise started, as the results CSV.
EMSCRIPTEN_KEEPALIVE const char* web_practice_results(int english) {
  return Hand(practice::ResultsCsv(gRecords, english != 0));
}

}  // extern "C"
