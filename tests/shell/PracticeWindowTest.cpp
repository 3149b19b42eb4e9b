// SPDX-License-Identifier: GPL-3.0-or-later
// The practice panel on the offscreen platform: the exercise's line reaches the inputs, answers are
// judged and kept, the line is revealed, the texts follow the language.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "Generator.h"
#include "line/LineData.h"
#include "line/LineDescription.h"
#include "line/Reflections.h"
#include "practice/PracticeWindow.h"

namespace varek {

class PracticeWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The learner's name is remembered in the settings: the tests keep theirs apart.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void TheExerciseLineReachesTheInputsAndAnswersAreJudged() {
    LineData connected;
    QString name;
    int connections = 0;
    PracticeWindow window(nullptr, [&](const LineData& line, const QString& shown) {
      connected = line, name = shown, ++connections;
    });
    window.SetLanguage(true);
    window.learner->setText(QStringLiteral("Ivanov"));
    QVERIFY(window.StartGenerated(2, 17));
    QCOMPARE(connected.SetsVop, uint16_t(kDefaultVop));
    QCOMPARE(connections, 1);
    QCOMPARE(name, QStringLiteral("Exercise 2 · 17"));
    LineData expected;
    std::string error;
    QVERIFY(BuildLine(window.exercise().Line, expected, error));
    QCOMPARE(connected.Inputs[0].Count, expected.Inputs[0].Count);
    for (uint32_t i = 0; i < expected.Inputs[0].Count; ++i)
      QCOMPARE(connected.Inputs[0].Events[i].Start, expected.Inputs[0].Events[i].Start);

    const auto& questions = window.exercise().Questions;
    QCOMPARE(questions.size(), size_t(2));
    window.Answer(0, QString::number(questions[0].TruthMetres * 1.1, 'f', 3));
    window.Answer(0, QString::number(questions[0].TruthMetres, 'f', 3));
    window.Answer(1, QStringLiteral("far away"));
    QVERIFY(window.VerdictText(0).startsWith(QStringLiteral("correct (truth: ")));
    QVERIFY(window.VerdictText(1).startsWith(QStringLiteral("The answer is not understood")));
    // Two answers kept, the second the second try; an answer not understood is not counted.
    QCOMPARE(window.results().size(), size_t(2));
    QCOMPARE(window.results()[1].Tries, 2u);
    QVERIFY(!window.results()[0].Judged.Correct);

    window.Reveal();
    QCOMPARE(window.plot->trace().Samples.size(), size_t(128));
    // Every event of the description marked, a stretch or a tap twice.
    QVERIFY(window.plot->trace().Markers.size() >= window.exercise().Line.Inputs[0].Count);

    window.SetLanguage(false);
    QVERIFY(window.VerdictText(0).startsWith(QStringLiteral("верно (на самом деле: ")));  // in the new language
    QCOMPARE(window.windowTitle(), QStringLiteral("Практика"));
    QCOMPARE(window.SuggestedResultsName(), QStringLiteral("practice-results-Ivanov.csv"));
    QVERIFY(QString::fromStdString(window.ResultsCsv()).contains(QStringLiteral(",Ivanov,")));

