/*
 * Unpacks the display memory into a 128 x 64 image and enlarges it to the wanted scale.
 */
#include "LcdPicture.h"

#include "FrontPanelLayout.h"

namespace varek {

QImage LcdPicture(const std::array<uint8_t, 1024>& displayRam, bool backlightOn, int scale) {
  QImage lcd(128, 64, QImage::Format_RGB32);
  const QRgb background = backlightOn ? layout::kBackgroundLit : layout::kBackgroundUnlit;
  for (int page = 0; page < 8; ++page)
    for (int column = 0; column < 128; ++column) {
      // A byte is a strip eight rows tall with bit 0 at the top: page 2, column 5, bit 3 is byte
      // 261 and lands on row 19.
      const uint8_t byte = displayRam[static_cast<std::size_t>(page * 128 + column)];
      for (int bit = 0; bit < 8; ++bit)
        lcd.setPixel(column, page * 8 + bit, (byte >> bit) & 1 ? layout::kPixelDark : background);
    }
  if (scale == 1) return lcd;
  // The fast transformation repeats pixels without smoothing, so edges stay hard and no in-between
  // colours appear.
  return lcd.scaled(128 * scale, 64 * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace varek
