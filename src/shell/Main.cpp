#include "Main.h"

#include "PanelButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSvgRenderer>
#include <QTimer>

#include <cmath>

#include "FrontPanelLayout.h"
#include "LcdMenu.h"
#include "Messages.h"
#include "LineChoice.h"
#include "help/GuideWindow.h"
#include "help/HelpWindow.h"
#include "io/LcdImage.h"
#include "platform/MessageBoxes.h"
#include "platform/Registry.h"
#include "platform/ResourceFormat.h"
#include "practice/PracticeWindow.h"
#include "storage/Eeprom.h"
#include "traces/TraceViewer.h"

namespace varek {
namespace {

QString Text(MessageId id, bool english) { return QString::fromStdString(Message(id, english)); }
const QString kSettingsKey = QStringLiteral("VirtualVarek");  // Software\VirtualVarek of the current user

// The codes the panel knows for the arrow keys; every other key gets a code that maps to no key.
int KeyCodeOf(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Left: return KeyCodeLeft;
    case Qt::Key_Down: return KeyCodeDown;
    case Qt::Key_Right: return KeyCodeRight;
    default: return 0;
  }
}

constexpr int kKeyCodes[3] = {KeyCodeLeft, KeyCodeDown, KeyCodeRight};

}  // namespace

TMainVarek::TMainVarek(MessageBoxes& messages, Clock& clock, const QString& commandLine)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      panel(clock),
      CommandLineChar(commandLine.left(1)),
      HelpBtn(new PanelButton(QStringLiteral("Справка"), this)),
      TracesBtn(new PanelButton(QStringLiteral("Записи"), this)),
      PracticeBtn(new PanelButton(QStringLiteral("Практика"), this)),
      LineLabel(new QLabel(this)),
      CloseBtn(new QPushButton(this)),
      MinBtn(new QPushButton(this)),
      LTimer(new QTimer(this)),
      FrameTimer(new QTimer(this)),
      ReleaseTimer(new QTimer(this)),
      Help(new HelpWindow(this)),
      Guide(new GuideWindow(this)),
      messages_(messages) {
  setObjectName(QStringLiteral("MainVarek"));
  LoadToolkitTranslations(english_);
  UpdateTitle();
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(792, 501);

  // The buttons never take the focus: the arrow keys always reach the form. F1 and F2 reach the
  // help and the stored traces from the keyboard.
  HelpBtn->resize(layout::kHelpButtonSize);
  TracesBtn->resize(layout::kTracesButtonSize);
  PracticeBtn->resize(layout::kPracticeButtonSize);
  LineLabel->setGeometry(layout::kLineNameRect);
  LineLabel->setAlignment(Qt::AlignCenter);
  LineLabel->setStyleSheet(QStringLiteral("color: #dfe6ee; font-size: 11px;"));
  connect(HelpBtn, &QAbstractButton::clicked, this, &TMainVarek::HelpBtnClick);
  connect(TracesBtn, &QAbstractButton::clicked, this, &TMainVarek::ShowTraces);
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, &TMainVarek::HelpBtnClick);
  connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, &TMainVarek::ShowTraces);
  connect(PracticeBtn, &QAbstractButton::clicked, this, &TMainVarek::ShowPractice);
  connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, &TMainVarek::ShowPractice);
  connect(Help, &HelpWindow::GuideRequested, Guide, &GuideWindow::ShowChapter);
  for (QPushButton* hidden : {CloseBtn, MinBtn}) {
    hidden->setFocusPolicy(Qt::NoFocus);
    hidden->setFlat(true);
    hidden->hide();
  }
  CloseBtn->setGeometry(64, 8, 15, 15);
  MinBtn->setGeometry(48, 8, 15, 15);
  connect(CloseBtn, &QPushButton::clicked, this, &TMainVarek::CloseBtnClick);
  connect(MinBtn, &QPushButton::clicked, this, &TMainVarek::MinBtnClick);

  LTimer->setInterval(kLTimerInterval);
  connect(LTimer, &QTimer::timeout, this, &TMainVarek::LTimerTimer);
  FrameTimer->setSingleShot(true);
  FrameTimer->setTimerType(Qt::PreciseTimer);
  connect(FrameTimer, &QTimer::timeout, this, [this] {
    frameQueued_ = false;  // what is drawn from here on asks for the frame after this one
    update(LcdRect);
  });
  ReleaseTimer->setSingleShot(true);
  ReleaseTimer->setInterval(KeyRepeatFilter::kGraceMs);
  connect(ReleaseTimer, &QTimer::timeout, this, &TMainVarek::ReleaseHeldBack);
  lastFrame_.start();
  panel.SetView(this);
  panel.SetFramePacing(true);
  FormCreate();
  LTimer->start();
}

