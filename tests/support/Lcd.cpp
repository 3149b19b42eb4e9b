// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Lcd.h"

#include <gtest/gtest.h>

#include "io/LcdImage.h"

namespace varek::test {

// Renders the panel as row text, a full text screen, character art or a PNG, each time from a copy
// of the display memory.
std::string Row(Panel& panel, int page) { return ReadRow(CopyDisplay(panel), static_cast<uint8_t>(page)); }

std::string Screen(Panel& panel) {
  // One copy serves all eight rows, so they show the same moment.
  const DisplayMemory ram = CopyDisplay(panel);
  std::string screen;
  for (uint8_t page = 0; page < 8; ++page) screen += std::to_string(page) + "|" + ReadRow(ram, page) + "\n";
  return screen;
}

std::string Art(Panel& panel) { return LcdAsciiArt(CopyDisplay(panel)); }

// A second call with the same name targets the same path.
std::string SavePng(Panel& panel, const std::string& name) {
  const std::string path = ::testing::TempDir() + name + ".png";
  WriteLcdPng(CopyDisplay(panel), panel.BacklightOn, path);
  return path;
}

}  // namespace varek::test
