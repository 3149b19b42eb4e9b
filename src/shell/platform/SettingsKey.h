// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's settings of the program: the file virtual-varek/virtual-varek.conf in the user's
// configuration folder (the registry key Software\virtual-varek\virtual-varek on Windows).
#include <QSettings>
#include <QString>

namespace varek {

inline const QString kSettingsFolder = QStringLiteral("virtual-varek");

class UserSettings : public QSettings {
 public:
  UserSettings() : QSettings(QSettings::NativeFormat, QSettings::UserScope, kSettingsFolder, kSettingsFolder) {}
};

// Moves the settings file of earlier versions (VirtualVarek.conf beside the folder) into place, once:
// only while there is none in place. True when there was one that could not be moved.
bool AdoptEarlierSettings();

}  // namespace varek
