// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExerciseFile.h"

#include "Generator.h"
#include "Resolution.h"
#include "line/LineText.h"

// Reads an instructor's TOML exercise file into an ExerciseFile. ParseExerciseFile screens and
// parses the text, then reads the titles, the rules and each exercise with its questions through
// one Reader. Every check that fails stores its reason in the Reader and returns false, and the
// callers stop there, so the first fault is the one reported. The result is built apart and moved
// to the caller only when all of it is good. An entry on a line file is complete only after
// AttachLine has given it its line.
#define TOML_HEADER_ONLY 1
// These settings must come before the include. Without exceptions toml::parse returns a result
// that holds either the table or the error, which ParseExerciseFile tests before it takes the
// table.
#define TOML_EXCEPTIONS 0
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

namespace varek::practice {
namespace {

// A missing key is no fault to Text and Number: they return true and leave the value alone, so
// callers preset the default and check for required keys themselves. The source name is held by
// reference and must outlive the Reader.
class Reader {
 public:
  explicit Reader(const std::string& source) : source_(source) {}

  // Returns false in every case, so a check can end with `return Fail(...)`. A null node, as for a
  // missing key, leaves the line number out of the place.
  bool Fail(const toml::node* node, const std::string& field, Reason reason) {
    const auto line = node ? node->source().begin.line : 0;
    const std::string where = line ? source_ + ":" + std::to_string(line) : source_;
    why = Reason(MessageId::InFile, {where}, {Reason(MessageId::LineField, {field}, {std::move(reason)})});
    return false;
  }
  bool Fail(const toml::node* node, const std::string& field, MessageId reason) {
    return Fail(node, field, Reason(reason));
  }
  bool Text(const toml::table& table, const char* key, const std::string& field, std::string& value) {
    const toml::node* node = table.get(key);
    if (!node) return true;
    if (!node->is_string()) return Fail(node, field + key, MessageId::LineString);
    value = node->as_string()->get();
    return true;
  }
  bool Number(const toml::table& table, const char* key, const std::string& field, double low, double high,
              double& value) {
    const toml::node* node = table.get(key);
    if (!node) return true;
    const auto number = node->value<double>();
    if (!node->is_number() || !number) return Fail(node, field + key, MessageId::LineNumber);
    // Written as a negation so that TOML's nan, which compares false with everything, is refused
    // too. Both bounds are allowed values.
    if (!(*number >= low && *number <= high))
      return Fail(node, field + key,
                  Reason(MessageId::LineWithin, {std::to_string(int64_t(low)), std::to_string(int64_t(high))}));
    value = *number;
    return true;
  }
  // Catches a misspelt optional key, which would otherwise pass as absent and quietly leave its
  // default. The inner loop runs on after a match, so that a fault can list all the allowed keys.
  bool Known(const toml::table& table, std::initializer_list<std::string_view> keys, const std::string& field) {
    for (const auto& [key, node] : table) {
      bool found = false;
      std::string listed;
      for (const std::string_view k : keys) {
        found = found || key.str() == k;
        listed += (listed.empty() ? "" : ", ") + std::string(k);
      }
      if (!found) return Fail(&node, field + std::string(key.str()), Reason(MessageId::LineUnknownKey, {listed}));
    }
    return true;
  }

  Reason why;

