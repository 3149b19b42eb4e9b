// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ClassSummary.h"
#include "ExerciseFile.h"
#include "Generator.h"
#include "RevealTrace.h"
#include "PracticeSession.h"

namespace varek::practice {
namespace {

// Drives practice sessions with made-up clock times and follows the answers to where they end up.
// A session opens a file, starts an exercise, then takes answers under the file's rules and keeps
// a record of each judged one; the records become a results CSV, and several learners' CSVs are
// read back into one class table. The clock is passed into the calls in milliseconds, so limits
// and elapsed seconds are exact, while this fixed date text only labels the records. The last test
// covers the axis steps and label rows of the revealed trace.
const std::string kWhen = "2027-01-04T20:54:39+03:00";

// EXPECT rather than ASSERT, since ASSERT returns without a value and so cannot stand in a
// function that returns one. A failed parse is reported and the test goes on.
ExerciseFile Parse(const std::string& text) {
  ExerciseFile file;
  std::string error;
  EXPECT_TRUE(ParseExerciseFile(text, "test.toml", file, error)) << error;
  return file;
}

// A session on a file of two generated exercises, the first started.
Session OnFile(const std::string& rules, const std::string& learner = "Ivanov") {
  Session session;
  session.SetLearner(learner);
  // The rules must come before the first [[exercise]]: in TOML a key after that header belongs to
  // the exercise, not to the file. Tests read session.File() after this local is gone, so the
  // session cannot rely on it staying alive.
  const ExerciseFile file =
      Parse("title_en = \"Test 1\"\ntitle_ru = \"Контрольная 1\"\n" + rules +
            "\n[[exercise]]\nlevel = 2\nseed = 17\n[[exercise]]\nlevel = 4\nseed = 7\n");
  // The file's clock starts at 0, and so does the first exercise's, so the times in the tests read
  // as time elapsed.
  session.OpenFile(file, 0);
  EXPECT_TRUE(session.StartFromFile(0, file.Exercises[0].Made, 0));
  return session;
}

// The true answer to a question of the exercise now on, in English. It follows the current
// exercise, so take it before starting another.
std::string Truth(const Session& session, size_t question) {
  return TruthText(session.Current().Questions[question], true);
}
// An answer 500 m past the truth, far outside the tolerance. Only for distance questions, as a
// kind has no metres to add to.
std::string Wrong(const Session& session, size_t question) {
  return std::to_string(session.Current().Questions[question].TruthMetres + 500);
}

TEST(PracticeSession, AnExamShowsNoTruthNorTheLineUntilHandedIn) {
  Session exam = OnFile("mode = \"exam\"");
  EXPECT_EQ(exam.Answer(0, Wrong(exam, 0), kWhen, 1000), Taken::Judged);
  const std::string taken = exam.VerdictLine(0, 1000, true);
  // rfind from position 0 can match only at the start, so this asks for a prefix.
  EXPECT_EQ(taken.rfind("answer taken: ", 0), 0u) << taken;
  EXPECT_EQ(taken.find("truth"), std::string::npos) << taken;
  EXPECT_EQ(taken.find("wrong"), std::string::npos) << taken;
  EXPECT_EQ(exam.Answer(0, Truth(exam, 0), kWhen, 2000), Taken::NoTriesLeft);  // one answer a question
  EXPECT_FALSE(exam.MayReveal(2000));
  EXPECT_FALSE(exam.Reveal(2000));

  exam.HandIn();
  // The second question still has its one try, but handing in closes the whole exam.
  EXPECT_EQ(exam.Answer(1, Truth(exam, 1), kWhen, 3000), Taken::HandedIn);
  // The line for the same answer now gives the verdict, the truth and the error, all held back
  // before.
  EXPECT_EQ(exam.VerdictLine(0, 3000, true).rfind("wrong (truth: " + Truth(exam, 0) + " m, error 500.00 m", 0), 0u)
      << exam.VerdictLine(0, 3000, true);
  EXPECT_TRUE(exam.Reveal(3000));
  // Of three answers given only the first was judged; the two refused leave no record.
  ASSERT_EQ(exam.Records().size(), 1u);
  EXPECT_EQ(exam.Records()[0].Kind, Mode::Exam);
}

TEST(PracticeSession, TheRulesGiveEachQuestionItsAnswers) {
  // Without a tries key practice sets no limit and an exam gives one try; the key overrides
  // either.
  const struct {
    const char* rules;
    int judged;  // answers judged of six given; -1: all
  } cases[] = {
      {"", -1}, {"tries = 2", 2}, {"mode = \"exam\"", 1}, {"mode = \"exam\"\ntries = 3", 3},
      {"mode = \"practice\"\ntries = 1", 1},
  };
  for (const auto& c : cases) {
    Session session = OnFile(c.rules);
    int judged = 0;
    // Each judged answer adds 1: with tries = 2 the first two of the six count and the other four
    // are refused.
    for (int i = 0; i < 6; ++i) judged += session.Answer(0, Wrong(session, 0), kWhen, 10) == Taken::Judged;
    EXPECT_EQ(judged, c.judged < 0 ? 6 : c.judged) << c.rules;
    // A text that is neither a distance nor a kind takes no try.
    EXPECT_EQ(OnFile(c.rules).Answer(0, "far", kWhen, 10), Taken::NotUnderstood) << c.rules;
  }
  // An exam with more than one try tells how many are left, counting them in words that agree.
  Session three = OnFile("mode = \"exam\"\ntries = 3");
  three.Answer(0, "100", kWhen, 0);
  EXPECT_NE(three.VerdictLine(0, 0, true).find("(2 tries left"), std::string::npos);
  EXPECT_NE(three.VerdictLine(0, 0, false).find("осталось 2 попытки"), std::string::npos);
  // The second of three answers leaves 3 - 2 = 1, and in Russian the verb changes along with the
  // noun.
  three.Answer(0, "100", kWhen, 0);
  EXPECT_NE(three.VerdictLine(0, 0, false).find("осталась 1 попытка"), std::string::npos);
}

TEST(PracticeSession, ATimeLimitClosesTheExamAndShowsTheVerdicts) {
  Session exam = OnFile("mode = \"exam\"\ntime_limit_min = 2");
  EXPECT_EQ(exam.SecondsLeft(0), 120u);
  // 61 s of the 120 s are gone; the 59 s left read as 1 minute, not 0.
  EXPECT_EQ(exam.RulesLine(61000, true), "Exam: the answers are judged after you hand in. 1 try a question. 1 minute left.");
  // The last millisecond before the limit still counts; at exactly 2 * 60000 = 120000 the exam is
  // closed.
  EXPECT_EQ(exam.Answer(0, Truth(exam, 0), kWhen, 119999), Taken::Judged);
  EXPECT_FALSE(exam.ShowsVerdicts(119999));
  EXPECT_EQ(exam.Answer(1, Truth(exam, 1), kWhen, 120000), Taken::TimeUp);
  // Nobody handed in: running out of time alone opens the verdicts and the reveal.
  EXPECT_TRUE(exam.ShowsVerdicts(120000));
  EXPECT_TRUE(exam.MayReveal(120000));
  EXPECT_EQ(exam.VerdictLine(0, 120000, true).rfind("correct (truth: ", 0), 0u);
}

TEST(PracticeSession, EachExerciseShowsItsOwnAnswersAndARevealIsMarked) {
  Session session = OnFile("");
  // A reference into the session itself, so its uses all come before StartAlone replaces the
  // file's exercise.
  const ExerciseFile& file = session.File();
  session.Answer(0, Wrong(session, 0), kWhen, 1000);
  ASSERT_TRUE(session.StartFromFile(1, file.Exercises[1].Made, 5000));
  // The wrong answer given to the first exercise must not show under the second.
  for (size_t q = 0; q < session.Current().Questions.size(); ++q) EXPECT_EQ(session.VerdictLine(q, 5000, true), "");
  session.Answer(0, "1", kWhen, 7000);
  // Answered at 7000 in an exercise started at 5000: 2 s, not the 7 s since the file was opened.
  EXPECT_EQ(session.Records().back().Seconds, 2u);  // from this exercise's start
  // Back to the first: its answer again, and its practice reveal marks its rows, before and after.
  ASSERT_TRUE(session.StartFromFile(0, file.Exercises[0].Made, 9000));
  EXPECT_EQ(session.State(0).Tries, 1u);
  EXPECT_TRUE(session.Reveal(9000));
  session.Answer(0, Truth(session, 0), kWhen, 10000);
  ASSERT_EQ(session.Records().size(), 3u);
  // The reveal reaches back to a record already written, but only to those of the same exercise:
  // the row between belongs to the other one.
  EXPECT_TRUE(session.Records()[0].Revealed);
  EXPECT_FALSE(session.Records()[1].Revealed);
  EXPECT_TRUE(session.Records()[2].Revealed);
  EXPECT_EQ(session.Records()[2].Tries, 2u);
  // An exercise alone starts with nothing answered.
  Exercise alone;
  GenerateExercise(1, 5, alone);
  session.StartAlone(alone, 11000);
  EXPECT_EQ(session.State(0).Tries, 0u);
  EXPECT_EQ(session.RulesOf().Kind, Mode::Practice);
}

TEST(PracticeSession, AnExerciseSetsTheInstrumentToTheVopItsAnswersAssume) {
  for (const uint32_t level : {1u, 2u, 3u, 4u}) {
    for (uint32_t seed = 0; seed < 6; ++seed) {
      Exercise exercise;
      GenerateExercise(level, seed, exercise);
      LineData line;
      Reason why;
      ASSERT_TRUE(BuildExerciseLine(exercise, line, why));
      // A DrumVop of 0 means the exercise gives no drum label, so the line sets the default VOP
      // instead.
      EXPECT_EQ(line.SetsVop, exercise.DrumVop ? exercise.DrumVop : kDefaultVop) << level << "-" << seed;
      Session session;
      session.StartAlone(exercise, 0);
      EXPECT_NE(session.VopLine(true).find(exercise.DrumVop ? "the cable drum's" : "factory VOP 0.667"),
                std::string::npos)
          << session.VopLine(true);
    }
  }
}

TEST(PracticeResults, TheCsvIsOneLanguageWithNumbersAndTimesASpreadsheetReads) {
  Session session = OnFile("mode = \"exam\"\ntries = 2", "=HYPERLINK(\"http://x\")");
  // Taken now, because Truth reads the current exercise and another is started before the rows are
  // compared.
  const std::string end = Truth(session, 1);
  session.Answer(0, "600,5", kWhen, 42000);
  session.Answer(1, end, "2027-01-04T17:54:40Z", 43000);
  ASSERT_TRUE(session.StartFromFile(1, session.File().Exercises[1].Made, 50000));
  // The kind question is looked up, not assumed at an index; the ASSERT stops the test before an
  // index past the end is used.
  size_t kind = 0;
  while (kind < session.Current().Questions.size() && session.Current().Questions[kind].What != Ask::FaultKind) ++kind;
  ASSERT_LT(kind, session.Current().Questions.size());
  session.Answer(kind, "series", kWhen, 51000);

  for (const bool english : {true, false}) {
    const std::string csv = ResultsCsv(session.Records(), english);
    // The UTF-8 byte order mark, by which a spreadsheet knows the encoding; without it Cyrillic
    // text may be garbled.
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u);
    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(ReadCsv(csv, rows));
    // The header and one row for each of the three answers.
    ASSERT_EQ(rows.size(), 4u);
    // Distinct column names, every row as wide as the header.
    std::vector<std::string> names = rows[0];
    // Sorting puts equal names side by side, so adjacent_find reaches the end only when all are
    // distinct.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (const auto& row : rows) EXPECT_EQ(row.size(), rows[0].size());
    const auto& first = rows[1];
    EXPECT_EQ(first[0], "2027-01-04T20:54:39");
    EXPECT_EQ(first[1], "UTC+03:00");
    // This answer's time ended in Z, which is written out as a zero offset.
    EXPECT_EQ(rows[2][1], "UTC+00:00");
    EXPECT_EQ(first[2], "'=HYPERLINK(\"http://x\")");  // text, not a formula
    EXPECT_EQ(first[3], english ? "Test 1" : "Контрольная 1");
    EXPECT_EQ(first[4], english ? "exam" : "контрольная");
    EXPECT_EQ(first[5], "1");
    EXPECT_EQ(first[6], english ? "Exercise 2 · 17" : "Упражнение 2 · 17");
    EXPECT_EQ(first[9], "600.500");  // as the judge read it, with a point
    EXPECT_EQ(first[14], "1");
    EXPECT_EQ(rows[2][10], end);
    EXPECT_EQ(rows[2][12], english ? "correct" : "верно");
    EXPECT_EQ(rows[2][13], "43");
    // A kind answered in the truth's words.
    EXPECT_EQ(rows[3][9], english ? "bad joint (series resistance)" : "плохой контакт в жиле");
    EXPECT_EQ(rows[3][15], english ? "no" : "нет");
  }
}

TEST(PracticeResults, ASuggestedFileNameNamesTheLearner) {
  const std::pair<const char*, const char*> cases[] = {
      {"Иванов Иван", "practice-results-Иванов Иван.csv"},
      {"a/b:c", "practice-results-a_b_c.csv"},
      {" .. ", "practice-results.csv"},
      {"", "practice-results.csv"},
  };
  // Characters such as / and : become underscores, while the space inside a name stays. A name of
  // only dots and spaces gives the same file name as no name.
  for (const auto& [learner, name] : cases) EXPECT_EQ(ResultsFileName(learner), name) << learner;
}

TEST(PracticeSummary, ThreeLearnersFilesMakeOneTable) {
  std::vector<SummaryAnswer> answers;
  const char* learners[] = {"Ivanov", "Петрова", "=cmd"};
  for (int n = 0; n < 3; ++n) {
    Session session = OnFile("", learners[n]);
    // Ivanov right at once, Петрова right at the second try, the third wrong on the end only.
    if (n == 1) session.Answer(0, Wrong(session, 0), kWhen, 1000);
    session.Answer(0, Truth(session, 0), kWhen, 20000 + n * 1000);
    session.Answer(1, n == 2 ? Wrong(session, 1) : Truth(session, 1), kWhen, 30000 + n * 1000);
    std::string error;
    // The second file is written in Russian and the others in English. All are read into the same
    // vector, and the table must still come out with two columns, not one set for each language.
    ASSERT_TRUE(ReadResultsFile(ResultsCsv(session.Records(), n != 1), "a.csv", answers, error)) << error;
  }
  const ClassSummary summary = Summarise(answers);
  ASSERT_EQ(summary.Columns.size(), 2u);
  ASSERT_EQ(summary.Rows.size(), 3u);
  EXPECT_EQ(summary.Rows[1].Learner, "Петрова");
  // The CSV holds this name with an apostrophe in front; reading takes it off, and SummaryCsv puts
  // it back below.
  EXPECT_EQ(summary.Rows[2].Learner, "=cmd");
  // One point for each question finally right: the second learner's extra try costs nothing, the
  // third loses the end.
  const uint32_t scores[] = {2, 2, 1};
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(summary.Rows[n].Score, scores[n]);
    // The time of the last answer, 30000 + n * 1000 ms, not the sum over the questions.
    EXPECT_EQ(summary.Rows[n].Seconds, uint32_t(30 + n));
  }
  EXPECT_EQ(summary.Rows[1].Cells[0].Tries, 2u);
  const std::string csv = SummaryCsv(summary);
  std::vector<std::vector<std::string>> rows;
  ASSERT_TRUE(ReadCsv(csv, rows));
  EXPECT_EQ(rows[0].front(), "learner");
  EXPECT_EQ(rows[0].back(), "time s");
  EXPECT_EQ(rows[2][1], "correct (2 tries)");
  EXPECT_EQ(rows[3][0], "'=cmd");
  EXPECT_EQ(rows[3][2], "wrong");
  // The title is escaped, so its angle brackets show as text instead of forming a tag.
  EXPECT_NE(SummaryHtml(summary, "Test <1>").find("<h1>Test &lt;1&gt;</h1>"), std::string::npos);

