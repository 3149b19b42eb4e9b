/*
 * Runs practice exercises: one is generated from a level and a seed or taken from an exercise
 * file, its line is passed on through a callback, and the answers typed are judged and recorded.
 * Both ways lead to Start, which replaces the exercise only once its line has been built and then
 * has ShowTexts refresh the window. The inputs, verdicts and try counters share the index of the
 * exercise's questions. Records gather across exercises until they are saved as CSV. The plot at
 * the end draws the line's trace once it is revealed.
 */
#include "practice/PracticeWindow.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "Generator.h"
#include "PracticeTexts.h"
#include "Verdict.h"
#include "line/LineFile.h"
#include "line/LineFileText.h"
#include "line/LineText.h"
#include "line/Reflections.h"

namespace varek {
namespace {

// Russian comes first and English second, in each call below.
QString Pick(bool english, const char* russian, const char* text) { return QString::fromUtf8(english ? text : russian); }
QString Utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

PracticeWindow::PracticeWindow(QWidget* parent, ConnectLine connect)
    : QWidget(parent, Qt::Tool),
      level(new QSpinBox(this)),
      seed(new QSpinBox(this)),
      fileExercises(new QComboBox(this)),
      plot(new RevealPlot(this)),
      connect_(std::move(connect)),
      title_(new QLabel(this)),
      drum_(new QLabel(this)),
      levelLabel_(new QLabel(this)),
      seedLabel_(new QLabel(this)),
      start_(new QPushButton(this)),
      open_(new QPushButton(this)),
      questionsBox_(new QWidget(this)),
      questions_(new QFormLayout(questionsBox_)),
      reveal_(new QPushButton(this)),
      save_(new QPushButton(this)),
      revealed_(new QLabel(this)) {
  setObjectName(QStringLiteral("Practice"));
  level->setRange(1, int(practice::kLevels));
  seed->setRange(0, 999999);
  seed->setValue(1);
  QFont bigger = title_->font();
  bigger.setBold(true);
  title_->setFont(bigger);
  drum_->setWordWrap(true);
  revealed_->setWordWrap(true);
  // Lets the user select and copy the text of the revealed line.
  revealed_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  fileExercises->hide();

  auto* choose = new QHBoxLayout;
  // The element type is spelled out because labels, spin boxes and buttons have no common type to
  // deduce.
  for (QWidget* part : std::initializer_list<QWidget*>{levelLabel_, level, seedLabel_, seed, start_, open_})
    choose->addWidget(part);
  choose->addStretch();
  auto* actions = new QHBoxLayout;
  actions->addWidget(reveal_);
  actions->addWidget(save_);
  actions->addStretch();
  auto* column = new QVBoxLayout(this);
  column->addLayout(choose);
  column->addWidget(fileExercises);
  column->addWidget(title_);
  column->addWidget(drum_);
  column->addWidget(questionsBox_);
  column->addLayout(actions);
  // The only part with a stretch factor, so the plot takes the height left over when the window
  // grows.
  column->addWidget(plot, 1);
  column->addWidget(revealed_);

  QObject::connect(start_, &QPushButton::clicked, this, [this] {
    file_ = {};
    fileExercises->hide();
    StartGenerated(uint32_t(level->value()), uint32_t(seed->value()));
  });
  QObject::connect(open_, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getOpenFileName(this, Pick(english_, "Открыть файл упражнений", "Open exercise file"),
                                                      fileFolder_, QStringLiteral("TOML (*.toml);;* (*)"));
    if (!path.isEmpty()) OpenExerciseFile(path);
  });
  // The activated signal comes from the user's choice only, so setCurrentIndex in StartFromFile
  // does not start the exercise a second time. Choosing the same entry again does restart it.
  QObject::connect(fileExercises, &QComboBox::activated, this, [this](int index) { StartFromFile(index); });
  QObject::connect(reveal_, &QPushButton::clicked, this, &PracticeWindow::Reveal);
  QObject::connect(save_, &QPushButton::clicked, this, &PracticeWindow::SaveResults);
  ShowTexts();
}

void PracticeWindow::SetLanguage(bool english) {
  if (english == english_) return;
  english_ = english;
  ShowTexts();
}

// Sets each text that depends on the language or the exercise. It runs from the constructor, on a
// change of language and at the end of Start, so it has to work before any exercise has started.
void PracticeWindow::ShowTexts() {
  setWindowTitle(Pick(english_, "Практика", "Practice"));
  levelLabel_->setText(Pick(english_, "Уровень", "Level"));
  seedLabel_->setText(Pick(english_, "Номер", "Seed"));
  start_->setText(Pick(english_, "Начать", "Start"));
  open_->setText(Pick(english_, "Файл упражнений...", "Exercise file..."));
  reveal_->setText(Pick(english_, "Показать линию", "Reveal the line"));
  save_->setText(Pick(english_, "Сохранить результаты...", "Save results..."));
  for (int i = 0; i < fileExercises->count(); ++i)
    fileExercises->setItemText(i, Utf8(practice::ExerciseTitle(file_.Exercises[size_t(i)].Made, english_)));
  title_->setText(started_ ? Utf8(practice::ExerciseTitle(exercise_, english_))
                           : Pick(english_, "Выберите уровень и номер упражнения или откройте файл упражнений.",
                                  "Choose an exercise's level and seed, or open an exercise file."));
  drum_->setText(Utf8(practice::DrumLabel(exercise_, english_)));
  // A DrumVop of 0 means that the exercise has nothing to say here, and the label gives up its
  // place.
  drum_->setVisible(started_ && exercise_.DrumVop != 0);
  reveal_->setEnabled(started_);
  save_->setEnabled(!results_.empty());
  if (started_) BuildQuestions();
  // Hands the plot its own trace again, only to redraw the marker labels in the new language.
  if (!plot->trace().Samples.empty()) plot->Show(plot->trace(), english_);
}

// False only when the generator refuses the pair; the current exercise then goes on.
bool PracticeWindow::StartGenerated(uint32_t levelNumber, uint32_t seedNumber) {
  practice::Exercise made;
  if (!practice::GenerateExercise(levelNumber, seedNumber, made)) return false;
  Start(made);
  return true;
}

bool PracticeWindow::OpenExerciseFile(const QString& path) {
  // Read as a line file is: a regular file of bounded size only.
  std::string text;
  practice::ExerciseFile read;
  const QString source = QFileInfo(path).fileName();
  Reason why;
  if (!ReadLineText(QFile::encodeName(path).toStdString(), text, why, MessageId::ExerciseFileWord) &&
      practice::ParseExerciseFile(text, source.toStdString(), read, why)) {
    // The file was parsed into a local object, so a refused one leaves the current list and
    // exercise as they were.
    file_ = std::move(read);
    // Line files named in the exercises are looked for from this folder, and the next file dialog
    // opens in it.
    fileFolder_ = QFileInfo(path).absolutePath();
    fileExercises->clear();
    for (const practice::ExerciseEntry& entry : file_.Exercises)
      fileExercises->addItem(Utf8(practice::ExerciseTitle(entry.Made, english_)));
    fileExercises->show();
    // The first exercise starts at once; a file without exercises gives false here.
    return StartFromFile(0);
  }
  QMessageBox::warning(this, Pick(english_, "Файл упражнений не принят", "The exercise file is refused"),
                       Utf8(Word(why, english_)));
  return false;
}

bool PracticeWindow::StartFromFile(int index) {
  if (index < 0 || size_t(index) >= file_.Exercises.size()) return false;
  // A copy, so that attaching the line below leaves the entry in file_ as it was read. Each start
  // therefore reads the line file anew and picks up changes made to it.
  practice::ExerciseEntry entry = file_.Exercises[size_t(index)];
  if (!entry.LineFile.empty()) {
    LineFile line;
    Reason why;
    const QString path = QFileInfo(fileFolder_ + QLatin1Char('/') + Utf8(entry.LineFile)).absoluteFilePath();
    if (!ReadLineFile(QFile::encodeName(path).toStdString(), line, why)) {
      QMessageBox::warning(this, Pick(english_, "Линия не принята", "The line is refused"), Utf8(Word(why, english_)));
      return false;
    }
    practice::AttachLine(entry, line.Description);
  }
  // Keeps the box in step when the start did not come from it, as after opening a file.
  fileExercises->setCurrentIndex(index);
  Start(entry.Made);
  return true;
}

// Builds the line before it touches any member: a refused line brings a warning, and the exercise
// under way keeps its questions, tries and clock.
void PracticeWindow::Start(const practice::Exercise& exercise) {
  LineData line;
  Reason why;
  if (!BuildLine(exercise.Line, line, why)) {
    QMessageBox::warning(this, Pick(english_, "Линия не принята", "The line is refused"), Utf8(Word(why, english_)));
    return;
  }
  exercise_ = exercise;
  started_ = true;
  // One counter per question, which lets Answer index it with the question's number.
  tries_.assign(exercise_.Questions.size(), 0);
  // The seconds recorded with each answer count from here.
  clock_.start();
  plot->Clear();
  revealed_->clear();
  // The receiver gets the finished line together with the exercise's title in the current
  // language.
  connect_(line, Utf8(practice::ExerciseTitle(exercise_, english_)));
  // Comes last, as it reads exercise_ and started_ and builds the rows of questions from them.
  ShowTexts();
}

// Makes one row per question: an input, a button and a verdict below them. The rows are built anew
// instead of being translated in place, so what they hold is read out first.
void PracticeWindow::BuildQuestions() {
  std::vector<QString> typed, shown;
  for (size_t i = 0; i < inputs_.size(); ++i) {
    if (auto* edit = qobject_cast<QLineEdit*>(inputs_[i])) typed.push_back(edit->text());
    else typed.push_back(QString::number(qobject_cast<QComboBox*>(inputs_[i])->currentIndex()));
    shown.push_back(verdicts_[i]->text());
  }
  const bool same = inputs_.size() == exercise_.Questions.size();
  while (questions_->rowCount() > 0) questions_->removeRow(0);
  // removeRow has deleted the widgets, so the old pointers must go before new ones are added.
  inputs_.clear();
  verdicts_.clear();
  for (size_t i = 0; i < exercise_.Questions.size(); ++i) {
    const practice::Question& question = exercise_.Questions[i];
    QWidget* input = nullptr;
    if (question.What == practice::Ask::FaultKind) {
      auto* kinds = new QComboBox;
      // This entry carries no data, so answering with it passes an empty text to Answer.
      kinds->addItem(Pick(english_, "— выберите —", "— choose —"));
      // The name stored as data does not depend on the language; it is what gets judged, while the
      // user sees the translated text.
      for (const EventKind kind : practice::kNamedKinds)
        kinds->addItem(Utf8(practice::KindText(kind, english_)), QString::fromLatin1(EventKindName(kind)));
      if (same) kinds->setCurrentIndex(typed[i].toInt());
      input = kinds;
    } else {
      auto* edit = new QLineEdit;
      edit->setPlaceholderText(Pick(english_, "метры", "metres"));
      if (same) edit->setText(typed[i]);
      // Only the index is captured, and the widget is looked up when the signal comes. Enter in
      // the field does the same as the button.
      QObject::connect(edit, &QLineEdit::returnPressed, this, [this, i] { Answer(i, qobject_cast<QLineEdit*>(inputs_[i])->text()); });
      input = edit;
    }
    auto* answer = new QPushButton(Pick(english_, "Ответить", "Answer"));
    QObject::connect(answer, &QPushButton::clicked, this, [this, i] {
      if (auto* edit = qobject_cast<QLineEdit*>(inputs_[i])) return Answer(i, edit->text());
      Answer(i, qobject_cast<QComboBox*>(inputs_[i])->currentData().toString());
    });
    auto* verdict = new QLabel(same ? shown[i] : QString());
    verdict->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->addWidget(input);
    row->addWidget(answer);
    auto* cell = new QVBoxLayout;
    cell->addLayout(row);
    cell->addWidget(verdict);
    questions_->addRow(Utf8(practice::AskText(question.What, english_)), cell);
    inputs_.push_back(input);
    verdicts_.push_back(verdict);
  }
}

// Judges one answer, records it and writes the verdict under the question. The same question may
// be answered repeatedly; each understood answer adds a record with its own try number.
void PracticeWindow::Answer(size_t index, const QString& answer) {
  if (!started_ || index >= exercise_.Questions.size()) return;
  const practice::Question& question = exercise_.Questions[index];
  const std::string given = answer.trimmed().toStdString();
  const practice::Verdict verdict = practice::Judge(question, given);
  QString text;
  // An answer that cannot be understood is shown back to the user but neither counts as a try nor
  // enters the results.
  if (!verdict.Understood) {
    text = Pick(english_, "Ответ не понят: %1", "The answer is not understood: %1").arg(answer);
  } else {
    ++tries_[index];
    practice::AnswerRecord record = practice::RecordAnswer(exercise_, question, given, verdict, english_);
    record.Date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    // Whole seconds, rounded down: 12900 ms gives 12.
    record.Seconds = uint32_t(clock_.elapsed() / 1000);
    record.Tries = tries_[index];
    results_.push_back(record);
    text = Utf8(practice::VerdictText(verdict.Correct, english_)) + QStringLiteral(" (") +
           Pick(english_, "на самом деле: ", "truth: ") + Utf8(practice::TruthText(question, english_));
    // A kind of fault is right or wrong, while a distance also has an error. It is shown with two
    // decimals in metres and one in columns, for example "error 1.25 m = 0.5 columns".
    if (question.What != practice::Ask::FaultKind)
      text += Pick(english_, " м, ошибка %1 м = %2 столбца", " m, error %1 m = %2 columns")
                  .arg(verdict.ErrorMetres, 0, 'f', 2)
                  .arg(verdict.ErrorColumns, 0, 'f', 1);
    text += QLatin1Char(')');
  }
  verdicts_[index]->setText(text);
  verdicts_[index]->setStyleSheet(verdict.Correct ? QStringLiteral("color: #1a7f37") : QStringLiteral("color: #b42318"));
  // The first recorded answer makes saving possible.
  save_->setEnabled(!results_.empty());
}

// Gives an empty text for an index that has no row.
QString PracticeWindow::VerdictText(size_t index) const {
  return index < verdicts_.size() ? verdicts_[index]->text() : QString();
}

// The trace is worked out before anything is shown, so a failure leaves the plot and the text
// unchanged. Start empties both for the next exercise.
void PracticeWindow::Reveal() {
  practice::RevealedTrace trace;
  if (!started_ || !practice::RevealExercise(exercise_, trace)) return;
  plot->Show(trace, english_);
  revealed_->setText(Utf8(LineFileText(exercise_.Line)));
}

void PracticeWindow::SaveResults() {
  const QString path = QFileDialog::getSaveFileName(this, Pick(english_, "Сохранить результаты", "Save results"),
                                                    QStringLiteral("practice-results.csv"), QStringLiteral("CSV (*.csv)"));
  // An empty path means that the dialog was cancelled.
  if (path.isEmpty()) return;
  // QSaveFile writes to a temporary file and puts it in place on commit, so a failed save keeps an
  // existing file of that name intact.
  QSaveFile out(path);
  const std::string csv = practice::ResultsCsv(results_, english_);
  // The steps run in this order and stop at the first failure; a short write counts as one.
  // Success is silent.
  if (!out.open(QIODevice::WriteOnly) || out.write(csv.data(), qint64(csv.size())) != qint64(csv.size()) ||
      !out.commit())
    QMessageBox::warning(this, Pick(english_, "Результаты не сохранены", "The results are not saved"),
                         path + QStringLiteral(": ") + out.errorString());
}

// Keeps its own copy of the trace, because painting happens later, whenever Qt asks for it.
void RevealPlot::Show(const practice::RevealedTrace& trace, bool english) {
  trace_ = trace;
  english_ = english;
  update();
}

// Without samples paintEvent leaves the area white.
void RevealPlot::Clear() {
  trace_ = {};
  update();
}

void RevealPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  // With a single sample the number of columns below would be 0, and x would divide by it.
  if (trace_.Samples.size() < 2) return;
  painter.setRenderHint(QPainter::Antialiasing);
  // The wide margin at the bottom holds the two rows of marker labels.
  const QRectF area = QRectF(rect()).adjusted(8, 8, -8, -40);
  // Samples stand at both ends, so 101 of them span 100 columns, from the left edge to the right
  // one.
  const double columns = double(trace_.Samples.size() - 1);
  auto x = [&](double column) { return area.left() + column / columns * area.width(); };
  // Screen coordinates grow downwards: sample 0 lies on the bottom edge, 255 on the top one, and
  // 51 a fifth of the way up.
  auto y = [&](int sample) { return area.bottom() - sample / 255.0 * area.height(); };
  QPolygonF line;
  for (size_t i = 0; i < trace_.Samples.size(); ++i) line << QPointF(x(double(i)), y(trace_.Samples[i]));
  painter.setPen(QPen(QColor(0x1c, 0x22, 0x28), 1.5));
  painter.drawPolyline(line);
  painter.setPen(QColor(0xc0, 0x30, 0x20));
  for (size_t i = 0; i < trace_.Markers.size(); ++i) {
    const practice::RevealMarker& marker = trace_.Markers[i];
    // Markers are given in metres and the axis runs in columns: at 2 metres per column, 500 m
    // falls on column 250.
    const double at = x(marker.AtMetres / trace_.MetresPerColumn);
    painter.drawLine(QPointF(at, area.top()), QPointF(at, area.bottom()));
    const QString label = QStringLiteral("%1 %2 %3")
                              .arg(Utf8(practice::KindText(marker.Kind, english_)))
                              .arg(marker.AtMetres, 0, 'f', 1)
                              .arg(english_ ? QStringLiteral("m") : QStringLiteral("м"));
    // Each label centred under its marker, moved in where it would leave the plot.
    const double half = painter.fontMetrics().horizontalAdvance(label) / 2.0 + 2;
    const double centre = std::clamp(at, half, width() - half);
    // Labels alternate between rows 14 and 28 pixels below the plot, so those of neighbouring
    // markers do not run into each other.
    const double row = area.bottom() + 14 + double(i % 2) * 14;
    painter.drawText(QRectF(centre - half, row - 11, 2 * half, 14), Qt::AlignHCenter, label);
  }
}

}  // namespace varek
