// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings tests' surroundings: a fresh working folder holding a sound "eeprom.bin" (the device
// settings a new memory gets), ways to change its stored sets, and the keys that reach the settings
// screens from the measurement screen.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "core/Instrument.h"
#include "storage/Flash.h"
#include "support/BareInstrument.h"
#include "support/Driver.h"
#include "support/Lcd.h"
#include "support/TempFolder.h"

namespace varek::test {

class SettingsImage : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    WriteSoundImage(".", 0);
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  // Mounts the image, lets `edit` change the in-memory blocks, and commits header and root page.
  static void EditImage(const std::function<void(Instrument&)>& edit) {
    BareInstrument b;
    b.ins.MemoryOk = true;
    ASSERT_FALSE(Mount(b.ins));
    edit(b.ins);
    b.ins.HeaderDirty = b.ins.RootDirty = true;
    ASSERT_FALSE(Commit(b.ins));
  }
  // The image as a fresh power-on finds it.
  struct Mounted {
    BareInstrument b;
    Mounted() {
      b.ins.MemoryOk = true;
      EXPECT_FALSE(Mount(b.ins));
    }
  };

 private:
  TempFolder folder_{"varek-"};
  std::filesystem::path previous_;
};

// Every field of two parameter sets equal.
inline void ExpectSameSet(const StoredParameterSet& a, const StoredParameterSet& b) {
  EXPECT_EQ(0, std::memcmp(&a.Block, &b.Block, sizeof a.Block));
  EXPECT_EQ(a.ActiveCursor, b.ActiveCursor);
  EXPECT_EQ(a.CompensationOn, b.CompensationOn);
  EXPECT_EQ(a.CompensationStart, b.CompensationStart);
  EXPECT_EQ(a.CompensationCoefficient, b.CompensationCoefficient);
  EXPECT_EQ(a.Input, b.Input);
}

// From the measurement screen with no control selected: the main menu, then item `item`.
inline void OpenMainMenuItem(Driver& d, uint8_t item) {
  d.Click(KeyF);
  for (int i = 0; i < 16 && d.ins().MainMenuItem != item; ++i) d.Click(KeyRight);
  d.Click(KeyF);
}
// In a list menu whose selection is on `from`: moves it to `to` and confirms.
inline void Choose(Driver& d, int from, int to) {
  for (; from > to; --from) d.Click(KeyLeft);
  for (; from < to; ++from) d.Click(KeyRight);
  d.Click(KeyF);
}
inline void AnswerYes(Driver& d) {
  d.Click(KeyLeft);
  d.Click(KeyF);
}
inline void AnswerNo(Driver& d) { d.Click(KeyF); }

// The settings menus with "Exit" preselected: INITIAL PARAMETERS at 2, Change at 4, factory at 3.
inline void OpenInitialParameters(Driver& d) { OpenMainMenuItem(d, 8); }
inline void OpenChange(Driver& d) {
  OpenInitialParameters(d);
  Choose(d, 2, 1);
}
inline void OpenFactory(Driver& d) {
  OpenChange(d);
  Choose(d, 4, 6);
}

inline void ConfirmShutdown(Driver& d) {
  OpenMainMenuItem(d, 15);
  AnswerYes(d);
}

}  // namespace varek::test