    // The next exercise shows its own questions only, nothing typed or judged before.
    QVERIFY(window.StartGenerated(2, 18));
    QCOMPARE(window.VerdictText(0), QString());
    for (QLineEdit* edit : window.findChildren<QLineEdit*>())
      if (edit != window.learner && !qobject_cast<QSpinBox*>(edit->parent())) QCOMPARE(edit->text(), QString());
  }

  // The kind's choice is as wide as a short kind, in either language: the longest would widen the
  // window past the screen's edge beside the main window.
  void TheKindsChoiceDoesNotWidenTheWindow() {
    for (const bool english : {false, true}) {
      PracticeWindow window(nullptr, [](const LineData&, const QString&) {});
      window.SetLanguage(english);
      QVERIFY(window.StartGenerated(4, 1));
      QComboBox* kinds = nullptr;
      for (QComboBox* choice : window.findChildren<QComboBox*>())
        if (choice->isVisibleTo(&window)) kinds = choice;  // not the hidden choice of a file's exercises
      QVERIFY(kinds);
      int longest = 0;
      for (int i = 0; i < kinds->count(); ++i)
        longest = std::max(longest, kinds->fontMetrics().horizontalAdvance(kinds->itemText(i)));
      QVERIFY(kinds->sizeHint().width() < longest);
    }
  }

  // The revealed plot's numbers never overlap, whatever the exercise: close events are stacked.
  void TheRevealedPlotsNumbersNeverOverlap() {
    PracticeWindow window(nullptr, [](const LineData&, const QString&) {});
    window.SetLanguage(true);
    window.plot->resize(520, 220);
    int stacked = 0;
    for (uint32_t level = 1; level <= practice::kLevels; ++level) {
      for (uint32_t seed = 0; seed < 12; ++seed) {
        QVERIFY(window.StartGenerated(level, seed));
        window.Reveal();
        const std::vector<QRectF> boxes = window.plot->NumberBoxes();
        QCOMPARE(boxes.size(), window.plot->trace().Markers.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
          stacked += boxes[i].top() > boxes.front().top() || boxes[i].top() < boxes.front().top();
          for (size_t j = i + 1; j < boxes.size(); ++j)
            QVERIFY2(!boxes[i].intersects(boxes[j]), qPrintable(QStringLiteral("%1-%2").arg(level).arg(seed)));
        }
        QCOMPARE(window.plot->Legend().count(QLatin1Char('\n')) + 1, int(boxes.size()));
      }
    }
    QVERIFY(stacked > 0);  // the grid has events close enough to need it
  }

  void AnExamFileHidesTheTruthUntilHandedInAndSaysItsTitle() {
    QTemporaryDir folder;
    QFile exercises(folder.filePath(QStringLiteral("exam.toml")));
    QVERIFY(exercises.open(QIODevice::WriteOnly));
    exercises.write("title_en = \"Test 1\"\nmode = \"exam\"\n[[exercise]]\nlevel = 3\nseed = 4\n");
    exercises.close();
    PracticeWindow window(nullptr, [](const LineData&, const QString&) {});
    window.SetLanguage(true);
    window.learner->setText(QString());
    QVERIFY(window.OpenExerciseFile(exercises.fileName()));
    bool titled = false;
    for (QLabel* label : window.findChildren<QLabel*>()) titled = titled || label->text() == QStringLiteral("Test 1");
    QVERIFY(titled);
    // No name, no answer.
    window.Answer(0, QStringLiteral("100"));
    QVERIFY(window.results().empty());
    window.learner->setText(QStringLiteral("Петрова"));
    window.Answer(0, QStringLiteral("100"));
    window.Answer(0, QStringLiteral("200"));
    QCOMPARE(window.results().size(), size_t(1));
    QVERIFY(window.VerdictText(0).startsWith(QStringLiteral("answer taken: 100.000 m")));
    QVERIFY(!window.VerdictText(0).contains(QStringLiteral("truth")));
    QVERIFY(window.handIn->isVisible() || !window.isVisible());
    QVERIFY(!window.reveal->isEnabled());
    window.HandIn();
    QVERIFY(window.reveal->isEnabled());
    QVERIFY(window.VerdictText(0).contains(QStringLiteral("truth: ")));
    QVERIFY(QString::fromStdString(window.ResultsCsv()).contains(QStringLiteral(",Test 1,exam,1,")));
  }

  void AnExerciseFileOffersItsExercisesAndReadsItsLinesBesideIt() {
    QTemporaryDir folder;
    QFile line(folder.filePath(QStringLiteral("short.toml")));
    QVERIFY(line.open(QIODevice::WriteOnly));
    line.write("name = \"Short\"\n[[input1]]\nkind = \"short\"\nat_m = 300\n");
    line.close();
    QFile exercises(folder.filePath(QStringLiteral("exercises.toml")));
    QVERIFY(exercises.open(QIODevice::WriteOnly));
    exercises.write("title_en = \"Test\"\n[[exercise]]\ntitle_en = \"Where is the short?\"\nline = \"short.toml\"\n"
                    "[[exercise.question]]\nask = \"fault\"\ntruth_m = 300\n[[exercise]]\nlevel = 1\nseed = 5\n");
    exercises.close();

    QString name;
    PracticeWindow window(nullptr, [&](const LineData&, const QString& shown) { name = shown; });
    window.SetLanguage(true);
    window.learner->setText(QStringLiteral("Ivanov"));
    QVERIFY(window.OpenExerciseFile(exercises.fileName()));
    QCOMPARE(window.fileExercises->count(), 2);
    QCOMPARE(name, QStringLiteral("Where is the short?"));
    window.Answer(0, QStringLiteral("301"));
    QVERIFY(window.VerdictText(0).startsWith(QStringLiteral("correct")));
    emit window.fileExercises->activated(1);
    QCOMPARE(name, QStringLiteral("Exercise 1 · 5"));
  }
};

}  // namespace varek

QTEST_MAIN(varek::PracticeWindowTest)
#include "PracticeWindowTest.moc"
