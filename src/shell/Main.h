// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main form: the window with the front panel. It reads the installation folder from the user's
// settings, loads the panel picture, places itself, shows the emulated LCD from the display memory,
// turns mouse clicks and arrow keys into the three front-panel keys, and runs the instrument on its
// own thread from the first timer tick until the instrument switches itself off or the window closes.
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <memory>

#include "ArrowKeys.h"
#include "LcdFrames.h"
#include "PanelAccessibility.h"
#include "SideWindows.h"
#include "lines/LineSocket.h"
#include "core/VarekThread.h"
#include "io/Panel.h"
#include "platform/ResourceLibrary.h"
#include "platform/ToolkitLanguage.h"
#include "storage/MemoryLock.h"

class QLabel;
class QPushButton;
class QTimer;

namespace varek {

class PanelButton;

class TMainVarek final : public QWidget, public LineSocket, public SideWindows {
  Q_OBJECT
 public:
  // The start request the first timer tick posts to the form.
  static constexpr QEvent::Type StartRequest = static_cast<QEvent::Type>(1024);
  static constexpr int kLTimerInterval = 100;  // ms

  // `commandLine` is the first character of the program's arguments (empty when there are none).
  TMainVarek(MessageBoxes& messages, Clock& clock, const QString& commandLine);
  ~TMainVarek() override;

  // --- Form events.
  void FormCreate();
  void FormDestroy();
  void FormActivate();
  void FormDeactivate();
  void FormPaint(bool wholeLcd = true);
  void FormKeyDown(int code);
  void FormKeyUp(int code);
  void FormMouseDown(QPoint at);
  void FormMouseUp(QPoint at);
  bool Dispatch(QEvent* message);
  void LTimerTimer();
  void HelpBtnClick();
  void CloseBtnClick();
  void MinBtnClick();
  // True once start-up has asked the application to end (it ends when the event loop next runs).
  bool TerminateRequested() const { return terminateRequested_; }
  // The LCD as it shows now, `scale` screen pixels per LCD pixel.
  QImage DisplayPicture(int scale);
  // The panel for a screen of `ratio` pixels per point: the picture, or on finer screens its drawing.
  QImage PanelPictureAt(qreal ratio);

  Panel panel;  // shared with the instrument: display memory, keys, help topic, backlight, stop
  QString CommandLineChar;
  QString AppPath;
  QImage PanelPicture;
  QByteArray PanelDrawing;  // the panel as a vector drawing, when the container holds one
  ResourceLibrary Library;
  MemoryLock MemoryImageLock;  // held while the window lives; outlives the instrument thread
  std::unique_ptr<TVarekThread> VarekThread;
  bool ServiceMode = false;
  bool HelpAllowed = true;
  QRect LcdRect;
  QRect KeyRect[3];
  PanelButton* HelpBtn;
  PanelButton* TracesBtn;  // opens the stored traces
  PanelButton* PracticeBtn;  // opens the practice panel
  QLabel* LineLabel;       // names the line behind the inputs
  LcdReadout* LcdText;     // the LCD for screen readers
  PanelKey* KeyButtons[3];  // the keys for screen readers
  QPushButton* CloseBtn;
  QPushButton* MinBtn;
  QTimer* LTimer;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void ShowStartupError(const QString& text, const QString& caption);
  void UpdateTitle();
  bool English() const override { return english_; }
  Panel& InstrumentPanel() override { return panel; }
  void Terminate();
  int KeyAreaAt(QPoint at) const;  // index of the key area holding the point, -1 for none
  void ShowKeyState(int code);     // repaints the key of `code` in its pressed or released state
  void ApplyLanguage(bool english);

  MessageBoxes& messages_;
  bool terminateRequested_ = false;
  bool instrumentStarted_ = false;
  bool closed_ = false;
  bool helpAtStart_ = false;  // the help opens at the introduction once the window shows
  int mouseKey_ = -1;  // the key code the mouse holds down, -1 for none
  bool english_ = false;  // the language of the window's own texts (the instrument's screens' one)
  LcdFrames frames_;
  ArrowKeys arrowKeys_;
  ToolkitLanguage toolkitLanguage_;
  QImage finePanel_;  // the panel drawn for the screen's ratio
};

}  // namespace varek
