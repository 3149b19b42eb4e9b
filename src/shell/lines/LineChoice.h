// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The training lines the window offers: the shipped files in the installation's "lines" folder, and
// reading any line file into the line the instrument's inputs see.
#include <QList>
#include <QString>
#include <iterator>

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

// The titles of the line groups (kLineGroups), Russian and English.
inline constexpr const char* kLineGroupTitles[][2] = {
    {"Концы линии", "Line ends"}, {"Повреждения", "Faults"}, {"Измерение", "Measuring"}};
static_assert(std::size(kLineGroupTitles) == std::size(kLineGroups));

// The readable line files of `appPath`/lines, the factory line first, the rest by name.
QList<ShippedLine> ShippedLines(const QString& appPath);
// Reads a line file; on failure `error` holds the message naming the file, its line and the field,
// in English or Russian.
bool ReadLine(const QString& path, LineFile& file, QString& error, bool english);

}  // namespace varek