TMainVarek::~TMainVarek() {
  FormDestroy();
  QCoreApplication::removeTranslator(&toolkitTranslator_);
}

void TMainVarek::FormCreate() {
  // The installation folder from the user's settings.
  const RegistryValue appPath = ReadUserValue(kSettingsKey, QStringLiteral("AppPath"));
  if (appPath.readFailed) ShowStartupError(QStringLiteral("Ошибка в реестре!"), QStringLiteral("Ошибка"));
  AppPath = appPath.text;
  if (!appPath.keyOpened) Terminate();

  // The panel picture from the resource container in that folder.
  if (Library.Load(AppPath + QStringLiteral("/VAREK.dll"))) {
    ShowStartupError(QStringLiteral("Не могу загрузить VAREK.dll!"), QStringLiteral("Ошибка!"));
    Terminate();
  } else {
    PanelPicture = Library.Picture(resources::kPanelPicture);
    PanelDrawing = Library.Bytes(resources::kPanelDrawing);
    if (PanelPicture.isNull()) {
      ShowStartupError(QStringLiteral("В VAREK.dll нет рисунка панели (ресурс 1000)!"), QStringLiteral("Ошибка!"));
      Terminate();
    }
  }

  // Size from the picture; place on the primary screen.
  const QSize client = PanelPicture.size() + layout::kPictureMargin;
  setFixedSize(client);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().topLeft() + layout::WindowPosition(screen->size(), client));

  // The LCD, the key areas and the Help button.
  LcdRect = layout::kLcdRect;
  for (int i = 0; i < 3; ++i) KeyRect[i] = layout::kKeyRect[i];
  HelpBtn->move(KeyRect[2].topLeft() + layout::kHelpButtonOffset);
  TracesBtn->move(HelpBtn->geometry().topRight() + QPoint(layout::kPanelButtonGap, 0));
  PracticeBtn->move(TracesBtn->geometry().topRight() + QPoint(layout::kPanelButtonGap, 0));

  // One instrument per memory image: a second window on the same "eeprom.bin" does not start one.
  if (!terminateRequested_ && MemoryImageLock.Acquire(kImageFileName) == MemoryLock::Result::InUse) {
    ShowStartupError(Text(MessageId::MemoryInUse, english_), Text(MessageId::ErrorCaption, english_));
    Terminate();
  }

  // The user's guide: beside the program in the build tree, under the shared documents when installed.
  const QString besideProgram = AppPath + QStringLiteral("/doc");
  Guide->SetFolder(QFileInfo::exists(besideProgram + QStringLiteral("/guide.md"))
                       ? besideProgram
                       : QDir::cleanPath(AppPath + QStringLiteral("/" VAREK_GUIDE_FROM_APP)));

  // The help, opened at the introduction beside the window once the window is on the screen with its
  // frame (not when start-up has failed).
  Help->Open(AppPath + QStringLiteral("/VirtualVarek.hlp"));
  Help->installEventFilter(this);
  helpAtStart_ = !terminateRequested_;
}

void TMainVarek::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!helpAtStart_) return;
  helpAtStart_ = false;
  // Queued: the window manager has framed the window by then.
  QMetaObject::invokeMethod(
      this,
      [this] {
        PlaceBeside(Help, QStringLiteral("HelpGeometry"), QSize(640, 0));
        Help->ShowTopic(100);
      },
      Qt::QueuedConnection);
}

