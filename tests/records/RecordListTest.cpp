// SPDX-License-Identifier: GPL-3.0-or-later
// The list of stored traces and cables: lines, scrolling, the scroll bar and the chosen position.
#include "records/RecordList.h"

#include "records/RecordScreens.h"

namespace varek::test {
namespace {

using testing::HasSubstr;

class RecordListScreen : public RecordScreen {
 protected:
  void Open(RecordKind kind, uint8_t count) {
    Start<uint8_t>(chosen, [kind, count](Instrument& ins) { return RecordList(ins, kind, count); });
  }
  std::optional<uint8_t> chosen;
};

TEST_F(RecordListScreen, AnEmptyDirectoryShowsOnlyExitWithTheThumbAtTheTop) {
  Open(RecordKind::Trace, 0);
  EXPECT_THAT(Row(0), Reads("[ВЫХОД]               ▀")) << Screen();
  for (int r = 1; r < 8; ++r) EXPECT_EQ(Row(r), "░") << r;
  EXPECT_EQ(d.panel().HelpContext.load(), 403);
  Clicks(KeyRight, 2);  // nothing below EXIT
  d.Click(KeyF);
  EXPECT_EQ(chosen, 0);
}

TEST_F(RecordListScreen, TracesShowNameAndShareAndScrollWithTheSelection) {
  for (int i = 1; i <= 10; ++i) AddTraceEntry(std::string("ЛИНИЯ "_cp) + std::to_string(i), i == 1 ? 1 : 33);
  Open(RecordKind::Trace, 10);
  EXPECT_THAT(Row(1), Reads("ЛИНИЯ 1         0.8%░")) << Screen();
  EXPECT_THAT(Row(2), Reads("ЛИНИЯ 2        26.8%░"));
  EXPECT_THAT(Row(7), HasSubstr("ЛИНИЯ 7"));
  Clicks(KeyRight, 9);  // past the last shown line: the list moves up by two
  EXPECT_THAT(Row(0), HasSubstr("ЛИНИЯ 2"));
  EXPECT_THAT(Row(7), Reads("[ЛИНИЯ 9        26.8%]░")) << Screen();
  // s = 9 of 10: the thumb is at 13, the lower half of page 6.
  EXPECT_THAT(Row(6), HasSubstr("▄"));
  d.Click(KeyRight);
  EXPECT_THAT(Row(7), HasSubstr("[ЛИНИЯ 10"));
  EXPECT_THAT(Row(7), HasSubstr("▄"));  // 15: the bottom
  Clicks(KeyLeft, 3);
  EXPECT_THAT(Row(4), HasSubstr("[ЛИНИЯ 7"));  // moving back inside the shown lines scrolls nothing
  d.Click(KeyF);
  EXPECT_EQ(chosen, 7);
  EXPECT_FALSE(ins().InvertText);
}

TEST_F(RecordListScreen, CablesShowTheirShorteningInTheScreensLanguage) {
  AddCable("ТПП"_cp, 500);
  AddCable("RG-58", 0);
  Open(RecordKind::Cable, 2);
  EXPECT_THAT(Row(1), Reads("ТПП            1.500░")) << Screen();
  EXPECT_THAT(Row(2), Reads("RG-58          1.000░"));
  EXPECT_EQ(ins().Vop, 500);  // the live value is untouched
}

TEST_F(RecordListScreen, NeverOffersMoreEntriesThanTheTableHolds) {
  for (int i = 0; i < 64; ++i) AddCable(std::string("К"_cp) + std::to_string(i), static_cast<uint16_t>(i));
  Open(RecordKind::Cable, 200);  // a damaged count
  d.Hold(KeyRight, 80);
  d.Click(KeyF);
  EXPECT_EQ(chosen, 64);
}

}  // namespace
}  // namespace varek::test
