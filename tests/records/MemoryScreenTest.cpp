// SPDX-License-Identifier: GPL-3.0-or-later
// The memory screen: saving fresh traces under a name, opening and zooming into them, deleting them,
// and what the screen does when the memory is full, missing or refuses a write.
#include "records/MemoryScreen.h"
#include "records/SaveChoices.h"

#include "measurement/Acquisition.h"
#include "measurement/MeasurementLoop.h"
#include "records/RecordScreens.h"
#include "storage/StoredLayout.h"

#include <mutex>
#include <utility>

namespace varek::test {
namespace {

using testing::HasSubstr;

class Memory : public RecordScreen {
 protected:
  void Open() { Start([](Instrument& ins) { MemoryScreen(ins); }); }
  // Chooses item `item` of the memory menu (0 Open, 1 Exit, 2 Save, 3 Delete), which opens on Exit.
  void Choose(int item) { ChooseItem(item, 1); }
  // Save as a new record: zoom menu item `zoomItem`, the averaging as offered, then the name.
  void SaveNew(int zoomItem, const std::string& name) {
    Choose(2);
    Answer(true);
    Clicks(KeyRight, zoomItem);
    d.Click(KeyF);
    d.Click(KeyF);  // the averaging as offered
    TypeName(name);
  }

  // A record of zoom step k whose sample i is i mod 251, written and committed as an instrument
  // would.
  void StoreRecord(const std::string& name, uint8_t k) {
    Instrument& i = ins();
    i.RecordHeader.Parameters = StoredParameterSet{};
    i.RecordHeader.Parameters.Block = static_cast<ParameterBlock&>(i);
    i.RecordHeader.ZoomStep = k;
    for (int s = 0; s < (128 << k); ++s) i.SampleBuffer[s] = static_cast<uint8_t>(s % 251);
    AddTraceEntry(name, 1);
    ASSERT_FALSE(WriteTraceRecord(i, static_cast<uint8_t>(i.RootPage.TraceCount - 1)));
    ASSERT_FALSE(Commit(i));
  }

