// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/PracticeWindow.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "Generator.h"
#include "PracticeTexts.h"
#include "line/LineFile.h"
#include "line/LineFileText.h"
#include "line/LineText.h"
#include "platform/SettingsKey.h"
#include "platform/FileFolders.h"
#include "platform/PlainText.h"

namespace varek {
namespace {

// Runs the practice panel: it starts an exercise, passes its line to connect_ and takes the
// answers, while the session decides what is allowed. A generated exercise and one from a file
// both end in Start, which builds the line before it touches the session or the widgets. Control
// then runs from ShowTexts to BuildQuestions to ShowState, which renews the texts, the question
// rows and what is enabled, in that order. Answering, handing in and the timer end in ShowState
// alone. Session calls that depend on time get Now(), the milliseconds since the window was built.
QString Pick(bool english, const char* russian, const char* text) { return QString::fromUtf8(english ? text : russian); }
QString Utf8(const std::string& text) { return QString::fromStdString(text); }

const QString kLearnerKey = QStringLiteral("PracticeLearner");

}  // namespace

// Members are initialized in the order the class declares them, so questionsBox_ must stay
// declared before questions_, whose layout is created on it.
PracticeWindow::PracticeWindow(QWidget* parent, ConnectLine connect)
    : QWidget(parent, Qt::Tool),
      learner(new QLineEdit(this)),
      level(new QSpinBox(this)),
      seed(new QSpinBox(this)),
      fileExercises(new QComboBox(this)),
      handIn(new QPushButton(this)),
      reveal(new QPushButton(this)),
      plot(new RevealPlot(this)),
      connect_(std::move(connect)),
      tick_(new QTimer(this)),
      learnerLabel_(PlainLabel(this)),
      fileTitle_(PlainLabel(this)),
      title_(PlainLabel(this)),
      rules_(PlainLabel(this)),
      vop_(PlainLabel(this)),
      levelLabel_(PlainLabel(this)),
      seedLabel_(PlainLabel(this)),
      start_(new QPushButton(this)),
      open_(new QPushButton(this)),
      questionsBox_(new QWidget(this)),
      questions_(new QFormLayout(questionsBox_)),
      save_(new QPushButton(this)),
      revealed_(PlainLabel(this)),
      legend_(PlainLabel(this)) {
  setObjectName(QStringLiteral("Practice"));
  // Must run before ShowTexts below, which reaches Now() through ShowState.
  clock_.start();
  level->setRange(1, int(practice::kLevels));
  seed->setRange(0, 999999);
  seed->setValue(1);
  QFont bigger = title_->font();
  bigger.setBold(true);
  title_->setFont(bigger);
  fileTitle_->setFont(bigger);
  for (QLabel* label : {rules_, vop_, revealed_, legend_}) label->setWordWrap(true);
  revealed_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  fileExercises->hide();
  fileTitle_->hide();
  handIn->hide();
  // The name goes into every row of the results: asked once, then remembered.
  learner->setText(UserSettings().value(kLearnerKey).toString());
  learnerLabel_->setBuddy(learner);

  auto* who = new QHBoxLayout;
  who->addWidget(learnerLabel_);
  who->addWidget(learner, 1);
  auto* choose = new QHBoxLayout;
  for (QWidget* part : std::initializer_list<QWidget*>{levelLabel_, level, seedLabel_, seed, start_, open_})
    choose->addWidget(part);
  choose->addStretch();
  auto* actions = new QHBoxLayout;
  actions->addWidget(handIn);
  actions->addWidget(reveal);
  actions->addWidget(save_);
  actions->addStretch();
  auto* column = new QVBoxLayout(this);
  column->addLayout(who);
  column->addLayout(choose);
  column->addWidget(fileTitle_);
  column->addWidget(fileExercises);
  column->addWidget(title_);
  column->addWidget(rules_);
  column->addWidget(vop_);
  column->addWidget(questionsBox_);
  column->addLayout(actions);
  column->addWidget(plot, 1);
  column->addWidget(legend_);
  column->addWidget(revealed_);

  QObject::connect(learner, &QLineEdit::editingFinished, this, [this] {
    UserSettings().setValue(kLearnerKey, learner->text().trimmed());
    ShowState();
  });
  QObject::connect(start_, &QPushButton::clicked, this,
                   [this] { StartGenerated(uint32_t(level->value()), uint32_t(seed->value())); });
  QObject::connect(open_, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getOpenFileName(this, Pick(english_, "Открыть файл упражнений", "Open exercise file"),
                                                      fileFolder_, QStringLiteral("TOML (*.toml);;* (*)"));
    if (!path.isEmpty()) OpenExerciseFile(path);
  });
  // The activated signal comes from the user's choice only, so the setCurrentIndex call in
  // StartFromFile does not start the exercise a second time.
  QObject::connect(fileExercises, &QComboBox::activated, this, [this](int index) { StartFromFile(index); });
  QObject::connect(handIn, &QPushButton::clicked, this, [this] {
    // The question is asked here and not in HandIn(), so code that calls HandIn() directly closes
    // the work without a dialog.
    if (AskPlainly(this, Pick(english_, "Сдать работу", "Hand in"),
                              Pick(english_, "Сдать работу? Ответить больше будет нельзя.",
                                   "Hand in? No answer can be changed afterwards.")) == QMessageBox::Yes)
      HandIn();
  });
  QObject::connect(reveal, &QPushButton::clicked, this, &PracticeWindow::Reveal);
  QObject::connect(save_, &QPushButton::clicked, this, &PracticeWindow::SaveResults);
  // A time limit counts down on the panel and closes the exam when it passes.
  tick_->setInterval(1000);
  // A tick only redraws. The time left is worked out from Now(), so a late or lost tick does not
  // lengthen the limit.
  QObject::connect(tick_, &QTimer::timeout, this, &PracticeWindow::ShowState);
  ShowTexts();
}