// The frame the window manager puts around a window, as it does around this one.
QMargins TMainVarek::FrameMargins() const {
  const QRect frame = frameGeometry(), client = geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// A window beside this one (the help, the stored traces) goes where the user last put it, when that is
// wholly on the screen, frame included, and clear of the main window; otherwise beside the main
// window, never over it, as tall as the screen allows (a height of 0 in `wanted`).
void TMainVarek::PlaceBeside(QWidget* window, const QString& key, QSize wanted) {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = FrameMargins();
  const QRect saved = QSettings(kSettingsKey).value(key).toRect();
  if (saved.isValid() && layout::WhollyWithin(area, saved, frame) &&
      !saved.marginsAdded(frame).intersects(frameGeometry())) {
    window->setGeometry(saved);
    return;
  }
  if (wanted.height() == 0) wanted.setHeight(area.height());
  window->setGeometry(layout::HelpPlacement(area, frameGeometry(), wanted, frame));
}

// The help, the stored traces and the practice are remembered where the user leaves them as they close.
bool TMainVarek::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Hide && watched == Help)
    QSettings(kSettingsKey).setValue(QStringLiteral("HelpGeometry"), Help->geometry());
  if (e->type() == QEvent::Hide && Traces != nullptr && watched == Traces)
    QSettings(kSettingsKey).setValue(QStringLiteral("TracesGeometry"), Traces->geometry());
  if (e->type() == QEvent::Hide && Practice != nullptr && watched == Practice)
    QSettings(kSettingsKey).setValue(QStringLiteral("PracticeGeometry"), Practice->geometry());
  return QWidget::eventFilter(watched, e);
}

void TMainVarek::FormDestroy() {
  VarekThread.reset();  // a power cut if it still runs: it no longer touches the panel afterwards
  panel.SetView(nullptr);
  mouseKey_ = -1;
}

void TMainVarek::FormActivate() { panel.Wake(); }

// A key released in another window never reaches this one: losing the focus lets go of every key.
void TMainVarek::FormDeactivate() {
  ReleaseAllKeys();
  panel.Pause();
}

void TMainVarek::ReleaseAllKeys() {
  ReleaseTimer->stop();
  keyRepeats_.Expire();
  mouseKey_ = -1;
  for (const int code : kKeyCodes) {
    panel.KeyUp(code);
    ShowKeyState(code);
  }
  HelpAllowed = true;
}

void TMainVarek::ReleaseHeldBack() {
  const int code = keyRepeats_.Expire();
  if (code >= 0) FormKeyUp(code);
}

// While a release is held back the key gives no repeat steps: a real release then adds none after the
// user let go, and an auto-repeat's release only pauses the repeat for the moment it takes.
void TMainVarek::HoldBackRelease(int code) {
  panel.PauseRepeat(code, true);
  ReleaseTimer->start();
}

// A paint that covers the whole LCD shows the display memory as it is: it counts as a shown frame, and
// a held key may step again. A paint of a key alone (its pressed look, at every auto-repeat) shows no
// new drawing and counts for nothing.
void TMainVarek::FormPaint(bool wholeLcd) {
  {
    std::lock_guard<std::recursive_mutex> guard(panel.DisplayLock);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);  // crisp at any device pixel ratio
    painter.drawImage(layout::kPictureAt, PanelPictureAt(devicePixelRatioF()));
    painter.drawImage(LcdRect, DisplayPicture(1));
    for (int key = 0; key < 3; ++key)
      if (panel.HeldKeys & (1u << key)) DrawPressedKey(painter, KeyRect[key]);
    if (wholeLcd) panel.FrameShown();
  }
  if (!wholeLcd) return;
  lastFrame_.restart();
  panel.Wake();
}

