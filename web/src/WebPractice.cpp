// SPDX-License-Identifier: GPL-3.0-or-later
// Practice in the page: the exercise generator, the exercise files and the session with its rules
// that the window and the simulator use, called by practice.js. The page connects the exercise's line by
// its line file text, as the simulator reveals it.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "ExerciseFile.h"
#include "Generator.h"
#include "PageText.h"
#include "PracticeTexts.h"
#include "Results.h"
#include "PracticeSession.h"
#include "RevealTrace.h"
#include "line/LineFile.h"
#include "line/LineFileText.h"

namespace varek::web {
namespace {

practice::Session gSession;

std::string Both(const std::string& russian, const std::string& english) {
  return "[" + JsonString(russian) + "," + JsonString(english) + "]";
}

// The exercise as the page shows it, both languages, with its line's file text to connect and the
// VOP the instrument is to be set to.
std::string ExerciseJson(const practice::Exercise& exercise) {
  std::ostringstream out;
  out << "{\"id\":" << JsonString(exercise.Level ? practice::ExerciseId(exercise.Level, exercise.Seed) : "")
      << ",\"title\":" << Both(practice::ExerciseTitle(exercise, false), practice::ExerciseTitle(exercise, true))
      << ",\"line\":" << JsonString(LineFileText(exercise.Line)) << ",\"vop\":" << practice::AnswerVop(exercise)
      << ",\"questions\":[";
  for (size_t i = 0; i < exercise.Questions.size(); ++i) {
    const practice::Question& q = exercise.Questions[i];
    out << (i ? "," : "") << "{\"kind\":" << (q.What == practice::Ask::FaultKind ? "true" : "false")
        << ",\"text\":" << Both(practice::AskText(q.What, false), practice::AskText(q.What, true)) << "}";
  }
  out << "],\"kinds\":[";
  bool first = true;
  for (const EventKind kind : practice::kNamedKinds) {
    out << (first ? "" : ",") << "{\"key\":" << JsonString(EventKindName(kind))
        << ",\"text\":" << Both(practice::KindText(kind, false), practice::KindText(kind, true)) << "}";
    first = false;
  }
  out << "]}";
  return out.str();
}

}  // namespace
}  // namespace varek::web

using namespace varek;
using namespace varek::web;