  struct Listed {
    std::string name;
    int zoomStep;
    int pages;
    bool operator==(const Listed&) const = default;
  };
  friend std::ostream& operator<<(std::ostream& out, const Listed& l) {
    return out << Cp1251ToUtf8(l.name) << " k=" << l.zoomStep << " pages=" << l.pages;
  }
  // The records as a freshly started instrument finds them in the image.
  std::vector<Listed> StoredRecords() {
    TestInstrument fresh(&image);
    EXPECT_FALSE(Mount(*fresh));
    fresh->MemoryOk = true;
    std::vector<Listed> records;
    for (uint8_t i = 0; i < fresh->RootPage.TraceCount; ++i) {
      const bool unreadable = ReadTraceRecord(*fresh, i);
      records.push_back({Characters(fresh->TraceDirectory[i].Name), unreadable ? -1 : fresh->RecordHeader.ZoomStep,
                         fresh->TraceDirectory[i].PageCount});
    }
    return records;
  }
};

TEST_F(Memory, ShowsTheFreeMemoryAndOpensOnExit) {
  ins().Language = 1;
  Open();
  EXPECT_THAT(Row(0), Reads("FREE MEMORY:96.7%")) << Screen();  // a reserve stays for deleting
  EXPECT_THAT(Row(4), Reads("[Exit]"));
  EXPECT_EQ(d.panel().HelpContext.load(), 402);
  d.Click(KeyF);
  EXPECT_TRUE(returned);
}

TEST_F(Memory, SavesANamedRecordOfZoomStepZeroWithItsOwnAveraging) {
  ins().AverageRealizations = 3;
  Open();
  Choose(2);
  EXPECT_THAT(Row(1), Reads("Создать новую"));
  Answer(true);
  EXPECT_THAT(Row(0), Reads("Выберите растяжку:"));
  EXPECT_THAT(Row(7), Reads("64"));  // Range 17 at zoom 0 offers all seven
  EXPECT_EQ(d.panel().HelpContext.load(), 450);
  d.Click(KeyF);
  EXPECT_THAT(Row(5), Reads("[3]")) << Screen();
  EXPECT_EQ(d.panel().HelpContext.load(), 500);
  d.Click(KeyRight);
  d.Click(KeyRight);
  d.Click(KeyF);
  TypeName("ЛИНИЯ 1"_cp);
  EXPECT_THAT(Row(0), HasSubstr("СВОБОДНО ПАМЯТИ:")) << Screen();
  EXPECT_EQ(StoredRecords(), (std::vector<Listed>{{PaddedName("ЛИНИЯ 1"_cp), 0, 1}}));
  EXPECT_EQ(ins().RecordHeader.Parameters.Block.AverageRealizations, 5);
  EXPECT_EQ(ins().AverageRealizations, 3);  // the live count is back

  // The stored samples are those of an acquisition with the same parameters.
  TestInstrument check(nullptr);
  LoadDefaults(*check);
  check->AverageRealizations = 5;
  Acquire(*check, 0);
  TestInstrument fresh(&image);
  ASSERT_FALSE(Mount(*fresh));
  fresh->MemoryOk = true;
  ASSERT_FALSE(ReadTraceRecord(*fresh, 0));
  EXPECT_EQ(std::memcmp(check->SampleBuffer, fresh->SampleBuffer, 128), 0);
}

TEST_F(Memory, ARecordOfZoomStepSixOpensAndZoomsAsFarAsItsStepAllows) {
  Open();
  SaveNew(6, "ГЛУБОКАЯ"_cp);
  EXPECT_EQ(StoredRecords(), (std::vector<Listed>{{PaddedName("ГЛУБОКАЯ"_cp), 6, 33}}));
  ins().Range = 20;  // changed live parameters must come back after viewing
  Choose(0);
  d.Click(KeyRight);
  d.Click(KeyF);
  EXPECT_EQ(ins().DisplayMode, ModeMemory);
  EXPECT_EQ(ins().Range, 17);
  EXPECT_EQ(std::string(ins().DisplayedRecordName, 14), std::string(ins().TraceDirectory[0].Name, 14));
  EXPECT_EQ(ins().RootPage.FirstTraceIndex, 0);
  d.Click(KeyF);  // the stored trace's menu, on Exit
  d.Click(KeyRight);
  d.Click(KeyF);  // Zoom
  d.Hold(KeyRight, 20);
  EXPECT_EQ(ins().Zoom, 6);
  EXPECT_THAT(Row(7), HasSubstr("64")) << Screen();
  d.Click(KeyF);
  d.Click(KeyF);
  d.Click(KeyF);  // Exit
  EXPECT_EQ(ins().DisplayMode, ModeLive);
  EXPECT_EQ(ins().Range, 20);
  EXPECT_THAT(Row(0), HasSubstr("СВОБОДНО ПАМЯТИ:")) << Screen();
}

TEST_F(Memory, ZoomMenuOffersWhatFitsTheFreePagesAndTheSampleSpacing) {
  struct Case {
    int freePages;   // for trace data
    int rangeLessZoom;
    int offered;
  };
  const Case cases[] = {{1, 13, 1}, {2, 13, 2}, {32, 13, 6}, {119, 7, 1}, {119, 8, 2}, {119, 12, 6}, {119, 13, 7}};
  for (const Case& c : cases) {
    DrivenDisk disk;
    Instrument& ins = disk.d.ins();
    ins.Range = 24;
    ins.Zoom = static_cast<uint8_t>(24 - c.rangeLessZoom);
    for (int p = 1; p <= 127 && FreePagesForTraceData(ins) > c.freePages; ++p)
      if (ins.AllocationTable[p] == 0) ins.AllocationTable[p] = static_cast<uint8_t>(p);
    ASSERT_EQ(FreePagesForTraceData(ins), c.freePages);
    std::optional<uint8_t> chosen;
    disk.d.Run([&chosen](Instrument& running) {
      chosen = ChooseSaveZoom(running, FreePagesForTraceData(running));
      for (;;) Yield(running);
    });
    const char* items[] = {"1", "2", "4", "8", "16", "32", "64"};
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(test::Row(disk.d, 1 + i), i >= c.offered ? "" : i == 0 ? "[1]" : items[i])
          << c.freePages << " pages, Range - Zoom " << c.rangeLessZoom;
    disk.d.Hold(KeyRight, 30);
    disk.d.Click(KeyF);
    EXPECT_EQ(chosen, c.offered - 1);
  }
}

TEST_F(Memory, NotEvenOnePageForARecordIsToldAndStoresNothing) {
  LeaveFreePages(0);
  Open();
  Choose(2);
  Answer(true);
  EXPECT_THAT(Row(2), Reads("Недостаточно памяти")) << Screen();
  EXPECT_THAT(Row(4), Reads("для записи!"));
  d.Click(KeyF);
  EXPECT_THAT(Row(0), HasSubstr("СВОБОДНО ПАМЯТИ: 0.0%")) << Screen();
}

TEST_F(Memory, TwoHundredFortyRecordsLeaveNoRoomForANewOne) {
  for (int i = 0; i < 240; ++i) AddTraceEntry(std::to_string(i), 1);
  Open();
  Choose(2);
  Answer(true);
  EXPECT_THAT(Row(2), Reads("Нет места для")) << Screen();
  EXPECT_THAT(Row(4), Reads("новых записей!"));
  d.Click(KeyF);
  EXPECT_EQ(ins().RootPage.TraceCount, 240);
}

TEST_F(Memory, CancellingTheNameStoresNothing) {
  StoreRecord("ПЕРВАЯ"_cp, 0);
  const std::vector<uint8_t> before = image.bytes;
  Open();
  Choose(2);
  Answer(true);
  d.Click(KeyF);
  d.Click(KeyF);
  d.Click(KeyLeft);  // to Exit
  d.Click(KeyF);
  Answer(false);  // not written
  Answer(false);  // and not back to the name
  EXPECT_THAT(Row(0), HasSubstr("СВОБОДНО ПАМЯТИ:")) << Screen();
  EXPECT_EQ(ins().RootPage.TraceCount, 1);
  EXPECT_FALSE(ins().DirectoryDirty);
  EXPECT_EQ(image.bytes, before);
}

TEST_F(Memory, OverwritingKeepsThePlaceAndTakesTheNewName) {
  StoreRecord("ПЕРВАЯ"_cp, 0);
  StoreRecord("ВТОРАЯ"_cp, 3);
  Open();
  Choose(2);
  Answer(false);
  Clicks(KeyRight, 1);
  d.Click(KeyF);
  Clicks(KeyRight, 2);
  d.Click(KeyF);  // zoom step 2
  d.Click(KeyF);
  d.Click(KeyLeft);
  d.Click(KeyF);  // the name as it was
  Answer(true);
  EXPECT_EQ(StoredRecords(), (std::vector<Listed>{{PaddedName("ПЕРВАЯ"_cp), 2, 3}, {PaddedName("ВТОРАЯ"_cp), 3, 5}}));
}

TEST_F(Memory, DeletingTheFirstMovesTheOthersDownAndTheLastLeavesThemInPlace) {
  StoreRecord("ПЕРВАЯ"_cp, 0);
  StoreRecord("ВТОРАЯ"_cp, 1);
  StoreRecord("ТРЕТЬЯ"_cp, 2);
  Open();
  Choose(3);
  d.Click(KeyRight);
  d.Click(KeyF);
  EXPECT_THAT(Row(2), Reads("Удалить запись?"));
  Answer(true);
  EXPECT_EQ(StoredRecords(), (std::vector<Listed>{{PaddedName("ВТОРАЯ"_cp), 1, 2}, {PaddedName("ТРЕТЬЯ"_cp), 2, 3}}));
  Choose(3);
  Clicks(KeyRight, 2);
  d.Click(KeyF);
  Answer(true);
  EXPECT_EQ(StoredRecords(), (std::vector<Listed>{{PaddedName("ВТОРАЯ"_cp), 1, 2}}));
  // Answering no deletes nothing.
  Choose(3);
  d.Click(KeyRight);
  d.Click(KeyF);
  Answer(false);
  EXPECT_EQ(StoredRecords().size(), 1u);
}

// Deletes and renames asked from outside (the stored-traces window while the instrument runs).
class OutsideChanges : public Memory {
 protected:
  // Asks the instrument to delete (or, with `name`, rename) record `index` as the window read it,
  // named `was` (CP1251); the outcome lands in `outcome` ("done" or the English reason).
  void Ask(uint8_t index, const std::string& was, const char* name = nullptr) {
    RecordChange change;
    change.Index = index;
    NameToStored(PaddedName(was).c_str(), change.Was);
    change.Rename = name != nullptr;
    if (name) NameToStored(PaddedName(name).c_str(), change.Name);
    change.Ended = [this](const Reason* refusal) {
      const std::lock_guard<std::mutex> lock(mutex_);
      outcome_ = refusal ? Word(*refusal, true) : "done";
    };
    d.panel().AskRecordChange(std::move(change));
    d.Settle();
  }
  std::optional<std::string> Outcome() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(outcome_, std::nullopt);
  }

