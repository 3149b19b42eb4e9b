// SPDX-License-Identifier: GPL-3.0-or-later
#include "BlankImage.h"

#include <fstream>
#include <memory>

#include "ImageBytes.h"
#include "core/Instrument.h"
#include "io/Clock.h"
#include "io/Panel.h"
#include "settings/DefaultHeader.h"
#include "storage/Flash.h"
#include "storage/StoredLayout.h"

namespace varek {

// Builds a fresh image in memory and, on request, writes it to a file: an Instrument is pointed at
// a byte buffer, given the default header and the chosen language, and then formats that buffer as
// its disk.
std::vector<uint8_t> BlankImage(uint8_t lastPage, bool english) {
  VirtualClock clock;
  Panel panel{clock};
  ImageBytes image;
  // Pages count from 0, so a lastPage of 255 needs 256 pages.
  image.bytes.assign(size_t{kPageSize} * (lastPage + 1u), 0);
  auto ins = std::make_unique<Instrument>(panel);
  ins->FileLayer = &image;
  LoadDefaultHeader(ins->HeaderPage);
  ins->HeaderPage.Language = english ? 1 : 0;
  FormatDisk(*ins, lastPage);  // an image in memory takes every write
  return image.bytes;
}

bool WriteBlankImage(const std::string& path, uint8_t lastPage, bool english) {
  const std::vector<uint8_t> bytes = BlankImage(lastPage, english);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  // A stream remembers a failed open, write or close, so this one test after the close covers all
  // three.
  return !file;
}

}  // namespace varek
