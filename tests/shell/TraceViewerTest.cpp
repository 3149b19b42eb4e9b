// SPDX-License-Identifier: GPL-3.0-or-later
// The stored-traces window on Qt's offscreen platform: listing an image's records and cable table,
// plotting one at its full number of samples, laying a second over it, moving the cursors with the
// mouse, exporting three files, following the file when records are added, and retrying a read that
// finds the image unreadable.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>

#include "Messages.h"
#include "ImageEdit.h"
#include "TracePlot.h"
#include "storage/MemoryLock.h"
#include "support/StoredTraces.h"
#include "traces/TracePlotWidget.h"
#include "platform/FileFolders.h"
#include "platform/SettingsKey.h"
#include "traces/TraceViewer.h"

namespace varek {
namespace {

using test::TraceFixture;

// "Кабель 1" and "РК-75" in the display's code page.
const std::string kCableName = "\x8a\xa0\xa1\xa5\xab\xec 1";
const std::string kCoaxName = "\x90\x8a-75";

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Cell(QTableWidget* table, int row, int column) {
  QTableWidgetItem* item = table->item(row, column);
  return item ? item->text() : QString();
}

// The metres shown at the plot's left and right edges, and the pixel of a distance.
double FromMetres(const TracePlotWidget* plot) { return plot->model().AxisValue(plot->model().from()); }
double ToMetres(const TracePlotWidget* plot) { return plot->model().AxisValue(plot->model().to()); }
double XAt(const TracePlotWidget* plot, double metres) {
  return XOfUnits(plot->model(), plot->dataRect(), metres / plot->model().AxisValue(1.0));
}

// A plain press and release of `button` at `x` in the middle height of the plot, or a drag to `toX`.
void Mouse(QWidget* widget, Qt::MouseButton button, double x, double toX = -1) {
  const double y = widget->height() / 2.0;
  const auto send = [&](QEvent::Type type, double at, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at, y), widget->mapToGlobal(QPointF(at, y)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
  };
  send(QEvent::MouseButtonPress, x, button);
  if (toX >= 0) send(QEvent::MouseMove, toX, button);
  send(QEvent::MouseButtonRelease, toX >= 0 ? toX : x, Qt::NoButton);
}

class TraceViewerTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder;
  QString image;

 private slots:
  void init() {
    image = folder.filePath(QStringLiteral("eeprom.bin"));
    TraceFixture line{"Line 7", test::DefaultBlock(), 3, {}};
    TraceFixture cable{kCableName, test::DefaultBlock(), 0, std::vector<uint8_t>(128, 100)};
    QVERIFY(!test::WriteImageWithTraces(image.toStdString(), {line, cable}, {{kCoaxName, 500}}));
  }

  void listsRecordsAndCablesAndPlotsTheFirstWhole() {
    const QByteArray before = Contents(image);
    TraceViewer viewer;
    viewer.OpenImage(image);
    QCOMPARE(viewer.records->rowCount(), 2);
    QCOMPARE(Cell(viewer.records, 0, 1), QStringLiteral("Line 7"));
    QCOMPARE(Cell(viewer.records, 0, 2), QStringLiteral("x8"));
    QCOMPARE(Cell(viewer.records, 0, 3), QStringLiteral("200.00 m"));
    QCOMPARE(Cell(viewer.records, 0, 4), QStringLiteral("5 pages, 2.0%"));
    QCOMPARE(Cell(viewer.records, 1, 1), QStringLiteral("Кабель 1"));
    QCOMPARE(viewer.cables->rowCount(), 1);
    QCOMPARE(Cell(viewer.cables, 0, 1), QStringLiteral("РК-75"));
    QCOMPARE(Cell(viewer.cables, 0, 4), QStringLiteral("0.667"));

    const PlotModel& model = viewer.plot->model();
    QVERIFY(!model.empty());
    QCOMPARE(model.first().samples.size(), size_t{1024});
    QCOMPARE(FromMetres(viewer.plot), 0.0);
    QCOMPARE(QString::fromStdString(DistanceText(static_cast<float>(ToMetres(viewer.plot)))), QStringLiteral("199.808"));  // sample 1023, 130944 units
    QCOMPARE(viewer.readout->text(),
             QStringLiteral("Measuring cursor: 100.002 m    Zero cursor: 0.000 m    L = 100.002 m    Δt = 1000.02 ns"));
    // A switch of language rewrites everything at once: counts, cursors, the plot's labels.
    viewer.SetLanguage(false);
    QCOMPARE(Cell(viewer.records, 0, 4), QStringLiteral("5 страниц, 2.0%"));
    QCOMPARE(viewer.readout->text(),
             QStringLiteral("Измерительный курсор: 100.002 м    Нулевой курсор: 0.000 м    L = 100.002 м    Δt = 1000.02 нс"));
    QVERIFY(!viewer.plot->english());
    QCOMPARE(Contents(image), before);
  }

