// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/LcdImage.h"

#include <png.h>

namespace varek {

// Draws the 1024-byte display memory as an RGB picture, taking each pixel's dot by integer
// division by the scale, and can save the result through libpng. A scale below 1 counts as 1, so
// the divisions always have a usable divisor.
LcdPicture RenderLcd(const DisplayMemory& ram, bool backlightOn, int scale) {
  static constexpr uint8_t kDarkDot[3] = {0, 0, 0};
  static constexpr uint8_t kLit[3] = {192, 224, 0};
  static constexpr uint8_t kUnlit[3] = {96, 160, 128};
  if (scale < 1) scale = 1;
  LcdPicture picture{128 * scale, 64 * scale, {}};
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const int dotX = x / scale, dotY = y / scale;
      // A byte holds eight dots stacked downwards, lowest bit on top: dot row 10 is bit 2 of a
      // byte in page 1, whose bytes start at 128.
      const bool dark = (ram[(dotY / 8) * 128 + dotX] >> (dotY % 8)) & 1;
      const uint8_t* colour = dark ? kDarkDot : backlightOn ? kLit : kUnlit;
      uint8_t* pixel = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
      for (int k = 0; k < 3; ++k) pixel[k] = colour[k];
    }
  }
  return picture;
}

bool WriteLcdPng(const DisplayMemory& ram, bool backlightOn, const std::string& path, int scale) {
  const LcdPicture picture = RenderLcd(ram, backlightOn, scale);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  const bool written = png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr);
  png_image_free(&image);
  // libpng returns nonzero on success, so the result is inverted to give true on failure.
  return !written;
}

}  // namespace varek
