// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/DiskShare.h"

#include "core/Instrument.h"
#include "io/Text.h"
#include "storage/Flash.h"

namespace varek {

void PrintDiskShare(Instrument& ins, uint8_t pages) {
  const uint32_t share = DiskShare(ins, pages);  // hundredths of a percent
  if (share == 10000) {
    PutFormatted(ins, " 100%%");
  } else {
    PutFormatted(ins, "%4.1f%%", share * 0.01);
  }
}

}  // namespace varek
