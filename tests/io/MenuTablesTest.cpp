// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "io/Keys.h"
#include "io/MenuTables.h"
#include "io/Menus.h"
#include "support/Driver.h"
#include "support/Lcd.h"

namespace varek {
namespace {

using test::Driver;
using test::Reads;
using test::Row;

// Runs the menu tables through ListMenu and reads them back from the display. kTables pairs each
// item array with a layout that says on which page the list starts, how many items it shows and
// which one is highlighted first; an array can appear with more than one layout. Other tests check
// text lengths, shared wording and the effect of service mode without drawing, and the last one
// checks the exact columns of the widest item.
struct Table {
  const char* name;
  const TextPair* items;
  uint8_t count;
  MenuLayout layout;
};

// One name gives the label for failure messages, the array and its length, so a count cannot drift
// from its table.
#define TABLE(name, layout) Table{#name, menus::name, static_cast<uint8_t>(std::size(menus::name)), layout}
const std::vector<Table> kTables = {
    TABLE(StoredTraceMenu, menus::StoredTraceMemoryLayout),
    TABLE(StoredTraceMenu, menus::StoredTraceCompareLayout),
    TABLE(InputsModeMenu, menus::InputsModeLayout),
    TABLE(CalibrationModeMenu, menus::CalibrationModeLayout),
    TABLE(VopMenu, menus::VopLayout),
    TABLE(ModeMenu, menus::ModeLayout),
    TABLE(SubtractionMenu, menus::SubtractionLayout),
    TABLE(ComparisonMenu, menus::ComparisonLayout),
    TABLE(MemoryMenu, menus::MemoryLayout),
    TABLE(SaveZoomMenu, menus::SaveZoomLayout),
    TABLE(InitialParametersMenu, menus::InitialParametersLayout(true)),
    TABLE(ChangeMenu, menus::ChangeLayout(true)),
    TABLE(RightParameterMenu, menus::RightParameterLayout),
    TABLE(FactoryMenu, menus::FactoryLayout),
    TABLE(PulseAdjustMenu, menus::PulseAdjustLayout),
    TABLE(AveragingMenu, menus::AveragingLayout),
    TABLE(ServiceMenu, menus::ServiceLayout),
    TABLE(DiskSizeMenu, menus::DiskSizeLayout),
    TABLE(InformationMenu, menus::InformationLayout),
    TABLE(RepresentativesMenu, menus::RepresentativesLayout),
    TABLE(RussiaRepresentativesMenu, menus::RussiaRepresentativesLayout),
};
#undef TABLE

// Each screen's table in both languages, as its screen shows it: the start item highlighted, every
// item on its own row and readable back from the display.
TEST(MenuTables, EveryTableReadsBackInBothLanguagesAsItsScreenShowsIt) {
  for (const Table& t : kTables) {
    SCOPED_TRACE(t.name);
    // These bounds come first because the loop below indexes items up to Shown and expects them
    // all on the eight pages.
    ASSERT_LE(t.layout.Shown, t.count);
    ASSERT_LE(t.layout.First + t.layout.Shown, 8);
    ASSERT_LT(t.layout.Start, t.layout.Shown);
    for (uint8_t language = 0; language < 2; ++language) {
      Driver d;
      // Set before Run, since the menu picks its texts while drawing.
      d.ins().Language = language;
      // Stays empty until ListMenu returns, so the comparison after KeyF also proves that it did.
      std::optional<uint8_t> answer;
      d.Run([&](Instrument& ins) {
        answer = ListMenu(ins, t.items, t.layout);
        for (;;) Yield(ins);
      });
      for (uint8_t i = 0; i < 8; ++i) {
        const int item = i - t.layout.First;
        // Pages above and below the list must stay blank.
        if (item < 0 || item >= t.layout.Shown) {
          EXPECT_EQ(Row(d, i), "") << "page " << int(i);
          continue;
        }
        const TextPair& text = t.items[item];
        // Row does not show an item's leading spaces, so they are stripped before the comparison.
        std::string expected = Cp1251ToUtf8(language ? text.en : text.ru);
        while (!expected.empty() && expected.front() == ' ') expected.erase(0, 1);
        if (item == t.layout.Start) expected = "[" + expected + "]";
        EXPECT_THAT(Row(d, i), Reads(expected)) << test::Screen(d);
      }
      d.Click(KeyF);
      EXPECT_EQ(answer, t.layout.Start);
    }
  }
}

TEST(MenuTables, TextsFitOneRowAndSharedItemsAgree) {
  auto each = [](auto check) {
    for (const Table& t : kTables)
      for (uint8_t i = 0; i < t.count; ++i) check(t, i, t.items[i]);
  };
  each([](const Table& t, uint8_t i, const TextPair& text) {
    // 21 characters of six columns fill 126 of the 128 columns; one more would wrap onto the start
    // of the same page.
    EXPECT_LE(std::strlen(text.ru), 21u) << t.name << " " << int(i);
    EXPECT_LE(std::strlen(text.en), 21u) << t.name << " " << int(i);
    if (std::strcmp(text.en, "Exit") == 0) {
      EXPECT_STREQ(text.ru, "Выход"_cp) << t.name;
    }
  });
  // The main menu stands in two columns, so an item has about half a row: 10 characters take 60
  // columns.
  for (const TextPair& text : menus::MainMenu) EXPECT_LE(std::strlen(text.ru), 10u);
  for (int i = 0; i < 6; ++i) {
    const TextPair& firm = menus::RussiaRepresentativesMenu[i];
    EXPECT_LE(std::strlen(firm.ru), 19u);
    EXPECT_STREQ(firm.ru, firm.en);
  }
}

TEST(MenuTables, ServiceModeAddsTheLastItemOfTheSettingsMenus) {
  EXPECT_EQ(menus::InitialParametersLayout(false).Shown, 5);
  // Five shown items end at index 4, so this one is there without service mode too.
  EXPECT_STREQ(menus::InitialParametersMenu[4].en, "Factory");
  EXPECT_EQ(menus::InitialParametersLayout(true).Shown, 6);
  EXPECT_EQ(menus::ChangeLayout(false).Shown, 6);
  EXPECT_STREQ(menus::ChangeMenu[5].en, "Save adjustment");
  EXPECT_EQ(menus::ChangeLayout(true).Shown, 7);
}

TEST(MenuTables, LongestItemFillsARowFromColumn1To126AndArrowsReadAsArrows) {
  Driver d;
  d.ins().Language = 1;
  d.Run([](Instrument& ins) {
    ListMenu(ins, menus::ModeMenu, menus::ModeLayout.StartingAt(5));
    for (;;) Yield(ins);
  });
  // The text fills columns 1..126; the bar reaches one column further: 64 - 63 .. 64 + 63.
  EXPECT_EQ(d.panel().DisplayRam[6 * 128 + 0], 0x00);
  // Column 1 is the blank first column of the first glyph, inverted; 127 is the bar's extra
  // column.
  EXPECT_EQ(d.panel().DisplayRam[6 * 128 + 1], 0xFF);
  EXPECT_EQ(d.panel().DisplayRam[6 * 128 + 127], 0xFF);
  EXPECT_EQ(Row(d, 6), "[Compensation of atten]");

  Driver arrows;
  arrows.Run([](Instrument& ins) {
    ListMenu(ins, menus::StoredTraceMenu, menus::StoredTraceCompareLayout);
    for (;;) Yield(ins);
  });
  EXPECT_THAT(Row(arrows, 6), Reads("Смещение ↑↓"));
  EXPECT_THAT(Row(arrows, 7), Reads("Смещение ←→"));
}

}  // namespace
}  // namespace varek
