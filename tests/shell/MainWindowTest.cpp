// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on Qt's offscreen platform: start-up, geometry, the key areas and arrow keys, the LCD
// colours, help, and the life of the instrument thread from the first tick to the close.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QCloseEvent>
#include <QPaintEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QLabel>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextStream>
#include <functional>
#include <sys/stat.h>

#include "FrontPanelLayout.h"
#include "lines/LineEditor.h"
#include "Main.h"
#include "line/LineDistance.h"
#include "line/LineFile.h"
#include "lines/LineChoice.h"
#include "PanelButton.h"
#include "core/Instrument.h"
#include "help/GuideWindow.h"
#include "help/HelpFile.h"
#include "help/HelpWindow.h"
#include "io/Display.h"
#include "io/LcdReader.h"
#include "io/LcdSpeech.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/Registry.h"
#include "platform/ResourceFormat.h"
#include "platform/SettingsKey.h"
#include "storage/MemoryLock.h"
#include "support/FileSizeLimit.h"
#include "support/Lcd.h"
#include "support/StoredTraces.h"
#include "traces/TracePlotWidget.h"
#include "traces/TraceViewer.h"

using namespace std::chrono_literals;

namespace varek {
namespace {

struct RecordedBox {
  QString text;
  QString caption;
  bool operator==(const RecordedBox&) const = default;
};

class RecordingMessageBoxes final : public MessageBoxes {
 public:
  void Error(QWidget*, const QString& text, const QString& caption) override { boxes.push_back({text, caption}); }
  QList<RecordedBox> boxes;
};

// One window with its own user settings, recorded message boxes and a virtual clock.
struct Window {
  explicit Window(const QString& commandLine = {}, bool registered = true) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    if (registered) WriteUserValue(QStringLiteral("AppPath"), VAREK_TEST_APP_DIR);
    form = std::make_unique<TMainVarek>(messages, clock, commandLine);
    form->LTimer->stop();  // the tests tick by hand
  }
  // Runs the first timer tick and the start request it posts.
  void StartInstrument() {
    form->LTimerTimer();
    QCoreApplication::sendPostedEvents(form.get(), TMainVarek::StartRequest);
  }
  Panel& panel() { return form->panel; }
  // Shows the window; the help opens beside it right after.
  void Show() {
    form->show();
    QCoreApplication::processEvents();
  }

  QTemporaryDir settings;
  RecordingMessageBoxes messages;
  VirtualClock clock;
  std::unique_ptr<TMainVarek> form;
};

QColor PixelAt(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// A resource container of the program's format holding the given resources.
QByteArray Container(const QList<QPair<uint32_t, QByteArray>>& resources) {
  QByteArray out(resources::kMagic, sizeof resources::kMagic);
  const auto word = [&](uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.append(static_cast<char>((value >> shift) & 0xFFu));
  };
  word(static_cast<uint32_t>(resources.size()));
  uint32_t offset = static_cast<uint32_t>(resources::kHeaderSize + resources::kEntrySize * resources.size());
  for (const auto& [id, data] : resources) {
    word(id);
    word(offset);
    word(static_cast<uint32_t>(data.size()));
    offset += static_cast<uint32_t>(data.size());
  }
  for (const auto& resource : resources) out.append(resource.second);
  return out;
}

struct AtExit {
  std::function<void()> run;
  ~AtExit() { run(); }
};

// A scratch folder made the current one, holding an image with one stored trace of zoom step k.
struct FolderWithTrace {
  explicit FolderWithTrace(uint8_t k) {
    QDir::setCurrent(folder.path());
    written = !test::WriteImageWithTraces("eeprom.bin", {{"Line 7", test::DefaultBlock(), k, {}}});
  }
  ~FolderWithTrace() { QDir::setCurrent(before); }
  QTemporaryDir folder;
  const QString before = QDir::currentPath();
  bool written = false;
};

// Counts the paints of a widget, and those that cover `whole` (when given).
class FrameCounter final : public QObject {
 public:
  FrameCounter(QWidget* widget, int& count, int* covering = nullptr, QRect whole = {})
      : count_(count), covering_(covering), whole_(whole) {
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Paint) return false;
    ++count_;
    if (covering_ && QRegion(whole_).subtracted(static_cast<QPaintEvent*>(e)->region()).isEmpty()) ++*covering_;
    return false;
  }

 private:
  int& count_;
  int* covering_;
  QRect whole_;
};

void WriteFile(const QString& path, const QByteArray& data) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(data);
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void startsWithThePanelPictureAndItsLayout() {
    Window w;
    QVERIFY(w.messages.boxes.isEmpty());
    QVERIFY(!w.form->TerminateRequested());
    QCOMPARE(w.form->PanelPicture.size(), QSize(749, 481));
    QCOMPARE(w.form->size(), QSize(792, 501));
    QCOMPARE(w.form->LcdRect, QRect(QPoint(69, 148), QPoint(324, 275)));
    QCOMPARE(w.form->KeyRect[0], QRect(96, 440, 43, 43));
    QCOMPARE(w.form->KeyRect[1], QRect(177, 440, 43, 43));
    QCOMPARE(w.form->KeyRect[2], QRect(258, 440, 43, 43));
    QCOMPARE(w.form->HelpBtn->geometry(), QRect(352, 450, 76, 22));
    QCOMPARE(w.form->windowTitle(), QStringLiteral("Виртуальный прибор VAREK"));
    QCOMPARE(w.form->HelpBtn->text(), QStringLiteral("Справка"));
    QVERIFY(!w.form->Help->isVisible());  // it opens beside the window once the window shows
    w.Show();
    QVERIFY(w.form->Help->isVisible());
    QCOMPARE(w.form->Help->CurrentTopic(), 100);
    // Beside the panel, never over its controls (the offscreen screen is too small for more).
    QVERIFY(!w.form->Help->geometry().intersects(layout::ControlsRect().translated(w.form->geometry().topLeft())));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QCOMPARE(w.form->pos(), layout::WindowPosition(screen, QSize(792, 501)));
  }

  // The three keys of the window stand in the one well the panel draws, in either language their
  // labels clear of their edges.
  void thePanelKeysStandInTheirWell() {
    Window w;
    for (const uint8_t language : {uint8_t{0}, uint8_t{1}}) {
      w.panel().ShownLanguage = language;
      w.form->LTimerTimer();
      for (const PanelButton* key : {w.form->HelpBtn, w.form->TracesBtn, w.form->PracticeBtn}) {
        QVERIFY2(layout::kPanelKeysWell.contains(key->geometry()), qPrintable(key->text()));
        QVERIFY2(key->fontMetrics().horizontalAdvance(key->text()) + 2 * 6 <= key->width(), qPrintable(key->text()));
      }
    }
  }

