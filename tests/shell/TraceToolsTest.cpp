// SPDX-License-Identifier: GPL-3.0-or-later
// The stored-traces window's tools on Qt's offscreen platform: the VOP choice re-reading distances,
// the time axis, four records laid over one with their names, markers with their deltas, the cable
// test report as a PDF, and a library cable put into the image's cable table.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "CableLibrary.h"
#include "PlotScene.h"
#include "support/StoredTraces.h"
#include "traces/TracePlotWidget.h"
#include "traces/TraceViewer.h"

namespace varek {
namespace {

using test::TraceFixture;

QString Cell(QTableWidget* table, int row, int column) {
  QTableWidgetItem* item = table->item(row, column);
  return item ? item->text() : QString();
}

bool SceneSays(const TracePlotWidget* plot, const std::string& text) {
  const Scene scene = BuildScene(plot->model(), plot->width(), plot->height(), plot->english());
  for (const SceneText& shown : scene.texts)
    if (shown.text == text) return true;
  return false;
}

class TraceToolsTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder;
  QString image;

 private slots:
  void init() {
    image = folder.filePath(QStringLiteral("eeprom.bin"));
    std::vector<TraceFixture> traces;
    for (const char* name : {"LINE 1", "LINE 2", "LINE 3", "LINE 4", "LINE 5"}) {
      TraceFixture fixture{name, test::DefaultBlock(), 3, {}};
      fixture.block.Range = 19;                // 800 m, 512 units a sample
      fixture.block.ZeroCursor = 262144;       // 400 m
      fixture.block.MeasuringCursor = 196608;  // 300 m
      traces.push_back(fixture);
    }
    QVERIFY(!test::WriteImageWithTraces(image.toStdString(), traces, {{"\x90\x8a-75", 350}}));
  }

  void theVopChoiceReReadsTheDistancesAndLIsSigned() {
    TraceViewer viewer;
    viewer.OpenImage(image);
    QVERIFY2(viewer.readout->text().contains(QStringLiteral("L = -100.002 m    Δt = -1000.02 ns")),
             qPrintable(viewer.readout->text()));
    // The image's cable table comes first, then the library.
    QVERIFY(viewer.vopChoice->itemText(1).startsWith(QStringLiteral("РК-75 — 0.741")));
    const int rg58 = viewer.vopChoice->findText(QStringLiteral("RG-58 (solid PE) — 0.660"));
    QVERIFY(rg58 > 0);
    viewer.vopChoice->setCurrentIndex(rg58);
    QVERIFY2(viewer.readout->text().contains(QStringLiteral("L = -99.011 m    Δt = -1000.02 ns")),
             qPrintable(viewer.readout->text()));
    // The measuring cursor from the zero one, at 0.66; its time is the same at every VOP.
    QCOMPARE(Cell(viewer.readings, 0, 1), QStringLiteral("-99.011"));
    QCOMPARE(Cell(viewer.readings, 0, 2), QStringLiteral("-1000.02"));
    viewer.vopChoice->setCurrentIndex(0);
    QCOMPARE(Cell(viewer.readings, 0, 1), QStringLiteral("-100.002"));
    // The time axis: labels and title in time, the cursors read both.
    viewer.axisChoice->setCurrentIndex(1);
    QVERIFY(SceneSays(viewer.plot, "time, ns"));
    QCOMPARE(Cell(viewer.readings, 0, 2), QStringLiteral("-1000.02"));
    QCOMPARE(Cell(viewer.readings, 0, 3), QStringLiteral("-150.002"));  // the electrical length
    viewer.SetLanguage(false);
    QVERIFY(SceneSays(viewer.plot, "время, нс"));
    QVERIFY(viewer.readout->text().contains(QStringLiteral("L = -100.002 м    Δt = -1000.02 нс")));
  }

  void fourRecordsLaidOverOneEachWithItsNameAndThreeMarkers() {
    TraceViewer viewer;
    viewer.resize(1100, 700);
    viewer.OpenImage(image);
    for (int i = 1; i <= 4; ++i) viewer.overlays->item(i)->setCheckState(Qt::Checked);
    QCOMPARE(viewer.plot->model().traces().size(), size_t{5});
    for (const char* legend : {"1  LINE 1", "2  LINE 2", "3  LINE 3", "4  LINE 4", "5  LINE 5"})
      QVERIFY2(SceneSays(viewer.plot, legend), legend);
    // Markers: at the cursor, then the next peak and dip of the ramp's sawtooth.
    viewer.plot->SetCursorSample(0, 10);
    QVERIFY(viewer.plot->AddMarker());
    QVERIFY(viewer.plot->AddMarkerAtNext(true));
    QVERIFY(viewer.plot->AddMarkerAtNext(false));
    QCOMPARE(viewer.readings->rowCount(), 5);  // the two cursors and three markers
    QCOMPARE(Cell(viewer.readings, 2, 0), QStringLiteral("M1"));
    QCOMPARE(Cell(viewer.readings, 3, 4), QStringLiteral("255"));  // the ramp's top
    QCOMPARE(Cell(viewer.readings, 4, 4), QStringLiteral("0"));
    // The measuring cursor went on with each search: M3 is where it stands, M1 where it was.
    QCOMPARE(Cell(viewer.readings, 4, 6), QStringLiteral("0.000"));
    QVERIFY(Cell(viewer.readings, 2, 6).startsWith(QStringLiteral("-")));
    for (const char* label : {"M1", "M2", "M3"}) QVERIFY2(SceneSays(viewer.plot, label), label);
    viewer.readings->setCurrentCell(2, 0);
    viewer.plot->RemoveMarker(0);
    QCOMPARE(viewer.readings->rowCount(), 4);
  }

  void printsTheReportAsAOnePagePdf() {
    TraceViewer viewer;
    viewer.OpenImage(image);
    viewer.overlays->item(2)->setCheckState(Qt::Checked);
    viewer.plot->AddMarker();
    const QString pdf = folder.filePath(QStringLiteral("r.pdf"));
    QString error;
    QVERIFY2(!viewer.PrintReportTo(pdf, QStringLiteral("Drum 3"), false, error), qPrintable(error));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished());
    const QString said = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* expected : {"Cable test report", "1 LINE 1", "0.667 (K 1.500)", "800.01 m", "-100.002", "M1",
                                 "Overlaid record", "3 LINE 3", "Drum 3"})
      QVERIFY2(said.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + " in\n" + said));
    viewer.SetLanguage(false);
    QVERIFY(!viewer.PrintReportTo(pdf, QString(), true, error));
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished());
    QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Протокол измерения кабеля")));
  }

  void putsALibraryCableIntoTheImagesCableTable() {
    TraceViewer viewer;
    viewer.OpenImage(image);
    QCOMPARE(viewer.library->rowCount(), static_cast<int>(CableLibrary().size()));
    const int row = static_cast<int>(FindLibraryCable("CAT5E") - CableLibrary().data());
    QString error;
    QVERIFY2(!viewer.AddLibraryCable(row, error), qPrintable(error));
    QCOMPARE(viewer.cables->rowCount(), 2);
    QCOMPARE(Cell(viewer.cables, 1, 1), QStringLiteral("CAT5E"));
    QCOMPARE(Cell(viewer.cables, 1, 2), QStringLiteral("515"));
    QVERIFY(viewer.vopChoice->findText(QStringLiteral("CAT5E — 0.660")) > 0);  // offered at once
  }
};

}  // namespace
}  // namespace varek

QTEST_MAIN(varek::TraceToolsTest)
#include "TraceToolsTest.moc"
