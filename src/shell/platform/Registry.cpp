/*
 * Reads and writes one string in the current user's settings key through QSettings. A read reports
 * the key's existence, a failure and the text separately.
 */
#include "platform/Registry.h"

#include <QFileInfo>
#include <QSettings>

namespace varek {
namespace {

// QSettings does not report a missing key as an error, so the key is looked for by its group or
// its file.
bool KeyExists(const QString& organization) {
#ifdef Q_OS_WIN
  QSettings software(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat);
  return software.childGroups().contains(organization, Qt::CaseInsensitive);
#else
  return QFileInfo::exists(QSettings(QSettings::NativeFormat, QSettings::UserScope, organization).fileName());
#endif
}

}  // namespace

RegistryValue ReadUserValue(const QString& organization, const QString& name) {
  RegistryValue result;
  result.keyOpened = KeyExists(organization);
  QSettings key(QSettings::NativeFormat, QSettings::UserScope, organization);
  key.setFallbacksEnabled(false);  // the current user's key only, never the system-wide one
  const QVariant value = key.value(name);
  // An invalid value means a missing one, which is no failure and reads as empty text.
  if (key.status() != QSettings::NoError ||
      (value.isValid() && value.metaType().id() != QMetaType::QString)) {
    result.readFailed = true;
    return result;
  }
  result.text = value.toString();
  return result;
}

bool WriteUserValue(const QString& organization, const QString& name, const QString& text) {
  QSettings key(QSettings::NativeFormat, QSettings::UserScope, organization);
  key.setValue(name, text);
  // Writes at once, so that the status below covers the writing too.
  key.sync();
  return key.status() != QSettings::NoError;
}

}  // namespace varek
