// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines/LineSocket.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QWidget>
#include <memory>

#include "Messages.h"
#include "WindowPlacement.h"
#include "io/Panel.h"
#include "platform/MessageBoxes.h"
#include "platform/SettingsKey.h"

namespace varek {

LineSocket::LineSocket(QWidget& window, Panel& panel, MessageBoxes& messages,
                       std::function<QString()> installFolder, std::function<void()> lineShown)
    : window_(window),
      panel_(panel),
      messages_(messages),
      installFolder_(std::move(installFolder)),
      lineShown_(std::move(lineShown)) {}

bool LineSocket::ConnectLineFile(const QString& path) {
  LineFile file;
  QString error;
  if (!ReadLine(path, file, error, English())) {
    messages_.Error(&window_, error, window_.windowTitle());
    return false;
  }
  ConnectDescribedLine(file.Line, file.Description, path);
  return true;
}

void LineSocket::ConnectDescribedLine(const LineData& line, const LineDescription& description, const QString& path) {
  panel_.ConnectLine(std::make_shared<const LineData>(line));
  exercise_ = false;
  LineName = QString::fromUtf8(line.Name);
  LineNameRu = QString::fromStdString(description.NameRu);
  if (!path.isEmpty()) {
    LinePath = QFileInfo(path).absoluteFilePath();
    UserSettings().setValue(QStringLiteral("LineFile"), LinePath);
  }
  lineShown_();
}

void LineSocket::ConnectExerciseLine(const LineData& line, const QString& name) {
  panel_.ConnectLine(std::make_shared<const LineData>(line));
  exercise_ = true;
  LineName = name;
  LinePath.clear();
  lineShown_();
}

// The editor starts from the connected line's file; without one (the factory line, an exercise's) it
// starts a new line from the factory line's cable and events, called a new line until the user names
// it (a line file needs a name), with no group or comments. During an exercise it edits
// its own copy: the exercise's line stays on the inputs.
void LineSocket::ShowLineEditor() {
  if (!Editor) {
    LineFile file;
    QString error;
    const QString path = LinePath.isEmpty() ? InstallFolder() + QStringLiteral("/lines/factory.toml") : LinePath;
    if (!ReadLine(path, file, error, English())) file.Description = EmptyDescription(kFactoryLineName);
    if (LinePath.isEmpty()) {
      LineDescription& d = file.Description;
      d.Name = "New line", d.NameRu = "Новая линия";
      d.Comment.clear(), d.CommentRu.clear(), d.Group.clear();
    }
    Editor = new LineEditor(&window_, file.Description, LinePath, English(),
                            [this](const LineData& line, const QString& saved) {
                              if (exercise_) return false;
                              ConnectDescribedLine(line, Editor->Description(), saved);
                              return true;
                            });
    // Beside the panel, where it leaves the display in view.
    RememberPlace(*Editor, QStringLiteral("EditorGeometry"));
    PlaceBeside(*Editor, window_, QStringLiteral("EditorGeometry"), Editor->sizeHint());
  }
  Editor->show();
  Editor->raise();
}

void LineSocket::SetEditorLanguage(bool english) {
  if (Editor) Editor->SetLanguage(english);
}

void LineSocket::ConnectStartLine(const QString& given) {
  if (!given.isEmpty()) {
    ConnectLineFile(given);
    return;
  }
  const QString remembered = UserSettings().value(QStringLiteral("LineFile")).toString();
  if (!remembered.isEmpty() && QFileInfo::exists(remembered)) ConnectLineFile(remembered);
}

LineMenu LineSocket::MenuOfLines() {
  return {OfferedLines(), ConnectedLinePath(), [this](const QString& path) { ConnectLineFile(path); },
          [this] { OpenLineFile(); }, [this] { ShowLineEditor(); }};
}

// The file of the line behind the inputs; the built-in factory line is the shipped factory file's.
QString LineSocket::ConnectedLinePath() {
  if (!LinePath.isEmpty()) return LinePath;
  for (const ShippedLine& line : OfferedLines())
    if (line.Name == QString::fromUtf8(kFactoryLineName)) return line.Path;
  return {};
}

const QList<ShippedLine>& LineSocket::OfferedLines() {
  if (!shippedLinesRead_) shippedLines_ = ShippedLines(InstallFolder()), shippedLinesRead_ = true;
  return shippedLines_;
}

void LineSocket::OpenLineFile() {
  const QString folder =
      LinePath.isEmpty() ? InstallFolder() + QStringLiteral("/lines") : QFileInfo(LinePath).absolutePath();
  const QString path = QFileDialog::getOpenFileName(&window_, QString::fromStdString(Message(MessageId::OpenLineFileTitle, English())),
                                                    folder, QStringLiteral("TOML (*.toml);;* (*)"));
  if (!path.isEmpty()) ConnectLineFile(path);
}

}  // namespace varek
