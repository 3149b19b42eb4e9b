#pragma once
// The program's key in the user's settings (QSettings' organisation; Software\VirtualVarek of the
// current user on Windows).
#include <QString>

namespace varek {

inline const QString kSettingsKey = QStringLiteral("VirtualVarek");

}  // namespace varek