 private:
  std::mutex mutex_;
  std::optional<std::string> outcome_;
};

TEST_F(OutsideChanges, TheMemoryScreenShowsADeleteAtOnceAndTheImageHoldsItAndARename) {
  StoreRecord("ПЕРВАЯ"_cp, 0);
  StoreRecord("ВТОРАЯ"_cp, 3);
  ins().Language = 1;
  Open();
  const std::string before = Row(0);
  Ask(0, "ПЕРВАЯ"_cp);
  EXPECT_EQ(Outcome(), "done");
  EXPECT_NE(Row(0), before) << Screen();  // the free memory grew on the screen on show
  EXPECT_THAT(Row(4), Reads("[Exit]")) << Screen();
  EXPECT_EQ(StoredRecords(), (std::vector<Listed>{{PaddedName("ВТОРАЯ"_cp), 3, 5}}));

  Ask(0, "ВТОРАЯ"_cp, "ТРЕТЬЯ"_cp);
  EXPECT_EQ(Outcome(), "done");
  EXPECT_EQ(StoredRecords(), (std::vector<Listed>{{PaddedName("ТРЕТЬЯ"_cp), 3, 5}}));
  // A record the window no longer sees as it is (renamed, moved, gone) is left alone.
  for (const auto& [index, was] : {std::pair{0, "ВТОРАЯ"_cp}, std::pair{1, "ТРЕТЬЯ"_cp}}) {
    Ask(static_cast<uint8_t>(index), was);
    EXPECT_THAT(Outcome(), testing::Optional(HasSubstr("no longer in the instrument's memory")));
  }
  EXPECT_EQ(StoredRecords().size(), 1u);
  // The instrument's own list shows the new name.
  Choose(0);
  EXPECT_THAT(Row(1), HasSubstr(Cp1251ToUtf8("ТРЕТЬЯ"_cp))) << Screen();
}

TEST_F(OutsideChanges, WaitWhileTheInstrumentHoldsARecordsPlace) {
  StoreRecord("ПЕРВАЯ"_cp, 0);
  StoreRecord("ВТОРАЯ"_cp, 0);
  Open();
  // "Delete record?" for the second record: the instrument holds its place, nothing changes under it.
  Choose(3);
  Clicks(KeyRight, 2);
  d.Click(KeyF);
  ASSERT_THAT(Row(2), Reads("Удалить запись?"));
  Ask(0, "ПЕРВАЯ"_cp);
  EXPECT_EQ(Outcome(), std::nullopt);
  EXPECT_EQ(StoredRecords().size(), 2u);
  // Back at the memory menu the change is made, and the instrument's own delete hit its own record.
  Answer(true);
  EXPECT_EQ(Outcome(), "done");
  EXPECT_EQ(StoredRecords(), (std::vector<Listed>{}));
}

TEST_F(OutsideChanges, WithoutMountedMemoryTheyAreRefused) {
  ins().MemoryOk = false;
  Open();
  Ask(0, "ПЕРВАЯ"_cp);
  EXPECT_THAT(Outcome(), testing::Optional(HasSubstr("no memory mounted")));
}

TEST_F(Memory, WithoutMountedMemoryOpenSaveAndDeleteAreRefused) {
  AddTraceEntry("ЛИНИЯ"_cp, 1);
  ins().MemoryOk = false;
  Open();
  EXPECT_THAT(Row(0), HasSubstr(" 0.0%")) << Screen();
  Choose(0);
  EXPECT_THAT(Row(2), Reads("Ошибка чтения!")) << Screen();
  d.Click(KeyF);
  Choose(2);
  EXPECT_THAT(Row(2), Reads("Нет места для")) << Screen();
  d.Click(KeyF);
  Choose(3);
  EXPECT_THAT(Row(2), Reads("Ошибка записи:  3")) << Screen();
  d.Click(KeyF);
  EXPECT_EQ(ins().RootPage.TraceCount, 1);
}

TEST_F(Memory, AnUnreadableRecordIsReportedAndNothingChanges) {
  StoreRecord("ЛИНИЯ"_cp, 0);
  ins().TraceDirectory[0].PageCount = 0;  // damaged
  Open();
  Choose(0);
  d.Click(KeyRight);
  d.Click(KeyF);
  EXPECT_THAT(Row(2), Reads("Ошибка чтения!")) << Screen();
  d.Click(KeyF);
  EXPECT_EQ(ins().DisplayMode, ModeLive);
  EXPECT_THAT(Row(0), HasSubstr("СВОБОДНО ПАМЯТИ:"));
}

// A write that fails must not leave the directory naming pages that hold no record: the next commit
// (here one made by the VOP screen) would store it.
TEST_F(Memory, AFailedWriteOfANewRecordDropsItsEntryAgain) {
  StoreRecord("ПЕРВАЯ"_cp, 0);
  image.readOnly = true;
  Open();
  SaveNew(0, "НОВАЯ"_cp);
  EXPECT_THAT(Row(2), Reads("Ошибка записи:  1")) << Screen();
  d.Click(KeyF);
  EXPECT_EQ(ins().RootPage.TraceCount, 1);
  image.readOnly = false;
  ASSERT_FALSE(Commit(ins()));
  EXPECT_EQ(StoredRecords(), (std::vector<Listed>{{PaddedName("ПЕРВАЯ"_cp), 0, 1}}));
}

TEST_F(Memory, AFailedOverwriteLeavesNoEntryOnReleasedPages) {
  StoreRecord("ПЕРВАЯ"_cp, 0);
  StoreRecord("ВТОРАЯ"_cp, 0);
  image.readOnly = true;
  Open();
  Choose(2);
  Answer(false);
  d.Click(KeyRight);
  d.Click(KeyF);
  d.Click(KeyF);
  d.Click(KeyF);
  d.Click(KeyLeft);
  d.Click(KeyF);
  Answer(true);
  EXPECT_THAT(Row(2), Reads("Ошибка записи:  1")) << Screen();
  d.Click(KeyF);
  EXPECT_EQ(ins().RootPage.TraceCount, 1);  // the overwritten record is gone, its entry too
  image.readOnly = false;
  ASSERT_FALSE(Commit(ins()));
  EXPECT_EQ(StoredRecords(), (std::vector<Listed>{{PaddedName("ВТОРАЯ"_cp), 0, 1}}));
}

// A broken chain is not released (its pages stay in use, none of another chain is freed), but the
// record goes.
TEST_F(Memory, DeletingARecordWithABrokenChainStillDropsItsEntry) {
  StoreRecord("ПЕРВАЯ"_cp, 0);
  StoreRecord("СЛОМАНА"_cp, 1);
  const uint8_t first = ins().TraceDirectory[1].FirstPage;
  ins().AllocationTable[ins().AllocationTable[first]] = 0;  // the second page lost
  Open();
  Choose(3);
  Clicks(KeyRight, 2);
  d.Click(KeyF);
  Answer(true);
  d.Settle();
  EXPECT_THAT(Row(4), Reads("[Выход]")) << Screen();  // back at the memory menu, no write error
  EXPECT_NE(ins().AllocationTable[first], 0) << "the broken chain's first page was freed";
  EXPECT_EQ(ins().RootPage.TraceCount, 1);
  ASSERT_FALSE(Commit(ins()));
  EXPECT_EQ(StoredRecords(), (std::vector<Listed>{{PaddedName("ПЕРВАЯ"_cp), 0, 1}}));
}

TEST_F(Memory, ResumesTheRecordInUseAfterAPowerOn) {
  StoreRecord("ЛИНИЯ"_cp, 2);
  ins().RootPage.FirstTraceIndex = 0;
  ins().DisplayMode = ModeMemory;
  ins().Zoom = 1;
  SaveParameters(ins());
  Start([](Instrument& running) { ResumeMemoryMode(running); });
  EXPECT_EQ(std::string(ins().DisplayedRecordName, 14), std::string(ins().TraceDirectory[0].Name, 14));
  EXPECT_EQ(ins().ZoomMax, 3);
  d.Click(KeyF);
  d.Click(KeyF);  // Exit
  EXPECT_TRUE(returned);
}

TEST_F(OutsideChanges, ACableEntryIsAddedAfterTheLastAndCommittedUntilTheTableIsFull) {
  Open();
  RecordChange change;
  change.AddCable = true;
  change.Vop = 515;
  NameToStored(PaddedName("RG-58").c_str(), change.Name);
  std::string outcome;
  std::mutex mutex;
  change.Ended = [&](const Reason* refusal) {
    const std::lock_guard<std::mutex> lock(mutex);
    outcome = refusal ? Word(*refusal, true) : "done";
  };
  for (int i = 0; i < 63; ++i) {
    d.panel().AskRecordChange(change);
    d.Settle();
    const std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(outcome, "done") << i;
  }
  EXPECT_EQ(ins().RootPage.CableCount, 63);
  EXPECT_FALSE(ins().CableTableDirty);  // each one committed
  EXPECT_EQ(ins().CableTable[62].Vop, 515);
  EXPECT_EQ(std::string(ins().CableTable[62].Name, 5), "RG-58");
  d.panel().AskRecordChange(change);
  d.Settle();
  const std::lock_guard<std::mutex> lock(mutex);
  EXPECT_THAT(outcome, HasSubstr("no room"));
  EXPECT_EQ(ins().RootPage.CableCount, 63);
}

}  // namespace
}  // namespace varek::test
