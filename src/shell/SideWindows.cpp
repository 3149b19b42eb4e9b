// SPDX-License-Identifier: GPL-3.0-or-later
#include "SideWindows.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "WindowPlacement.h"
#include "help/GuideWindow.h"
#include "help/HelpWindow.h"
#include "practice/PracticeWindow.h"
#include "traces/TraceViewer.h"

namespace varek {

// Creates, places and shows the windows around the main one, which is the parent of them all. The
// help and the guide exist from construction, but OpenHelpAndGuide has to give them their files
// before they are shown. The traces and the practice stay null until their first Show call, which
// builds, places and keeps them; later calls only bring the same window up. A chapter asked for in
// the help goes through the same OpenGuide as ShowGuide. A language change reaches just the
// windows that exist, and one made later asks English() as it is built.
SideWindows::SideWindows(QWidget& window, std::function<std::string()> memoryImage,
                         std::function<void(const LineData&, const QString&)> connectExercise)
    : Help(new HelpWindow(&window)),
      Guide(new GuideWindow(&window)),
      window_(window),
      memoryImage_(std::move(memoryImage)),
      connectExercise_(std::move(connectExercise)) {
  QObject::connect(Help, &HelpWindow::GuideRequested, Guide, [this](bool english, int chapter) { OpenGuide(english, chapter); });
}

void SideWindows::OpenHelpAndGuide(const QString& appPath) {
  // The user's guide: beside the program in the build tree, under the shared documents when installed.
  const QString besideProgram = appPath + QStringLiteral("/doc");
  // guide.md decides for the whole folder. The other path is relative to the program and fixed
  // when it is built; cleanPath folds any ".." in it.
  Guide->SetFolder(QFileInfo::exists(besideProgram + QStringLiteral("/guide.md"))
                       ? besideProgram
                       : QDir::cleanPath(appPath + QStringLiteral("/" VAREK_GUIDE_FROM_APP)));
  Help->Open(appPath + QStringLiteral("/VirtualVarek.hlp"));
  RememberPlace(*Help, QStringLiteral("HelpGeometry"));
  RememberPlace(*Guide, QStringLiteral("GuideGeometry"));
}

void SideWindows::PlaceHelpAtStart() {
  // PlaceBeside measures the main window's frame, so placing before the frame is there would
  // reckon with margins of zero.
  WhenFramed(window_, [this] {
    PlaceBeside(*Help, window_, QStringLiteral("HelpGeometry"), QSize(640, 0));
    Help->ShowTopic(100);
  });
}

void SideWindows::ShowGuide(int chapter) { OpenGuide(English(), chapter); }

// The guide is placed as it first shows, beside the panel where the help is too.
void SideWindows::OpenGuide(bool english, int chapter) {
  // Placed once per run: a guide closed and opened again stays where the user moved it. Height 0
  // asks for the screen's full height.
  if (!guidePlaced_) PlaceBeside(*Guide, window_, QStringLiteral("GuideGeometry"), QSize(Guide->width(), 0));
  guidePlaced_ = true;
  Guide->ShowChapter(english, chapter);
}

void SideWindows::ShowTraces(const QString& other) {
  if (Traces == nullptr) {
    // The image the instrument uses: its folder is fixed before the instrument starts.
    const std::string path = memoryImage_();
    Traces = new TraceViewer(&window_);
    RememberPlace(*Traces, QStringLiteral("TracesGeometry"));
    Traces->SetLanguage(English());
    PlaceBeside(*Traces, window_, QStringLiteral("TracesGeometry"), Traces->size());
    Traces->SetInstrument(&InstrumentPanel(), QFileInfo(QFile::decodeName(path.c_str())).absoluteFilePath());
    // The instrument's own image is opened only when the window is made without `other`; otherwise
    // it would be loaded just to be replaced. A later call without `other` leaves the image on
    // show as it is.
    if (other.isEmpty()) Traces->OpenImage(QFileInfo(QFile::decodeName(path.c_str())).absoluteFilePath());
  }
  if (!other.isEmpty()) Traces->OpenImage(QFileInfo(other).absoluteFilePath());
  Traces->show();
  Traces->raise();
  Traces->activateWindow();
}

void SideWindows::ShowPractice() {
  if (Practice == nullptr) {
    Practice = new PracticeWindow(
        &window_, [this](const LineData& line, const QString& name) { connectExercise_(line, name); });
    RememberPlace(*Practice, QStringLiteral("PracticeGeometry"));
    Practice->SetLanguage(English());
    Practice->resize(560, 640);
    PlaceBeside(*Practice, window_, QStringLiteral("PracticeGeometry"), Practice->size());
  }
  Practice->show();
  Practice->raise();
  Practice->activateWindow();
}

void SideWindows::SetSideLanguage(bool english) {
  // The guide is not told here: it gets its language with each ShowChapter call.
  Help->SetLanguage(english);
  if (Traces != nullptr) Traces->SetLanguage(english);
  if (Practice != nullptr) Practice->SetLanguage(english);
}

void SideWindows::CloseSideWindows() {
  Help->close();
  Guide->close();
  if (Traces != nullptr) Traces->close();
}

}  // namespace varek
