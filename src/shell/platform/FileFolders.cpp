// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileFolders.h"

#include <sys/vfs.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/SettingsKey.h"

namespace varek {
namespace {

// The kernel's own file systems: their files are the system's state, some of them endless to read.
bool SystemFileSystem(const QString& folder) {
  for (const char* root : {"/proc", "/sys", "/dev"}) {
    const QString top = QString::fromLatin1(root);
    // The added slash keeps the match to whole folder names: /dev/shm is refused, /devices passes
    // on to the next test.
    if (folder == top || folder.startsWith(top + u'/')) return true;
  }
  struct statfs fs {};
  // A folder whose file system can't be queried counts as the system's, so the caller refuses it.
  if (statfs(QFile::encodeName(folder).constData(), &fs) != 0) return true;
  constexpr long kProc = 0x9fa0, kSysfs = 0x62656572, kDebugfs = 0x64626720, kDevpts = 0x1cd1,
                 kSecurityfs = 0x73636673, kCgroup2 = 0x63677270, kTracefs = 0x74726163;
  // Judging by type as well catches such a file system mounted outside the three roots above.
  for (const long magic : {kProc, kSysfs, kDebugfs, kDevpts, kSecurityfs, kCgroup2, kTracefs})
    if (static_cast<long>(fs.f_type) == magic) return true;
  return false;
}

}  // namespace

bool OrdinaryWritableFolder(const QString& folder) {
  if (folder.isEmpty()) return false;
  const QFileInfo info(folder);
  // Links are resolved first, so a link in the home folder that leads into /proc is judged by its
  // target; a missing folder gives an empty path.
  const QString real = info.canonicalFilePath();
  return !real.isEmpty() && info.isDir() && info.isWritable() && info.isExecutable() && !SystemFileSystem(real);
}

QString DialogFolder(const QString& key, FileKind kind) {
  const QString last = UserSettings().value(key).toString();
  if (OrdinaryWritableFolder(last)) return last;
  const QString standard = QStandardPaths::writableLocation(kind == FileKind::Picture ? QStandardPaths::PicturesLocation
                                                                                        : QStandardPaths::DocumentsLocation);
  if (OrdinaryWritableFolder(standard)) return standard;
  return QDir::homePath();
}

void RememberDialogFolder(const QString& key, const QString& file) {
  // Stored without a test; DialogFolder judges the folder when it is next read, as it may have
  // gone by then.
  UserSettings().setValue(key, QFileInfo(file).absolutePath());
}

}  // namespace varek
