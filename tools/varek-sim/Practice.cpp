#include "Practice.h"

#include <vector>

#include "Generator.h"
#include "Messages.h"
#include "Results.h"
#include "StateJson.h"
#include "Verdict.h"
#include "line/Reflections.h"

namespace varek::sim {
namespace {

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

}  // namespace

bool LoadPractice(const std::string& id, practice::Exercise& exercise, LineData& line, std::string& error) {
  uint32_t level = 0, seed = 0;
  if (!practice::ParseExerciseId(id, level, seed)) {
    error = "--practice takes LEVEL-SEED (level 1 to " + std::to_string(practice::kLevels) +
            ", seed 0 to 4294967295), not " + (id.empty() ? std::string("an empty text") : "\"" + Excerpt(id) + "\"");
    return false;
  }
  practice::GenerateExercise(level, seed, exercise);
  return BuildLine(exercise.Line, line, error);
}

bool PrintVerdicts(std::ostream& out, const practice::Exercise& exercise, const std::vector<std::string>& answers,
                   std::string& error) {
  const std::vector<std::string> given = Split(answers);
  const size_t asked = exercise.Questions.size();
  if (given.size() != asked) {
    error = "--answer: exercise " + practice::ExerciseId(exercise.Level, exercise.Seed) + " asks " +
            std::to_string(asked) + (asked == 1 ? " question" : " questions") + ", " +
            std::to_string(given.size()) + (given.size() == 1 ? " answer was" : " answers were") + " given";
    return false;
  }
  out << "[\n";
  for (size_t i = 0; i < asked; ++i) {
    const practice::Question& question = exercise.Questions[i];
    const practice::Verdict verdict = practice::Judge(question, given[i]);
    if (i) out << ",\n";
    sim::JsonObject json(out);
    json.Field("question", static_cast<int64_t>(i + 1));
    json.Text("ask", AskName(question.What));
    json.Text("answer", given[i]);
    if (question.What == practice::Ask::FaultKind) {
      json.Text("truth", EventKindName(question.TruthKind));
    } else {
      json.Field("truth", question.TruthMetres);
      json.Field("tolerance_m", question.ToleranceMetres);
      if (verdict.Understood) {
        json.Field("error_m", verdict.ErrorMetres);
        json.Field("error_columns", verdict.ErrorColumns);
      }
    }
    json.Text("verdict", !verdict.Understood ? "not understood" : verdict.Correct ? "correct" : "wrong");
  }
  out << "]\n";
  return true;
}

}  // namespace varek::sim
