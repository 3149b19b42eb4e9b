// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display as a picture, in the LCD's colours: dark dots black, the background lit (192, 224, 0)
// or unlit (96, 160, 128) by the backlight, each dot a scale x scale square (2 x 2 as on the panel).
#include <cstdint>
#include <string>
#include <vector>

#include "io/LcdReader.h"

namespace varek {

struct LcdPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // row by row, three bytes per pixel
};

LcdPicture RenderLcd(const DisplayMemory& ram, bool backlightOn, int scale = 2);

// Writes the display as a PNG file. Returns true when it failed.
bool WriteLcdPng(const DisplayMemory& ram, bool backlightOn, const std::string& path, int scale = 2);

}  // namespace varek
