// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "Generator.h"
#include "io/Numbers.h"
#include "line/LineFile.h"

namespace varek {
namespace {

// Runs the varek-sim program through the shell and checks its practice mode from the outside, by
// exit code and printed text. Tests that need the right answers generate the same exercise in this
// process from its level and seed, so they rely on the generator giving the program and the test
// equal results. Those answers are turned into command-line options, and the verdicts printed for
// them are counted. The results-file test also passes a scratch folder from run to run: the
// practice runs add rows to one CSV file, which the summary run then reads.
struct SimRun {
  // Stays -1 when the pipe cannot be opened, and is -1 too when the shell is ended by a signal, so
  // it never equals an exit code a test expects.
  int code = -1;
  std::string out;
};

// varek-sim with `arguments`, its standard output kept (standard error goes with it).
SimRun RunSim(const std::string& arguments) {
  SimRun run;
  // Only the program path is quoted here. The arguments reach the shell as written, so a caller
  // must quote values holding ';' or blanks itself.
  FILE* pipe = ::popen(("'" VAREK_SIM "' " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  // Reads to the end of the output before pclose, so a program with much to print is not cut off
  // by a closed pipe. Appending by length keeps zero bytes.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The --answer options for the questions of `exercise`, the distances times `scale`: with a decimal
// point all in one option parted by ';', with a decimal comma one option each.
std::string Answers(const practice::Exercise& exercise, double scale, bool comma) {
  std::string text;
  for (const practice::Question& question : exercise.Questions) {
    std::string answer = question.What == practice::Ask::FaultKind
                             ? EventKindName(question.TruthKind)
                             : FormatNumber("%.4f", question.TruthMetres * scale);
    if (comma) std::replace(answer.begin(), answer.end(), '.', ',');
    // For a distance of 12.5 and the kind short, the point form builds --answer '12.5000;short'
    // and the comma form --answer '12,5000' --answer 'short'. An empty text marks the first
    // answer, which opens the quote.
    text += comma ? " --answer '" + answer + "'" : text.empty() ? " --answer '" + answer : ";" + answer;
  }
  // The point form still has its quote open here; the comma form closed one after each answer. The
  // exercise must have at least one question, or this quote would have no partner.
  return comma ? text : text + "'";
}

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST(VarekSimPractice, RevealsTheLineAndJudgesTheTrueDistancesCorrectAndTenPercentMoreWrong) {
  const SimRun reveal = RunSim("--practice 2-17 --reveal");
  ASSERT_EQ(reveal.code, 0) << reveal.out;
  LineFile read;
  std::string error;
  EXPECT_TRUE(ParseLineFile(reveal.out, "revealed", read, error)) << error << "\n" << reveal.out;

  for (const char* id : {"1-5", "2-17", "3-8", "4-99"}) {
    SCOPED_TRACE(id);
    uint32_t level = 0, seed = 0;
    ASSERT_TRUE(practice::ParseExerciseId(id, level, seed));
    practice::Exercise exercise;
    ASSERT_TRUE(practice::GenerateExercise(level, seed, exercise));
    // Scaling changes only the distances. A fault kind is answered correctly in both runs, so the
    // second run expects as many wrong verdicts as there are distances, not questions.
    const size_t distances = static_cast<size_t>(std::count_if(
        exercise.Questions.begin(), exercise.Questions.end(),
        [](const practice::Question& q) { return q.What != practice::Ask::FaultKind; }));

    for (const bool comma : {false, true}) {
      SCOPED_TRACE(comma ? "decimal comma" : "decimal point");
      const SimRun right = RunSim(std::string("--practice ") + id + Answers(exercise, 1, comma));
      ASSERT_EQ(right.code, 0) << right.out;
      EXPECT_EQ(Count(right.out, "\"verdict\": \"correct\""), exercise.Questions.size()) << right.out;

      const SimRun more = RunSim(std::string("--practice ") + id + Answers(exercise, 1.1, comma));
      // A wrong answer is still a completed run: the exit code stays 0 and only the verdict tells.
      ASSERT_EQ(more.code, 0) << more.out;
      EXPECT_EQ(Count(more.out, "\"verdict\": \"wrong\""), distances) << more.out;
    }
  }
}

TEST(VarekSimPractice, RefusesWhatItCannotDo) {
  struct Case {
    const char* arguments;
    const char* says;
  } cases[] = {
      {"--practice 5-1", "--practice takes LEVEL-SEED"},
      {"--practice two", "--practice takes LEVEL-SEED (level 1 to 4, seed 0 to 4294967295) or an exercise file"},
      {"--results r.csv", "--results needs --practice"},
      {"--html x.html", "--html needs --class-summary"},
      {"--scorm-package e.toml --out x.zip", "--scorm-package needs --site"},
      {"--reveal", "--reveal needs --practice"},
      {"--answer 12", "--answer needs --practice"},
      {"--practice 1-1 --answer '1;2;3'", "asks 1 question, 3 answers were given"},
      {"--practice 1-1 --answer 1 --answer 2", "asks 1 question, 2 answers were given"},
      {"--practice 1-1 --line x.toml", "give either --line or --practice, not both"},
      {"--practice ''", "--practice: takes LEVEL-SEED or an exercise file, not an empty text"},
  };
  for (const Case& c : cases) {
    const SimRun run = RunSim(c.arguments);
    EXPECT_EQ(run.code, 2) << c.arguments;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.arguments << ": " << run.out;
  }
}

// A long exercise name is quoted in part.
TEST(VarekSimPractice, QuotesAShortPieceOfALongExercise) {
  // The shell receives the whole command as a single argument, which Linux limits to 128 KiB;
  // 100000 digits stay below that.
  const SimRun run = RunSim("--practice " + std::string(100000, '7') + "-1");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.out.find("not \"" + std::string(40, '7') + "...\""), std::string::npos) << run.out.size();
  // Bounds the whole output, so the full name may not be echoed anywhere else in the message
  // either.
  EXPECT_LT(run.out.size(), 300u);
}

// A scratch folder with an exam file: a generated exercise and one on a line file beside it.
std::string ExamFolder() {
  // mkdtemp replaces the X characters in place, so this must be a writable array and not a pointer
  // to a literal.
  char pattern[] = "/tmp/varek-sim-practice-XXXXXX";
  const std::string folder = ::mkdtemp(pattern);
  std::FILE* line = std::fopen((folder + "/short.toml").c_str(), "w");
  std::fputs("name = \"Short\"\n[[input1]]\nkind = \"short\"\nat_m = 300\n", line);
  std::fclose(line);
  std::FILE* exam = std::fopen((folder + "/exam.toml").c_str(), "w");
  // The second exercise names its line file without a folder, so it is found only if the name is
  // resolved beside the exam file. It asks two questions.
  std::fputs("title_en = \"Test 1\"\nmode = \"exam\"\n[[exercise]]\nlevel = 1\nseed = 5\n[[exercise]]\n"
             "line = \"short.toml\"\n[[exercise.question]]\nask = \"fault\"\ntruth_m = 300\n"
             "[[exercise.question]]\nask = \"kind\"\ntruth = \"short\"\n", exam);
  std::fclose(exam);
  return folder;
}

TEST(VarekSimPractice, AnExerciseFilesAnswersGoIntoOneResultsFileAndItsClassSummary) {
  const std::string folder = ExamFolder();
  practice::Exercise first;
  practice::GenerateExercise(1, 5, first);
  const std::string end = std::to_string(first.Questions[0].TruthMetres);
  const std::string results = folder + "/results.csv";
  // One option answers the whole exam in order: one answer for the first exercise, two for the
  // second. In "300,4" the comma is a decimal sign, and 0.4 m off the truth of 300 still counts as
  // correct.
  const SimRun right = RunSim("--practice " + folder + "/exam.toml --answer '" + end + ";300,4;short' --learner Ivanov --results " + results);
  ASSERT_EQ(right.code, 0) << right.out;
  EXPECT_EQ(Count(right.out, "\"verdict\": \"correct\""), 3u) << right.out;
  EXPECT_NE(right.out.find("\"exercise\": 2,\n  \"question\": 2"), std::string::npos) << right.out;
  // Writes to the same results file under another learner; the summary below shows both rows, so
  // this run must keep the first one's.
  ASSERT_EQ(RunSim("--practice " + folder + "/exam.toml --answer '1;2;open' --learner 'Петрова А.' --results " + results).code, 0);
  const SimRun revealed = RunSim("--practice " + folder + "/exam.toml --reveal");
  EXPECT_EQ(Count(revealed.out, "# exercise "), 2u) << revealed.out;

  const SimRun summary = RunSim("--class-summary " + results);
  ASSERT_EQ(summary.code, 0) << summary.out;
  // Compared whole, so the byte order mark, the column order and the learners' order all count.
  // Each question has its own column: one for exercise 1, two for exercise 2.
  EXPECT_EQ(summary.out, "\xEF\xBB\xBFlearner,Exercise 1 · 5 #1,Exercise 2 #1,Exercise 2 #2,score,questions,time s\n"
                         "Ivanov,correct,correct,correct,3,3,0\nПетрова А.,wrong,wrong,wrong,0,3,0\n")
      << summary.out;
  // One header, one language: a Russian file takes no English rows; what is not a results file is refused by name.
  std::FILE* russian = std::fopen((folder + "/ru.csv").c_str(), "w");
  std::fputs("\xEF\xBB\xBF" "дата,смещение от UTC\n", russian);
  std::fclose(russian);
  const SimRun mixed = RunSim("--practice 1-5 --answer 1 --results " + folder + "/ru.csv");
  EXPECT_EQ(mixed.code, 1);
  EXPECT_NE(mixed.out.find("ru.csv is not an English practice results file"), std::string::npos) << mixed.out;
  // One unusable file fails the command even though the results file before it is good.
  const SimRun other = RunSim("--class-summary " + results + " " + folder + "/short.toml");
  EXPECT_EQ(other.code, 1);
  EXPECT_NE(other.out.find("short.toml: not a practice results file"), std::string::npos) << other.out;
  std::filesystem::remove_all(folder);
}

TEST(VarekSimPractice, TheInstrumentMeasuresTheHiddenLine) {
  // The exercise's line is on the inputs: its name in the state, keys played as usual.
  const SimRun run = RunSim("--practice 1-5 --keys F --state");
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("\"Line\": \"Exercise 1 · 5\""), std::string::npos) << run.out;
  // The instrument is set to the VOP the answers assume: the drum's, else the factory VOP.
  for (const char* id : {"4-7", "2-17"}) {
    uint32_t level = 0, seed = 0;
    practice::ParseExerciseId(id, level, seed);
    practice::Exercise exercise;
    practice::GenerateExercise(level, seed, exercise);
    const SimRun set = RunSim(std::string("--practice ") + id + " --keys F --state");
    // The comma after the number ends the match, so 500 cannot be found inside a longer number
    // such as 5001.
    EXPECT_NE(set.out.find("\"Vop\": " + std::to_string(exercise.DrumVop ? exercise.DrumVop : 500) + ","),
              std::string::npos) << id << ": " << set.out;
  }
}

}  // namespace
}  // namespace varek