  void overlaysASecondRecordWithItsDifference() {
    TraceViewer viewer;
    viewer.OpenImage(image);
    QVERIFY(!viewer.difference->isEnabled());
    viewer.overlays->item(1)->setCheckState(Qt::Checked);
    QCOMPARE(viewer.plot->model().traces().size(), size_t{2});
    QCOMPARE(viewer.plot->model().traces()[1]->name, std::string("Кабель 1"));
    QVERIFY(!viewer.plot->model().difference());
    viewer.difference->setChecked(true);
    QVERIFY(viewer.plot->model().difference());
    viewer.records->setCurrentCell(1, 0);  // the overlay stays while the first record changes...
    QCOMPARE(viewer.plot->model().first().samples.size(), size_t{128});
    QCOMPARE(viewer.plot->model().traces().size(), size_t{1});  // ...but is not laid over itself
    viewer.records->setCurrentCell(0, 0);
    QCOMPARE(viewer.plot->model().traces().size(), size_t{2});
  }

  void theMouseMovesCursorsZoomsAndPans() {
    TraceViewer viewer;
    viewer.resize(1000, 500);
    viewer.show();
    viewer.OpenImage(image);
    TracePlotWidget* plot = viewer.plot;
    const ExportedTrace& trace = plot->model().first();
    const double width = plot->width();
    // A left click puts the measuring cursor on the nearest sample, a right click the zero cursor.
    Mouse(plot, Qt::LeftButton, XAt(plot, 150.0));
    const uint32_t measuring = plot->cursorSample(0);
    QCOMPARE(measuring, NearestSample(trace, 150.0f));
    Mouse(plot, Qt::RightButton, XAt(plot, 50.0));
    const uint32_t zero = plot->cursorSample(1);
    QCOMPARE(zero, NearestSample(trace, 50.0f));
    const QString between = QString::fromStdString(
        DistanceText(MetresBetween(trace, trace.positions[measuring], trace.positions[zero])));
    QVERIFY2(viewer.readout->text().contains(QStringLiteral("L = %1 m").arg(between)), qPrintable(viewer.readout->text()));
    // Dragging a cursor moves it; the view stays.
    Mouse(plot, Qt::LeftButton, XAt(plot, trace.distances[measuring]), XAt(plot, 120.0));
    QCOMPARE(plot->cursorSample(0), NearestSample(trace, 120.0f));
    QCOMPARE(FromMetres(plot), 0.0);
    // The wheel zooms in around the pointer; dragging elsewhere pans, never past the record's ends.
    const QPointF at(XAt(plot, 100.0), plot->height() / 2);
    QWheelEvent wheel(at, plot->mapToGlobal(at), QPoint(), QPoint(0, 360), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(plot, &wheel);
    const double span = ToMetres(plot) - FromMetres(plot);
    QVERIFY(span < 199.808 * 0.6);
    QVERIFY(qAbs(XAt(plot, 100.0) - at.x()) < 1);
    Mouse(plot, Qt::LeftButton, width / 2 + 37, width / 2 - 200);
    QVERIFY(FromMetres(plot) > 100.0 - span / 2);
    QVERIFY(qAbs(ToMetres(plot) - FromMetres(plot) - span) < 1e-6);
    Mouse(plot, Qt::LeftButton, width / 2 + 37, width * 10);
    QCOMPARE(FromMetres(plot), 0.0);
  }

  void exportsTheSelectionInThreeFormats() {
    TraceViewer viewer;
    viewer.OpenImage(image);
    viewer.overlays->item(1)->setCheckState(Qt::Checked);
    const QString csv = folder.filePath(QStringLiteral("a.csv")), png = folder.filePath(QStringLiteral("a.png")),
                  svg = folder.filePath(QStringLiteral("a.svg"));
    QString error;
    QVERIFY(!viewer.ExportTo(csv, QStringLiteral("csv"), error));
    QVERIFY(!viewer.ExportTo(png, QStringLiteral("png"), error));
    QVERIFY(!viewer.ExportTo(svg, QStringLiteral("svg"), error));
    QVERIFY(Contents(csv).startsWith("# name: Line 7\n"));
    // The record's settings, the VOP, the overlay, both cursors, L; then a row per sample of the longer.
    QCOMPARE(Contents(csv).count('\n'), 14 + 1 + 1 + 2 + 1 + 1 + 1024);
    QVERIFY(Contents(csv).contains("\ndistance_m_1,time_ns_1,sample_1,distance_m_2,time_ns_2,sample_2\n"));
    // Both pairs of cursors, each named: the record's stored ones and the ones set in this window.
    QVERIFY(Contents(csv).contains("# stored measuring cursor: "));
    QVERIFY(Contents(csv).contains("# viewer measuring cursor: "));
    QVERIFY(Contents(csv).contains("# viewer cursor distance: L = "));
    QVERIFY(Contents(png).startsWith("\x89PNG"));
    QVERIFY(Contents(svg).contains("Кабель 1"));  // the overlaid record's name in the legend
    QVERIFY(viewer.ExportTo(folder.filePath(QStringLiteral("missing/a.svg")), QStringLiteral("svg"), error));
    QVERIFY2(error.contains(QStringLiteral("cannot be written: no such file")), qPrintable(error));
    viewer.SetLanguage(false);  // the reason follows the window's language
    QVERIFY(viewer.ExportTo(folder.filePath(QStringLiteral("missing/a.svg")), QStringLiteral("svg"), error));
    QVERIFY2(error.contains(QStringLiteral("не записывается: нет такого файла")), qPrintable(error));
    viewer.SetLanguage(true);

    // Zoomed in, the SVG's lines stay inside the plot's frame, as the PNG's do.
    viewer.plot->ZoomAt(300, 0.1);
    QVERIFY(!viewer.ExportTo(svg, QStringLiteral("svg"), error));
    const SceneRect data = PlotDataRect(viewer.plot->model(), 1200, 600);
    const QRectF frame(QPointF(data.left, data.top), QPointF(data.right, data.bottom));
    const QString text = QString::fromUtf8(Contents(svg));
    const QRegularExpression path(QStringLiteral("<path[^>]*d=\"([^\"]*)\""));
    int points = 0;
    for (auto match = path.globalMatch(text); match.hasNext();) {
      const QStringList numbers = match.next().captured(1).split(QRegularExpression(QStringLiteral("[^0-9.\\-]+")),
                                                               Qt::SkipEmptyParts);
      for (int i = 0; i + 1 < numbers.size(); i += 2) {
        const QPointF at(numbers[i].toDouble(), numbers[i + 1].toDouble());
        if (at.x() < 0 || at.y() < 0) continue;
        ++points;
        QVERIFY2(at.x() >= frame.left() - 0.01 && at.x() <= frame.right() + 0.01,
                 qPrintable(QStringLiteral("x %1 outside %2..%3").arg(at.x()).arg(frame.left()).arg(frame.right())));
      }
    }
    QVERIFY(points > 0);
  }

  void followsTheFileWhenTheInstrumentCommits() {
    TraceViewer viewer;
    viewer.OpenImage(image);
    viewer.records->setCurrentCell(1, 0);
    QVERIFY(!test::AppendTraces(image.toStdString(), {{"New", test::DefaultBlock(), 6, {}}}));
    QTRY_COMPARE(viewer.records->rowCount(), 3);
    QCOMPARE(Cell(viewer.records, 2, 1), QStringLiteral("New"));
    QCOMPARE(viewer.records->currentRow(), 1);  // the selection stays
    viewer.records->setCurrentCell(2, 0);
    QCOMPARE(viewer.plot->model().first().samples.size(), size_t{8192});
  }

  void retriesAReadThatFindsTheImageUnreadable() {
    TraceViewer viewer;
    viewer.OpenImage(image);
    const QByteArray sound = Contents(image);
    QByteArray torn = sound;
    torn.fill('\0', 256 * 256);  // no root page at all for a moment
    const auto write = [&](const QByteArray& bytes) {
      QFile file(image);
      QVERIFY(file.open(QIODevice::ReadWrite));
      file.write(bytes);
    };
    write(torn);
    viewer.Reload();
    QVERIFY(!viewer.status->text().startsWith(QStringLiteral("Cannot")));
    QCOMPARE(viewer.records->rowCount(), 2);  // the last good state stays meanwhile
    write(sound);
    QTRY_VERIFY(viewer.status->text().contains(QStringLiteral("2 records")));
    // An image that stays unreadable is reported once the retries are spent.
    write(torn);
    viewer.Reload();
    QTRY_VERIFY_WITH_TIMEOUT(viewer.status->text().startsWith(QStringLiteral("Cannot show the image")),
                             TraceViewer::kRetries * TraceViewer::kRetryInterval * 3);
    QCOMPARE(viewer.records->rowCount(), 0);
  }

  void opensAnyImageAndSaysWhyOneCannotBeShown() {
    TraceViewer viewer;
    viewer.OpenImage(folder.filePath(QStringLiteral("none.bin")));
    QTRY_VERIFY_WITH_TIMEOUT(viewer.status->text().endsWith(QStringLiteral("none.bin: no such file")),
                             TraceViewer::kRetries * TraceViewer::kRetryInterval * 3);
    viewer.OpenImage(image);
    QCOMPARE(viewer.records->rowCount(), 2);
  }

  // Counts read as words agree with them, an empty cable table says so, and "Fit" undoes a zoom.
  void countsTheEmptyCableTableAndFit() {
    TraceViewer viewer;
    viewer.OpenImage(image);
    QVERIFY2(viewer.status->text().endsWith(QStringLiteral(": 2 records, 1 cable entry")), qPrintable(viewer.status->text()));
    const double from = viewer.plot->model().from(), to = viewer.plot->model().to();
    viewer.plot->ZoomAt(100, 0.25);
    QVERIFY(viewer.plot->model().to() - viewer.plot->model().from() < to - from);
    viewer.plot->Fit();
    QCOMPARE(viewer.plot->model().from(), from);
    QCOMPARE(viewer.plot->model().to(), to);
    Reason why;
    QVERIFY2(!DeleteFromImage(image.toStdString(), ImageEntry::Cable, 1, why), Word(why, true).c_str());
    viewer.Reload();
    QVERIFY(viewer.status->text().endsWith(QStringLiteral(": 2 records, 0 cable entries")));
    QCOMPARE(Cell(viewer.cables, 0, 1), QStringLiteral("The cable table is empty."));
  }

  // Delete and rename go through the disk tool's code: never while an instrument holds the image,
  // and the list shows the change at once.
  void deletesAndRenamesTheSelectedRecordUnlessAnInstrumentHoldsTheImage() {
    TraceViewer viewer;
    viewer.SetLanguage(false);
    viewer.OpenImage(image);
    viewer.records->setCurrentCell(1, 0);
    QString error;
    {
      MemoryLock running;
      QCOMPARE(running.Acquire(image.toStdString()), MemoryLock::Result::Locked);
      QVERIFY(viewer.DeleteSelected(error));
      // Worded as the window's texts are, in the instrument's language (Russian here).
      QVERIFY2(error.contains(QString::fromStdString(Message(MessageId::MemoryInUse, false))), qPrintable(error));
      QCOMPARE(viewer.records->rowCount(), 2);
    }
    QVERIFY2(!viewer.RenameSelected(QStringLiteral("ЛИНИЯ 2"), error), qPrintable(error));
    QCOMPARE(Cell(viewer.records, 1, 1), QStringLiteral("ЛИНИЯ 2"));
    QVERIFY(viewer.RenameSelected(QStringLiteral("линия"), error));  // small letters are not offered
    QVERIFY2(error.startsWith(QStringLiteral("«л» не может быть в имени")), qPrintable(error));
    viewer.records->setCurrentCell(0, 0);
    QVERIFY2(!viewer.DeleteSelected(error), qPrintable(error));
    QCOMPARE(viewer.records->rowCount(), 1);
    QCOMPARE(Cell(viewer.records, 0, 1), QStringLiteral("ЛИНИЯ 2"));
  }

  // The dialogs open in the folder last chosen while it is an ordinary one the user may write in,
  // else in the user's Pictures or Documents, else at home; never in the kernel's file systems.
  void dialogFoldersAreOrdinaryWritableOnes() {
    QTemporaryDir home;
    const QString pictures = home.filePath(QStringLiteral("Bilder")), documents = home.filePath(QStringLiteral("Dokumente"));
    QVERIFY(QDir().mkpath(pictures) && QDir().mkpath(documents) && QDir().mkpath(home.filePath(QStringLiteral(".config"))));
    QFile dirs(home.filePath(QStringLiteral(".config/user-dirs.dirs")));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    dirs.close();
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath(QStringLiteral(".config")));
    const QString file = home.filePath(QStringLiteral("a-file"));
    QFile(file).open(QIODevice::WriteOnly);
    const QString chosen = home.filePath(QStringLiteral("chosen"));
    QVERIFY(QDir().mkpath(chosen));

    struct Case {
      QString remembered;
      FileKind kind;
      QString opens;
    } cases[] = {
        {QString(), FileKind::Picture, pictures},
        {QString(), FileKind::Document, documents},
        {chosen, FileKind::Picture, chosen},
        {QStringLiteral("/proc"), FileKind::Document, documents},
        {QStringLiteral("/proc/self/fd"), FileKind::Document, documents},
        {QStringLiteral("/sys/kernel"), FileKind::Picture, pictures},
        {QStringLiteral("/dev"), FileKind::Picture, pictures},
        {home.filePath(QStringLiteral("gone")), FileKind::Document, documents},
        {file, FileKind::Document, documents},
    };
    for (const Case& c : cases) {
      RememberDialogFolder(QStringLiteral("TestFolder"), c.remembered + QStringLiteral("/x.csv"));
      if (c.remembered.isEmpty()) UserSettings().remove(QStringLiteral("TestFolder"));
      QCOMPARE(DialogFolder(QStringLiteral("TestFolder"), c.kind), c.opens);
    }
    QVERIFY(QDir(documents).removeRecursively());
    QCOMPARE(DialogFolder(QStringLiteral("TestFolder"), FileKind::Document), home.path());

    qputenv("HOME", oldHome);
    oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
  }
};

}  // namespace
}  // namespace varek

QTEST_MAIN(varek::TraceViewerTest)
#include "TraceViewerTest.moc"
