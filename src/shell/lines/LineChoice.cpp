// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines/LineChoice.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace varek {

// Reads line files, one at a time or as the list of shipped ones. ShippedLines passes each file
// through ReadLine and leaves out those that fail, dropping their messages.
bool ReadLine(const QString& path, LineFile& file, QString& error, bool english) {
  Reason why;
  if (ReadLineFile(QFile::encodeName(path).toStdString(), file, why)) return true;
  error = QString::fromStdString(Word(why, english));
  return false;
}

QList<ShippedLine> ShippedLines(const QString& appPath) {
  QList<ShippedLine> lines;
  const QDir folder(appPath + QStringLiteral("/lines"));
  for (const QString& name : folder.entryList({QStringLiteral("*.toml")}, QDir::Files, QDir::Name)) {
    LineFile file;
    QString error;
    const QString path = folder.filePath(name);
    if (!ReadLine(path, file, error, true)) continue;
    const LineDescription& d = file.Description;
    const QString nameRu = QString::fromStdString(d.NameRu), commentRu = QString::fromStdString(d.CommentRu).trimmed();
    const QString comment = QString::fromStdString(d.Comment).trimmed();
    // An empty Russian name or comment falls back to the other one, so the list has no blank entry
    // where a text exists.
    lines.append({QString::fromUtf8(file.Line.Name), path, comment, nameRu.isEmpty() ? QString::fromUtf8(file.Line.Name) : nameRu,
                  commentRu.isEmpty() ? comment : commentRu, QString::fromStdString(d.Group)});
  }
  // The stable form keeps the name order of the rest: arc, factory, open becomes factory, arc,
  // open.
  std::stable_partition(lines.begin(), lines.end(),
                        [](const ShippedLine& line) { return line.Path.endsWith(QStringLiteral("/factory.toml")); });
  return lines;
}

}  // namespace varek
