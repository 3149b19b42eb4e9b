// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A learner's practice session, the same in the window, the page and the simulator: the exercise on
// the inputs, what each of its questions was answered and how it was judged, what the rules let the
// learner see and do (practice or exam), and the results kept for the CSV. The front ends give the
// time; the session never reads a clock.
#include <cstdint>
#include <string>
#include <vector>

#include "ExerciseFile.h"
#include "Results.h"

namespace varek::practice {

// What became of an answer.
enum class Taken : uint8_t {
  Judged,         // judged and kept
  NotUnderstood,  // not a distance or a kind: not counted, the learner may type it again
  NoTriesLeft,    // the question took all the answers the rules allow
  HandedIn,       // the exam was handed in
  TimeUp,         // the time limit has passed
  NoQuestion,     // no exercise, or no such question
};

struct QuestionState {
  uint32_t Tries = 0;  // answers taken
  std::string Answer;  // the last one taken, as the judge read it
  Verdict Judged;      // its verdict
};

class Session {
 public:
  void SetLearner(const std::string& name) { learner_ = name; }
  const std::string& Learner() const { return learner_; }

  // An exercise alone (a level and a seed): practice, answers as many as the learner likes. What was
  // answered before is gone from the panel (the results keep it).
  void StartAlone(const Exercise& exercise, int64_t nowMs);
  // An exercise file: its titles and rules; the time limit counts from now.
  void OpenFile(const ExerciseFile& file, int64_t nowMs);
  // Exercise `index` of the file opened, its line attached: what it was answered before comes back.
  bool StartFromFile(size_t index, const Exercise& exercise, int64_t nowMs);

  Taken Answer(size_t question, const std::string& answer, const std::string& when, int64_t nowMs);
  // In an exam the verdicts, the truths and the line wait for the hand-in (or the time limit).
  bool ShowsVerdicts(int64_t nowMs) const { return rules_.Kind == Mode::Practice || Closed(nowMs); }
  bool MayReveal(int64_t nowMs) const { return started_ && ShowsVerdicts(nowMs); }
  // Marks the exercise revealed; false when the rules do not allow it yet.
  bool Reveal(int64_t nowMs);
  void HandIn() { handedIn_ = true; }
  // Handed in or out of time: no more answers.
  bool Closed(int64_t nowMs) const { return handedIn_ || (rules_.TimeLimitSeconds && SecondsLeft(nowMs) == 0); }
  // The seconds the time limit leaves (the limit itself without one: check TimeLimitSeconds).
  uint32_t SecondsLeft(int64_t nowMs) const;
  // Answers question `question` still takes; -1 for as many as the learner likes.
  int64_t TriesLeft(size_t question) const;

  bool Started() const { return started_; }
  const Exercise& Current() const { return exercise_; }
  size_t CurrentIndex() const { return current_; }
  bool FromFile() const { return fromFile_; }
  const ExerciseFile& File() const { return file_; }
  const Rules& RulesOf() const { return rules_; }
  const QuestionState& State(size_t question) const { return Own().Questions[question]; }
  bool Revealed() const { return Own().Revealed; }
  const std::vector<AnswerRecord>& Records() const { return records_; }

  // The verdict line the panels show under question `question`, in the language asked; empty while
  // it has no answer.
  std::string VerdictLine(size_t question, int64_t nowMs, bool english) const;
  // "Exam: answers are judged after you hand in. 2 tries a question. 25 minutes left." and the like;
  // empty for practice without limits.
  std::string RulesLine(int64_t nowMs, bool english) const;
  // "The answers assume VOP 0.641 (set on the instrument)" and the like.
  std::string VopLine(bool english) const;

 private:
  struct ExerciseState {
    std::vector<QuestionState> Questions;
    bool Revealed = false;
    int64_t StartedMs = -1;
  };
  ExerciseState& Own() { return fromFile_ ? states_[current_] : alone_; }
  const ExerciseState& Own() const { return fromFile_ ? states_[current_] : alone_; }

  std::string learner_;
  ExerciseFile file_;
  Rules rules_;
  bool fromFile_ = false;
  bool started_ = false;
  bool handedIn_ = false;
  int64_t openedMs_ = 0;
  size_t current_ = 0;
  Exercise exercise_;
  ExerciseState alone_;
  std::vector<ExerciseState> states_;  // one per exercise of the file
  std::vector<AnswerRecord> records_;  // the whole session's, in the order taken
};

}  // namespace varek::practice
