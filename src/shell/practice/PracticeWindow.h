#pragma once
// The practice panel beside the main window: an exercise's hidden line on the inputs, its questions
// and the learner's answers judged, the line revealed on a plot of its trace, and the session's
// results saved as CSV. The exercise comes from a level and a seed or from an instructor's exercise
// file.
#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "ExerciseFile.h"
#include "Results.h"
#include "RevealTrace.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QSpinBox;

namespace varek {

struct LineData;

class RevealPlot;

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
  const practice::Exercise& exercise() const { return exercise_; }
  const std::vector<practice::AnswerRecord>& results() const { return results_; }
  // The verdict shown for question `index`.
  QString VerdictText(size_t index) const;

  QSpinBox* level;
  QSpinBox* seed;
  QComboBox* fileExercises;  // the exercises of the file opened, shown only then
  RevealPlot* plot;

 private:
  void Start(const practice::Exercise& exercise);
  bool StartFromFile(int index);
  void ShowTexts();
  void BuildQuestions();
  void SaveResults();

  ConnectLine connect_;
  bool english_ = false;
  practice::Exercise exercise_;
  bool started_ = false;
  practice::ExerciseFile file_;
  QString fileFolder_;
  std::vector<practice::AnswerRecord> results_;  // the whole session's
  std::vector<uint32_t> tries_;
  QElapsedTimer clock_;

  QLabel* title_;
  QLabel* drum_;
  QLabel* levelLabel_;
  QLabel* seedLabel_;
  QPushButton* start_;
  QPushButton* open_;
  QWidget* questionsBox_;
  QFormLayout* questions_;
  std::vector<QWidget*> inputs_;
  std::vector<QLabel*> verdicts_;
  QPushButton* reveal_;
  QPushButton* save_;
  QLabel* revealed_;
};

// The revealed line: the trace as the instrument measures it, each event marked and named.
class RevealPlot final : public QWidget {
 public:
  explicit RevealPlot(QWidget* parent) : QWidget(parent) { setMinimumSize(420, 180); }
  void Show(const practice::RevealedTrace& trace, bool english);
  void Clear();
  const practice::RevealedTrace& trace() const { return trace_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  practice::RevealedTrace trace_;
  bool english_ = false;
};

}  // namespace varek