void PracticeWindow::SetLanguage(bool english) {
  // Without this check, setting the same language again would delete and rebuild the question rows
  // for nothing.
  if (english == english_) return;
  english_ = english;
  ShowTexts();
}

// Renews each text in the current language and ends by rebuilding the questions, so it serves both
// a change of language and the start of an exercise.
void PracticeWindow::ShowTexts() {
  setWindowTitle(Pick(english_, "Практика", "Practice"));
  learnerLabel_->setText(Pick(english_, "Ваше имя:", "Your name:"));
  learner->setPlaceholderText(Pick(english_, "фамилия и имя: они войдут в результаты", "as the results should name you"));
  levelLabel_->setText(Pick(english_, "Уровень", "Level"));
  seedLabel_->setText(Pick(english_, "Номер", "Seed"));
  start_->setText(Pick(english_, "Начать", "Start"));
  open_->setText(Pick(english_, "Файл упражнений...", "Exercise file..."));
  handIn->setText(Pick(english_, "Сдать работу", "Hand in"));
  reveal->setText(Pick(english_, "Показать линию", "Reveal the line"));
  save_->setText(Pick(english_, "Сохранить результаты...", "Save results..."));
  const practice::ExerciseFile& file = session_.File();
  // Item i of the box stands for exercise i of the session's file. Renaming the items in place,
  // instead of refilling the box, keeps the current choice.
  for (int i = 0; i < fileExercises->count(); ++i)
    fileExercises->setItemText(i, Utf8(practice::ExerciseTitle(file.Exercises[size_t(i)].Made, english_)));
  // A title given in one language only is shown in both.
  fileTitle_->setText(Utf8(english_ ? (file.TitleEn.empty() ? file.TitleRu : file.TitleEn)
                                    : (file.TitleRu.empty() ? file.TitleEn : file.TitleRu)));
  title_->setText(session_.Started() ? Utf8(practice::ExerciseTitle(exercise(), english_))
                                     : Pick(english_, "Выберите уровень и номер упражнения или откройте файл упражнений.",
                                            "Choose an exercise's level and seed, or open an exercise file."));
  vop_->setText(Utf8(session_.VopLine(english_)));
  vop_->setVisible(session_.Started());
  BuildQuestions();
  // Skipped until a line has been revealed. Afterwards the same trace is shown again, so that the
  // axis text and the legend follow the language.
  if (!plot->trace().Samples.empty()) {
    plot->Show(plot->trace(), english_);
    legend_->setText(plot->Legend());
  }
}

