// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument core's own state.
#include <cstdint>

namespace varek {

struct Instrument;

struct CoreState {
  bool ServiceMode = false;  // fixed at start from the command line; opens the factory and service menus

  // The two ways a screen reaches the screens above it, wired by the instrument object: the main
  // menu's items that open a screen, and the re-entry of the display mode recorded at shutdown.
  bool (*OpenMainMenuItem)(Instrument& ins, uint8_t item) = nullptr;
  void (*ResumeDisplayMode)(Instrument& ins) = nullptr;
};

}  // namespace varek
