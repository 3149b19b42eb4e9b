// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged records: varek-disk repair drops the records that cannot be read and frees only the pages
// no kept chain holds, and the instrument never releases a chain that runs into another.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "DiskCommands.h"
#include "storage/Eeprom.h"
#include "storage/EepromFile.h"
#include "records/TraceEntries.h"
#include "storage/Flash.h"
#include "support/MemoryEeprom.h"
#include "support/StoredTraces.h"
#include "support/TempDirectory.h"

namespace varek {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The last page of the chain at `first`.
uint8_t LastPage(const Instrument& ins, uint8_t first) {
  uint8_t page = first;
  while (ins.AllocationTable[page] != page) page = ins.AllocationTable[page];
  return page;
}

class Repair : public testing::Test {
 protected:
  // Three records of 3, 2 and 1 pages (zoom steps 2, 1, 0).
  void SetUp() override {
    const ParameterBlock block = test::DefaultBlock();
    ASSERT_FALSE(test::WriteImageWithTraces(image.string(), {{"ONE", block, 2, {}}, {"TWO", block, 1, {}},
                                                            {"THREE", block, 0, {}}}));
  }
  int Run(std::vector<std::string> args) {
    out.str(""), err.str("");
    return RunDiskTool(args, out, err);
  }
  // Record `position` as the export writes it (CSV), or the error.
  std::string Exported(int position) {
    const fs::path csv = directory.path() / "record.csv";
    fs::remove(csv);
    if (Run({"export", image.string(), "--record", std::to_string(position), "--format", "csv", "--out",
             csv.string()}) != 0)
      return err.str();
    return Slurp(csv);
  }
  // Damages the image through a mounted instrument: `damage` changes its tables, which are then
  // written in place as they stand.
  void Damage(const std::function<void(Instrument&)>& damage) {
    PathEepromFile file(image.string());
    TestInstrument ins(&file);
    ASSERT_FALSE(Mount(*ins));
    damage(*ins);
    ASSERT_FALSE(WritePage(*ins, ins->RootPage.AllocationTablePage, ins->AllocationTable));
    uint8_t directoryPage[kPageSize];
    ASSERT_FALSE(ReadPage(*ins, ins->RootPage.DirectoryPage, directoryPage));
    for (int i = 0; i < 3; ++i) {
      directoryPage[16 * i + 14] = ins->TraceDirectory[i].FirstPage;
      directoryPage[16 * i + 15] = ins->TraceDirectory[i].PageCount;
    }
    ASSERT_FALSE(WritePage(*ins, ins->RootPage.DirectoryPage, directoryPage));
  }

