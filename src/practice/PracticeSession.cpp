// SPDX-License-Identifier: GPL-3.0-or-later
#include "PracticeSession.h"

#include <cmath>

#include "CountWords.h"
#include "PracticeTexts.h"
#include "io/Numbers.h"

namespace varek::practice {
namespace {

// Runs one learner's exercise session: StartAlone sets up a single exercise, while OpenFile
// followed by StartFromFile steps through a file's exercises. Answer passes a reply through the
// session's limits and the judge, updates the question's state and appends a record for the CSV.
// Own() picks the state in use, so the answering and display code is the same for both ways of
// starting. Times come in as milliseconds from the caller and are only subtracted from each other,
// so all of them must come from one clock.
std::string Fixed(double value, int decimals) { return FormatNumber("%.*f", decimals, value); }

}  // namespace

// Clears the file, its rules and the hand-in flag, so no limit of an earlier exam carries over.
// records_ is left alone.
void Session::StartAlone(const Exercise& exercise, int64_t nowMs) {
  file_ = {};
  rules_ = {};
  fromFile_ = false;
  handedIn_ = false;
  exercise_ = exercise;
  alone_ = {};
  alone_.Questions.resize(exercise.Questions.size());
  alone_.StartedMs = nowMs;
  started_ = true;
}

// Leaves started_ false, so Answer returns NoQuestion until StartFromFile attaches an exercise,
// though the time limit already runs from here.
void Session::OpenFile(const ExerciseFile& file, int64_t nowMs) {
  file_ = file;
  rules_ = file.Rules;
  fromFile_ = true;
  started_ = false;
  handedIn_ = false;
  openedMs_ = nowMs;
  current_ = 0;
  states_.assign(file.Exercises.size(), {});
  // Sized here from the file, so that StartFromFile can check an exercise's question count against
  // it.
  for (size_t i = 0; i < states_.size(); ++i) states_[i].Questions.resize(file.Exercises[i].Made.Questions.size());
}

bool Session::StartFromFile(size_t index, const Exercise& exercise, int64_t nowMs) {
  // The counts must agree because Answer checks an index against exercise_.Questions but then uses
  // it on the state's own vector.
  if (!fromFile_ || index >= states_.size() || exercise.Questions.size() != states_[index].Questions.size())
    return false;
  current_ = index;
  exercise_ = exercise;
  // -1 means not yet opened. Coming back to an exercise keeps its first start, so the seconds
  // recorded include time spent on others.
  if (states_[index].StartedMs < 0) states_[index].StartedMs = nowMs;
  started_ = true;
  return true;
}

uint32_t Session::SecondsLeft(int64_t nowMs) const {
  // Zero here means no limit, and below it means time is up, so Closed tests the limit first.
  if (!rules_.TimeLimitSeconds) return 0;
  const int64_t left = int64_t(rules_.TimeLimitSeconds) * 1000 - (nowMs - openedMs_);
  // Rounds up, so 1 ms left still gives 1 second and 0 comes only once the limit is reached.
  return left > 0 ? uint32_t((left + 999) / 1000) : 0;
}

int64_t Session::TriesLeft(size_t question) const {
  if (!rules_.Tries) return -1;
  const uint32_t used = Own().Questions[question].Tries;
  // Compared before subtracting, since the unsigned difference would wrap.
  return used >= rules_.Tries ? 0 : int64_t(rules_.Tries - used);
}

Taken Session::Answer(size_t question, const std::string& answer, const std::string& when, int64_t nowMs) {
  if (!started_ || question >= exercise_.Questions.size()) return Taken::NoQuestion;
  // Tested before Closed, which is also true after a hand-in and would report TimeUp instead.
  if (handedIn_) return Taken::HandedIn;
  if (Closed(nowMs)) return Taken::TimeUp;
  if (TriesLeft(question) == 0) return Taken::NoTriesLeft;
  const Question& asked = exercise_.Questions[question];
  const Verdict verdict = Judge(asked, answer);
  // Leaves before anything is written, so a mistyped answer costs no try and makes no record.
  if (!verdict.Understood) return Taken::NotUnderstood;
  ExerciseState& own = Own();
  QuestionState& state = own.Questions[question];
  ++state.Tries;
  state.Answer = ReadAnswer(asked, answer);
  state.Judged = verdict;

  AnswerRecord record;
  record.When = when;
  record.Learner = learner_;
  record.FileTitleRu = file_.TitleRu;
  record.FileTitleEn = file_.TitleEn;
  record.Kind = rules_.Kind;
  // The exercise's place in the file counted from 1 (index 2 gives "3"), or its id when alone.
  // Reveal builds the same key to find these records, so the two must change together.
  record.ExerciseKey = fromFile_ ? std::to_string(current_ + 1) : ExerciseId(exercise_.Level, exercise_.Seed);
  record.ExerciseRu = ExerciseTitle(exercise_, false);
  record.ExerciseEn = ExerciseTitle(exercise_, true);
  record.QuestionNumber = uint32_t(question + 1);
  record.Asked = asked;
  record.Answer = state.Answer;
  record.Judged = verdict;
  // Whole seconds since the exercise was first started, rounded down: 59999 ms gives 59.
  record.Seconds = uint32_t((nowMs - own.StartedMs) / 1000);
  record.Tries = state.Tries;
  record.Revealed = own.Revealed;
  records_.push_back(record);
  return Taken::Judged;
}

bool Session::Reveal(int64_t nowMs) {
  if (!MayReveal(nowMs)) return false;
  ExerciseState& own = Own();
  own.Revealed = true;
  // The exercise's answers taken before are marked too: its results are no longer the learner's alone.
  const std::string key = fromFile_ ? std::to_string(current_ + 1) : ExerciseId(exercise_.Level, exercise_.Seed);
  // The file titles are compared too, because a key such as "3" can occur in more than one file of
  // the session.
  for (AnswerRecord& record : records_)
    if (record.ExerciseKey == key && record.FileTitleEn == file_.TitleEn && record.FileTitleRu == file_.TitleRu)
      record.Revealed = true;
  return true;
}

std::string Session::VerdictLine(size_t question, int64_t nowMs, bool english) const {
  if (!started_ || question >= exercise_.Questions.size()) return {};
  const QuestionState& state = Own().Questions[question];
  if (!state.Tries) return {};
  const Question& asked = exercise_.Questions[question];
  const bool distance = asked.What != Ask::FaultKind;
  const std::string unit = english ? " m" : " м";
  // While verdicts are withheld, this branch shows only the answer as read, with no truth or
  // error.
  if (!ShowsVerdicts(nowMs)) {
    std::string line = std::string(english ? "answer taken: " : "ответ принят: ") +
                       AnswerText(asked, state.Answer, english) + (distance ? unit : "");
    const int64_t left = TriesLeft(question);
    // Neither -1 (no limit) nor 0 adds the tail. The Russian verb is singular for 1 and 21 but not
    // for 11, hence the two remainders.
    if (left > 0)
      line += english ? " (" + Counted(left, Noun::Try, true) + " left: the last answer counts)"
                      : std::string(" (") + (left % 10 == 1 && left % 100 != 11 ? "осталась " : "осталось ") +
                            Counted(left, Noun::Try, false) + ": засчитывается последний ответ)";
    return line;
  }
  std::string line = std::string(VerdictText(state.Judged.Correct, english)) + " (" +
                     (english ? "truth: " : "на самом деле: ") + TruthText(asked, english);
  // The error in metres keeps its sign, while the error in columns is shown as a magnitude.
  if (distance)
    line += unit + (english ? ", error " : ", ошибка ") + Fixed(state.Judged.ErrorMetres, 2) + unit + " = " +
            Fixed(std::abs(state.Judged.ErrorColumns), 1) + (english ? " columns" : " столбца");
  return line + ")";
}

std::string Session::RulesLine(int64_t nowMs, bool english) const {
  std::string line;
  if (rules_.Kind == Mode::Exam)
    line = handedIn_ ? (english ? "Exam handed in: the verdicts are shown, and the line may be revealed."
                                : "Работа сдана: оценки показаны, линию можно открыть.")
                     : (english ? "Exam: the answers are judged after you hand in."
                                : "Контрольная: ответы оцениваются после сдачи работы.");
  if (rules_.Tries && !handedIn_)
    line += (line.empty() ? std::string() : std::string(" ")) +
            (english ? Counted(rules_.Tries, Noun::Try, true) + " a question."
                     : Counted(rules_.Tries, Noun::Try, false) + " на вопрос.");
  if (rules_.TimeLimitSeconds && !handedIn_) {
    const uint32_t left = SecondsLeft(nowMs);
    // Rounded up, so 61 seconds reads as 2 minutes and the last minute as 1, never 0 while time
    // remains.
    const uint32_t minutes = (left + 59) / 60;
    if (!line.empty()) line += ' ';
    if (!left) line += english ? "The time is up." : "Время вышло.";
    else if (english) line += Counted(minutes, Noun::Minute, true) + " left.";
    else line += std::string(minutes % 10 == 1 && minutes % 100 != 11 ? "Осталась " : "Осталось ") +
                 Counted(minutes, Noun::Minute, false) + ".";
  }
  return line;
}

std::string Session::VopLine(bool english) const {
  if (!started_) return {};
  const uint16_t vop = AnswerVop(exercise_);
  // The setting counts thousandths above 1: 560 gives K = 1.560, which English shows as its
  // inverse, VOP 0.641.
  const double k = 1 + vop / 1000.0;
  const std::string value = english ? "VOP " + Fixed(1 / k, 3) : "укорочении " + Fixed(k, 3);
  if (exercise_.DrumVop)
    return english ? "The answers assume " + value + ", the cable drum's; the instrument is set to it."
                   : "Ответы рассчитаны при " + value + ", как на барабане кабеля; прибор настроен на него.";
  return english ? "The answers assume the factory " + value + "; the instrument is set to it."
                 : "Ответы рассчитаны при заводском " + value + "; прибор настроен на него.";
}

}  // namespace varek::practice