extern "C" {

// The learner's name, written into every answer taken from now on.
EMSCRIPTEN_KEEPALIVE const char* web_practice_learner(const char* name) {
  gSession.SetLearner(name);
  return Hand("");
}

// The generated exercise of `id` ("2-17") started alone, or {"error": why not, [ru, en]}.
EMSCRIPTEN_KEEPALIVE const char* web_practice_generate(const char* id, double nowMs) {
  uint32_t level = 0, seed = 0;
  practice::Exercise exercise;
  if (!practice::ParseExerciseId(id, level, seed) || !practice::GenerateExercise(level, seed, exercise))
    return HandRefusal(Reason(MessageId::ExerciseNotId, {id}));
  gSession.StartAlone(exercise, static_cast<int64_t>(nowMs));
  return Hand(ExerciseJson(exercise));
}

// Reads an exercise file and opens it (its time limit counts from `nowMs`): {"title": [ru, en], "exam",
// "exercises": [{"title": [ru, en], "line": file or ""}]} or {"error": why it is refused, [ru, en]}.
EMSCRIPTEN_KEEPALIVE const char* web_practice_file(const char* text, const char* source, double nowMs) {
  Reason why;
  practice::ExerciseFile file;
  if (!practice::ParseExerciseFile(text, source, file, why)) return HandRefusal(why);
  gSession.OpenFile(file, static_cast<int64_t>(nowMs));
  std::ostringstream out;
  out << "{\"title\":" << Both(file.TitleRu.empty() ? file.TitleEn : file.TitleRu, file.TitleEn.empty() ? file.TitleRu : file.TitleEn)
      << ",\"exam\":" << (file.Rules.Kind == practice::Mode::Exam ? "true" : "false")
      << ",\"time_limit_s\":" << file.Rules.TimeLimitSeconds << ",\"exercises\":[";
  for (size_t i = 0; i < file.Exercises.size(); ++i) {
    const practice::ExerciseEntry& entry = file.Exercises[i];
    out << (i ? "," : "") << "{\"title\":"
        << Both(practice::ExerciseTitle(entry.Made, false), practice::ExerciseTitle(entry.Made, true))
        << ",\"line\":" << JsonString(entry.LineFile) << '}';
  }
  out << "]}";
  return Hand(out.str());
}

// Starts exercise `index` of the file opened; `lineText` is its line file's text (empty for a
// generated one), `source` names it in messages.
EMSCRIPTEN_KEEPALIVE const char* web_practice_from_file(int index, const char* lineText, const char* source,
                                                        double nowMs) {
  const practice::ExerciseFile& file = gSession.File();
  if (index < 0 || static_cast<size_t>(index) >= file.Exercises.size())
    return HandRefusal(Reason(MessageId::NoSuchExercise));
  practice::ExerciseEntry entry = file.Exercises[static_cast<size_t>(index)];
  if (!entry.LineFile.empty()) {
    LineFile line;
    Reason why;
    if (!ParseLineFile(lineText, source, line, why)) return HandRefusal(why);
    practice::AttachLine(entry, line.Description);
  }
  gSession.StartFromFile(static_cast<size_t>(index), entry.Made, static_cast<int64_t>(nowMs));
  return Hand(ExerciseJson(entry.Made));
}

// Takes the answer to question `index` (`when`: the local time with its offset): {"taken": "judged",
// "not_understood", "no_tries_left", "handed_in", "time_up" or "no_question"}.
EMSCRIPTEN_KEEPALIVE const char* web_practice_answer(int index, const char* answer, const char* when, double nowMs) {
  const practice::Taken taken =
      gSession.Answer(static_cast<size_t>(index < 0 ? 0 : index), answer, when, static_cast<int64_t>(nowMs));
  static const char* const kTaken[] = {"judged", "not_understood", "no_tries_left", "handed_in", "time_up", "no_question"};
  return Hand(std::string("{\"taken\":\"") + kTaken[static_cast<int>(taken)] + "\"}");
}

EMSCRIPTEN_KEEPALIVE const char* web_practice_hand_in() {
  gSession.HandIn();
  return Hand("");
}

// What the panel shows now, both languages: the rules and the VOP lines, each question's verdict line
// ("correct" true or false once it may be shown, else null) and whether it takes an answer, and
// whether the line may be revealed.
EMSCRIPTEN_KEEPALIVE const char* web_practice_state(double nowMs) {
  const auto now = static_cast<int64_t>(nowMs);
  std::ostringstream out;
  const bool exam = gSession.RulesOf().Kind == practice::Mode::Exam;
  out << "{\"exam\":" << (exam ? "true" : "false") << ",\"closed\":" << (gSession.Closed(now) ? "true" : "false")
      << ",\"may_reveal\":" << (gSession.MayReveal(now) ? "true" : "false")
      << ",\"answers\":" << gSession.Records().size()
      << ",\"rules\":" << Both(gSession.RulesLine(now, false), gSession.RulesLine(now, true))
      << ",\"vop\":" << Both(gSession.VopLine(false), gSession.VopLine(true)) << ",\"questions\":[";
  const size_t count = gSession.Started() ? gSession.Current().Questions.size() : 0;
  for (size_t i = 0; i < count; ++i) {
    const practice::QuestionState& state = gSession.State(i);
    const bool shown = state.Tries && gSession.ShowsVerdicts(now);
    out << (i ? "," : "") << "{\"verdict\":" << Both(gSession.VerdictLine(i, now, false), gSession.VerdictLine(i, now, true))
        << ",\"correct\":" << (!shown ? "null" : state.Judged.Correct ? "true" : "false")
        << ",\"open\":" << (!gSession.Closed(now) && gSession.TriesLeft(i) != 0 ? "true" : "false") << "}";
  }
  out << "]}";
  return Hand(out.str());
}

// The line revealed: its file text, a trace of it and its events on that trace; refused in an exam
// not handed in.
EMSCRIPTEN_KEEPALIVE const char* web_practice_reveal(double nowMs) {
  practice::RevealedTrace trace;
  if (!gSession.MayReveal(static_cast<int64_t>(nowMs))) return HandRefusal(Reason(MessageId::PracticeRevealLater));
  if (!gSession.Reveal(static_cast<int64_t>(nowMs)) || !practice::RevealExercise(gSession.Current(), trace))
    return HandRefusal(Reason(MessageId::LineNotBuilt));
  const double span = static_cast<double>(trace.Samples.size() - 1) * trace.MetresPerColumn;
  std::ostringstream out;
  out << "{\"line\":" << JsonString(LineFileText(gSession.Current().Line))
      << ",\"metres_per_column\":" << trace.MetresPerColumn << ",\"step_m\":" << practice::DistanceStep(span, 8)
      << ",\"samples\":[";
  for (size_t i = 0; i < trace.Samples.size(); ++i) out << (i ? "," : "") << int(trace.Samples[i]);
  out << "],\"markers\":[";
  for (size_t i = 0; i < trace.Markers.size(); ++i) {
    const practice::RevealMarker& m = trace.Markers[i];
    out << (i ? "," : "") << "{\"at_m\":" << m.AtMetres << ",\"far_end\":" << (m.FarEnd ? "true" : "false")
        << ",\"text\":" << Both(practice::KindText(m.Kind, false), practice::KindText(m.Kind, true)) << "}";
  }
  out << "]}";
  return Hand(out.str());
}

// What a learning platform records (SCORM 1.2): the score over every question of the file (or of the
// exercise alone), whether the work is done (all answered; an exam handed in or out of time), and
// each question's last answer as an interaction, in the order first answered.
EMSCRIPTEN_KEEPALIVE const char* web_practice_scorm(double nowMs) {
  const practice::ExerciseFile& file = gSession.File();
  size_t questions = 0;
  if (gSession.FromFile())
    for (const practice::ExerciseEntry& entry : file.Exercises) questions += entry.Made.Questions.size();
  else if (gSession.Started())
    questions = gSession.Current().Questions.size();
  std::vector<const practice::AnswerRecord*> last;  // one a question
  for (const practice::AnswerRecord& record : gSession.Records()) {
    if (record.FileTitleEn != file.TitleEn || record.FileTitleRu != file.TitleRu) continue;
    if (!gSession.FromFile() && record.ExerciseKey != practice::ExerciseId(gSession.Current().Level, gSession.Current().Seed))
      continue;
    auto same = std::find_if(last.begin(), last.end(), [&](const practice::AnswerRecord* r) {
      return r->ExerciseKey == record.ExerciseKey && r->QuestionNumber == record.QuestionNumber;
    });
    if (same == last.end()) last.push_back(&record);
    else *same = &record;
  }
  size_t score = 0;
  for (const practice::AnswerRecord* r : last) score += r->Judged.Correct ? 1 : 0;
  const bool exam = gSession.RulesOf().Kind == practice::Mode::Exam;
  const bool done = exam ? gSession.Closed(static_cast<int64_t>(nowMs)) : questions && last.size() == questions;
  std::ostringstream out;
  out << "{\"score\":" << score << ",\"max\":" << questions << ",\"done\":" << (done ? "true" : "false")
      << ",\"interactions\":[";
  for (size_t i = 0; i < last.size(); ++i) {
    const practice::AnswerRecord& r = *last[i];
    const bool kind = r.Asked.What == practice::Ask::FaultKind;
    char latency[32];
    std::snprintf(latency, sizeof latency, "%04u:%02u:%02u.00", r.Seconds / 3600, r.Seconds / 60 % 60, r.Seconds % 60);
    out << (i ? "," : "") << "{\"id\":" << JsonString("exercise-" + r.ExerciseKey + "-question-" + std::to_string(r.QuestionNumber))
        << ",\"type\":\"" << (kind ? "choice" : "numeric") << "\",\"response\":" << JsonString(r.Answer)
        << ",\"correct\":" << JsonString(kind ? EventKindName(r.Asked.TruthKind) : practice::TruthText(r.Asked, true))
        << ",\"result\":\"" << (r.Judged.Correct ? "correct" : "wrong") << "\",\"latency\":\"" << latency
        << "\",\"time\":" << JsonString(r.When.size() >= 19 ? r.When.substr(11, 8) : "") << '}';
  }
  out << "]}";
  return Hand(out.str());
}

// The session's answers as the results CSV in the language asked.
EMSCRIPTEN_KEEPALIVE const char* web_practice_results(int english) {
  return Hand(practice::ResultsCsv(gSession.Records(), english != 0));
}

// The results' file name for the learner.
EMSCRIPTEN_KEEPALIVE const char* web_practice_results_name() {
  return Hand(practice::ResultsFileName(gSession.Learner()));
}

}  // extern "C"
