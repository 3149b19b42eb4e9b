// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice panel beside the main window: an exercise's hidden line on the inputs, its questions
// and the learner's answers judged, the line revealed on a plot of its trace, and the session's
// results saved as CSV. The exercise comes from a level and a seed or from an instructor's exercise
// file, run as practice or as an exam; the session in src/practice keeps the rules.
#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "RevealTrace.h"
#include "practice/RevealPlot.h"
#include "PracticeSession.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace varek {

struct LineData;

class PracticeWindow final : public QWidget {
  Q_OBJECT
 public:
  // `connect` puts a line on the instrument's inputs under the name given.
  using ConnectLine = std::function<void(const LineData& line, const QString& name)>;
  PracticeWindow(QWidget* parent, ConnectLine connect);

  void SetLanguage(bool english);
  // Starts the generated exercise of a level and seed; false when there is none.
  bool StartGenerated(uint32_t level, uint32_t seed);
  // Reads an exercise file and starts its first exercise; false with a message shown when refused.
  bool OpenExerciseFile(const QString& path);
  // Answers question `index` as the learner would type or choose it.
  void Answer(size_t index, const QString& answer);
  void Reveal();
  void HandIn();
  const practice::Session& session() const { return session_; }
  const practice::Exercise& exercise() const { return session_.Current(); }
  const std::vector<practice::AnswerRecord>& results() const { return session_.Records(); }
  // The verdict shown for question `index`.
  QString VerdictText(size_t index) const;
  // The results as the save writes them, and the file name it suggests.
  std::string ResultsCsv() const;
  QString SuggestedResultsName() const;

  QLineEdit* learner;        // asked once, remembered
  QSpinBox* level;
  QSpinBox* seed;
  QComboBox* fileExercises;  // the exercises of the file opened, shown only then
  QPushButton* handIn;       // an exam's, shown only then
  QPushButton* reveal;
  RevealPlot* plot;

 private:
  void Start(const practice::Exercise& exercise, int fileIndex);
  bool StartFromFile(int index);
  void ShowTexts();
  void ShowState();
  void BuildQuestions();
  void SaveResults();
  int64_t Now() const { return clock_.elapsed(); }

  ConnectLine connect_;
  bool english_ = false;
  practice::Session session_;
  QString fileFolder_;
  QElapsedTimer clock_;
  QTimer* tick_;

  QLabel* learnerLabel_;
  QLabel* fileTitle_;
  QLabel* title_;
  QLabel* rules_;
  QLabel* vop_;
  QLabel* levelLabel_;
  QLabel* seedLabel_;
  QPushButton* start_;
  QPushButton* open_;
  QWidget* questionsBox_;
  QFormLayout* questions_;
  std::vector<QWidget*> inputs_;
  std::vector<QPushButton*> answers_;
  std::vector<QLabel*> verdicts_;
  std::vector<QString> refusals_;  // a refusal shown under a question in place of its verdict
  QPushButton* save_;
  QLabel* revealed_;
  QLabel* legend_;
};

}  // namespace varek
