// The program's entry point: the application, the main form and its message loop.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "Main.h"
#include "Messages.h"
#include "io/Clock.h"
#include "platform/MessageBoxes.h"

int main(int argc, char** argv) {
  // Whole-number scale factors keep the panel and the LCD squares crisp on high-density screens.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication app(argc, argv);
  // No application display name: Qt would add it to every window's title, which already names the
  // program in the instrument's language.
  const QString caption = QString::fromStdString(varek::Message(varek::MessageId::ProgramName, false));
  try {
    QGuiApplication::setDesktopFileName(QStringLiteral("virtual-varek"));
    // "--line FILE" connects a training line; of the rest only the first character counts ("s" or
    // "S": service mode).
    QStringList arguments = QCoreApplication::arguments().mid(1);
    QString line;
    const qsizetype lineAt = arguments.indexOf(QStringLiteral("--line"));
    if (lineAt >= 0 && lineAt + 1 < arguments.size()) {
      line = arguments.at(lineAt + 1);
      arguments.remove(lineAt, 2);
    }
    const QString commandLine = arguments.join(u' ').left(1);
    varek::DesktopMessageBoxes messages;
    varek::SystemClock clock;
    varek::TMainVarek MainVarek(messages, clock, commandLine);
    if (MainVarek.TerminateRequested()) return 0;
    MainVarek.ConnectStartLine(line);
    MainVarek.show();
    QApplication::exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, caption, QString::fromLocal8Bit(e.what()));
  }
  return 0;
}