// What the rules allow now: the answers, the hand-in, the reveal; the verdicts as they may be shown.
void PracticeWindow::ShowState() {
  // Read once for the whole pass, so that the rules line, the buttons and the verdicts agree even
  // when the time limit passes in between.
  const int64_t now = Now();
  const bool started = session_.Started();
  const bool exam = session_.RulesOf().Kind == practice::Mode::Exam;
  const bool closed = session_.Closed(now);
  const bool named = !learner->text().trimmed().isEmpty();
  rules_->setText(Utf8(session_.RulesLine(now, english_)) +
                  (named || !started ? QString()
                                     : Pick(english_, " Чтобы отвечать, введите своё имя.", " Enter your name to answer.")));
  rules_->setVisible(!rules_->text().trimmed().isEmpty());
  handIn->setVisible(exam);
  handIn->setEnabled(started && !closed);
  reveal->setEnabled(session_.MayReveal(now));
  save_->setEnabled(!session_.Records().empty());
  for (size_t i = 0; i < verdicts_.size(); ++i) {
    const practice::QuestionState& state = session_.State(i);
    const QString line = refusals_[i].isEmpty() ? Utf8(session_.VerdictLine(i, now, english_)) : refusals_[i];
    verdicts_[i]->setText(line);
    // Colour tells whether an answer was right, so it waits until there is a judged try and the
    // session lets verdicts be seen. An answer that was not understood keeps the plain colour.
    const bool judged = refusals_[i].isEmpty() && state.Tries && session_.ShowsVerdicts(now);
    verdicts_[i]->setStyleSheet(!judged ? QString()
                                : state.Judged.Correct ? QStringLiteral("color: #1a7f37")
                                                       : QStringLiteral("color: #b42318"));
    // An answer needs a name, open work and a try left. Only the button is disabled: the input
    // stays editable.
    answers_[i]->setEnabled(named && !closed && session_.TriesLeft(i) != 0);
  }
  // Stops the ticking when there is no time limit or the work is closed. This method does not
  // start the timer again; OpenExerciseFile does.
  if (!(session_.RulesOf().TimeLimitSeconds && !closed)) tick_->stop();
}

bool PracticeWindow::StartGenerated(uint32_t levelNumber, uint32_t seedNumber) {
  practice::Exercise made;
  if (!practice::GenerateExercise(levelNumber, seedNumber, made)) return false;
  // The index -1 marks an exercise that belongs to no file.
  Start(made, -1);
  return true;
}

bool PracticeWindow::OpenExerciseFile(const QString& path) {
  // Read as a line file is: a regular file of bounded size only.
  std::string text;
  practice::ExerciseFile read;
  const QString source = QFileInfo(path).fileName();
  Reason why;
  // The two calls report in opposite ways: ReadLineText returns true on failure, ParseExerciseFile
  // true on success. The session is touched only after both have succeeded, so a refused file
  // leaves the current exercise running.
  if (!ReadLineText(QFile::encodeName(path).toStdString(), text, why, MessageId::ExerciseFileWord) &&
      practice::ParseExerciseFile(text, source.toStdString(), read, why)) {
    session_.OpenFile(read, Now());
    // Set before StartFromFile, which looks for the line files of the exercises in this folder.
    fileFolder_ = QFileInfo(path).absolutePath();
    fileExercises->clear();
    for (const practice::ExerciseEntry& entry : read.Exercises)
      fileExercises->addItem(Utf8(practice::ExerciseTitle(entry.Made, english_)));
    fileExercises->show();
    fileTitle_->setVisible(!read.TitleEn.empty() || !read.TitleRu.empty());
    // Started before the first exercise, because the ShowState that follows may have to stop it
    // again.
    if (read.Rules.TimeLimitSeconds) tick_->start();
    return StartFromFile(0);
  }
  WarnPlainly(this, Pick(english_, "Файл упражнений не принят", "The exercise file is refused"),
                       Utf8(Word(why, english_)));
  return false;
}

bool PracticeWindow::StartFromFile(int index) {
  const practice::ExerciseFile& file = session_.File();
  if (index < 0 || size_t(index) >= file.Exercises.size()) return false;
  // A copy, so that AttachLine completes this entry while the file kept by the session stays as it
  // was read.
  practice::ExerciseEntry entry = file.Exercises[size_t(index)];
  if (!entry.LineFile.empty()) {
    LineFile line;
    Reason why;
    // The name is taken from the folder of the exercise file, not from the program's working
    // directory.
    const QString path = QFileInfo(fileFolder_ + QLatin1Char('/') + Utf8(entry.LineFile)).absoluteFilePath();
    if (!ReadLineFile(QFile::encodeName(path).toStdString(), line, why)) {
      WarnPlainly(this, Pick(english_, "Линия не принята", "The line is refused"), Utf8(Word(why, english_)));
      return false;
    }
    practice::AttachLine(entry, line.Description);
  }
  fileExercises->setCurrentIndex(index);
  Start(entry.Made, index);
  return true;
}

