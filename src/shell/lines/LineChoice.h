#pragma once
// The training lines the window offers: the shipped files in the installation's "lines" folder, and
// reading any line file into the line the instrument's inputs see.
#include <QList>
#include <QString>

#include "line/LineFile.h"

namespace varek {

struct ShippedLine {
  QString Name;     // as the file names it
  QString Path;
  QString Comment;  // what a trainee should find on it
  QString NameRu;   // the same in Russian
  QString CommentRu;
  QString Group;    // the group of the line list it stands in; empty: none
};

// The readable line files of `appPath`/lines, the factory line first, the rest by name.
QList<ShippedLine> ShippedLines(const QString& appPath);
// Reads a line file; on failure `error` holds the message naming the file, its line and the field,
// in English or Russian.
bool ReadLine(const QString& path, LineFile& file, QString& error, bool english);

}  // namespace varek