  TempDirectory directory;
  fs::path image = directory.path() / "eeprom.bin";
  std::ostringstream out, err;
};

TEST_F(Repair, DropsUnreadableRecordsAndFreesOnlyTheirOwnPages) {
  struct Case {
    std::string what;
    std::function<void(Instrument&)> damage;
    std::string freed;
  };
  const Case cases[] = {
      {"the directory gives more pages than the chain holds",
       [](Instrument& ins) { ins.TraceDirectory[1].PageCount = 3; }, "2 pages freed"},
      {"its chain runs on into another record's",
       [](Instrument& ins) {
         ins.AllocationTable[LastPage(ins, ins.TraceDirectory[1].FirstPage)] = ins.TraceDirectory[0].FirstPage;
       },
       "2 pages freed"},
      {"its chain breaks after the first page",
       [](Instrument& ins) { ins.AllocationTable[ins.TraceDirectory[1].FirstPage] = 0; },
       "1 page freed"},  // the first page is free already; the second is in use in no chain
  };
  const std::string one = Exported(1);
  std::string three = Exported(3);
  three.replace(three.find("# position: 3"), 13, "# position: 2");  // it moves up
  ASSERT_EQ(one.rfind("# name: ONE", 0), 0u) << one;
  const std::string sound = Slurp(image);
  for (const Case& c : cases) {
    std::ofstream(image, std::ios::binary | std::ios::trunc) << sound;
    Damage(c.damage);
    EXPECT_EQ(Run({"check", image.string()}), c.what == "its chain runs on into another record's" ? 1 : 4)
        << c.what << "\n" << out.str();
    EXPECT_NE(out.str().find("unreadable trace records: 2 "), std::string::npos) << c.what << "\n" << out.str();
    EXPECT_EQ(Exported(2).rfind("varek-disk: " + image.string() + ": trace record 2", 0), 0u) << c.what;
    ASSERT_EQ(Run({"repair", image.string()}), 0) << c.what << ": " << err.str();
    EXPECT_EQ(out.str(), image.string() + ": dropped unreadable record 2; " + c.freed + "\n") << c.what;
    EXPECT_EQ(Run({"check", image.string()}), 0) << c.what << "\n" << out.str();
    EXPECT_EQ(Exported(1), one) << c.what;
    EXPECT_EQ(Exported(2), three) << c.what;
  }
  // A sound image is left as it is.
  const std::string repaired = Slurp(image);
  ASSERT_EQ(Run({"repair", image.string()}), 0);
  EXPECT_EQ(out.str(), image.string() + ": nothing to repair\n");
  EXPECT_EQ(Slurp(image), repaired);
}

// Two entries whose chains share a page, each as long as its entry says: neither record can be
// trusted, so check names both, list and export write neither, and repair drops both (the third
// record keeps its pages) and leaves check clean.
TEST_F(Repair, RecordsSharingAPageAreBothUnreadableAndBothDropped) {
  std::string three = Exported(3);
  three.replace(three.find("# position: 3"), 13, "# position: 1");
  const struct {
    std::string what;
    std::function<void(Instrument&)> share;
  } cases[] = {
      {"the second page of record 2 is record 1's last",
       [](Instrument& ins) { ins.AllocationTable[ins.TraceDirectory[1].FirstPage] = LastPage(ins, ins.TraceDirectory[0].FirstPage); }},
      {"both entries start at the same page",
       [](Instrument& ins) {
         ins.TraceDirectory[1].FirstPage = ins.TraceDirectory[0].FirstPage;
         ins.TraceDirectory[1].PageCount = ins.TraceDirectory[0].PageCount;
       }},
  };
  const std::string sound = Slurp(image);
  for (const auto& c : cases) {
    std::ofstream(image, std::ios::binary | std::ios::trunc) << sound;
    Damage(c.share);
    EXPECT_NE(Run({"check", image.string()}), 0) << c.what;
    EXPECT_NE(out.str().find("unreadable trace records: 1, 2 "), std::string::npos) << c.what << "\n" << out.str();
    EXPECT_NE(out.str().find("trace record 2 cannot be read: page "), std::string::npos) << c.what << "\n" << out.str();
    const fs::path folder = directory.path() / "all";
    fs::remove_all(folder);
    EXPECT_EQ(Run({"export", image.string(), "--all", "--format", "csv", "--out", folder.string()}), 1) << c.what;
    std::vector<std::string> written;
    for (const auto& file : fs::directory_iterator(folder)) written.push_back(file.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{"003-THREE.csv"}) << c.what;
    ASSERT_EQ(Run({"repair", image.string()}), 0) << c.what << ": " << err.str();
    EXPECT_EQ(out.str().rfind(image.string() + ": dropped unreadable records 1, 2; ", 0), 0u) << c.what << out.str();
    EXPECT_EQ(Run({"check", image.string()}), 0) << c.what << "\n" << out.str();
    EXPECT_EQ(out.str().find("warning"), std::string::npos) << c.what << "\n" << out.str();
    EXPECT_EQ(Exported(1), three) << c.what;
  }
}

// A damaged chain that runs through a page marked free keeps that page: the instrument's delete of
// another record writes its tables elsewhere, so the damage stays what it was (record 2 unreadable)
// and does not grow into a shared page.
TEST_F(Repair, NoTableIsWrittenOntoAFreePageABrokenChainRunsThrough) {
  uint8_t through = 0;
  Damage([&](Instrument& ins) {
    through = NextFreePage(ins, ins.RootPageNumber);  // where the next table would go
    ins.AllocationTable[ins.TraceDirectory[1].FirstPage] = through;
  });
  ASSERT_NE(through, 0);
  EXPECT_EQ(Run({"check", image.string()}), 4) << out.str();
  const std::string before = Slurp(image).substr(through * kPageSize, kPageSize);
  {
    PathEepromFile file(image.string());
    TestInstrument ins(&file);
    ASSERT_FALSE(Mount(*ins));
    ins->MemoryOk = true;
    ASSERT_FALSE(DeleteTraceRecord(*ins, 0));
    RemoveTraceEntry(*ins, 0);
    ASSERT_FALSE(Commit(*ins));
  }
  EXPECT_EQ(Slurp(image).substr(through * kPageSize, kPageSize), before) << "page " << int(through);
  EXPECT_EQ(Run({"check", image.string()}), 4) << out.str();
  EXPECT_NE(out.str().find("unreadable trace records: 1 "), std::string::npos) << out.str();
}

// The instrument judges a chain before it frees it: one that runs into another record's pages is
// not released at all, so the record can go while every page the other record holds stays in use;
// repair later frees the page that was the deleted record's alone.
TEST_F(Repair, TheInstrumentNeverFreesAPageAnotherRecordHolds) {
  Damage([](Instrument& ins) {
    ins.AllocationTable[LastPage(ins, ins.TraceDirectory[1].FirstPage)] = ins.TraceDirectory[0].FirstPage;
  });
  const std::string one = Exported(1);
  {
    PathEepromFile file(image.string());
    TestInstrument ins(&file);
    ASSERT_FALSE(Mount(*ins));
    ins->MemoryOk = true;
    uint8_t links[256];
    std::memcpy(links, ins->AllocationTable, sizeof links);
    ASSERT_FALSE(DeleteTraceRecord(*ins, 1));
    for (uint8_t page = ins->TraceDirectory[1].FirstPage;; page = links[page]) {
      EXPECT_EQ(ins->AllocationTable[page], links[page]) << "page " << int(page) << " was freed";
      if (links[page] == page) break;
    }
    RemoveTraceEntry(*ins, 1);
    ASSERT_FALSE(Commit(*ins));
  }
  EXPECT_EQ(Exported(1), one);
  EXPECT_EQ(Run({"check", image.string()}), 0) << out.str();
  EXPECT_NE(out.str().find("warning: page "), std::string::npos) << out.str();  // in use, in no chain
  ASSERT_EQ(Run({"repair", image.string()}), 0) << err.str();
  EXPECT_EQ(out.str(), image.string() + ": no record dropped; 2 pages freed\n");
  EXPECT_EQ(Exported(1), one);
}

}  // namespace
}  // namespace varek