  void windowPosition_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("wide screen: centred on its left half") << QSize(1920, 1080) << QPoint(84, 289);
    QTest::newRow("very wide screen") << QSize(2560, 1440) << QPoint(244, 469);
    QTest::newRow("1024 wide: the formula gives -140, clamped") << QSize(1024, 768) << QPoint(0, 133);
    QTest::newRow("low screen: top -50, clamped") << QSize(1280, 400) << QPoint(0, 0);
  }
  void windowPosition() {
    QFETCH(QSize, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(layout::WindowPosition(screen, QSize(792, 501)), expected);
  }

  void startupFailures_data() {
    QTest::addColumn<QString>("settings");   // the settings file's text; "-" for no settings key at all
    QTest::addColumn<QString>("container");  // "good", "none", "no-picture", "damaged"
    QTest::addColumn<QStringList>("boxes");  // text|caption of each message box in order
    QTest::addColumn<bool>("terminates");
    const QString appPath = QStringLiteral("[General]\nAppPath=%1\n");
    const QString library = QStringLiteral("Не могу загрузить VAREK.dll!|Ошибка!");
    QTest::newRow("all present") << appPath << "good" << QStringList{} << false;
    QTest::newRow("the settings file of an earlier version, moved into place")
        << QStringLiteral("earlier:") + appPath << "good" << QStringList{} << false;
    QTest::newRow("no settings key: no registry message, then the library is missing")
        << "-" << "none" << QStringList{library} << true;
    QTest::newRow("AppPath not a string") << QStringLiteral("[General]\nAppPath=one, two\n") << "good"
                                          << QStringList{QStringLiteral("Ошибка в реестре!|Ошибка"), library}
                                          << true;
    QTest::newRow("library missing") << appPath << "none" << QStringList{library} << true;
    QTest::newRow("library damaged") << appPath << "damaged" << QStringList{library} << true;
    QTest::newRow("library without the panel picture")
        << appPath << "no-picture"
        << QStringList{QStringLiteral("В VAREK.dll нет рисунка панели (ресурс 1000)!|Ошибка!")} << true;
  }
  void startupFailures() {
    QFETCH(QString, settings);
    QFETCH(QString, container);
    QFETCH(QStringList, boxes);
    QFETCH(bool, terminates);
    QTemporaryDir configDir, appDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path());
    const bool earlier = settings.startsWith(u"earlier:");
    if (earlier) settings.remove(0, 8);
    QDir(configDir.path()).mkdir(QStringLiteral("virtual-varek"));
    const QString file = earlier ? QStringLiteral("VirtualVarek.conf") : QStringLiteral("virtual-varek/virtual-varek.conf");
    if (settings != u"-") WriteFile(configDir.filePath(file), settings.arg(appDir.path()).toUtf8());
    QFile picture(VAREK_TEST_APP_DIR "/FrontPanel.png");
    QVERIFY(picture.open(QIODevice::ReadOnly));
    const QByteArray png = picture.readAll();
    const QString dll = appDir.filePath("VAREK.dll");
    if (container == u"good") WriteFile(dll, Container({{5, "x"}, {1000, png}}));
    if (container == u"no-picture") WriteFile(dll, Container({{5, png}}));
    if (container == u"damaged") WriteFile(dll, Container({{1000, png}}).chopped(1));

    RecordingMessageBoxes messages;
    VirtualClock clock;
    TMainVarek form(messages, clock, {});
    QStringList shown;
    for (const RecordedBox& box : messages.boxes) shown << box.text + u'|' + box.caption;
    QCOMPARE(shown, boxes);
    QCOMPARE(form.TerminateRequested(), terminates);
    if (earlier) QVERIFY(!QFileInfo::exists(configDir.filePath(file)));
  }

  void keyAreasAndArrowKeysPressTheirKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("point");  // a mouse press there, or
    QTest::addColumn<int>("qtKey");     // this keyboard key when no point is given
    QTest::addColumn<int>("button");
    QTest::newRow("mouse KeyLeft") << 0 << QPoint(117, 461) << 0 << int(Qt::LeftButton);
    QTest::newRow("mouse KeyRight, right button") << 1 << QPoint(198, 461) << 0 << int(Qt::RightButton);
    QTest::newRow("mouse KeyF, middle button") << 2 << QPoint(279, 461) << 0 << int(Qt::MiddleButton);
    QTest::newRow("mouse KeyLeft top-left corner") << 0 << QPoint(96, 440) << 0 << int(Qt::LeftButton);
    QTest::newRow("mouse KeyF bottom-right corner") << 2 << QPoint(300, 482) << 0 << int(Qt::LeftButton);
    QTest::newRow("Left arrow") << 0 << QPoint() << int(Qt::Key_Left) << 0;
    QTest::newRow("Down arrow") << 1 << QPoint() << int(Qt::Key_Down) << 0;
    QTest::newRow("Right arrow") << 2 << QPoint() << int(Qt::Key_Right) << 0;
  }
  void keyAreasAndArrowKeysPressTheirKey() {
    QFETCH(int, key);
    QFETCH(QPoint, point);
    QFETCH(int, qtKey);
    QFETCH(int, button);
    Window w;
    const auto bit = static_cast<uint8_t>(1 << key);
    if (point.isNull()) QTest::keyPress(w.form.get(), Qt::Key(qtKey));
    else QTest::mousePress(w.form.get(), Qt::MouseButton(button), {}, point);
    QCOMPARE(w.panel().HeldKeys, bit);
    QCOMPARE(w.panel().PressedKeys, bit);
    QCOMPARE(w.panel().HoldTicks[key], int16_t{1});
    QCOMPARE(w.panel().KeyLeftDown, key == 0);
    QCOMPARE(w.panel().KeyRightDown, key == 1);
    if (point.isNull()) QTest::keyRelease(w.form.get(), Qt::Key(qtKey));
    else QTest::mouseRelease(w.form.get(), Qt::MouseButton(button), {}, point);
    QTRY_COMPARE(w.panel().HeldKeys, uint8_t{0});  // a key's release counts after the repeat grace
    QCOMPARE(w.panel().PressedKeys, bit);  // the press stays until the instrument reads it
    QCOMPARE(w.panel().HoldTicks[key], int16_t{0});
  }

  void pressesOutsideTheKeysChangeNothing_data() {
    QTest::addColumn<QPoint>("point");
    QTest::newRow("LCD") << QPoint(150, 200);
    QTest::newRow("panel picture") << QPoint(600, 200);
    QTest::newRow("just left of KeyLeft") << QPoint(95, 460);
    QTest::newRow("just right of KeyLeft") << QPoint(139, 460);
    QTest::newRow("just below KeyF") << QPoint(280, 483);
    QTest::newRow("between KeyRight and KeyF") << QPoint(240, 460);
  }
  void pressesOutsideTheKeysChangeNothing() {
    QFETCH(QPoint, point);
    Window w;
    QTest::mouseClick(w.form.get(), Qt::LeftButton, {}, point);
    QTest::mouseClick(w.form.get(), Qt::RightButton, {}, point);
    QCOMPARE(w.panel().HeldKeys, uint8_t{0});
    QCOMPARE(w.panel().PressedKeys, uint8_t{0});
  }

  void theReleaseLetsGoOfTheKeyTheMousePressed() {
    Window w;
    QTest::mousePress(w.form.get(), Qt::LeftButton, {}, QPoint(117, 461));
    QTest::mouseMove(w.form.get(), QPoint(600, 100));
    QTest::mouseRelease(w.form.get(), Qt::LeftButton, {}, QPoint(600, 100));
    QCOMPARE(w.panel().HeldKeys, uint8_t{0});
    QCOMPARE(w.panel().HoldTicks[KeyLeft], int16_t{0});
  }

  void keyboardAutoRepeatIsOneHeldPress() {
    Window w;
    w.panel().BacklightOn = true;  // ticks without starting an instrument, which would read the presses
    QTest::keyPress(w.form.get(), Qt::Key_Right);
    w.panel().PressedKeys = 0;  // the instrument has seen the press
    for (int repeat = 0; repeat < 3; ++repeat) {
      w.form->LTimerTimer();
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
      QCoreApplication::sendEvent(w.form.get(), &release);
      QCoreApplication::sendEvent(w.form.get(), &press);
      QCOMPARE(w.panel().HeldKeys, uint8_t{1 << KeyF});
    }
    QCOMPARE(w.panel().PressedKeys, uint8_t{0});
    QCOMPARE(w.panel().HoldTicks[KeyF], int16_t{4});
    QVERIFY(!w.form->HelpAllowed);
    QTest::keyRelease(w.form.get(), Qt::Key_Right);
    QTRY_COMPARE(w.panel().HeldKeys, uint8_t{0});
    QCOMPARE(w.panel().HoldTicks[KeyF], int16_t{0});
    QVERIFY(w.form->HelpAllowed);
  }

  // Under load the toolkit no longer marks the repeat's release and press: a release answered by a
  // press of the same key at the same moment is still one held key; a press later is a new press.
  void unmarkedRepeatsAreOneHeldPressAndALaterPressIsNew() {
    Window w;
    w.panel().BacklightOn = true;
    QTest::keyPress(w.form.get(), Qt::Key_Right);
    w.panel().PressedKeys = 0;
    for (int repeat = 1; repeat <= 3; ++repeat) {
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
      release.setTimestamp(1000u * repeat);
      press.setTimestamp(1000u * repeat);
      QCoreApplication::sendEvent(w.form.get(), &release);
      QCoreApplication::sendEvent(w.form.get(), &press);
      QCOMPARE(w.panel().HeldKeys, uint8_t{1 << KeyF});
    }
    QCOMPARE(w.panel().PressedKeys, uint8_t{0});
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    release.setTimestamp(5000);
    press.setTimestamp(5040);
    QCoreApplication::sendEvent(w.form.get(), &release);
    QCoreApplication::sendEvent(w.form.get(), &press);
    QCOMPARE(w.panel().PressedKeys, uint8_t{1 << KeyF});
  }

  // A key let go of in another window never reaches this one: the focus leaving lets go of it.
  void losingTheFocusLetsGoOfEveryHeldKey() {
    Window w;
    QTest::keyPress(w.form.get(), Qt::Key_Down);
    QTest::mousePress(w.form.get(), Qt::LeftButton, {}, QPoint(117, 461));
    QCOMPARE(w.panel().HeldKeys, uint8_t{(1 << KeyRight) | (1 << KeyLeft)});
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(w.form.get(), &deactivate);
    QCOMPARE(w.panel().HeldKeys, uint8_t{0});
    QCOMPARE(w.panel().HoldTicks[KeyRight], int16_t{0});
  }

  void helpOpensTheScreensTopicButNotWhileAKeyIsHeld() {
    Window w;
    w.Show();
    w.panel().HelpContext = 350;
    QTest::keyPress(w.form.get(), Qt::Key_Shift);
    QTest::mouseClick(w.form->HelpBtn, Qt::LeftButton);
    QCOMPARE(w.form->Help->CurrentTopic(), 100);
    QTest::keyRelease(w.form.get(), Qt::Key_Shift);
    QTest::mouseClick(w.form->HelpBtn, Qt::LeftButton);
    QCOMPARE(w.form->Help->CurrentTopic(), 350);
    // The button never takes the focus from the panel: back in the main window, the keys reach it.
    QApplication::setActiveWindow(w.form.get());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.form.get(), Qt::Key_Down);
    QCOMPARE(w.panel().PressedKeys, uint8_t{1 << KeyRight});
  }

  void lcdColoursAndPixelSquares() {
    Window w;
    QImage shot = w.form->grab().toImage();
    QCOMPARE(PixelAt(shot, 150, 200), QColor(96, 160, 128));
    w.panel().BacklightOn = true;
    w.panel().DisplayRam[130] = 0x81;  // page 1, column 2: pixels (2, 8) and (2, 15)
    shot = w.form->grab().toImage();
    QCOMPARE(PixelAt(shot, 150, 200), QColor(192, 224, 0));
    for (const QPoint corner : {QPoint(73, 164), QPoint(73, 178)})
      for (const QPoint in : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
        QCOMPARE(PixelAt(shot, corner.x() + in.x(), corner.y() + in.y()), QColor(0, 0, 0));
    for (const QPoint around : {QPoint(72, 164), QPoint(75, 164), QPoint(73, 163), QPoint(73, 166), QPoint(73, 176)})
      QCOMPARE(PixelAt(shot, around.x(), around.y()), QColor(192, 224, 0));
  }

  void aWrittenColumnIsShownInTheNextFrame() {
    Window w;
    w.Show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    Instrument writer(w.panel());
    writer.LcdColumn = 5;
    writer.LcdPage = 2;
    PutColumn(writer, 0xFF);
    const auto shownPixel = [&](int x, int y) {
      return PixelAt(w.form->screen()->grabWindow(w.form->winId()).toImage(), x, y);
    };
    QTRY_COMPARE(shownPixel(69 + 10, 148 + 32), QColor(0, 0, 0));  // at the next refresh of the screen
    const QImage shown = w.form->screen()->grabWindow(w.form->winId()).toImage();
    QCOMPARE(PixelAt(shown, 69 + 10, 148 + 32), QColor(0, 0, 0));
    QCOMPARE(PixelAt(shown, 69 + 11, 148 + 47), QColor(0, 0, 0));
    QCOMPARE(PixelAt(shown, 69 + 12, 148 + 32), QColor(96, 160, 128));
  }

  // "+" held on the measurement screen with the mouse, or with the keyboard while the system repeats
  // the key 50 times a second (each repeat repaints the key). Past the first second every step of the
  // cursor waits for a frame that showed the whole LCD: a key's own repaint is no frame, so both hold
  // the same pace. The release ends the steps at once, though the window holds a keyboard release
  // back for a moment to tell it from a repeat.
  void aHeldKeyStepsOncePerShownLcdFrame_data() {
    QTest::addColumn<bool>("keyboard");
    QTest::newRow("mouse") << false;
    QTest::newRow("keyboard, repeat at 50 Hz") << true;
  }
  void aHeldKeyStepsOncePerShownLcdFrame() {
    QFETCH(bool, keyboard);
    QTemporaryDir folder;  // no memory image: the instrument reports it and then measures
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const AtExit restore{[&] { QDir::setCurrent(before); }};
    Window w;
    w.Show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    w.StartInstrument();
    QVERIFY(w.panel().WaitUntilIdle(10s));
    QTest::mouseClick(w.form.get(), Qt::LeftButton, {}, QPoint(279, 461));  // acknowledge with F
    QVERIFY(w.panel().WaitUntilIdle(10s));
    const Instrument& ins = w.form->VarekThread->instrument();
    const int32_t start = ins.MeasuringCursor;

    const QPoint plus(198, 461);
    if (keyboard) QTest::keyPress(w.form.get(), Qt::Key_Down);
    else QTest::mousePress(w.form.get(), Qt::LeftButton, {}, plus);
    // A failure below lets go of the key, so that an instrument that repeats without pause stops.
    const AtExit release{[&] { w.panel().KeyUp(KeyCodeDown); }};
    QVERIFY(w.panel().WaitUntilIdle(10s));
    QCOMPARE(ins.MeasuringCursor, start + 1024);  // the press: one column
    for (int tick = 0; tick < 10; ++tick) {  // held past the first second, without painting
      w.form->LTimerTimer();
      QVERIFY(w.panel().WaitUntilIdle(10s));
    }
    QCOMPARE(ins.MeasuringCursor, start + 1024);

    QTimer repeat;  // the system's auto-repeat: a marked release and press every 20 ms
    repeat.setInterval(20);
    QObject::connect(&repeat, &QTimer::timeout, w.form.get(), [&] {
      QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
      QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
      QCoreApplication::sendEvent(w.form.get(), &up);
      QCoreApplication::sendEvent(w.form.get(), &down);
    });
    if (keyboard) repeat.start();
    int paints = 0, lcdFrames = 0;
    FrameCounter counter(w.form.get(), paints, &lcdFrames, w.form->LcdRect);
    QTRY_VERIFY_WITH_TIMEOUT(lcdFrames >= 12, 20000);
    repeat.stop();
    if (keyboard) QTest::keyRelease(w.form.get(), Qt::Key_Down);
    else QTest::mouseRelease(w.form.get(), Qt::LeftButton, {}, plus);
    const int framesWhileHeld = lcdFrames;
    const int32_t atRelease = ins.MeasuringCursor;
    QTRY_COMPARE(w.panel().HeldKeys, uint8_t{0});
    QTest::qWait(100);  // frames go on after the release
    QVERIFY(w.panel().WaitUntilIdle(10s));
    const int32_t steps = (ins.MeasuringCursor - start) / 1024 - 1;
    QVERIFY2(steps >= 1 && steps <= framesWhileHeld + 1,
             qPrintable(QStringLiteral("%1 steps, %2 LCD frames, %3 paints").arg(steps).arg(framesWhileHeld).arg(paints)));
    QVERIFY2(ins.MeasuringCursor - atRelease <= 1024,  // at most the step in flight
             qPrintable(QStringLiteral("%1 columns after the release").arg((ins.MeasuringCursor - atRelease) / 1024)));
  }

  // On a screen of two pixels per point the panel is drawn from its vector drawing at that density,
  // not the picture doubled: it has edges between the picture's pixels.
  void theFinerScreenGetsThePanelDrawnAtItsDensity() {
    Window w;
    QCOMPARE(w.form->PanelPictureAt(1), w.form->PanelPicture);
    const QImage fine = w.form->PanelPictureAt(2);
    QCOMPARE(fine.size(), w.form->PanelPicture.size() * 2);
    QCOMPARE(fine.devicePixelRatio(), 2.0);
    const QImage doubled = w.form->PanelPicture.scaled(fine.size()).convertToFormat(fine.format());
    int differing = 0;
    for (int y = 0; y < fine.height(); y += 7)
      for (int x = 0; x < fine.width(); x += 7) differing += fine.pixel(x, y) != doubled.pixel(x, y);
    QVERIFY2(differing > 100, qPrintable(QString::number(differing)));
  }

  void displayPictureForSavingAndCopying() {
    Window w;
    w.panel().DisplayRam[0] = 0x01;
    for (int scale = 1; scale <= 5; ++scale) {
      const QImage picture = w.form->DisplayPicture(scale);
      QCOMPARE(picture.size(), QSize(128 * scale, 64 * scale));
      QCOMPARE(PixelAt(picture, scale - 1, scale - 1), QColor(0, 0, 0));
      QCOMPARE(PixelAt(picture, scale, 0), QColor(96, 160, 128));
      QCOMPARE(PixelAt(picture, 0, scale), QColor(96, 160, 128));
    }
  }

  void theLcdContextMenuCopiesTheDisplay_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("offered");
    QTest::newRow("on the LCD") << QPoint(150, 200) << true;
    QTest::newRow("on the panel") << QPoint(600, 200) << false;
  }
  // The LCD's menu lists the shipped lines by group, in the instrument's language; picking one connects
  // it, names it in the title and is remembered for the next start. A bad file is refused with its
  // message and the line stays.
  void theLineMenuConnectsAShippedLine() {
    Window w;
    w.Show();
    QCOMPARE(w.form->LineLabel->text(), QStringLiteral("Линия: Заводская линия"));
    QStringList lines, groups, ticked;
    QTimer::singleShot(0, w.form.get(), [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      std::function<void(QMenu*)> collect = [&](QMenu* from) {
        for (QAction* line : from->actions()) {
          if (line->isSeparator()) continue;
          if (line->menu()) {
            groups << line->text();
            collect(line->menu());
            continue;
          }
          lines << line->text();
          if (line->isChecked()) ticked << line->text();
          if (line->text().startsWith(u"Две пары")) line->trigger();
        }
      };
      for (QAction* action : menu->actions())
        if (action->menu()) collect(action->menu());
      menu->close();
    });
    const QPoint at = w.form->LcdRect.center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, w.form->mapToGlobal(at));
    QCoreApplication::sendEvent(w.form.get(), &click);
    QCOMPARE(groups, QStringList({QStringLiteral("Концы линии"), QStringLiteral("Повреждения"),
                                  QStringLiteral("Измерение")}));
    QCOMPARE(lines.size(), 19);
    QCOMPARE(lines.first(), QStringLiteral("Заводская линия"));
    QCOMPARE(ticked, QStringList{QStringLiteral("Заводская линия")});  // a fresh start: the line built in
    QVERIFY(lines.contains(QStringLiteral("Открытый конец на 1240 м")));
    QVERIFY(lines.contains(QStringLiteral("Отвод на 300 м")));
    QCOMPARE(lines.mid(17), QStringList({QStringLiteral("Открыть файл линии..."), QStringLiteral("Редактор линии...")}));
    QCOMPARE(w.form->LineName, QStringLiteral("Two pairs, pair 2 broken at 410 m"));
    QVERIFY(w.form->windowTitle().endsWith(QStringLiteral("Две пары, пара 2 оборвана на 410 м")));
    QCOMPARE(w.form->LineLabel->text(), QStringLiteral("Линия: Две пары, пара 2 оборвана на 410 м"));
    const std::shared_ptr<const LineData> connected = w.panel().TakeConnectedLine();
    QVERIFY(connected != nullptr);
    QCOMPARE(connected->Inputs[1].Count, 3u);
    QCOMPARE(UserSettings().value(QStringLiteral("LineFile")).toString(), w.form->LinePath);

    QTemporaryDir folder;
    const QString bad = folder.filePath(QStringLiteral("bad.toml"));
    WriteFile(bad, "name = \"bad\"\nnoise = 300\n");
    QVERIFY(!w.form->ConnectLineFile(bad));
    QCOMPARE(w.messages.boxes.size(), 1);
    QVERIFY(w.messages.boxes.first().text.startsWith(bad + QStringLiteral(":2: noise:")));
    QCOMPARE(w.form->LineName, QStringLiteral("Two pairs, pair 2 broken at 410 m"));
    QVERIFY(w.panel().TakeConnectedLine() == nullptr);

    // The next start connects the remembered line.
    w.form.reset();
    w.form = std::make_unique<TMainVarek>(w.messages, w.clock, QString());
    w.form->LTimer->stop();
    w.form->ConnectStartLine(QString());
    QCOMPARE(w.form->LineName, QStringLiteral("Two pairs, pair 2 broken at 410 m"));
  }

  // The line editor beside the panel: each change reaches the inputs at once; a saved line opens
  // again as it was saved; a value the line cannot have is refused and the line stays.
  void theLineEditorChangesTheLiveLine() {
    Window w;
    w.Show();
    w.form->ShowLineEditor();
    LineEditor* editor = w.form->Editor;
    QVERIFY(editor != nullptr);
    QVERIFY(editor->isVisible());
    QVERIFY(!editor->geometry().intersects(layout::ControlsRect().translated(w.form->geometry().topLeft())));
    QCOMPARE(editor->Events->count(), 2);  // the factory line's two reflections
    editor->AddEvent(EventKind::BridgedTap);
    std::shared_ptr<const LineData> connected = w.panel().TakeConnectedLine();
    QVERIFY(connected != nullptr);
    QCOMPARE(connected->Inputs[0].Count, 5u);  // probe, two reflections, the tap's junction and end
    editor->SetEventValue("at_m", 300);
    editor->SetEventValue("length_m", 100);
    connected = w.panel().TakeConnectedLine();
    QVERIFY(connected != nullptr);
    const auto at = [](double metres) { return static_cast<int32_t>(LineTimeAtMetres(metres, 500)); };
    QCOMPARE(connected->Inputs[0].Events[3].Start, at(300));
    QVERIFY(connected->Inputs[0].Events[3].Amplitude < 0);
    QCOMPARE(connected->Inputs[0].Events[4].Start, at(400));
    QVERIFY(connected->Inputs[0].Events[4].Amplitude > 0);
    QCOMPARE(connected->Inputs[1].Count, 5u);  // input 2 as input 1

    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("edited.toml"));
    QVERIFY(editor->SaveFile(saved));
    QCOMPARE(w.form->LinePath, saved);
    editor->RemoveEvent();
    QCOMPARE(w.panel().TakeConnectedLine()->Inputs[0].Count, 3u);
    QVERIFY(editor->OpenFile(saved));
    QCOMPARE(editor->Events->count(), 3);
    connected = w.panel().TakeConnectedLine();
    QCOMPARE(connected->Inputs[0].Events[4].Start, at(400));

    const QString bad = folder.filePath(QStringLiteral("bad.toml"));
    WriteFile(bad, "name = \"bad\"\n[[input1]]\nkind = \"open\"\n");
    QVERIFY(!editor->OpenFile(bad));
    // Worded in the window's language, Russian here.
    QVERIFY2(editor->Refusal().startsWith(bad + QStringLiteral(":2: input1[1].at_m: не задано")), qPrintable(editor->Refusal()));
    QCOMPARE(editor->Events->count(), 3);
    QVERIFY(w.panel().TakeConnectedLine() == nullptr);
  }

  // The editor's numbers the user's way: shown with the desktop's decimal mark, typed with a point or
  // a comma alike, and saved with a point whatever the locale; a save that fails keeps the old file.
  void theLineEditorReadsNumbersTheUsersWayAndSavesThemSafely_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    for (const char* locale : {"ru_RU", "de_DE", "en_US"}) {
      const QString mark = QLocale(QString::fromLatin1(locale)).decimalPoint();
      for (const char* typed : {"300,5", "300.5", " 300,50 "})
        QTest::addRow("%s %s", locale, typed) << QString::fromLatin1(locale) << QString::fromLatin1(typed)
                                              << QStringLiteral("300") + mark + QStringLiteral("5");
    }
  }
  void theLineEditorReadsNumbersTheUsersWayAndSavesThemSafely() {
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const AtExit restore{[&] { QLocale::setDefault(before); }};
    Window w;
    w.form->ShowLineEditor();
    LineEditor* editor = w.form->Editor;
    editor->Events->setCurrentRow(0);
    QLineEdit* field = editor->At->findChild<QLineEdit*>();
    field->selectAll();
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(editor->Description().Inputs[0].Events[0].AtMetres, 300.5);
    QVERIFY(!editor->Events->findItems(shown + QStringLiteral(" м:"), Qt::MatchStartsWith).isEmpty());
    for (int row = 0; row < editor->Events->count(); ++row)
      if (editor->Events->item(row)->text().startsWith(shown)) editor->Events->setCurrentRow(row);
    QVERIFY2(editor->At->text().startsWith(shown), qPrintable(editor->At->text()));

    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("typed.toml"));
    QVERIFY2(editor->SaveFile(saved), qPrintable(editor->Refusal()));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains("at_m = 300.5\n"), text.constData());
    // On a disk that fills up the old file stays whole.
    editor->AddEvent(EventKind::Open);
    {
      const test::FileSizeLimit full(static_cast<rlim_t>(text.size()));
      QVERIFY(!editor->SaveFile(saved));
    }
    QVERIFY(file.seek(0));
    QCOMPARE(file.readAll(), text);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("typed.toml")});
  }

  // The editor on the factory line: a new line of its own name, every event at its distance in metres,
  // the VOP as the screens show it; the kind box chooses only what "Add" adds, an event's kind changes
  // in its own row; a click on empty list space selects nothing; names, group and comments are saved.
  void theLineEditorEditsKindsDistancesAndNames() {
    Window w;
    w.Show();
    w.form->ShowLineEditor();
    LineEditor* editor = w.form->Editor;
    QVERIFY(w.panel().TakeConnectedLine() == nullptr);  // opening it changes nothing on the inputs
    const double dip = (100000 - kDistanceZeroTime) * LineMetresPerUnit(500);
    QCOMPARE(editor->Events->item(0)->text(), QStringLiteral("%1 м: Отражение (амплитуда), -30").arg(QLocale().toString(dip, 'f', 1)));
    QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("name_ru"))->text(), QStringLiteral("Новая линия"));
    QCOMPARE(editor->findChild<QPlainTextEdit*>(QStringLiteral("comment"))->toPlainText(), QString());
    QCOMPARE(editor->Vop->value(), 1.5);  // K in Russian
    editor->Events->setCurrentRow(0);
    QCOMPARE(editor->At->value(), std::round(dip * 10) / 10);

    const auto kindAt = [&](int row) { return editor->Description().Inputs[0].Events[row].Kind; };
    editor->AddKind->setCurrentIndex(static_cast<int>(EventKind::Water));
    QCOMPARE(kindAt(0), EventKind::Reflection);
    editor->AddEvent(static_cast<EventKind>(editor->AddKind->currentIndex()));
    QCOMPARE(editor->Events->currentRow(), 1);
    QCOMPARE(kindAt(1), EventKind::Water);
    editor->EventKindBox->setCurrentIndex(static_cast<int>(EventKind::Open));
    QCOMPARE(kindAt(1), EventKind::Open);
    QCOMPARE(kindAt(0), EventKind::Reflection);
    const QRect last = editor->Events->visualItemRect(editor->Events->item(editor->Events->count() - 1));
    QTest::mouseClick(editor->Events->viewport(), Qt::LeftButton, {}, last.bottomLeft() + QPoint(5, 20));
    QCOMPARE(editor->Events->currentRow(), -1);
    QVERIFY(!editor->EventKindBox->isEnabled());
    editor->AddEvent(EventKind::Short);
    QCOMPARE(editor->Events->currentRow(), editor->Events->count() - 1);  // added at the end

    editor->findChild<QLineEdit*>(QStringLiteral("name_ru"))->setText(QStringLiteral("Кабель А"));
    QMetaObject::invokeMethod(editor->findChild<QLineEdit*>(QStringLiteral("name_ru")), "editingFinished");
    editor->findChild<QComboBox*>(QStringLiteral("group"))->setCurrentIndex(2);
    editor->findChild<QPlainTextEdit*>(QStringLiteral("comment"))->setPlainText(QStringLiteral("A joint"));
    QCOMPARE(w.form->LineLabel->text(), QStringLiteral("Линия: Кабель А"));
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("named.toml"));
    QVERIFY(editor->SaveFile(saved));
    LineFile file;
    QString error;
    QVERIFY2(ReadLine(saved, file, error, true), qPrintable(error));
    QCOMPARE(file.Description.NameRu, std::string("Кабель А"));
    QCOMPARE(file.Description.Name, std::string("New line"));
    QCOMPARE(file.Description.Group, std::string("faults"));
    QCOMPARE(file.Description.Comment, std::string("A joint"));

    // The instrument switched to English: the editor rewords at once, the VOP as 1/K.
    w.panel().ShownLanguage = 1;
    w.form->LTimerTimer();
    QCOMPARE(editor->windowTitle(), QStringLiteral("Line editor"));
    QCOMPARE(editor->Events->item(0)->text(), QStringLiteral("%1 m: Reflection (amplitude), -30").arg(QLocale().toString(dip, 'f', 1)));
    QCOMPARE(editor->Vop->value(), 0.667);
  }

  // A cable of the library sets the cable's VOP, impedance and loss at its frequency in one choice;
  // the file keeps the frequency, and the choice shows the type the cable's values are, in the
  // instrument's language, until a value of its own is set.
  void theLineEditorTakesALibraryCableWithItsLoss() {
    Window w;
    w.Show();
    w.form->ShowLineEditor();
    LineEditor* editor = w.form->Editor;
    QComboBox* choice = editor->LibraryChoice;
    QCOMPARE(choice->currentText(), QStringLiteral("свои значения"));
    const int pair = choice->findText(QStringLiteral("Телефонная пара 0,4 мм, гидрофобная"));
    QVERIFY(pair > 0);
    QCOMPARE(choice->findText(QStringLiteral("Сплошной полиэтилен")), -1);  // a dielectric has no line values
    choice->setCurrentIndex(pair);
    for (const CableSpec& cable : {editor->Description().Cable, editor->Description().Inputs[1].Cable}) {
      QCOMPARE(cable.Vop, 613);
      QCOMPARE(cable.ImpedanceOhm, 100.0);
      QCOMPARE(cable.AttenuationDbPerKm, 13.8);
      QCOMPARE(cable.AttenuationMhz, 0.3);
    }
    QVERIFY(w.panel().TakeConnectedLine() != nullptr);
    QCOMPARE(editor->Vop->value(), 1.613);

    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("pair.toml"));
    QVERIFY(editor->SaveFile(saved));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains("attenuation_db_per_km = 13.8\nattenuation_mhz = 0.3\n"), text.constData());
    auto* mhz = editor->findChild<QDoubleSpinBox*>(QStringLiteral("attenuation_mhz"));
    mhz->setValue(1);
    QCOMPARE(editor->Description().Cable.AttenuationMhz, 1.0);
    QCOMPARE(choice->currentIndex(), 0);
    QVERIFY(editor->OpenFile(saved));
    QCOMPARE(choice->currentIndex(), pair);
    QCOMPARE(mhz->value(), 0.3);

    w.panel().ShownLanguage = 1;
    w.form->LTimerTimer();
    QCOMPARE(choice->currentText(), QStringLiteral("Telephone pair 0.4 mm, jelly-filled"));
    QCOMPARE(mhz->suffix(), QStringLiteral(" MHz"));
  }

  // During an exercise the editor edits its own copy: the hidden line stays on the inputs, and the
  // editor says why its change is not connected.
  void theLineEditorLeavesAnExercisesLineAlone() {
    Window w;
    w.Show();
    w.form->ShowLineEditor();
    LineData hidden;
    std::snprintf(hidden.Name, sizeof hidden.Name, "hidden");
    w.form->ConnectExerciseLine(hidden, QStringLiteral("Exercise 1"));
    QVERIFY(w.panel().TakeConnectedLine() != nullptr);
    w.form->Editor->AddEvent(EventKind::Open);
    QVERIFY(w.panel().TakeConnectedLine() == nullptr);
    QVERIFY(w.form->Editor->Refusal().startsWith(QStringLiteral("Идёт упражнение")));
    QCOMPARE(w.form->LineName, QStringLiteral("Exercise 1"));
  }

  void theLcdContextMenuCopiesTheDisplay() {
    QFETCH(QPoint, point);
    QFETCH(bool, offered);
    Window w;
    w.Show();
    w.panel().DisplayRam[0] = 0x01;
    QGuiApplication::clipboard()->clear();
    QStringList items;
    QTimer::singleShot(0, w.form.get(), [&] {  // gone with the window when no menu opens
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        items << action->text();
        if (action->text() == u"Копировать экран") action->trigger();
      }
      menu->close();
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, point, w.form->mapToGlobal(point));
    QCoreApplication::sendEvent(w.form.get(), &click);
    if (!offered) {
      QVERIFY(items.isEmpty());
      return;
    }
    // In the language of the instrument's screens: Russian here.
    QCOMPARE(items, (QStringList{QStringLiteral("Сохранить экран как рисунок..."), QStringLiteral("Копировать экран"),
                                 QStringLiteral("Линия"), QStringLiteral("Записанные рефлектограммы..."),
                                 QStringLiteral("Практика..."), QStringLiteral("Справка"),
                                 QStringLiteral("Руководство пользователя"), QStringLiteral("О программе...")}));
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(256, 128));
    QCOMPARE(PixelAt(copied, 1, 1), QColor(0, 0, 0));
    QCOMPARE(PixelAt(copied, 2, 0), QColor(96, 160, 128));
  }

  void commandLineSetsServiceMode_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<bool>("service");
    for (const char* on : {"S", "s", "service"}) QTest::newRow(on) << QString::fromLatin1(on) << true;
    for (const char* off : {"-s", "x", ""}) QTest::newRow(*off ? off : "empty") << QString::fromLatin1(off) << false;
  }
  void commandLineSetsServiceMode() {
    QFETCH(QString, commandLine);
    QFETCH(bool, service);
    Window w(commandLine);
    w.StartInstrument();
    QVERIFY(w.form->VarekThread);
    QCOMPARE(w.form->ServiceMode, service);
    QCOMPARE(w.form->VarekThread->instrument().ServiceMode, service);
  }

  void theFirstTickStartsOneInstrument() {
    Window w;
    QVERIFY(!w.panel().BacklightOn);
    w.StartInstrument();
    QVERIFY(w.panel().BacklightOn);
    TVarekThread* const first = w.form->VarekThread.get();
    QVERIFY(first);
    QVERIFY(w.panel().IsRunning());
    for (int tick = 0; tick < 3; ++tick) w.StartInstrument();
    // The instrument's shutdown switches the backlight off; no tick starts a second one after it.
    w.panel().BacklightOn = false;
    w.StartInstrument();
    QCOMPARE(w.form->VarekThread.get(), first);
  }

  void theStopRequestClosesTheWindowAtTheNextTick() {
    Window w;
    w.Show();
    w.StartInstrument();
    QVERIFY(w.panel().WaitUntilIdle(10s));
    w.form->LTimerTimer();
    QVERIFY(w.form->isVisible());
    w.panel().StopRequest = true;
    w.form->LTimerTimer();
    QVERIFY(!w.form->isVisible());
    QVERIFY(!w.panel().IsRunning());
  }

  void closingTheWindowCutsThePower_data() {
    QTest::addColumn<bool>("settled");
    QTest::newRow("while the instrument waits on a screen") << true;
    QTest::newRow("while it is starting") << false;
  }
  void closingTheWindowCutsThePower() {
    QFETCH(bool, settled);
    Window w;
    w.Show();
    w.StartInstrument();
    if (settled) QVERIFY(w.panel().WaitUntilIdle(10s));
    QVERIFY(w.form->close());
    QVERIFY(!w.panel().IsRunning());
    QVERIFY(!w.form->Help->isVisible());
    QCoreApplication::processEvents();  // repaints still queued by the instrument do no harm
    w.form.reset();
  }

  // The window's own texts follow the instrument's language as it changes: the title, the panel's
  // keys, the LCD's menu and the stored-traces window.
  void theWindowsTextsFollowTheInstrumentsLanguage() {
    Window w;
    w.Show();
    w.form->ShowTraces();
    const auto menuItems = [&] {
      QStringList items;
      QTimer::singleShot(0, w.form.get(), [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions())
          if (!action->isSeparator()) items << action->text();
        menu->close();
      });
      const QPoint onLcd(150, 200);
      QContextMenuEvent click(QContextMenuEvent::Mouse, onLcd, w.form->mapToGlobal(onLcd));
      QCoreApplication::sendEvent(w.form.get(), &click);
      return items;
    };
    QVERIFY(menuItems().contains(QStringLiteral("Копировать экран")));
    QCOMPARE(w.form->Traces->windowTitle(), QStringLiteral("Записанные рефлектограммы"));
    w.panel().ShownLanguage = 1;  // the instrument switched to English
    w.form->LTimerTimer();
    QCOMPARE(w.form->windowTitle(), QStringLiteral("Virtual VAREK instrument"));
    // The program's name once, in the language on display, then the line's.
    QVERIFY(w.form->ConnectLineFile(QStringLiteral(VAREK_TEST_APP_DIR "/lines/open-end-1240m.toml")));
    QCOMPARE(w.form->windowTitle(), QStringLiteral("Virtual VAREK instrument — Open end at 1240 m"));
    QCOMPARE(w.form->Traces->windowTitle(), QStringLiteral("Stored traces"));
    QCOMPARE(w.form->HelpBtn->text(), QStringLiteral("Help"));
    // The help's topics and its text first in English, as it shows.
    auto* topics = w.form->Help->findChild<QListWidget*>();
    QCOMPARE(w.form->Help->windowTitle(), QStringLiteral("Help"));
    QCOMPARE(topics->currentItem()->text(), QStringLiteral("Virtual VAREK instrument"));
    QVERIFY(w.form->Help->findChild<QTextBrowser*>()->toPlainText().startsWith(QStringLiteral("Virtual VAREK instrument")));
    QVERIFY(menuItems().contains(QStringLiteral("Copy display")));
    QCOMPARE(w.form->Traces->windowTitle(), QStringLiteral("Stored traces"));
    w.panel().ShownLanguage = 0;
    w.form->LTimerTimer();
    QCOMPARE(w.form->windowTitle(), QStringLiteral("Виртуальный прибор VAREK — Открытый конец на 1240 м"));
    QCOMPARE(w.form->TracesBtn->text(), QStringLiteral("Записи"));
    QCOMPARE(w.form->Traces->windowTitle(), QStringLiteral("Записанные рефлектограммы"));
  }

  // A window beside the main one goes on the side with more room, narrowed where the room is short,
  // and only below its minimum width does it reach over the main window, never over its controls.
  void aSideWindowIsPlacedBesideTheMainWindow() {
    const QRect area(0, 0, 1920, 1040);
    const QRect left(40, 100, 800, 520), right(1100, 100, 800, 520);
    const auto clearOf = [](const QRect& main) { return layout::ControlsRect().translated(main.topLeft()); };
    const QRect onRight = layout::SidePlacement(area, left, clearOf(left), QSize(640, 1040), 300);
    QCOMPARE(onRight, QRect(848, 0, 640, 1040));  // as tall as the area: from its top
    const QRect onLeft = layout::SidePlacement(area, right, clearOf(right), QSize(640, 1040), 300);
    QVERIFY(onLeft.right() < right.left() && onLeft.width() == 640 && onLeft.left() >= 0);
    // 1280 wide, the panel at the left edge: 478 beside it.
    const QRect small(0, 0, 1280, 900), atEdge(0, 189, 794, 522);
    const QRect narrowed = layout::SidePlacement(small, atEdge, clearOf(atEdge), QSize(900, 720), 400);
    QCOMPARE(narrowed, QRect(802, 180, 478, 720));  // raised to end at the bottom
    const QRect over = layout::SidePlacement(small, atEdge, clearOf(atEdge), QSize(1100, 560), 620);
    QCOMPARE(over, QRect(660, 189, 620, 560));  // from the screen's right edge, its minimum wide
    // Under a window manager the frame counts: title bar and borders stay on the screen, clear of the
    // main window's frame while there is room, and of its controls always.
    const QMargins frame(4, 28, 4, 4);
    struct Case {
      QRect screen, main;
      int minimum;
      bool beside;
    };
    for (const Case& c : {Case{area, left, 300, true}, Case{area, right, 300, true}, Case{small, atEdge, 400, true},
                          Case{small, atEdge, 620, false}, Case{QRect(0, 0, 960, 540), QRect(0, 0, 800, 510), 300, false}}) {
      const QRect placed = layout::SidePlacement(c.screen, c.main, clearOf(c.main), QSize(640, c.screen.height()),
                                                 c.minimum, frame);
      QVERIFY(layout::WhollyWithin(c.screen, placed, frame));
      QCOMPARE(!placed.marginsAdded(frame).intersects(c.main), c.beside);
      QVERIFY(!placed.marginsAdded(frame).intersects(clearOf(c.main)));
      QVERIFY(placed.width() >= std::min(c.minimum, 640) || !c.beside);
    }
  }

  // "Stored traces..." in the LCD's menu opens the window of the stored traces on the image the
  // running instrument uses; asking again brings the same window up.
  void theLcdMenuOpensTheStoredTracesOfTheRunningInstrument() {
    const FolderWithTrace here(6);
    QVERIFY(here.written);
    Window w;
    w.Show();
    w.StartInstrument();
    QVERIFY(w.panel().WaitUntilIdle(10s));
    QTimer::singleShot(0, w.form.get(), [] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* action : menu->actions())
        if (action->text() == u"Записанные рефлектограммы...") action->trigger();
      menu->close();
    });
    const QPoint onLcd(150, 200);
    QContextMenuEvent click(QContextMenuEvent::Mouse, onLcd, w.form->mapToGlobal(onLcd));
    QCoreApplication::sendEvent(w.form.get(), &click);
    TraceViewer* viewer = w.form->Traces;
    QVERIFY(viewer != nullptr);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->imagePath(), QDir(here.folder.path()).absoluteFilePath(QStringLiteral("eeprom.bin")));
    QCOMPARE(viewer->records->rowCount(), 1);
    w.form->ShowTraces();
    QCOMPARE(w.form->Traces, viewer);
  }

  // A name is shown as it is written, never read as markup: the panel's line label, and the boxes.
  void namesAreShownAsPlainText() {
    Window w;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("<b>x.toml"));
    const QString name = QStringLiteral("<b>BOLD</b> <font color=red>RED</font>");
    WriteFile(path, "name = \"" + name.toUtf8() + "\"\n");
    QVERIFY2(w.form->ConnectLineFile(path), qPrintable(w.messages.boxes.value(0).text));
    QCOMPARE(w.form->LineLabel->text(), QStringLiteral("Линия: ") + name);
    QCOMPARE(w.form->LineLabel->textFormat(), Qt::PlainText);
    QTimer::singleShot(0, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      QCOMPARE(box->textFormat(), Qt::PlainText);
      box->accept();
    });
    WarnPlainly(w.form.get(), QStringLiteral("caption"), path);
  }

  // Delete and rename in the stored-traces window while the instrument runs: the instrument makes
  // them at its next wait, its memory screen shows the change at once, and the image holds it.
  void theStoredTracesWindowDeletesAndRenamesThroughTheRunningInstrument() {
    QTemporaryDir folder;
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const AtExit restore{[&] { QDir::setCurrent(before); }};
    QVERIFY(!test::WriteImageWithTraces("eeprom.bin", {{"ONE", test::DefaultBlock(), 0, {}},
                                                       {"TWO", test::DefaultBlock(), 3, {}}}));
    Window w;
    w.Show();
    w.StartInstrument();
    QVERIFY(w.panel().WaitUntilIdle(10s));
    const auto row = [&](uint8_t page) { return QString::fromStdString(ReadRow(CopyDisplay(w.panel()), page)); };
    const auto click = [&](int code) {
      for (const bool down : {true, false}) {
        {
          std::lock_guard<std::recursive_mutex> guard(w.panel().DisplayLock);
          down ? w.panel().KeyDown(code) : w.panel().KeyUp(code);
        }
        QTRY_VERIFY(w.panel().IsIdle());
      }
    };
    click(KeyCodeRight);  // the main menu
    for (int i = 0; i < 5; ++i) click(KeyCodeDown);
    click(KeyCodeRight);  // Memory
    QTRY_VERIFY2(row(0).startsWith(QStringLiteral("СВОБОДНО ПАМЯТИ:")), qPrintable(row(0)));
    const QString freeBefore = row(0);

    w.form->ShowTraces();
    TraceViewer* viewer = w.form->Traces;
    QCOMPARE(viewer->records->rowCount(), 2);
    viewer->records->setCurrentCell(0, 0);
    QString error;
    QVERIFY2(!viewer->DeleteSelected(error), qPrintable(error));
    QTRY_COMPARE(viewer->records->rowCount(), 1);
    QTRY_VERIFY2(row(0) != freeBefore, qPrintable(row(0)));  // the instrument's screen shows more free memory
    QCOMPARE(viewer->records->item(0, 1)->text(), QStringLiteral("TWO"));
    viewer->records->setCurrentCell(0, 0);
    QVERIFY2(!viewer->RenameSelected(QStringLiteral("ТРИ"), error), qPrintable(error));
    QTRY_COMPARE(viewer->records->item(0, 1)->text(), QStringLiteral("ТРИ"));
    QVERIFY(viewer->RenameSelected(QStringLiteral("три"), error));  // refused in the window, as ever
    QVERIFY(w.messages.boxes.isEmpty());

    QVERIFY(w.form->close());
    StoredImage image;
    Reason why;
    QVERIFY(!image.Open("eeprom.bin", why));
    QCOMPARE(int(image.ins().RootPage.TraceCount), 1);
  }

  // The stored traces are in reach without a right click: the panel's key and F2 open them, F1 the
  // help, and the LCD's menu names both shortcuts.
  void thePanelsKeyAndF2OpenTheStoredTraces() {
    const FolderWithTrace here(6);
    QVERIFY(here.written);
    Window w;
    w.Show();
    QVERIFY(w.form->TracesBtn->isVisible());
    QVERIFY(w.form->TracesBtn->geometry().left() > w.form->HelpBtn->geometry().right());
    QTest::mouseClick(w.form->TracesBtn, Qt::LeftButton);
    QVERIFY(w.form->Traces != nullptr && w.form->Traces->isVisible());
    w.form->Traces->hide();
    QApplication::setActiveWindow(w.form.get());
    QTest::keyClick(w.form.get(), Qt::Key_F2);
    QTRY_VERIFY(w.form->Traces->isVisible());
    QStringList shortcuts;
    QTimer::singleShot(0, w.form.get(), [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* action : menu->actions()) shortcuts << action->shortcut().toString();
      menu->close();
    });
    const QPoint onLcd(150, 200);
    QContextMenuEvent click(QContextMenuEvent::Mouse, onLcd, w.form->mapToGlobal(onLcd));
    QCoreApplication::sendEvent(w.form.get(), &click);
    QVERIFY2(shortcuts.contains(QStringLiteral("F1")) && shortcuts.contains(QStringLiteral("F2")),
             qPrintable(shortcuts.join(u',')));
  }

  // A held key shows: the window drawn with "+" held differs from the one with it released inside the
  // key's area only.
  void aHeldKeyIsDrawnPressedInItsAreaOnly() {
    Window w;
    w.Show();
    const QImage released = w.form->grab().toImage();
    QTest::mousePress(w.form.get(), Qt::LeftButton, {}, w.form->KeyRect[1].center());
    const QImage pressed = w.form->grab().toImage();
    QTest::mouseRelease(w.form.get(), Qt::LeftButton, {}, w.form->KeyRect[1].center());
    QCOMPARE(w.form->grab().toImage(), released);
    QRect changed;
    for (int y = 0; y < released.height(); ++y)
      for (int x = 0; x < released.width(); ++x)
        if (released.pixel(x, y) != pressed.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    QVERIFY(!changed.isEmpty());
    const qreal ratio = released.devicePixelRatio();
    const QRect key(w.form->KeyRect[1].topLeft() * ratio, w.form->KeyRect[1].size() * ratio);
    QVERIFY2(key.contains(changed), qPrintable(QStringLiteral("changed %1,%2 %3x%4").arg(changed.x()).arg(changed.y())
                                                   .arg(changed.width()).arg(changed.height())));
  }

  // With the window of the stored traces open, the user saves a trace through the instrument's memory
  // screen with the panel's keys: the window lists the new record as soon as the commit is done and
  // plots it at its full number of samples.
  void aTraceSavedByTheInstrumentAppearsInTheOpenWindow() {
    const FolderWithTrace here(0);
    QVERIFY(here.written);
    Window w;
    w.Show();
    w.StartInstrument();
    QVERIFY(w.panel().WaitUntilIdle(10s));
    w.form->ShowTraces();
    TraceViewer* viewer = w.form->Traces;
    QCOMPARE(viewer->records->rowCount(), 1);

    const auto click = [&](int key, int times = 1) {
      const QPoint at = w.form->KeyRect[key].center();
      for (int i = 0; i < times; ++i) {
        // A person's click lasts: the instrument takes the press before the key is let go. The
        // window shows its drawing as frames from the event loop.
        QTest::mousePress(w.form.get(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(w.panel().WaitUntilIdle(10s) && !w.panel().FramePending());
        QTest::mouseRelease(w.form.get(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(w.panel().WaitUntilIdle(10s) && !w.panel().FramePending());
      }
    };
    click(KeyF);  // the main menu, then "Память"
    click(KeyRight, (9 - w.form->VarekThread->instrument().MainMenuItem + 16) % 16);
    click(KeyF);
    click(KeyRight);  // "Запись" below "Выход"
    click(KeyF);
    click(KeyLeft);  // a new record: yes
    click(KeyF);
    click(KeyRight, 3);  // zoom step 3: 1024 samples
    click(KeyF);
    click(KeyF);  // the averaging as offered
    click(KeyF);  // the name "A": the picker opens on cell 32, A is cell 50
    click(KeyRight, 18);
    click(KeyF);
    click(KeyRight, 13);
    click(KeyF);
    click(KeyLeft);  // store it: yes
    click(KeyF);
    QCOMPARE(test::Row(w.panel(), 0), std::string("СВОБОДНО ПАМЯТИ:96.0%"));  // back on the memory screen

    QTRY_COMPARE(viewer->records->rowCount(), 2);
    QCOMPARE(viewer->records->item(1, 1)->text(), QStringLiteral("A"));
    QCOMPARE(viewer->records->item(1, 2)->text(), QStringLiteral("x8"));
    viewer->records->setCurrentCell(1, 0);
    const ExportedTrace* shown = viewer->plot->model().empty() ? nullptr : &viewer->plot->model().first();
    QVERIFY(shown != nullptr);
    QCOMPARE(shown->samples.size(), size_t{1024});
    QCOMPARE(std::memcmp(shown->samples.data(), w.form->VarekThread->instrument().SampleBuffer, 1024), 0);
    QVERIFY(viewer->status->text().contains(QStringLiteral("2 записи")));
  }

  // Another learner's image of the same class copied over the running window's image in place: the
  // window's next save is refused with "Файл памяти заменён" and the copy stays byte for byte.
  void aSiblingImageCopiedOverTheRunningOneIsNeverWritten() {
    const FolderWithTrace here(0);
    QVERIFY(here.written);
    QVERIFY(QFile::copy(QStringLiteral("eeprom.bin"), QStringLiteral("sibling.bin")));
    QVERIFY(!test::AppendTraces("sibling.bin", {{"B", test::DefaultBlock(), 3, {}}}));
    Window w;
    w.Show();
    w.StartInstrument();
    QVERIFY(w.panel().WaitUntilIdle(10s));
    const auto click = [&](int key, int times = 1) {
      const QPoint at = w.form->KeyRect[key].center();
      for (int i = 0; i < times; ++i) {
        QTest::mousePress(w.form.get(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(w.panel().WaitUntilIdle(10s) && !w.panel().FramePending());
        QTest::mouseRelease(w.form.get(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(w.panel().WaitUntilIdle(10s) && !w.panel().FramePending());
      }
    };
    const auto screen = [&] {
      std::string rows;
      for (int row = 0; row < 8; ++row) rows += test::Row(w.panel(), row) + "|";
      return rows;
    };
    // A new record of 1024 samples named "A", from the memory screen's "Выход".
    const auto save = [&] {
      click(KeyRight);  // "Запись"
      click(KeyF);
      click(KeyLeft);  // a new record: yes
      click(KeyF);
      click(KeyRight, 3);
      click(KeyF);
      click(KeyF);
      click(KeyF);
      click(KeyRight, 18);
      click(KeyF);
      click(KeyRight, 13);
      click(KeyF);
      click(KeyLeft);  // store it: yes
      click(KeyF);
    };
    click(KeyF);
    click(KeyRight, (9 - w.form->VarekThread->instrument().MainMenuItem + 16) % 16);
    click(KeyF);
    save();
    QVERIFY2(test::Row(w.panel(), 0).rfind("СВОБОДНО ПАМЯТИ:", 0) == 0, screen().c_str());
    QFile sibling(QStringLiteral("sibling.bin"));
    QVERIFY(sibling.open(QIODevice::ReadOnly));
    const QByteArray copied = sibling.readAll();
    {
      QFile image(QStringLiteral("eeprom.bin"));
      QVERIFY(image.open(QIODevice::ReadWrite));  // in place: the same file, other bytes
      QCOMPARE(image.write(copied), copied.size());
    }
    save();
    QVERIFY2(test::Row(w.panel(), 4).rfind("Файл памяти замен", 0) == 0, screen().c_str());  // "заменён"
    QFile image(QStringLiteral("eeprom.bin"));
    QVERIFY(image.open(QIODevice::ReadOnly));
    QVERIFY(image.readAll() == copied);
  }

  // Two windows on one data folder: the second says the memory is in use and starts nothing; once
  // the first is gone the image is free again.
  void aSecondWindowOnOneImageIsRefused() {
    QTemporaryDir folder;
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const AtExit restore{[&] { QDir::setCurrent(before); }};
    QFile image(QStringLiteral("eeprom.bin"));
    QVERIFY(image.open(QIODevice::WriteOnly));
    image.write(QByteArray(32 * 1024, '\0'));
    image.close();
    auto first = std::make_unique<Window>();
    QVERIFY(first->messages.boxes.isEmpty());
    QVERIFY(!first->form->TerminateRequested());
    Window second;
    const QList<RecordedBox> expected{
        {QString::fromStdString(Message(MessageId::MemoryInUse, false)), QStringLiteral("Ошибка!")}};
    QCOMPARE(second.messages.boxes, expected);
    QVERIFY(second.form->TerminateRequested());
    first.reset();
    Window third;
    QVERIFY(third.messages.boxes.isEmpty());
    QVERIFY(!third.form->TerminateRequested());
  }

  // A FIFO named "eeprom.bin" would block a plain open for ever: the instrument finds no memory,
  // and closing the window still ends it.
  void aFifoInPlaceOfTheImageIsNoMemoryAndTheWindowCloses() {
    QTemporaryDir folder;
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const AtExit restore{[&] { QDir::setCurrent(before); }};
    QCOMPARE(::mkfifo("eeprom.bin", 0600), 0);
    Window w;
    QVERIFY(w.messages.boxes.isEmpty());
    w.Show();
    w.StartInstrument();
    QVERIFY(w.panel().WaitUntilIdle(10s));
    QCOMPARE(QString::fromStdString(ReadRow(CopyDisplay(w.panel()), 2)), QStringLiteral("Память не обнаружена!"));
    QVERIFY(w.form->close());
    QVERIFY(!w.panel().IsRunning());
  }

  void theStartRequestAfterACloseStartsNothing() {
    Window w;
    w.Show();
    w.form->LTimerTimer();  // posts the start request
    QVERIFY(w.form->close());
    QCoreApplication::sendPostedEvents(w.form.get(), TMainVarek::StartRequest);
    QVERIFY(!w.form->VarekThread);
  }

  // Every topic links a chapter both guides have; following the link opens the guide there, in the
  // language of the text it stands in.
  void theHelpLinksItsChapterOfTheGuide() {
    Window w;
    HelpFile help;
    QVERIFY(!help.Load(VAREK_TEST_APP_DIR "/VirtualVarek.hlp"));
    auto* links = w.form->Help->findChild<QTextBrowser*>();
    QVERIFY(links);
    for (const bool english : {false, true}) {
      w.form->Guide->ShowChapter(english, 0);
      QVERIFY(w.form->Guide->isVisible());
      const QStringList chapters = w.form->Guide->Chapters();
      QVERIFY(chapters.size() >= 18);
      for (auto topic = help.Topics().cbegin(); topic != help.Topics().cend(); ++topic) {
        const int chapter = topic->guideChapter;
        QVERIFY2(chapter >= 0, qPrintable(QString::number(topic.key())));
        if (chapter == 0) continue;
        const QString number = QString::number(chapter) + u'.';
        QVERIFY2(std::any_of(chapters.cbegin(), chapters.cend(),
                             [&](const QString& title) { return title.startsWith(number); }),
                 qPrintable(QString::number(topic.key()) + QStringLiteral(" links chapter ") + number));
      }
    }
    w.form->Guide->close();
    w.form->Help->ShowTopic(402);
    emit links->anchorClicked(QUrl(QStringLiteral("guide:en/3")));
    QVERIFY(w.form->Guide->isVisible());
    QCOMPARE(w.form->Guide->windowTitle(), QStringLiteral("User's guide"));
    QCOMPARE(w.form->Guide->CurrentChapter(), 3);
    QVERIFY(links->toHtml().contains(QStringLiteral("guide:ru/3")));
  }

  void theHelpFileHasEveryScreensTopicInBothLanguages() {
    HelpFile help;
    QVERIFY(!help.Load(VAREK_TEST_APP_DIR "/VirtualVarek.hlp"));
    for (const int topic : {100, 200, 210, 211, 212, 213, 250, 300, 310, 320, 330, 340, 350, 401, 402, 403, 450,
                            500, 510, 520, 530, 540, 550, 560, 570, 580, 590}) {
      const HelpTopic* found = help.Find(topic);
      QVERIFY2(found, qPrintable(QString::number(topic)));
      QVERIFY2(!found->titleRu.isEmpty() && !found->titleEn.isEmpty(), qPrintable(QString::number(topic)));
      QVERIFY2(found->textRu.size() > 80 && found->textEn.size() > 80, qPrintable(QString::number(topic)));
    }
  }

  // A screen reader reads the LCD's stand-in: its value is the LCD reader's reading once the screen
  // has settled, in the screen's language; the keys are buttons named as the page names them, and
  // their press action steps the instrument.
  void aScreenReaderHearsTheLcdAndPressesTheKeys() {
    QTemporaryDir folder;  // no memory image: the instrument reports it and then measures
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const AtExit restore{[&] { QDir::setCurrent(before); }};
    Window w;
    w.Show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    w.StartInstrument();
    QVERIFY(w.panel().WaitUntilIdle(10s));
    QTest::mouseClick(w.form.get(), Qt::LeftButton, {}, QPoint(279, 461));  // acknowledge with F
    QVERIFY(w.panel().WaitUntilIdle(10s));
    QAccessibleInterface* lcd = QAccessible::queryAccessibleInterface(w.form->LcdText);
    QVERIFY(lcd);
    QCOMPARE(lcd->role(), QAccessible::StaticText);
    QCOMPARE(lcd->text(QAccessible::Name), QStringLiteral("Экран прибора"));
    QTRY_COMPARE(lcd->text(QAccessible::Value), QString::fromStdString(SpokenScreen(w.panel())));
    QVERIFY2(lcd->text(QAccessible::Value).startsWith(QStringLiteral("расстояние 100.002 м, диапазон 200.00 м\nОтражения:")),
             qPrintable(lcd->text(QAccessible::Value)));
    QStringList names;
    for (PanelKey* key : w.form->KeyButtons) {
      QAccessibleInterface* button = QAccessible::queryAccessibleInterface(key);
      QCOMPARE(button->role(), QAccessible::Button);
      names << button->text(QAccessible::Name);
    }
    QCOMPARE(names, QStringList({QStringLiteral("Меньше / вверх по списку"), QStringLiteral("Больше / вниз по списку"),
                                 QStringLiteral("Ввод / выход")}));
    QAccessible::queryAccessibleInterface(w.form->KeyButtons[1])->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QVERIFY(w.panel().WaitUntilIdle(10s));
    QTRY_VERIFY(lcd->text(QAccessible::Value).startsWith(QStringLiteral("расстояние 101.564 м")));
    QCOMPARE(lcd->text(QAccessible::Value), QString::fromStdString(SpokenScreen(w.panel())));
  }

  // Tab goes from the LCD through the three keys; the focused key is marked, Space or Enter presses
  // it, and the arrows still press theirs.
  void theKeysTakeTheFocusInTurnAndSpacePressesTheFocusedOne() {
    Window w;
    w.Show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    QApplication::setActiveWindow(w.form.get());
    QTRY_VERIFY(w.form->LcdText->hasFocus());
    const auto ring = [&](int key) {
      const QImage shot = w.form->grab().toImage();
      return PixelAt(shot, w.form->KeyRect[key].left() - 2, w.form->KeyRect[key].center().y()) == QColor(240, 176, 64);
    };
    QVERIFY(!ring(0));
    const int presses[3] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
    for (int key = 0; key < 3; ++key) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QVERIFY(w.form->KeyButtons[key]->hasFocus());
      QVERIFY(ring(key));
      w.panel().PressedKeys = 0;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(presses[key]));
      QCOMPARE(w.panel().PressedKeys, uint8_t(1 << key));
    }
    QVERIFY(!ring(0));
    w.panel().PressedKeys = 0;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(w.panel().PressedKeys, uint8_t{1 << KeyRight});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(w.form->LcdText->hasFocus());
    QVERIFY(!ring(2));
  }

  void helpTextBecomesParagraphsAndLists() {
    HelpFile help;
    help.Parse(QStringLiteral("# note\n@topic 7\n@title-ru Т\n@title-en T\n@ru\nОдин\nдва <b>\n\n- пункт\n- ещё\n"
                              "После\n@en\nText\n"));
    const HelpTopic* topic = help.Find(7);
    QVERIFY(topic);
    QCOMPARE(HelpTextToHtml(topic->textRu),
             QStringLiteral("<p>Один два &lt;b&gt;</p><ul><li>пункт</li><li>ещё</li></ul><p>После</p>"));
    QCOMPARE(topic->textEn, QStringLiteral("Text"));
  }
};

}  // namespace varek

QTEST_MAIN(varek::MainWindowTest)
#include "MainWindowTest.moc"
