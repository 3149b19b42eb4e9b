// SPDX-License-Identifier: GPL-3.0-or-later
// The VOP screen: the adjustment screens, the cable table's items and their commits.
#include "records/VopAdjustScreen.h"
#include "records/VopScreen.h"

#include "measurement/MeasurementLoop.h"

#include "records/RecordScreens.h"

namespace varek::test {
namespace {

using testing::HasSubstr;

TEST(VopAdjust, ShowsTheShorteningVelocityFactorAndHalfSpeed) {
  struct Case {
    uint16_t vop;
    uint8_t language;
    const char* k;
    const char* vopLine;
    const char* halfSpeed;
  };
  // Vop counts thousandths above a factor of 1: 500 gives 1 + 500/1000 = 1.500, a VOP of 1/1.500 =
  // 0.667 and a half speed of 150.0/1.500 = 100.0. The brackets mark the shortening in Russian and
  // the VOP in English.
  const Case cases[] = {
      {0, 0, "Укорочение:   [1.000]", "VOP:          1.000", "V/2 [м/мкс]:  150.0"},
      {500, 0, "Укорочение:   [1.500]", "VOP:          0.667", "V/2 [м/мкс]:  100.0"},
      {6000, 0, "Укорочение:   [7.000]", "VOP:          0.143", "V/2 [м/мкс]:   21.4"},
      {500, 1, "Укорочение:   [1.500]", "VOP:          [0.667]", "V/2 [m/µs]:   100.0"},
  };
  for (const Case& c : cases) {
    Driver d;
    LoadDefaults(d.ins());
    d.ins().Vop = c.vop;
    d.ins().Language = c.language;
    d.Run([](Instrument& ins) {
      VopAdjustScreen(ins, VopAdjustMode::KnownVop);
      // Keeps the instrument running should the screen return, so the display can still be read.
      for (;;) Yield(ins);
    });
    EXPECT_THAT(Row(d, 0), Reads(c.language ? "Set known VOP" : "УСТАНОВКА УКОРОЧЕНИЯ"));
    EXPECT_THAT(Row(d, 5), Reads(c.k)) << c.vop;
    EXPECT_THAT(Row(d, 6), Reads(c.vopLine)) << c.vop;
    EXPECT_THAT(Row(d, 7), Reads(c.halfSpeed)) << c.vop << Screen(d);
    EXPECT_EQ(d.panel().HelpContext.load(), 212);
  }
}

TEST(VopAdjust, KnownLengthFollowsVopBetweenTheCursorsWithinItsBounds) {
  Driver d;
  Instrument& ins = d.ins();
  LoadDefaults(ins);
  ins.Vop = 0;
  ins.ZeroCursor = 1000;
  // A fixed cursor distance of 65535 units reads 150.000 m at factor 1.000; from here on only Vop
  // changes the length.
  ins.MeasuringCursor = 1000 + 65535;
  d.Run([](Instrument& running) {
    VopAdjustScreen(running, VopAdjustMode::KnownLength);
    for (;;) Yield(running);
  });
  EXPECT_THAT(Row(d, 0), Reads("УСТАНОВКА ИЗВЕСТНОЙ"));
  EXPECT_THAT(Row(d, 1), Reads("ДЛИНЫ"));
  EXPECT_THAT(Row(d, 3), Reads("Длина: [150.000м]")) << Screen(d);
  EXPECT_EQ(d.panel().HelpContext.load(), 570);
  d.Click(KeyLeft);  // already at 0
  EXPECT_EQ(ins.Vop, 0);
  d.Click(KeyRight);
  EXPECT_EQ(ins.Vop, 1);
  // A larger factor means a slower pulse and so a shorter length: 150.000 / 1.001 = 149.850.
  EXPECT_THAT(Row(d, 3), Reads("Длина: [149.850м]")) << Screen(d);
  d.Hold(KeyRight, 600);  // accelerating up to the top and no further
  EXPECT_EQ(ins.Vop, 6000);
  EXPECT_THAT(Row(d, 5), Reads("Укорочение:   [7.000]"));
  EXPECT_EQ(ins.MeasuringCursor, 1000 + 65535);  // the cursors stay
  d.Click(KeyF);
}

// Drives the VOP menu by item number. The menu selects Exit again after each item, so Choose can
// be called repeatedly, counting from Exit each time. Unless a test changes it, the live Vop is
// 500.
class VopTable : public RecordScreen {
 protected:
  void Open() { Start([](Instrument& ins) { VopScreen(ins); }); }
  // Chooses item `item` of the VOP menu, which opens on Exit (item 2).
  void Choose(int item) { ChooseItem(item, 2); }
  // The cable table as a freshly started instrument finds it in the image.
  std::vector<std::pair<std::string, uint16_t>> StoredCables() {
    // A second instrument mounts the same image, so only what was really committed is seen, not
    // the table held in the memory of the instrument under test.
    TestInstrument fresh(&image);
    // Mount returns a false value on success.
    EXPECT_FALSE(Mount(*fresh));
    std::vector<std::pair<std::string, uint16_t>> cables;
    for (int i = 0; i < fresh->RootPage.CableCount; ++i)
      cables.emplace_back(Characters(fresh->CableTable[i].Name), fresh->CableTable[i].Vop);
    return cables;
  }
};

TEST_F(VopTable, OpensOnExitUnderTheLiveShortening) {
  Open();
  EXPECT_THAT(Row(0), Reads("УКОРОЧЕНИЕ: 1.500")) << Screen();
  EXPECT_THAT(Row(4), Reads("[Выход]"));
  EXPECT_EQ(d.panel().HelpContext.load(), 211);
  d.Click(KeyF);
  EXPECT_TRUE(returned);
}

TEST_F(VopTable, OpensFromTheMainMenuAndReturnsToTheMeasurementScreen) {
  Start([](Instrument& ins) { MeasurementLoop(ins); });
  d.Click(KeyF);
  // The menu opens on MainMenuItem, so that many steps left reach item 0, the VOP screen, whatever
  // item was selected.
  Clicks(KeyLeft, ins().MainMenuItem);
  d.Click(KeyF);
  EXPECT_THAT(Row(0), Reads("УКОРОЧЕНИЕ: 1.500")) << Screen();
  Choose(1);
  d.Click(KeyRight);
  d.Click(KeyF);
  d.Click(KeyF);  // Exit
  EXPECT_EQ(ins().Vop, 501);
  // The cursors stay put while the factor goes from 1.500 to 1.501, so both lengths shrink in that
  // ratio: the range, for instance, from 200.00 to 200.00 * 1.500 / 1.501 = 199.87.
  EXPECT_THAT(Row(7), Reads("L=  99.935м D=199.87м")) << Screen();
}

TEST_F(VopTable, SavedCableIsCommittedAndSelectedAgainByName) {
  Open();
  Choose(4);
  EXPECT_THAT(Row(1), Reads("Создать новую"));
  // Yes creates a new entry; no goes on to pick an existing one to overwrite.
  Answer(true);
  TypeName("КАБЕЛЬ 1"_cp);
  EXPECT_THAT(Row(0), HasSubstr("1.500")) << Screen();  // back in the menu
  // Names are stored padded to a fixed width, so the expected name has to be padded too.
  EXPECT_EQ(StoredCables(), (std::vector<std::pair<std::string, uint16_t>>{{PaddedName("КАБЕЛЬ 1"_cp), 500}}));
  EXPECT_FALSE(ins().CableTableDirty);

  Choose(1);  // manual set: down to 0
  // Moves the live value away from the stored 500; otherwise selecting the cable would change
  // nothing that the test could notice.
  d.Hold(KeyLeft, 100);
  d.Click(KeyF);
  EXPECT_THAT(Row(0), Reads("УКОРОЧЕНИЕ: 1.000")) << Screen();
  Choose(3);
  // The list opens one step before the first entry, so n steps right select the entry with index n
  // - 1.
  d.Click(KeyRight);
  EXPECT_THAT(Row(1), Reads("[КАБЕЛЬ 1       1.500]░")) << Screen();
  d.Click(KeyF);
  EXPECT_EQ(ins().Vop, 500);
  EXPECT_THAT(Row(0), Reads("УКОРОЧЕНИЕ: 1.500"));
}

TEST_F(VopTable, OverwritingRenamesTheEntryAndTakesTheLiveVop) {
  AddCable("СТАРЫЙ"_cp, 100);
  AddCable("ДРУГОЙ"_cp, 200);
  // Differs from both stored values, so the overwritten entry can only have got it from the live
  // Vop.
  ins().Vop = 777;
  Open();
  Choose(4);
  Answer(false);
  Clicks(KeyRight, 2);
  d.Click(KeyF);
  EXPECT_THAT(Row(5), Reads("[Д]РУГОЙ          Выход")) << Screen();
  // The editor opens on the first letter of the old name; one step left goes round to its exit,
  // which leaves the name as it was.
  d.Click(KeyLeft);
  d.Click(KeyF);
  Answer(true);
  EXPECT_EQ(StoredCables(), (std::vector<std::pair<std::string, uint16_t>>{{PaddedName("СТАРЫЙ"_cp), 100},
                                                                          {PaddedName("ДРУГОЙ"_cp), 777}}));
}

// Entries after the deleted one close the gap in their old order, and each name must keep its own
// Vop while moving.
TEST_F(VopTable, DeletingTheFirstEntryMovesTheOthersUpWithTheirVop) {
  AddCable("ПЕРВЫЙ"_cp, 100);
  AddCable("ВТОРОЙ"_cp, 200);
  AddCable("ТРЕТИЙ"_cp, 300);
  Open();
  Choose(5);
  d.Click(KeyRight);
  d.Click(KeyF);
  EXPECT_THAT(Row(2), Reads("Удалить запись?"));
  Answer(true);
  EXPECT_EQ(StoredCables(), (std::vector<std::pair<std::string, uint16_t>>{{PaddedName("ВТОРОЙ"_cp), 200},
                                                                          {PaddedName("ТРЕТИЙ"_cp), 300}}));
}

TEST_F(VopTable, SixtyThreeEntriesRefuseANewOne) {
  for (int i = 0; i < 63; ++i) AddCable(std::to_string(i), static_cast<uint16_t>(i));
  Open();
  Choose(4);
  Answer(true);
  // The refusal comes straight after the answer, before any name is typed.
  EXPECT_THAT(Row(2), Reads("Нет места для")) << Screen();
  EXPECT_THAT(Row(4), Reads("новых записей!"));
  d.Click(KeyF);
}

// With four free pages a 16th entry still shares the table's first page; a 17th would need a second
// one and leave too little to delete anything afterwards.
TEST_F(VopTable, SixteenEntriesWithFewFreePagesRefuseASeventeenth) {
  for (int i = 0; i < 16; ++i) AddCable(std::to_string(i), 0);
  LeaveFreePages(4);
  Open();
  Choose(4);
  Answer(true);
  EXPECT_THAT(Row(4), Reads("новых записей!")) << Screen();
  d.Click(KeyF);
  EXPECT_EQ(ins().RootPage.CableCount, 16);
}

// The other side of the page limit: with the same four free pages, the 16th entry still fits the
// first page and is committed.
TEST_F(VopTable, FifteenEntriesWithFewFreePagesTakeASixteenth) {
  for (int i = 0; i < 15; ++i) AddCable(std::to_string(i), 0);
  LeaveFreePages(4);
  Open();
  Choose(4);
  Answer(true);
  TypeName("16");
  EXPECT_EQ(StoredCables().size(), 16u);
}

TEST_F(VopTable, SixtyThreeEntriesStillLetOneBeOverwritten) {
  for (int i = 0; i < 63; ++i) AddCable(std::to_string(i), 0);
  // Commit writes the table only when it is marked as changed, so the flag is set by hand to get
  // the full table into the image before the overwrite.
  ins().CableTableDirty = true;
  ASSERT_FALSE(Commit(ins()));
  Open();
  Choose(4);
  Answer(false);
  // 63 steps select the last entry, index 62. Overwriting needs no free slot, so a full table does
  // not refuse it.
  Clicks(KeyRight, 63);
  d.Click(KeyF);
  d.Click(KeyLeft);
  d.Click(KeyF);
  Answer(true);
  const auto stored = StoredCables();
  ASSERT_EQ(stored.size(), 63u);
  // The entry held 0 and now has the live Vop.
  EXPECT_EQ(stored[62].second, 500);
}

// Selection clamps the stored value to the adjustable range, here 9000 to 6000, which is a factor
// of 7.000.
TEST_F(VopTable, ATableVopBeyondTheRangeIsSelectedAsTheTop) {
  AddCable("ПОРЧА"_cp, 9000);
  Open();
  Choose(3);
  d.Click(KeyRight);
  d.Click(KeyF);
  EXPECT_EQ(ins().Vop, 6000);
}

TEST_F(VopTable, WithoutMountedMemoryTheTableIsRefused) {
  // The table in memory has an entry, so the refusals below come from MemoryOk and not from an
  // empty list.
  AddCable("КАБЕЛЬ"_cp, 100);
  ins().MemoryOk = false;
  Open();
  Choose(3);
  EXPECT_THAT(Row(2), Reads("Ошибка чтения!")) << Screen();
  d.Click(KeyF);
  Choose(4);
  Answer(true);
  EXPECT_THAT(Row(2), Reads("Нет места для")) << Screen();
  d.Click(KeyF);
  Choose(4);
  // Overwriting is refused with the same message as creating, although it would add no entry.
  Answer(false);
  EXPECT_THAT(Row(2), Reads("Нет места для")) << Screen();
  d.Click(KeyF);
  Choose(5);
  EXPECT_THAT(Row(2), Reads("Ошибка записи:  5")) << Screen();
  d.Click(KeyF);
  EXPECT_EQ(ins().RootPage.CableCount, 1);
  EXPECT_EQ(ins().Vop, 500);
}

TEST_F(VopTable, AFailedCommitShowsCodeFiveAndKeepsTheChangeForTheNextCommit) {
  AddCable("КАБЕЛЬ"_cp, 100);
  image.readOnly = true;
  Open();
  Choose(5);
  d.Click(KeyRight);
  d.Click(KeyF);
  Answer(true);
  EXPECT_THAT(Row(2), Reads("Ошибка записи:  5")) << Screen();
  d.Click(KeyF);
  // The deletion stands in memory even though the write failed; the flag that stays set is what
  // makes a later commit write it.
  EXPECT_EQ(ins().RootPage.CableCount, 0);
  EXPECT_TRUE(ins().CableTableDirty);
  image.readOnly = false;
  Choose(1);  // any item commits again
  d.Click(KeyF);
  EXPECT_FALSE(ins().CableTableDirty);
  EXPECT_TRUE(StoredCables().empty());
}

}  // namespace
}  // namespace varek::test
