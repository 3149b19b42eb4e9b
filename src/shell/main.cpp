// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry point: its own options, the application, the main form and its message loop.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "ExitStatus.h"
#include "Main.h"
#include "Messages.h"
#include "StartArguments.h"
#include "io/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"

namespace {

// Qt's notes while it looks for a display, kept until it is known whether one was found.
QByteArray gStartNotes;

// Without a display Qt aborts with a note about reinstalling; the user is told what is missing instead.
void HoldNotesUntilShown(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs(varek::kNoGraphicalSession, stderr);
    std::_Exit(1);
  }
  gStartNotes += qFormatLogMessage(type, context, message).toLocal8Bit() + '\n';
}

}  // namespace

int main(int argc, char** argv) {
  varek::StartArguments start;
  if (const std::optional<int> code = varek::ReadStartArguments({argv + 1, argv + argc}, start, std::cout, std::cerr))
    return *code;
  // Whole-number scale factors keep the panel and the LCD squares crisp on high-density screens.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  const QtMessageHandler usual = qInstallMessageHandler(HoldNotesUntilShown);
  QApplication app(argc, argv);
  qInstallMessageHandler(usual);
  std::fputs(gStartNotes.constData(), stderr);
  // No application display name: Qt would add it to every window's title, which already names the
  // program in the instrument's language.
  const QString caption = QString::fromStdString(varek::Message(varek::MessageId::ProgramName, false));
  try {
    QGuiApplication::setDesktopFileName(QStringLiteral("virtual-varek"));
    // Of the instrument's command line only the first character counts ("s" or "S": service mode).
    const QString commandLine = QString::fromLocal8Bit(start.rest).left(1);
    varek::DesktopMessageBoxes messages;
    varek::SystemClock clock;
    varek::TMainVarek MainVarek(messages, clock, commandLine);
    // A start the window refused (its message said why) is a failure for whoever started it.
    if (MainVarek.TerminateRequested()) return varek::cli::kBadFile;
    MainVarek.ConnectStartLine(QString::fromLocal8Bit(start.line));
    MainVarek.show();
    if (!start.image.empty()) MainVarek.ShowTraces(QString::fromLocal8Bit(start.image));
    QApplication::exec();
  } catch (const std::exception& e) {
    varek::ErrorPlainly(nullptr, caption, QString::fromLocal8Bit(e.what()));
  }
  return 0;
}
