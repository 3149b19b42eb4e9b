// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A formatted image in memory with the instrument that formatted it, and remounts of it.
#include <gtest/gtest.h>

#include <memory>

#include "support/MemoryEeprom.h"
#include "storage/Flash.h"

namespace varek {

struct TestDisk {
  explicit TestDisk(uint8_t lastPage = 127)
      : file(std::vector<uint8_t>(size_t{256} * (lastPage + 1))), ins(&file) {
    EXPECT_FALSE(FormatDisk(*ins, lastPage));
  }
  // A freshly started instrument that mounts the image as it is now.
  std::unique_ptr<TestInstrument> Remount(bool expectFailure = false) {
    auto other = std::make_unique<TestInstrument>(&file);
    EXPECT_EQ(Mount(**other), expectFailure);
    (*other)->MemoryOk = !expectFailure;
    return other;
  }
  uint8_t* Page(int page) { return file.bytes.data() + 256 * page; }

  MemoryEepromFile file;
  TestInstrument ins;
};

}  // namespace varek