// On a screen finer than one pixel per point the panel is drawn anew from its vector drawing, as
// sharp as the screen allows; the picture stays the panel everywhere else (and its size is the
// window's).
QImage TMainVarek::PanelPictureAt(qreal ratio) {
  if (ratio <= 1 || PanelDrawing.isEmpty()) return PanelPicture;
  if (finePanel_.isNull() || finePanel_.devicePixelRatio() != ratio) {
    QSvgRenderer drawing(PanelDrawing);
    finePanel_ = QImage(PanelPicture.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    finePanel_.fill(Qt::transparent);
    QPainter painter(&finePanel_);
    drawing.render(&painter);
    painter.end();
    finePanel_.setDevicePixelRatio(ratio);
  }
  return finePanel_;
}

void TMainVarek::FormKeyDown(int code) {
  HelpAllowed = false;
  panel.KeyDown(code);
  ShowKeyState(code);
}

void TMainVarek::FormKeyUp(int code) {
  HelpAllowed = true;
  panel.KeyUp(code);
  ShowKeyState(code);
}

void TMainVarek::ShowKeyState(int code) {
  const int key = KeyOfCode(code);
  if (key >= 0) update(KeyRect[key]);
}

// The pointer cannot be confined to the key everywhere, so the key the mouse pressed is remembered:
// while it is held every further press counts on it, and the release lets go of it wherever the
// pointer is.
void TMainVarek::FormMouseDown(QPoint at) {
  if (mouseKey_ < 0) {
    const int area = KeyAreaAt(at);
    if (area < 0) return;
    mouseKey_ = kKeyCodes[area];
  }
  panel.KeyDown(mouseKey_);
  ShowKeyState(mouseKey_);
}

void TMainVarek::FormMouseUp(QPoint at) {
  if (mouseKey_ >= 0) {
    panel.KeyUp(mouseKey_);
    ShowKeyState(mouseKey_);
    mouseKey_ = -1;
    return;
  }
  const int area = KeyAreaAt(at);
  if (area >= 0) {
    panel.KeyUp(kKeyCodes[area]);
    ShowKeyState(kKeyCodes[area]);
  }
}

bool TMainVarek::Dispatch(QEvent* message) {
  if (message->type() != StartRequest) return false;
  if (closed_) return true;  // closed before the request arrived: no instrument any more
  ServiceMode = CommandLineChar.toLower() == QStringLiteral("s");
  // The thread runs the instrument at the lowest priority of its own accord.
  VarekThread = std::make_unique<TVarekThread>(panel, true, ServiceMode);
  VarekThread->Resume();
  return true;
}

void TMainVarek::LTimerTimer() {
  if (!panel.BacklightOn && !instrumentStarted_) {
    panel.BacklightOn = true;
    instrumentStarted_ = true;
    QCoreApplication::postEvent(this, new QEvent(StartRequest));
  }
  if (panel.StopRequest) close();
  if ((panel.ShownLanguage == 1) != english_) ApplyLanguage(panel.ShownLanguage == 1);
  panel.AdvanceHoldTicks();
  panel.Wake();
}

// The window's own texts follow the language of the instrument's screens as it changes.
// Qt's own parts (file dialogs, Yes/No, OK/Cancel) speak the instrument's language too: Russian from
// the translations the system's Qt ships, English as Qt is written.
void TMainVarek::LoadToolkitTranslations(bool english) {
  QCoreApplication::removeTranslator(&toolkitTranslator_);
  if (english) return;
  if (toolkitTranslator_.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&toolkitTranslator_);
}

void TMainVarek::ApplyLanguage(bool english) {
  english_ = english;
  LoadToolkitTranslations(english);
  UpdateTitle();
  HelpBtn->setText(Text(MessageId::HelpButton, english));
  TracesBtn->setText(Text(MessageId::TracesButton, english));
  PracticeBtn->setText(english ? QStringLiteral("Practice") : QStringLiteral("Практика"));
  if (Traces != nullptr) Traces->SetLanguage(english);
  if (Practice != nullptr) Practice->SetLanguage(english);
}

// The program's name once, in the instrument's language, then the connected line's.
void TMainVarek::UpdateTitle() {
  const QString caption = Text(MessageId::ProgramName, english_);
  const QString shown = english_ || LineNameRu.isEmpty() ? LineName : LineNameRu;
  setWindowTitle(shown.isEmpty() ? caption : caption + QStringLiteral(" — ") + shown);
  const QString name = shown.isEmpty() ? english_ ? QString::fromUtf8(kFactoryLineName) : QStringLiteral("Заводская линия") : shown;
  LineLabel->setText(Text(MessageId::LineLabel, english_) + u' ' + name);
  LineLabel->setToolTip(LinePath);
}

bool TMainVarek::ConnectLineFile(const QString& path) {
  LineFile file;
  QString error;
  if (!ReadLine(path, file, error, english_)) {
    messages_.Error(this, error, windowTitle());
    return false;
  }
  ConnectDescribedLine(file.Line, file.Description, path);
  return true;
}

void TMainVarek::ConnectDescribedLine(const LineData& line, const LineDescription& description, const QString& path) {
  panel.ConnectLine(std::make_shared<const LineData>(line));
  LineName = QString::fromUtf8(line.Name);
  LineNameRu = QString::fromStdString(description.NameRu);
  if (!path.isEmpty()) {
    LinePath = QFileInfo(path).absoluteFilePath();
    QSettings(kSettingsKey).setValue(QStringLiteral("LineFile"), LinePath);
  }
  UpdateTitle();
}

// The editor starts from the connected line's file, or from the factory line's.
void TMainVarek::ShowLineEditor() {
  if (!Editor) {
    LineFile file;
    QString error;
    const QString path = LinePath.isEmpty() ? AppPath + QStringLiteral("/lines/factory.toml") : LinePath;
    if (!ReadLine(path, file, error, english_)) file.Description = EmptyDescription(kFactoryLineName);
    Editor = new LineEditor(this, file.Description, LinePath, english_,
                                 [this](const LineData& line, const QString& saved) {
                                   ConnectDescribedLine(line, Editor->Description(), saved);
                                 });
    // Beside the panel, where it leaves the display in view.
    Editor->move(frameGeometry().topRight() + QPoint(8, 0));
  }
  Editor->show();
  Editor->raise();
}

void TMainVarek::ConnectStartLine(const QString& given) {
  if (!given.isEmpty()) {
    ConnectLineFile(given);
    return;
  }
  const QString remembered = QSettings(kSettingsKey).value(QStringLiteral("LineFile")).toString();
  if (!remembered.isEmpty() && QFileInfo::exists(remembered)) ConnectLineFile(remembered);
}

// The file of the line behind the inputs; the built-in factory line is the shipped factory file's.
QString TMainVarek::ConnectedLinePath() {
  if (!LinePath.isEmpty()) return LinePath;
  for (const ShippedLine& line : OfferedLines())
    if (line.Name == QString::fromUtf8(kFactoryLineName)) return line.Path;
  return {};
}

const QList<ShippedLine>& TMainVarek::OfferedLines() {
  if (!shippedLinesRead_) shippedLines_ = ShippedLines(AppPath), shippedLinesRead_ = true;
  return shippedLines_;
}

void TMainVarek::OpenLineFile() {
  const QString folder = LinePath.isEmpty() ? AppPath + QStringLiteral("/lines") : QFileInfo(LinePath).absolutePath();
  const QString path = QFileDialog::getOpenFileName(this, Text(MessageId::OpenLineFileTitle, english_), folder,
                                                    QStringLiteral("TOML (*.toml);;* (*)"));
  if (!path.isEmpty()) ConnectLineFile(path);
}

void TMainVarek::HelpBtnClick() {
  if (HelpAllowed) Help->ShowTopic(panel.HelpContext);
}

void TMainVarek::ShowGuide(int chapter) { Guide->ShowChapter(english_, chapter); }

void TMainVarek::CloseBtnClick() { close(); }

void TMainVarek::MinBtnClick() { showMinimized(); }

QImage TMainVarek::DisplayPicture(int scale) {
  LcdPicture picture;
  {
    std::lock_guard<std::recursive_mutex> guard(panel.DisplayLock);
    picture = RenderLcd(panel.DisplayRam, panel.BacklightOn, scale);
  }
  return QImage(picture.rgb.data(), picture.width, picture.height, picture.width * 3, QImage::Format_RGB888).copy();
}

void TMainVarek::ShowTraces() {
  if (Traces == nullptr) {
    // The image the instrument uses: its folder is fixed before the instrument starts.
    const std::string path = VarekThread ? EepromPath(VarekThread->instrument()) : std::string("eeprom.bin");
    Traces = new TraceViewer(this);
    Traces->installEventFilter(this);
    Traces->SetLanguage(english_);
    PlaceBeside(Traces, QStringLiteral("TracesGeometry"), Traces->size());
    Traces->OpenImage(QFileInfo(QFile::decodeName(path.c_str())).absoluteFilePath());
  }
  Traces->show();
  Traces->raise();
  Traces->activateWindow();
}

void TMainVarek::ShowPractice() {
  if (Practice == nullptr) {
    // The exercise's line goes on the inputs under the exercise's name; it is not remembered for the
    // next start, so the hidden line stays hidden.
    Practice = new PracticeWindow(this, [this](const LineData& line, const QString& name) {
      panel.ConnectLine(std::make_shared<const LineData>(line));
      LineName = name;
      LinePath.clear();
      UpdateTitle();
    });
    Practice->installEventFilter(this);
    Practice->SetLanguage(english_);
    Practice->resize(560, 640);
    PlaceBeside(Practice, QStringLiteral("PracticeGeometry"), Practice->size());
  }
  Practice->show();
  Practice->raise();
  Practice->activateWindow();
}

bool TMainVarek::event(QEvent* e) {
  if (Dispatch(e)) return true;
  if (e->type() == QEvent::WindowActivate) FormActivate();
  if (e->type() == QEvent::WindowDeactivate) FormDeactivate();
  return QWidget::event(e);
}

void TMainVarek::paintEvent(QPaintEvent* e) { FormPaint(QRegion(LcdRect).subtracted(e->region()).isEmpty()); }

// X11 delivers a held key as release and press pairs; the releases of the auto-repeat are not real,
// so the key stays held and its hold ticks grow. The repeat filter tells them apart.
void TMainVarek::keyPressEvent(QKeyEvent* e) {
  if (KeyOfCode(KeyCodeOf(e)) < 0) return FormKeyDown(KeyCodeOf(e));
  int commit = -1;
  const auto action = keyRepeats_.Press(KeyCodeOf(e), e->timestamp(), e->isAutoRepeat(), commit);
  if (!keyRepeats_.Pending()) ReleaseTimer->stop();
  if (commit >= 0) FormKeyUp(commit);
  if (action == KeyRepeatFilter::Action::Press) FormKeyDown(KeyCodeOf(e));
  else panel.PauseRepeat(KeyCodeOf(e), false);
}

void TMainVarek::keyReleaseEvent(QKeyEvent* e) {
  if (e->isAutoRepeat()) return;
  if (KeyOfCode(KeyCodeOf(e)) < 0) return FormKeyUp(KeyCodeOf(e));
  int commit = -1;
  keyRepeats_.Release(KeyCodeOf(e), e->timestamp(), commit);
  if (commit >= 0) FormKeyUp(commit);
  HoldBackRelease(KeyCodeOf(e));
}

void TMainVarek::mousePressEvent(QMouseEvent* e) { FormMouseDown(e->position().toPoint()); }

void TMainVarek::mouseReleaseEvent(QMouseEvent* e) { FormMouseUp(e->position().toPoint()); }

void TMainVarek::contextMenuEvent(QContextMenuEvent* e) {
  if (LcdRect.contains(e->pos()))
    ShowLcdMenu(this, e->globalPos(), [this](int scale) { return DisplayPicture(scale); }, [this] { ShowTraces(); },
                [this] { ShowPractice(); }, [this] { HelpBtnClick(); }, [this] { ShowGuide(Guide->CurrentChapter()); },
                LineMenu{OfferedLines(), ConnectedLinePath(), [this](const QString& path) { ConnectLineFile(path); },
                         [this] { OpenLineFile(); }, [this] { ShowLineEditor(); }},
                english_);
}

// Closing the window cuts the power: the instrument stops at its next wait without recording
// anything, and the help goes with the window.
void TMainVarek::closeEvent(QCloseEvent* e) {
  closed_ = true;
  LTimer->stop();
  if (VarekThread) VarekThread->CutPower();
  Help->close();
  Guide->close();
  if (Traces != nullptr) Traces->close();
  e->accept();
}

void TMainVarek::ColumnWritten(uint8_t, uint8_t) { QueueFrame(); }

void TMainVarek::ScreenCleared() { QueueFrame(); }

// Widgets are drawn on the GUI thread only, and a column write must stay cheap: the first write after
// a frame queues one call that schedules the next frame; that frame shows every write up to it.
void TMainVarek::QueueFrame() {
  if (frameQueued_.exchange(true)) return;
  QMetaObject::invokeMethod(this, &TMainVarek::ScheduleFrame, Qt::QueuedConnection);
}

void TMainVarek::ScheduleFrame() {
  if (FrameTimer->isActive()) return;
  const qint64 wait = FramePeriodMs() - lastFrame_.elapsed();
  FrameTimer->start(static_cast<int>(wait > 0 ? wait : 0));
}

// The refresh period of the window's screen, rounded up so that frames never come faster; 60 Hz
// where the platform does not tell.
int TMainVarek::FramePeriodMs() const {
  qreal rate = screen() ? screen()->refreshRate() : 0;
  if (rate < 24 || rate > 500) rate = 60;
  return static_cast<int>(std::ceil(1000.0 / rate));
}

void TMainVarek::ShowStartupError(const QString& text, const QString& caption) {
  messages_.Error(this, text, caption);
}

void TMainVarek::Terminate() {
  terminateRequested_ = true;
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

int TMainVarek::KeyAreaAt(QPoint at) const {
  for (int i = 0; i < 3; ++i)
    if (KeyRect[i].contains(at)) return i;
  return -1;
}

}  // namespace varek
