#pragma once
// The main form: the window with the front panel. It reads the installation folder from the user's
// settings, loads the panel picture, places itself, shows the emulated LCD from the display memory,
// turns mouse clicks and arrow keys into the three front-panel keys, and runs the instrument on its
// own thread from the first timer tick until the instrument switches itself off or the window closes.
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QTranslator>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "KeyRepeatFilter.h"
#include "LineChoice.h"
#include "LineEditor.h"
#include "core/VarekThread.h"
#include "io/Panel.h"
#include "platform/ResourceLibrary.h"
#include "storage/MemoryLock.h"

class QLabel;
class QPushButton;
class QTimer;

namespace varek {

class GuideWindow;
class HelpWindow;
class PanelButton;
class MessageBoxes;
class PracticeWindow;
class TraceViewer;

class TMainVarek final : public QWidget, private PanelView {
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
  // Opens (or brings up) the window of the stored traces on the instrument's memory image.
  void ShowTraces();
  // Opens (or brings up) the practice panel beside this window.
  void ShowPractice();
  // Opens the user's guide in the instrument's language at a chapter (0: its beginning).
  void ShowGuide(int chapter);
  // Connects the line of a line file to the inputs and remembers it for the next start; a bad file
  // is refused with its message, and the line stays.
  bool ConnectLineFile(const QString& path);
  // Opens the line editor beside the panel (once; later calls bring it up).
  void ShowLineEditor();
  LineEditor* Editor = nullptr;
  // Connects a line; `path` is its file, remembered for the next start (empty: none).
  void ConnectDescribedLine(const LineData& line, const LineDescription& description, const QString& path);
  // At start: the line file given on the command line, else the one remembered, else the factory line.
  void ConnectStartLine(const QString& given);
  QString LineName;  // the connected line's, shown in the title
  QString LineNameRu;  // the same in Russian
  QString LinePath;  // its file; empty for the factory line built in

  // --- Shell state shared with the instrument: display memory and its lock, key state, help topic,
  // backlight and stop flags.
  Panel panel;
  QString CommandLineChar;
  QString AppPath;
  QImage PanelPicture;
  QByteArray PanelDrawing;  // the panel as a vector drawing, when the container holds one
  ResourceLibrary Library;
  MemoryLock MemoryImageLock;  // held while the window lives; outlives the instrument thread
  std::unique_ptr<TVarekThread> VarekThread;
  bool ServiceMode = false;
  bool HelpAllowed = true;
  uint8_t PixelScale = 2;
  QRect LcdRect;
  QRect KeyRect[3];

  PanelButton* HelpBtn;
  PanelButton* TracesBtn;  // opens the stored traces
  PanelButton* PracticeBtn;  // opens the practice panel
  QLabel* LineLabel;       // names the line behind the inputs
  QPushButton* CloseBtn;
  QPushButton* MinBtn;
  QTimer* LTimer;
  QTimer* FrameTimer;  // shows what the instrument drew at most once per refresh of the screen
  QTimer* ReleaseTimer;  // ends the grace of a key release held back by the repeat filter
  HelpWindow* Help;
  GuideWindow* Guide;
  TraceViewer* Traces = nullptr;  // made when first asked for
  PracticeWindow* Practice = nullptr;  // made when first asked for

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
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ColumnWritten(uint8_t page, uint8_t column) override;
  void ScreenCleared() override;
  void QueueFrame();     // instrument thread: asks the GUI thread once for the next frame
  void ScheduleFrame();  // GUI thread: the next frame one refresh period after the last
  int FramePeriodMs() const;
  void ShowStartupError(const QString& text, const QString& caption);
  void UpdateTitle();
  void OpenLineFile();
  const QList<ShippedLine>& OfferedLines();
  QString ConnectedLinePath();  // the shipped lines, read at the first use of the menu
  void Terminate();
  int KeyAreaAt(QPoint at) const;  // index of the key area holding the point, -1 for none
  void ShowKeyState(int code);     // repaints the key of `code` in its pressed or released state
  void PlaceBeside(QWidget* window, const QString& key, QSize wanted);
  QMargins FrameMargins() const;
  void ApplyLanguage(bool english);
  void LoadToolkitTranslations(bool english);
  void ReleaseHeldBack();          // the repeat filter's held-back release was real
  void HoldBackRelease(int code);  // a release the repeat filter holds back for its grace
  void ReleaseAllKeys();           // lets go of every key the window holds (it lost the focus)

  MessageBoxes& messages_;
  bool terminateRequested_ = false;
  bool instrumentStarted_ = false;
  bool closed_ = false;
  bool helpAtStart_ = false;  // the help opens at the introduction once the window shows
  int mouseKey_ = -1;  // the key code the mouse holds down, -1 for none
  KeyRepeatFilter keyRepeats_;
  bool english_ = false;  // the language of the window's own texts (the instrument's screens' one)
  QList<ShippedLine> shippedLines_;
  bool shippedLinesRead_ = false;

  std::atomic<bool> frameQueued_{false};  // the instrument drew; a frame is on its way
  QElapsedTimer lastFrame_;                // since the last frame painted
  QTranslator toolkitTranslator_;          // Qt's own texts in Russian
  QImage finePanel_;                       // the panel drawn for the screen's ratio
};

}  // namespace varek
