// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folders the file dialogs open in: the one the user last chose for that kind of file, while it
// is still an ordinary folder the user may write in; otherwise the user's Pictures or Documents
// folder, or home. A remembered folder in /proc, /sys or /dev is never opened again: a dialog there
// reads files that never end.
#include <QString>

namespace varek {

enum class FileKind { Picture, Document };

// An existing folder on an ordinary file system that the user may write in.
bool OrdinaryWritableFolder(const QString& folder);
// Where a dialog of `key` (a settings key such as "TracesFolder") opens for a file of `kind`.
QString DialogFolder(const QString& key, FileKind kind);
// `file`'s folder as the one last chosen for `key`.
void RememberDialogFolder(const QString& key, const QString& file);

}  // namespace varek
