#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DiskCommands.h"
#include "support/MemoryEeprom.h"
#include "support/TempDirectory.h"
#include "storage/Eeprom.h"
#include "storage/EepromFile.h"
#include "storage/Flash.h"

namespace varek {
namespace {

namespace fs = std::filesystem;

class DiskTool : public ::testing::Test {
 protected:

  int Run(std::vector<std::string> args) {
    out.str(""), err.str("");
    return RunDiskTool(args, out, err);
  }
  // The instrument's own view of the image.
  std::unique_ptr<TestInstrument> Open(bool mounts = true) {
    file = std::make_unique<PathEepromFile>(image);
    auto ins = std::make_unique<TestInstrument>(file.get());
    EXPECT_EQ(Mount(**ins), !mounts);
    (*ins)->MemoryOk = mounts;
    return ins;
  }

  TempDirectory directory;
  std::string image = (directory.path() / "eeprom.bin").string();
  std::ostringstream out, err;
  std::unique_ptr<PathEepromFile> file;
};

TEST_F(DiskTool, CreatesAnImageTheInstrumentMountsWithTheBuiltInDefaults) {
  for (const char* size : {"64K", "32K"}) {
    ASSERT_EQ(Run({"create", image, "--size", size, "--force"}), 0) << err.str();
    auto ins = Open();
    const HeaderPageData& header = (*ins)->HeaderPage;
    EXPECT_EQ(fs::file_size(image), std::strcmp(size, "32K") == 0 ? 32768u : 65536u);
    EXPECT_EQ(header.UserSet.Block.Vop, 500);
    EXPECT_EQ(header.FactorySet.Block.Range, 17);
    EXPECT_EQ(header.UserSet.Block.PulseWidth, 32);
    EXPECT_EQ(header.UserSetExtension.PulseWidthRatio, 8);
    EXPECT_EQ(header.PulseFront, 48079);
    EXPECT_EQ(header.PulseCalibration, 184);
    EXPECT_EQ(header.Language, 0);
    EXPECT_EQ(std::string(header.SerialNumber, kNameLength), std::string(kNameLength, ' '));
    EXPECT_EQ(Run({"check", image}), 0);
    EXPECT_NE(out.str().find("no problems found"), std::string::npos);
  }
  EXPECT_EQ(Run({"list", image}), 0);
  EXPECT_NE(out.str().find("32K (127 disk pages)"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("119 pages for traces, 96.74%"), std::string::npos) << out.str();
}

TEST_F(DiskTool, RefusesWrongUsageAndKeepsExistingFiles) {
  EXPECT_EQ(Run({"create", image, "--size", "16K"}), 2);
  EXPECT_EQ(Run({"create", image}), 2);
  EXPECT_EQ(Run({"frobnicate", image}), 2);
  EXPECT_EQ(Run({}), 2);
  std::ofstream(image) << "keep";
  EXPECT_EQ(Run({"create", image, "--size", "32K"}), 1);
  EXPECT_EQ(fs::file_size(image), 4u);
  for (const char* command : {"create", "check", "list"}) {
    EXPECT_EQ(Run({command, "--help"}), 0);
    EXPECT_NE(out.str().find(std::string("usage: varek-disk ") + command), std::string::npos);
  }
}

TEST_F(DiskTool, ExplainsFilesThatAreNoImages) {
  struct Case {
    std::string bytes, message;
  };
  const Case cases[] = {
      {"", "no such file"},
      {"x", "too short for a memory image"},
      {std::string(1000, '\0'), "the signature is wrong"},
      {"\x55\xAA" "KAVRO" + std::string(1, '\0') + std::string(1, '\x7F') + std::string(600, '\0'),
       "wrong size: 609 bytes, a disk of 127 pages needs 32768"},
  };
  for (const Case& c : cases) {
    fs::remove(image);
    if (!c.bytes.empty()) std::ofstream(image, std::ios::binary) << c.bytes;
    for (const char* command : {"check", "list"}) {
      EXPECT_EQ(Run({command, image}), 1);
      EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
  }
}

TEST_F(DiskTool, ListsRecordsAndCablesInReadableLetters) {
  ASSERT_EQ(Run({"create", image, "--size", "32K"}), 0);
  {
    auto opened = Open();
    Instrument& ins = **opened;
    ins.RootPage.TraceCount = 1;
    std::memcpy(ins.TraceDirectory[0].Name, "\x8A\xA0\xA1\xA5\xAB\xEC 1       ", kNameLength);  // CP866
    ins.RecordHeader.ZoomStep = 2;
    ASSERT_FALSE(WriteTraceRecord(ins, 0));
    ins.RootPage.CableCount = 1;
    std::memcpy(ins.CableTable[0].Name, "RG-58         ", kNameLength);
    ins.CableTable[0].Vop = 500;
    ins.CableTableDirty = true;
    ASSERT_FALSE(Commit(ins));
  }
  ASSERT_EQ(Run({"list", image}), 0) << err.str();
  EXPECT_NE(out.str().find("    1  Кабель 1          2      3\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("  RG-58             500  1.500  0.667\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("116 pages for traces, 94.30%"), std::string::npos) << out.str();
}

TEST_F(DiskTool, CheckReportsSharedAndLostPages) {
  ASSERT_EQ(Run({"create", image, "--size", "32K"}), 0);
  {
    auto opened = Open();
    Instrument& ins = **opened;
    ins.AllocationTable[100] = 100;  // in use, in no chain
    ins.RootDirty = true;
    ASSERT_FALSE(Commit(ins));
  }
  EXPECT_EQ(Run({"check", image}), 0);
  EXPECT_NE(out.str().find("warning: page 100 is marked in use but belongs to no chain"), std::string::npos)
      << out.str();
  {
    auto opened = Open();
    Instrument& ins = **opened;
    ins.RootPage.TraceCount = 2;
    ASSERT_FALSE(WriteTraceRecord(ins, 0));
    ins.TraceDirectory[1] = ins.TraceDirectory[0];
    ASSERT_FALSE(Commit(ins));
  }
  EXPECT_EQ(Run({"check", image}), 1);
  const std::string expected =
      "error: page " + std::to_string((*Open())->TraceDirectory[0].FirstPage) + " belongs to two chains";
  EXPECT_NE(out.str().find(expected), std::string::npos) << out.str();
}

}  // namespace
}  // namespace varek
