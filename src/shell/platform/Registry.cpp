// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/SettingsKey.h"

namespace varek {

// Moves the settings file kept under the earlier name to the current place, unless one is already
// there, so newer settings are not replaced. True means the move failed; false covers both success
// and nothing to move.
bool AdoptEarlierSettings() {
  const QString earlier = QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("VirtualVarek")).fileName();
  const QString now = UserSettings().fileName();
  if (!QFileInfo::exists(earlier) || QFileInfo::exists(now)) return false;
  return !QDir().mkpath(QFileInfo(now).absolutePath()) || !QFile::rename(earlier, now);
}

RegistryValue ReadUserValue(const QString& name) {
  RegistryValue result;
  UserSettings key;
#ifdef Q_OS_WIN
  result.keyOpened = !key.allKeys().isEmpty();
#else
  result.keyOpened = QFileInfo::exists(key.fileName());
#endif
  key.setFallbacksEnabled(false);  // the current user's key only, never the system-wide one
  const QVariant value = key.value(name);
  // A missing value is invalid but no failure: it goes on to read as the empty string.
  if (key.status() != QSettings::NoError ||
      (value.isValid() && value.metaType().id() != QMetaType::QString)) {
    result.readFailed = true;
    return result;
  }
  result.text = value.toString();
  return result;
}

bool WriteUserValue(const QString& name, const QString& text) {
  UserSettings key;
  key.setValue(name, text);
  // Writes the pending change out now, so that the status below reflects it.
  key.sync();
  return key.status() != QSettings::NoError;
}

}  // namespace varek