 private:
  const std::string& source_;
};

bool ReadQuestion(const toml::node& node, const std::string& field, Question& question, Reader& reader) {
  const toml::table* table = node.as_table();
  if (!table) return reader.Fail(&node, field, MessageId::ExerciseQuestionTable);
  if (!reader.Known(*table, {"ask", "truth_m", "truth", "tolerance_m"}, field + ".")) return false;
  std::string ask;
  if (!reader.Text(*table, "ask", field + ".", ask)) return false;
  if (ask == "end" || ask == "fault") {
    question.What = ask == "end" ? Ask::EndDistance : Ask::FaultDistance;
    // Number would accept a missing truth and leave it at 0. A missing tolerance may stay 0, since
    // the exercise's tolerance or AttachLine fills it in later.
    if (!table->contains("truth_m")) return reader.Fail(&node, field + ".truth_m", MessageId::LineMissing);
    if (!reader.Number(*table, "truth_m", field + ".", 0, 100000, question.TruthMetres)) return false;
    return reader.Number(*table, "tolerance_m", field + ".", 0, 100000, question.ToleranceMetres);
  }
  if (ask == "kind") {
    question.What = Ask::FaultKind;
    std::string truth;
    if (!reader.Text(*table, "truth", field + ".", truth)) return false;
    if (!EventKindOf(truth, question.TruthKind) || question.TruthKind == EventKind::Reflection)
      return reader.Fail(table->get("truth"), field + ".truth", MessageId::ExerciseTruthKind);
    return true;
  }
  return reader.Fail(table->get("ask"), field + ".ask", MessageId::ExerciseAsk);
}

bool ReadExercise(const toml::node& node, const std::string& field, size_t number, ExerciseEntry& entry,
                  Reader& reader) {
  const toml::table* table = node.as_table();
  if (!table) return reader.Fail(&node, field, Reason(MessageId::LineTable, {"[exercise]"}));
  if (!reader.Known(*table, {"title_ru", "title_en", "level", "seed", "line", "tolerance_m", "question"}, field + "."))
    return false;
  Exercise& made = entry.Made;
  const bool generated = table->contains("level");
  // Equal means both keys or neither; an exercise needs exactly one of them.
  if (generated == table->contains("line")) return reader.Fail(&node, field, MessageId::ExerciseEither);
  double tolerance = 0;
  if (!reader.Number(*table, "tolerance_m", field + ".", 0, 100000, tolerance)) return false;
  if (generated) {
    double level = 0, seed = 0;
    if (!reader.Number(*table, "level", field + ".", 1, kLevels, level)) return false;
    if (!table->contains("seed")) return reader.Fail(&node, field + ".seed", MessageId::LineMissing);
    if (!reader.Number(*table, "seed", field + ".", 0, 4294967295.0, seed)) return false;
    // The range checks above make these casts defined. A fraction does not survive them: 2.5
    // becomes 2, differs and is refused.
    if (level != double(uint32_t(level)) || seed != double(uint32_t(seed)))
      return reader.Fail(&node, field, MessageId::ExerciseWhole);
    // Replaces the whole exercise, so the titles and the tolerance can be applied only after it.
    // The level is already within the range it accepts, so the result needs no test.
    GenerateExercise(uint32_t(level), uint32_t(seed), made);
    if (table->contains("question"))
      return reader.Fail(table->get("question"), field + ".question", MessageId::ExerciseOwnQuestions);
  } else {
    if (!reader.Text(*table, "line", field + ".", entry.LineFile)) return false;
    if (entry.LineFile.empty()) return reader.Fail(table->get("line"), field + ".line", MessageId::ExerciseNameLine);
    // A name beside the exercise file: the longest a file's name can be, so that no message quotes more.
    if (entry.LineFile.size() > kMaxLineFileName)
      return reader.Fail(table->get("line"), field + ".line",
                         Reason(MessageId::ExerciseLineNameLong, {std::to_string(kMaxLineFileName)}));
    // A `question` that is not an array, such as one written with single brackets, ends up as null
    // and is refused like a missing one.
    const toml::array* questions = table->get("question") ? table->get("question")->as_array() : nullptr;
    if (!questions || questions->empty())
      return reader.Fail(&node, field + ".question", MessageId::ExerciseNoQuestions);
    for (size_t i = 0; i < questions->size(); ++i) {
      Question question;
      if (!ReadQuestion(*questions->get(i), field + ".question[" + std::to_string(i + 1) + "]", question, reader))
        return false;
      made.Questions.push_back(question);
    }
  }
  // On a generated exercise this replaces the computed tolerances; on a line file it only fills
  // gaps. With 10 here, questions that give 5 and nothing end up with 5 and 10.
  if (tolerance > 0)
    for (Question& question : made.Questions)
      if (question.ToleranceMetres == 0 || generated) question.ToleranceMetres = tolerance;
  if (!reader.Text(*table, "title_ru", field + ".", made.TitleRu) ||
      !reader.Text(*table, "title_en", field + ".", made.TitleEn))
    return false;
  // An exercise on a line file is named by its place in the file, never by its line's name.
  if (!generated && made.TitleRu.empty() && made.TitleEn.empty()) {
    made.TitleRu = "Упражнение " + std::to_string(number);
    made.TitleEn = "Exercise " + std::to_string(number);
  }
  return true;
}

bool ReadRules(const toml::table& root, Rules& rules, Reader& reader) {
  std::string mode = "practice";
  if (!reader.Text(root, "mode", "", mode)) return false;
  if (mode != "practice" && mode != "exam") return reader.Fail(root.get("mode"), "mode", MessageId::ExerciseMode);
  rules.Kind = mode == "exam" ? Mode::Exam : Mode::Practice;
  // The mode is read first because the default depends on it. A written value starts at 1, so 0
  // tries or 0 minutes means the key was absent.
  double tries = rules.Kind == Mode::Exam ? 1 : 0, minutes = 0;
  if (!reader.Number(root, "tries", "", 1, kMaxTries, tries) ||
      !reader.Number(root, "time_limit_min", "", 1, kMaxTimeLimitMinutes, minutes))
    return false;
  if (tries != double(uint32_t(tries))) return reader.Fail(root.get("tries"), "tries", MessageId::LineWholeNumber);
  rules.Tries = uint32_t(tries);
  // Minutes may have a fraction: 1.5 gives 90 seconds.
  rules.TimeLimitSeconds = uint32_t(minutes * 60);
  return true;
}

}  // namespace

bool ParseExerciseFile(std::string_view text, const std::string& source, ExerciseFile& file, Reason& why) {
  Reader reader(source);
  if (RefuseLineText(text, source, why, MessageId::ExerciseFileWord)) return false;
  toml::parse_result parsed = toml::parse(text, source);
  if (!parsed) {
    const toml::source_region& where = parsed.error().source();
    why = TomlSyntaxFault(source, static_cast<int>(where.begin.line), static_cast<int>(where.begin.column),
                          parsed.error().description());
    return false;
  }
  const toml::table& root = parsed.table();
  ExerciseFile read;
  bool ok = reader.Known(root, {"title_ru", "title_en", "mode", "tries", "time_limit_min", "exercise"}, "") &&
            reader.Text(root, "title_ru", "", read.TitleRu) && reader.Text(root, "title_en", "", read.TitleEn) &&
            ReadRules(root, read.Rules, reader);
  const toml::array* list = root.get("exercise") ? root.get("exercise")->as_array() : nullptr;
  // `ok` is tested first so that an earlier fault keeps its reason. Past this line a true `ok`
  // also means that `list` is not null, which the size check and the loop rely on.
  if (ok && (!list || list->empty())) ok = reader.Fail(root.get("exercise"), "exercise", MessageId::ExerciseNoList);
  if (ok && list->size() > kMaxExercises)
    ok = reader.Fail(root.get("exercise"), "exercise",
                     Reason(MessageId::ExerciseTooMany, {std::to_string(kMaxExercises)}));
  for (size_t i = 0; ok && i < list->size(); ++i) {
    read.Exercises.emplace_back();
    ok = ReadExercise(*list->get(i), "exercise[" + std::to_string(i + 1) + "]", i + 1, read.Exercises.back(), reader);
  }
  if (!ok) {
    why = reader.why;
    return false;
  }
  file = std::move(read);
  return true;
}

bool ParseExerciseFile(std::string_view text, const std::string& source, ExerciseFile& file, std::string& error) {
  Reason why;
  if (ParseExerciseFile(text, source, file, why)) return true;
  error = Word(why, true);
  return false;
}

// Call this after parsing, once the line file is read. A question's own tolerance wins, then the
// exercise's, and only one still at 0 gets the width of a column, which is why the column is
// worked out first. The VOP comes from the cable of the first input.
void AttachLine(ExerciseEntry& entry, const LineDescription& line) {
  entry.Made.Line = line;
  const uint16_t vop = line.Inputs[0].Cable.Vop;
  for (Question& question : entry.Made.Questions) {
    if (question.What == Ask::FaultKind) continue;
    question.ColumnMetres = ColumnMetresAt(question.TruthMetres, vop);
    if (question.ToleranceMetres == 0) question.ToleranceMetres = question.ColumnMetres;
  }
}

}  // namespace varek::practice
