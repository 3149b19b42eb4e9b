#pragma once
// The settings state: parameter sets, calibration and the screens of the settings menus.
#include <cstdint>

namespace varek {

struct SettingsState {
};

}  // namespace varek
