// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows beside the panel: the help, the user's guide, the stored traces and the practice. The
// traces and the practice are made when first asked for; each is placed beside the panel, remembered
// where the user leaves it, and speaks the instrument's language.
#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace varek {

class GuideWindow;
class HelpWindow;
class PracticeWindow;
class TraceViewer;
class Panel;
struct LineData;

class SideWindows {
 public:
  // Opens (or brings up) the window of the stored traces on the instrument's memory image, or on the
  // image `other` (a file the program was started with).
  void ShowTraces(const QString& other = {});
  // Opens (or brings up) the practice panel beside the panel.
  void ShowPractice();
  // Opens the user's guide in the instrument's language at a chapter (0: its beginning).
  void ShowGuide(int chapter);

  HelpWindow* Help;
  GuideWindow* Guide;
  TraceViewer* Traces = nullptr;       // made when first asked for
  PracticeWindow* Practice = nullptr;  // made when first asked for

 protected:
  // `window` is the main window, their parent; `memoryImage` tells the memory image the instrument
  // uses; `connectExercise` puts an exercise's line on the inputs.
  SideWindows(QWidget& window, std::function<std::string()> memoryImage,
              std::function<void(const LineData& line, const QString& name)> connectExercise);
  virtual ~SideWindows() = default;
  // The help and the guide from the installation folder `appPath`.
  void OpenHelpAndGuide(const QString& appPath);
  // The help at the introduction beside the main window, once the window manager has framed it.
  void PlaceHelpAtStart();
  void SetSideLanguage(bool english);
  void CloseSideWindows();
  virtual bool English() const = 0;  // the language of the main window's texts
  virtual Panel& InstrumentPanel() = 0;  // the running instrument's, which changes its own records

 private:
  void OpenGuide(bool english, int chapter);

  QWidget& window_;
  bool guidePlaced_ = false;
  std::function<std::string()> memoryImage_;
  std::function<void(const LineData&, const QString&)> connectExercise_;
};

}  // namespace varek