// Both ways of starting meet here. The line is built first, so a refusal returns with the session,
// the plot and the instrument's inputs as they were. The parameter hides the method exercise()
// inside this body.
void PracticeWindow::Start(const practice::Exercise& exercise, int fileIndex) {
  LineData line;
  Reason why;
  if (!practice::BuildExerciseLine(exercise, line, why)) {
    WarnPlainly(this, Pick(english_, "Линия не принята", "The line is refused"), Utf8(Word(why, english_)));
    return;
  }
  if (fileIndex < 0) {
    // Starting alone leaves the file behind: its list and title go, and so does the countdown of
    // its time limit.
    session_.StartAlone(exercise, Now());
    fileExercises->hide();
    fileTitle_->hide();
    tick_->stop();
  } else {
    session_.StartFromFile(size_t(fileIndex), exercise, Now());
  }
  // Each exercise shows its own answers only: the inputs start empty.
  inputs_.clear();
  // The old trace must go before ShowTexts, which would otherwise find its samples and bring back
  // the legend of the previous line.
  plot->Clear();
  legend_->clear();
  revealed_->clear();
  connect_(line, Utf8(practice::ExerciseTitle(exercise, english_)));
  ShowTexts();
}

// Replaces all question rows. inputs_, answers_, verdicts_ and refusals_ share one index, that of
// the question, and must keep the same length, since ShowState and the button handlers use it
// across them.
void PracticeWindow::BuildQuestions() {
  // Rebuilt for a language: what is typed or chosen stays.
  std::vector<QString> typed;
  for (QWidget* input : inputs_) {
    // A typed answer is kept as text, a chosen kind as its position, because the item texts change
    // with the language. The third item is kept as "2" and selected again by that number.
    if (auto* edit = qobject_cast<QLineEdit*>(input)) typed.push_back(edit->text());
    else typed.push_back(QString::number(qobject_cast<QComboBox*>(input)->currentIndex()));
  }
  while (questions_->rowCount() > 0) questions_->removeRow(0);
  // removeRow has deleted the widgets, so these pointers must not be used again.
  inputs_.clear();
  answers_.clear();
  verdicts_.clear();
  // The two branches give a temporary copy of the questions, which the reference keeps alive until
  // the method returns.
  const std::vector<practice::Question>& asked = session_.Started() ? exercise().Questions
                                                                    : std::vector<practice::Question>();
  refusals_.resize(asked.size());
  // Tells a new exercise from a change of language. With three questions, a language change finds
  // three saved inputs and keeps them; Start has emptied inputs_, so 0 differs from 3 and both the
  // answers and the refusals begin blank.
  if (typed.size() != asked.size()) {
    typed.assign(asked.size(), QString());
    refusals_.assign(asked.size(), QString());
  }
  for (size_t i = 0; i < asked.size(); ++i) {
    const practice::Question& question = asked[i];
    QWidget* input = nullptr;
    if (question.What == practice::Ask::FaultKind) {
      auto* kinds = new QComboBox;
      // Sized to a short kind, not the longest: its list shows every kind in full, and the row never
      // widens the window past the room it was placed in beside the main window.
      kinds->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      kinds->setMinimumContentsLength(12);
      kinds->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);  // as wide as the answers typed
      // This item carries no data, so answering while it is selected passes an empty string to
      // Answer.
      kinds->addItem(Pick(english_, "— выберите —", "— choose —"));
      // The item shows the kind in the current language but carries its EventKindName as data.
      // Answer gets that name, so judging does not depend on the language shown.
      for (const EventKind kind : practice::kNamedKinds)
        kinds->addItem(Utf8(practice::KindText(kind, english_)), QString::fromLatin1(EventKindName(kind)));
      // With nothing saved the text is empty, toInt gives 0 and the prompt is selected.
      kinds->setCurrentIndex(typed[i].toInt());
      input = kinds;
    } else {
      auto* edit = new QLineEdit;
      edit->setPlaceholderText(Pick(english_, "метры", "metres"));
      edit->setText(typed[i]);
      // Captures the index, not the widget: the input is looked up when Enter is pressed.
      QObject::connect(edit, &QLineEdit::returnPressed, this, [this, i] { Answer(i, qobject_cast<QLineEdit*>(inputs_[i])->text()); });
      input = edit;
    }
    auto* answer = new QPushButton(Pick(english_, "Ответить", "Answer"));
    QObject::connect(answer, &QPushButton::clicked, this, [this, i] {
      if (auto* edit = qobject_cast<QLineEdit*>(inputs_[i])) return Answer(i, edit->text());
      Answer(i, qobject_cast<QComboBox*>(inputs_[i])->currentData().toString());
    });
    auto* verdict = PlainLabel();
    verdict->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->addWidget(input);
    row->addWidget(answer);
    auto* cell = new QVBoxLayout;
    cell->addLayout(row);
    cell->addWidget(verdict);
    // Adding the cell makes its widgets children of questionsBox_, which is how the next rebuild
    // can delete them with the row.
    questions_->addRow(Utf8(practice::AskText(question.What, english_)), cell);
    inputs_.push_back(input);
    answers_.push_back(answer);
    verdicts_.push_back(verdict);
  }
  // Comes last because it walks the verdicts and needs the other lists filled to the same length.
  ShowState();
}

