// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings state: parameter sets, calibration and the screens of the settings menus.
#include <cstdint>

namespace varek {

struct SettingsState {
  char DisplayedRecordName[14] = {};  // the trace record on screen, for the parameter summary
};

}  // namespace varek
