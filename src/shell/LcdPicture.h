#pragma once
// The LCD as a picture: one LCD pixel becomes a scale x scale square, dark for a set bit of the display
// memory, otherwise the background colour of the backlight state. Used by the repaint, by the copy
// and by the saving of the display.
#include <QImage>
#include <array>
#include <cstdint>

namespace varek {

QImage LcdPicture(const std::array<uint8_t, 1024>& displayRam, bool backlightOn, int scale);

}  // namespace varek
