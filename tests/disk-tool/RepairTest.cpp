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
