// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record screens' tests: a driven instrument on a formatted 32K image held in memory, with
// helpers that fill the trace directory and the cable table directly, and that run a screen on the
// instrument thread, keeping its result.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "core/Instrument.h"
#include "io/Cp1251.h"
#include "io/Keys.h"
#include "io/LcdReader.h"
#include "io/Menus.h"
#include "dialogs/StoredName.h"
#include "settings/Defaults.h"
#include "measurement/Parameters.h"
#include "storage/Flash.h"
#include "support/Driver.h"
#include "support/Lcd.h"
#include "support/MemoryEeprom.h"

namespace varek::test {

// `text` (CP1251, at most 14 characters) padded with spaces to a name.
inline std::string PaddedName(const std::string& text) { return (text + std::string(14, ' ')).substr(0, 14); }

// A driven instrument with the factory parameters on a freshly formatted image.
struct DrivenDisk {
  explicit DrivenDisk(uint8_t lastPage = 127) : image(std::vector<uint8_t>(size_t{256} * (lastPage + 1))) {
    Instrument& ins = d.ins();
    ins.FileLayer = &image;
    EXPECT_FALSE(FormatDisk(ins, lastPage));
    LoadDefaults(ins);
    SetRangeLimits(ins);
    std::memset(ins.LastTraceName, ' ', 14);
    std::memset(ins.LastCableName, ' ', 14);
  }

  MemoryEepromFile image;
  Driver d;
};

class RecordScreen : public testing::Test, protected DrivenDisk {
 protected:

  Instrument& ins() { return d.ins(); }

  // A directory entry named `name` (CP1251) taking `pages` pages; no record is written.
  void AddTraceEntry(const std::string& name, uint8_t pages) {
    DirectoryEntry& entry = ins().TraceDirectory[ins().RootPage.TraceCount++];
    NameToStored(PaddedName(name).c_str(), entry.Name);
    entry.FirstPage = 1;
    entry.PageCount = pages;
  }
  void AddCable(const std::string& name, uint16_t vop) {
    CableEntry& entry = ins().CableTable[ins().RootPage.CableCount++];
    NameToStored(PaddedName(name).c_str(), entry.Name);
    entry.Vop = vop;
  }
  // Takes free pages, as records would, until `n` are left.
  void LeaveFreePages(int n) {
    for (int p = 1; p <= ins().HeaderPage.LastPage && FreePages(ins()) > n; ++p)
      if (ins().AllocationTable[p] == 0) ins().AllocationTable[p] = static_cast<uint8_t>(p);
    ASSERT_EQ(FreePages(ins()), n);
  }
  // The name of a stored entry back in CP1251.
  static std::string Characters(const char* stored) {
    char line[14];
    NameFromStored(stored, line);
    return std::string(line, 14);
  }

  // Runs `screen` on the instrument thread; the thread idles once it returned.
  template <typename Result>
  void Start(std::optional<Result>& result, std::function<Result(Instrument&)> screen) {
    d.Run([&result, screen](Instrument& running) {
      result = screen(running);
      for (;;) Yield(running);
    });
  }
  void Start(std::function<void(Instrument&)> screen) {
    d.Run([this, screen](Instrument& running) {
      screen(running);
      returned = true;
      for (;;) Yield(running);
    });
  }

  void Clicks(Key key, int n) {
    for (int i = 0; i < n; ++i) d.Click(key);
  }
  // In a list menu opened on item `start`: moves to item `item` and confirms it.
  void ChooseItem(int item, int start) {
    Clicks(item < start ? KeyLeft : KeyRight, item < start ? start - item : item - start);
    d.Click(KeyF);
  }
  // Answers the yes/no question on screen (it opens on no).
  void Answer(bool yes) {
    if (yes) d.Click(KeyLeft);
    d.Click(KeyF);
  }
  // Both step keys go down together (before the instrument looks at them), then up again; a timer
  // tick follows, as one always does before a person presses the pair again.
  void Chord() {
    {
      std::lock_guard<std::recursive_mutex> guard(d.panel().DisplayLock);
      d.panel().KeyDown(KeyCodeLeft);
      d.panel().KeyDown(KeyCodeDown);
    }
    d.Settle();
    d.Up(KeyLeft);
    d.Up(KeyRight);
    d.Tick();
  }
  // In the name editor on a blank name: types `text` (CP1251, alphabet characters only), goes to
  // Exit and confirms "Write to table?".
  void TypeName(const std::string& text) {
    const std::string_view alphabet(NameAlphabet);
    for (char ch : text) {
      const int cell = static_cast<int>(alphabet.find(ch));
      EXPECT_GE(cell, 0) << "not in the alphabet: " << ch;
      d.Click(KeyF);  // the picker opens on the blank, cell 32
      Clicks(cell >= 32 ? KeyRight : KeyLeft, cell >= 32 ? cell - 32 : 32 - cell);
      d.Click(KeyF);
    }
    Clicks(KeyRight, 14 - static_cast<int>(text.size()));
    d.Click(KeyF);
    d.Click(KeyLeft);  // yes
    d.Click(KeyF);
  }
  std::string Row(int page) { return test::Row(d, page); }
  // The highlighted characters of a page (look-alikes read Latin).
  std::string Highlighted(int page) {
    std::string text;
    for (const LcdCell& cell : FindCells(CopyDisplay(d.panel()), static_cast<uint8_t>(page)))
      if (cell.inverted) text += GlyphText(cell.glyph);
    return text;
  }
  std::string Screen() { return test::Screen(d); }

  bool returned = false;
};

}  // namespace varek::test