  // What is not a results file is refused by its name.
  const std::pair<const char*, const char*> refused[] = {
      {"a,b\n1,2\n", "x.csv: not a practice results file"},
      {"", "x.csv: not a practice results file"},
      {"\"open", "x.csv: not a practice results file"},
  };
  for (const auto& [text, says] : refused) {
    std::string error;
    EXPECT_FALSE(ReadResultsFile(text, "x.csv", answers, error));
    EXPECT_EQ(error.rfind(says, 0), 0u) << error;
  }
  std::string csvText = ResultsCsv(OnFile("").Records(), true) + "1,2,3\n";
  std::string error;
  EXPECT_FALSE(ReadResultsFile(csvText, "y.csv", answers, error));
  EXPECT_EQ(error, "y.csv:2: not a row of practice results");
}

TEST(PracticeReveal, AxisStepsAreRoundAndLabelsNeverShareARowWhereTheyTouch) {
  // The length divided by the most steps allowed, raised to the next 1, 2 or 5 times a power of
  // ten: 2000 / 8 = 250 gives 500, 95 / 10 = 9.5 gives 10, 16384 / 6 is about 2731 and gives 5000.
  EXPECT_EQ(DistanceStep(2000, 8), 500);
  EXPECT_EQ(DistanceStep(2000, 10), 200);
  EXPECT_EQ(DistanceStep(95, 10), 10);
  EXPECT_EQ(DistanceStep(16384, 6), 5000);
  // The three labels of the water and the split pair close together, and one far away.
  const std::vector<double> centres = {100, 104, 108, 300};
  const std::vector<double> widths = {10, 10, 10, 10};
  // Labels 10 wide overlap when their centres are closer than 10: 100, 104 and 108 all do, so each
  // takes its own row, and 300 goes back to row 0.
  EXPECT_EQ(LabelRows(centres, widths), (std::vector<int>{0, 1, 2, 0}));
  // Rows come back in the order of the input, not by position: 112 is clear of 100 and shares row
  // 0, while 104 touches both and takes row 1.
  EXPECT_EQ(LabelRows({100, 112, 104}, {10, 10, 10}), (std::vector<int>{0, 0, 1}));
}

}  // namespace
}  // namespace varek::practice