// The button, the Enter key and outside callers all come through here, so the name check holds for
// each of them.
void PracticeWindow::Answer(size_t index, const QString& answer) {
  if (index >= verdicts_.size()) return;
  const QString name = learner->text().trimmed();
  if (name.isEmpty()) {
    learner->setFocus();
    // The name may just have been erased, so the hint and the buttons are brought up to date.
    ShowState();
    return;
  }
  session_.SetLearner(name.toStdString());
  UserSettings().setValue(kLearnerKey, name);
  // With a fixed offset from UTC the ISO text ends in something like +03:00; a plain local time
  // would be written without it.
  const QString when = QDateTime::currentDateTime().toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc())
                           .toString(Qt::ISODate);
  // Two times are passed: the wall clock as text, and Now() on the clock that the session's other
  // calls use.
  const practice::Taken taken = session_.Answer(index, answer.trimmed().toStdString(), when.toStdString(), Now());
  // Cleared on each answer, so that an earlier refusal does not go on covering the verdict.
  refusals_[index].clear();
  if (taken == practice::Taken::NotUnderstood)
    refusals_[index] = Pick(english_, "Ответ не понят: %1", "The answer is not understood: %1").arg(answer);
  // Not BuildQuestions: that would delete the button or input whose signal is still being handled.
  ShowState();
}

// Reads the label itself, so it returns a refusal where one is shown in place of the verdict.
QString PracticeWindow::VerdictText(size_t index) const {
  return index < verdicts_.size() ? verdicts_[index]->text() : QString();
}

void PracticeWindow::HandIn() {
  session_.HandIn();
  ShowState();
}

void PracticeWindow::Reveal() {
  practice::RevealedTrace trace;
  // The session is asked first, so no trace is made while the rules forbid revealing.
  if (!session_.Reveal(Now()) || !practice::RevealExercise(exercise(), trace)) return;
  plot->Show(trace, english_);
  legend_->setText(plot->Legend());
  revealed_->setText(Utf8(LineFileText(exercise().Line)));
  ShowState();
}

std::string PracticeWindow::ResultsCsv() const { return practice::ResultsCsv(session_.Records(), english_); }

QString PracticeWindow::SuggestedResultsName() const {
  return Utf8(practice::ResultsFileName(learner->text().trimmed().toStdString()));
}

void PracticeWindow::SaveResults() {
  const QString key = QStringLiteral("ResultsFolder");
  const QString suggested = QDir(DialogFolder(key, FileKind::Document)).filePath(SuggestedResultsName());
  const QString path = QFileDialog::getSaveFileName(this, Pick(english_, "Сохранить результаты", "Save results"),
                                                    suggested, QStringLiteral("CSV (*.csv)"));
  if (path.isEmpty()) return;
  RememberDialogFolder(key, path);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed save
  // leaves earlier results in place.
  QSaveFile out(path);
  const std::string csv = ResultsCsv();
  // A failed open or a short write skips the commit, and the temporary file is then discarded.
  if (!out.open(QIODevice::WriteOnly) || out.write(csv.data(), qint64(csv.size())) != qint64(csv.size()) ||
      !out.commit())
    WarnPlainly(this, Pick(english_, "Результаты не сохранены", "The results are not saved"),
                         path + QStringLiteral(": ") + out.errorString());
}

}  // namespace varek
