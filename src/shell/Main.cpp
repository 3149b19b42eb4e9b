// SPDX-License-Identifier: GPL-3.0-or-later
#include "Main.h"

#include "PanelButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSvgRenderer>
#include <QTimer>

#include "FrontPanelLayout.h"
#include "LcdMenu.h"
#include "Messages.h"
#include "help/GuideWindow.h"
#include "help/HelpWindow.h"
#include "io/LcdImage.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/Registry.h"
#include "platform/ResourceFormat.h"
#include "platform/SettingsKey.h"
#include "storage/Eeprom.h"

namespace varek {
namespace {

QString Text(MessageId id, bool english) { return QString::fromStdString(Message(id, english)); }

constexpr int kKeyCodes[3] = {KeyCodeLeft, KeyCodeDown, KeyCodeRight};

}  // namespace

TMainVarek::TMainVarek(MessageBoxes& messages, Clock& clock, const QString& commandLine)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      LineSocket(*this, panel, messages, [this] { return AppPath; }, [this] { UpdateTitle(); }),
      SideWindows(
          *this,
          [this] { return VarekThread ? EepromPath(VarekThread->instrument()) : std::string("eeprom.bin"); },
          [this](const LineData& line, const QString& name) { ConnectExerciseLine(line, name); }),
      panel(clock),
      CommandLineChar(commandLine.left(1)),
      HelpBtn(new PanelButton(QStringLiteral("Справка"), this)),
      TracesBtn(new PanelButton(QStringLiteral("Записи"), this)),
      PracticeBtn(new PanelButton(QStringLiteral("Практика"), this)),
      LineLabel(PlainLabel(this)),
      CloseBtn(new QPushButton(this)),
      MinBtn(new QPushButton(this)),
      LTimer(new QTimer(this)),
      messages_(messages),
      frames_(*this, [this] { update(LcdRect); }),
      arrowKeys_([this](int code) { FormKeyDown(code); }, [this](int code) { FormKeyUp(code); },
                 [this](int code, bool paused) { panel.PauseRepeat(code, paused); }) {
  setObjectName(QStringLiteral("MainVarek"));
  toolkitLanguage_.Use(english_);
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
  connect(TracesBtn, &QAbstractButton::clicked, this, [this] { ShowTraces(); });
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, &TMainVarek::HelpBtnClick);
  connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, [this] { ShowTraces(); });
  connect(PracticeBtn, &QAbstractButton::clicked, this, [this] { ShowPractice(); });
  connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] { ShowPractice(); });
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
  panel.SetView(&frames_);
  panel.SetFramePacing(true);
  FormCreate();
  InstallPanelAccessibility();
  LcdText = new LcdReadout(this, panel);
  LcdText->setGeometry(LcdRect);
  LcdText->SetLanguage(english_);
  setFocusProxy(LcdText);  // the focus a screen reader follows is on the LCD; the keys reach the form
  for (int key = 0; key < 3; ++key) {
    const int code = kKeyCodes[key];
    KeyButtons[key] = new PanelKey(this, key, [this, code] {
      FormKeyDown(code);
      FormKeyUp(code);
    });
    KeyButtons[key]->setGeometry(KeyRect[key]);
    KeyButtons[key]->SetLanguage(english_);
    setTabOrder(key ? static_cast<QWidget*>(KeyButtons[key - 1]) : LcdText, KeyButtons[key]);  // Tab: the LCD, −, +, F
  }
  LTimer->start();
}

TMainVarek::~TMainVarek() { FormDestroy(); }

void TMainVarek::FormCreate() {
  // The installation folder from the user's settings.
  AdoptEarlierSettings();  // a failed move leaves the earlier file, read as no settings: the start says so
  const RegistryValue appPath = ReadUserValue(QStringLiteral("AppPath"));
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

  // The help, opened at the introduction beside the window once the window is on the screen with its
  // frame (not when start-up has failed).
  OpenHelpAndGuide(AppPath);
  helpAtStart_ = !terminateRequested_;
}

void TMainVarek::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!helpAtStart_) return;
  helpAtStart_ = false;
  PlaceHelpAtStart();
}

void TMainVarek::FormDestroy() {
  VarekThread.reset();  // a power cut if it still runs: it no longer touches the panel afterwards
  panel.SetView(nullptr);
  mouseKey_ = -1;
}

// Back in the window, the focus is on the panel (its LCD) unless a control of the window holds it.
void TMainVarek::FormActivate() {
  if (!focusWidget()) setFocus(Qt::ActiveWindowFocusReason);
  panel.Wake();
}

// A key released in another window never reaches this one: losing the focus lets go of every key.
void TMainVarek::FormDeactivate() {
  arrowKeys_.Forget();
  mouseKey_ = -1;
  for (const int code : kKeyCodes) {
    panel.KeyUp(code);
    ShowKeyState(code);
  }
  HelpAllowed = true;
  panel.Pause();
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
    for (int key = 0; key < 3; ++key) {
      if (panel.HeldKeys & (1u << key)) DrawPressedKey(painter, KeyRect[key]);
      if (KeyButtons[key]->hasFocus()) DrawKeyFocus(painter, KeyRect[key]);
    }
    if (wholeLcd) panel.FrameShown();
  }
  if (!wholeLcd) return;
  frames_.Shown();
  LcdText->FrameShown();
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
void TMainVarek::ApplyLanguage(bool english) {
  english_ = english;
  toolkitLanguage_.Use(english);
  UpdateTitle();
  HelpBtn->setText(Text(MessageId::HelpButton, english));
  TracesBtn->setText(Text(MessageId::TracesButton, english));
  PracticeBtn->setText(english ? QStringLiteral("Practice") : QStringLiteral("Практика"));
  LcdText->SetLanguage(english);
  for (PanelKey* key : KeyButtons) key->SetLanguage(english);
  SetSideLanguage(english);
  SetEditorLanguage(english);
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

void TMainVarek::HelpBtnClick() {
  if (HelpAllowed) Help->ShowTopic(panel.HelpContext);
}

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

bool TMainVarek::event(QEvent* e) {
  if (Dispatch(e)) return true;
  if (e->type() == QEvent::WindowActivate) FormActivate();
  if (e->type() == QEvent::WindowDeactivate) FormDeactivate();
  return QWidget::event(e);
}

void TMainVarek::paintEvent(QPaintEvent* e) { FormPaint(QRegion(LcdRect).subtracted(e->region()).isEmpty()); }

void TMainVarek::keyPressEvent(QKeyEvent* e) { arrowKeys_.Press(*e); }

void TMainVarek::keyReleaseEvent(QKeyEvent* e) { arrowKeys_.Release(*e); }

void TMainVarek::mousePressEvent(QMouseEvent* e) { FormMouseDown(e->position().toPoint()); }

void TMainVarek::mouseReleaseEvent(QMouseEvent* e) { FormMouseUp(e->position().toPoint()); }

void TMainVarek::contextMenuEvent(QContextMenuEvent* e) {
  if (LcdRect.contains(e->pos()))
    ShowLcdMenu(this, e->globalPos(), [this](int scale) { return DisplayPicture(scale); }, [this] { ShowTraces(); },
                [this] { ShowPractice(); }, [this] { HelpBtnClick(); }, [this] { ShowGuide(Guide->CurrentChapter()); },
                MenuOfLines(), english_);
}

// Closing the window cuts the power: the instrument stops at its next wait without recording
// anything, and the help goes with the window.
void TMainVarek::closeEvent(QCloseEvent* e) {
  closed_ = true;
  LTimer->stop();
  if (VarekThread) VarekThread->CutPower();
  CloseSideWindows();
  e->accept();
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
