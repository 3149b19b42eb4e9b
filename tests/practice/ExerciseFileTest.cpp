// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "ExerciseFile.h"
#include "Generator.h"
#include "Verdict.h"

namespace varek::practice {
namespace {

// Checks how an exercise file's TOML text is read into titles and exercises, and how a text that
// breaks the rules is refused. The text here holds both forms of exercise: one made from a level
// and a seed, one that names a line file and asks its own questions. The first test parses it,
// compares the made exercise with the generator's, then attaches a line to the other before
// looking at its tolerances. The second feeds in faulty texts and compares the messages.
constexpr const char* kFile = R"(title_ru = "Контрольная 1"
title_en = "Test 1"

[[exercise]]
level = 2
seed = 17
tolerance_m = 10

[[exercise]]
title_ru = "Где замыкание?"
title_en = "Where is the short?"
line = "short-300m.toml"
[[exercise.question]]
ask = "fault"
truth_m = 300
[[exercise.question]]
ask = "kind"
truth = "short"
[[exercise.question]]
ask = "end"
truth_m = 300
tolerance_m = 5
)";

TEST(ExerciseFile, ReadsGeneratedAndLineFileExercises) {
  ExerciseFile file;
  std::string error;
  ASSERT_TRUE(ParseExerciseFile(kFile, "test.toml", file, error)) << error;
  EXPECT_EQ(file.TitleRu, "Контрольная 1");
  ASSERT_EQ(file.Exercises.size(), 2u);

  // The generator, run directly with the same level 2 and seed 17, shows what this entry must
  // hold.
  const ExerciseEntry& generated = file.Exercises[0];
  Exercise same;
  GenerateExercise(2, 17, same);
  EXPECT_TRUE(generated.LineFile.empty());
  ASSERT_EQ(generated.Made.Questions.size(), same.Questions.size());
  // The exercise's tolerance_m = 10 reaches each of its distance questions; a question of kind is
  // passed over, as it asks for no distance.
  for (const Question& question : generated.Made.Questions)
    if (question.What != Ask::FaultKind) {
      EXPECT_EQ(question.ToleranceMetres, 10);
    }

  // A copy, so that attaching the line leaves the parsed file as it was.
  ExerciseEntry onFile = file.Exercises[1];
  EXPECT_EQ(onFile.LineFile, "short-300m.toml");
  EXPECT_EQ(onFile.Made.TitleEn, "Where is the short?");
  LineDescription line = EmptyDescription("short");
  AttachLine(onFile, line);
  ASSERT_EQ(onFile.Made.Questions.size(), 3u);
  const Question& fault = onFile.Made.Questions[0];
  EXPECT_GT(fault.ToleranceMetres, 0);  // one column of the range that shows 300 m
  EXPECT_EQ(fault.ToleranceMetres, fault.ColumnMetres);
  EXPECT_TRUE(Judge(fault, "301").Correct);
  EXPECT_EQ(onFile.Made.Questions[1].TruthKind, EventKind::Short);
  // This question gives its own tolerance_m, which wins over the one-column default that the fault
  // question got.
  EXPECT_EQ(onFile.Made.Questions[2].ToleranceMetres, 5);
}

TEST(ExerciseFile, RefusesWithWhereAndWhy) {
  // The expected text may be any part of the message, so a case can pin the place, the key or the
  // reason alone. Exercises and questions count from 1 in these paths.
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"title_en = 1\n[[exercise]]\nlevel = 1\nseed = 1\n", "test.toml:1: title_en: must be a string"},
      {"title_en = \"x\"\n", "exercise: missing"},
      {"[[exercise]]\nlevel = 5\nseed = 1\n", "exercise[1].level: must lie within 1 .. 4"},
      {"[[exercise]]\nlevel = 1\n", "exercise[1].seed: missing"},
      {"[[exercise]]\nlevel = 1\nseed = 1\nline = \"a.toml\"\n", "give either level and seed, or line"},
      {"[[exercise]]\nline = \"a.toml\"\n", "exercise[1].question: missing"},
      {"[[exercise]]\nline = \"a.toml\"\n[[exercise.question]]\nask = \"where\"\n", "ask: must be end, fault or kind"},
      {"[[exercise]]\nline = \"a.toml\"\n[[exercise.question]]\nask = \"kind\"\ntruth = \"leak\"\n",
       "exercise[1].question[1].truth: must be a kind"},
      {"[[exercise]]\nline = \"a.toml\"\n[[exercise.question]]\nask = \"end\"\n", "question[1].truth_m: missing"},
      {"[[exercise]]\nlevel = 1\nseed = 1\ncolour = 2\n", "exercise[1].colour: unknown key"},
      {"[[exercise]\n", "test.toml:1:"},
      // Judged as a line file's text is, before the parser sees it.
      {"title_ru = Упражнение\n", "test.toml:1: a character that is not ASCII outside quotes and comments"},
      {"title_en = \"x\xFF\"\n", "test.toml:1: holds bytes that are not UTF-8 text: not an exercise file"},
  };
  for (const Case& c : cases) {
    ExerciseFile file;
    std::string error;
    EXPECT_FALSE(ParseExerciseFile(c.text, "test.toml", file, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  // A line named by a megabyte of text: refused, and the message quotes none of it.
  {
    ExerciseFile file;
    std::string error;
    const std::string huge = "[[exercise]]\nline = \"" + std::string(1000000, 'x') + "\"\n[[exercise.question]]\n"
                             "ask = \"end\"\ntruth_m = 1\n";
    EXPECT_FALSE(ParseExerciseFile(huge, "test.toml", file, error));
    // Compared whole, not searched as above, so a message that also carried the name would fail.
    EXPECT_EQ(error, "test.toml:2: exercise[1].line: names a line file longer than 255 bytes");
  }
  // The window and the page word the reason in the instrument's language.
  ExerciseFile file;
  Reason why;
  ASSERT_FALSE(ParseExerciseFile("[[exercise]]\nlevel = 5\nseed = 1\n", "test.toml", file, why));
  // level = 5 stands on the second line of the text. The place and the key path stay the same in
  // both languages; only the reason's words change.
  EXPECT_EQ(Word(why, true), "test.toml:2: exercise[1].level: must lie within 1 .. 4");
  EXPECT_EQ(Word(why, false), "test.toml:2: exercise[1].level: должно лежать в пределах 1 .. 4");
}

}  // namespace
}  // namespace varek::practice
