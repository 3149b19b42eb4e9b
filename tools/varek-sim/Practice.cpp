// SPDX-License-Identifier: GPL-3.0-or-later
#include "Practice.h"

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Generator.h"
#include "Messages.h"
#include "PracticeSession.h"
#include "StateJson.h"
#include "line/LineFile.h"
#include "line/LineFileText.h"
#include "line/LineText.h"
#include "line/Reflections.h"

namespace varek::sim {
namespace {

// Connects a run to a practice exercise and judges the answers given for it. LoadPractice fills a
// PracticeRun from an exercise id or from a file and has to succeed first, since PrintLines and
// PrintVerdicts read the exercises it leaves there. PrintVerdicts walks them in order, so one flat
// list of answers lines up with the questions of all exercises; it writes the verdicts and
// collects the session's records, which AppendResults then takes to a CSV file. Failures come back
// as false with the reason in `error`.
const char* AskName(practice::Ask what) {
  switch (what) {
    case practice::Ask::EndDistance: return "end";
    case practice::Ask::FaultDistance: return "fault";
    case practice::Ask::FaultKind: return "kind";
  }
  return "";
}

// The answers of every --answer in order, each parted at ';' (never at a comma: a decimal one).
std::vector<std::string> Split(const std::vector<std::string>& options) {
  std::vector<std::string> parts;
  for (const std::string& text : options) {
    // A part is opened for each option before its text is read, so an empty option still counts as
    // one empty answer. The options "412.5;short" and "1240,5" give three parts: 412.5, short and
    // 1240,5.
    parts.emplace_back();
    for (const char c : text) {
      if (c == ';') {
        parts.emplace_back();
      } else {
        parts.back() += c;
      }
    }
  }
  return parts;
}

// The local time with its offset from UTC: "2027-01-04T20:54:39+03:00".
std::string LocalIsoTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  // The offset is in seconds and its sign is printed apart, so the division and the remainder work
  // on a positive number: -12600 gives 210 minutes and then "-03:30". The remainder by a day keeps
  // the hours to two digits, which `zone` has room for.
  const int minutes = static_cast<int>(std::labs(local.tm_gmtoff) / 60 % (24 * 60));
  char zone[8];
  std::snprintf(zone, sizeof zone, "%c%02d:%02d", local.tm_gmtoff < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return std::string(text) + zone;
}

bool LoadFile(const std::string& path, PracticeRun& run, std::string& error) {
  std::string text;
  Reason why;
  const std::string source = std::filesystem::path(path).filename().string();
  // The two calls report in opposite ways: ReadLineText is true when it failed, ParseExerciseFile
  // is false. Both leave the reason in `why`.
  if (ReadLineText(path, text, why, MessageId::ExerciseFileWord) ||
      !practice::ParseExerciseFile(text, source, run.file, why)) {
    error = Word(why, true);
    return false;
  }
  run.fromFile = true;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // Each entry is a copy, so the line is attached to what goes into run.exercises while run.file
  // stays as parsed; PrintVerdicts hands both to the session.
  for (practice::ExerciseEntry entry : run.file.Exercises) {
    if (!entry.LineFile.empty()) {
      LineFile line;
      // A line file is looked up from the exercise file's folder, not from the current directory;
      // an absolute path replaces the folder.
      if (!ReadLineFile((folder / entry.LineFile).string(), line, error)) return false;
      practice::AttachLine(entry, line.Description);
    }
    run.exercises.push_back(entry.Made);
  }
  return true;
}

}  // namespace

bool LoadPractice(const std::string& what, PracticeRun& run, LineData& line, std::string& error) {
  uint32_t level = 0, seed = 0;
  // The id is tried first, so a text that reads as LEVEL-SEED is never looked up as a file.
  if (practice::ParseExerciseId(what, level, seed)) {
    run.exercises.emplace_back();
    practice::GenerateExercise(level, seed, run.exercises.back());
  } else if (std::error_code absent; !std::filesystem::exists(what, absent)) {
    std::string named = "an empty text";
    if (!what.empty()) {
      named = "\"";
      named += Excerpt(what);
      named += '"';
    }
    error = "--practice takes LEVEL-SEED (level 1 to " + std::to_string(practice::kLevels) +
            ", seed 0 to 4294967295) or an exercise file, not " + named;
    return false;
  } else if (!LoadFile(what, run, error)) {
    return false;
  }
  Reason why;
  // Only the first exercise's line is built into `line`; the others stay in run.exercises for
  // printing and judging.
  if (practice::BuildExerciseLine(run.exercises.front(), line, why)) return true;
  error = Word(why, true);
  return false;
}

void PrintLines(std::ostream& out, const PracticeRun& run) {
  for (size_t i = 0; i < run.exercises.size(); ++i) {
    // Headings are written only for an exercise file, with an empty line before the second and
    // later ones. A generated exercise prints as its line file alone.
    if (run.fromFile) out << (i ? "\n" : "") << "# exercise " << i + 1 << "\n";
    out << LineFileText(run.exercises[i].Line);
  }
}

bool PrintVerdicts(std::ostream& out, const PracticeRun& run, const std::vector<std::string>& answers,
                   const std::string& learner,
                   std::vector<practice::AnswerRecord>& records, std::string& error) {
  const std::vector<std::string> given = Split(answers);
  size_t asked = 0;
  for (const practice::Exercise& exercise : run.exercises) asked += exercise.Questions.size();
  // The count is settled before anything is judged or written: the loops below index `given`
  // without a check, and a refusal leaves `out` untouched.
  if (given.size() != asked) {
    const std::string what = run.fromFile ? "the exercise file" : "exercise " + practice::ExerciseId(run.exercises.front().Level, run.exercises.front().Seed);
    error = "--answer: " + what + " asks " + std::to_string(asked) + (asked == 1 ? " question" : " questions") +
            ", " + std::to_string(given.size()) + (given.size() == 1 ? " answer was" : " answers were") + " given";
    return false;
  }
  // The session the panels keep, with every answer given at once and the exam handed in after them.
  practice::Session session;
  session.SetLearner(learner);
  if (run.fromFile) session.OpenFile(run.file, 0);
  const std::string when = LocalIsoTime();
  std::vector<practice::Taken> taken;
  size_t next = 0;
  for (size_t e = 0; e < run.exercises.size(); ++e) {
    if (run.fromFile) session.StartFromFile(e, run.exercises[e], 0);
    else session.StartAlone(run.exercises[e], 0);
    for (size_t q = 0; q < run.exercises[e].Questions.size(); ++q) taken.push_back(session.Answer(q, given[next++], when, 0));
  }
  session.HandIn();
  out << "[\n";
  // The second pass starts again at the first answer, and `next` runs on across exercises. With 3
  // questions in the first exercise and 2 in the second, given[3] belongs to exercise 2, question
  // 1.
  next = 0;
  for (size_t e = 0; e < run.exercises.size(); ++e) {
    for (size_t q = 0; q < run.exercises[e].Questions.size(); ++q, ++next) {
      const practice::Question& question = run.exercises[e].Questions[q];
      const practice::Verdict verdict = practice::Judge(question, given[next]);
      if (next) out << ",\n";
      // The closing brace is written when `json` leaves scope at the end of the turn, so the comma
      // must come before this line, at the start of the next turn.
      sim::JsonObject json(out);
      if (run.fromFile) json.Field("exercise", static_cast<int64_t>(e + 1));
      json.Field("question", static_cast<int64_t>(run.fromFile ? q + 1 : next + 1));
      json.Text("ask", AskName(question.What));
      json.Text("answer", given[next]);
      if (question.What == practice::Ask::FaultKind) {
        json.Text("truth", EventKindName(question.TruthKind));
      } else {
        json.Field("truth", question.TruthMetres);
        json.Field("tolerance_m", question.ToleranceMetres);
        // An answer that was not understood has no error to show, but its truth and tolerance are
        // still written.
        if (verdict.Understood) {
          json.Field("error_m", verdict.ErrorMetres);
          json.Field("error_columns", verdict.ErrorColumns);
        }
      }
      json.Text("verdict", !verdict.Understood ? "not understood" : verdict.Correct ? "correct" : "wrong");
    }
  }
  out << "]\n";
  records = session.Records();
  return true;
}

bool AppendResults(const std::string& path, const std::vector<practice::AnswerRecord>& records, std::string& error) {
  const std::string csv = practice::ResultsCsv(records, true);
  const std::string header = csv.substr(0, csv.find('\n') + 1);
  std::string existing;
  {
    // The block closes the reading stream before the file is opened again for appending. A file
    // that does not exist yet leaves `existing` empty, like an empty one.
    std::ifstream in(path, std::ios::binary);
    if (in) existing.assign(std::istreambuf_iterator<char>(in), {});
  }
  // One language a file: rows are added only under the same header.
  if (!existing.empty() && existing.compare(0, header.size(), header) != 0) {
    error = "--results: " + path + " is not an English practice results file (its first line is not the results' header)";
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::app);
  // `csv` carries its own header, which is cut off below, so a file that already has rows does not
  // get a second one in the middle.
  if (existing.empty()) out << header;
  out << csv.substr(header.size());
  // Without the flush a failed write could stay in the buffer until the destructor, after the
  // check below had passed.
  out.flush();
  if (!out) {
    error = "--results: cannot write " + path + ": " + SystemErrorText(errno, true);
    return false;
  }
  return true;
}

}  // namespace varek::sim
