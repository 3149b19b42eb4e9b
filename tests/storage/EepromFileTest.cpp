#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/MemoryEeprom.h"
#include "support/TempDirectory.h"
#include "storage/Eeprom.h"
#include "storage/Flash.h"

namespace varek {
namespace {

namespace fs = std::filesystem;

// An instrument whose "eeprom.bin" lives in a directory of its own.
class EepromFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ins->EepromDirectory = directory.string(); }

  fs::path Image() const { return directory / "eeprom.bin"; }
  void WriteImage(const std::vector<uint8_t>& bytes) {
    std::ofstream(Image(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<uint8_t> ReadImage() const {
    std::ifstream in(Image(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A formatted 32K image made through the file.
  void MakeFormattedImage() {
    WriteImage(std::vector<uint8_t>(1));
    ASSERT_FALSE(FormatDisk(*ins, 127));
  }

  TempDirectory temp;
  const fs::path& directory = temp.path();
  TestInstrument ins{nullptr};
};

TEST_F(EepromFileTest, ProbeAndMountFollowTheFileSize) {
  EXPECT_TRUE(ProbeMemory(*ins));  // missing
  WriteImage({0x55});
  EXPECT_TRUE(ProbeMemory(*ins));
  for (size_t size : {2, 100, 255}) {
    WriteImage(std::vector<uint8_t>(size, 0));
    EXPECT_FALSE(ProbeMemory(*ins)) << size;
    EXPECT_TRUE(Mount(*ins)) << size;
    EXPECT_EQ(ins->LastMountFault, MountFault::HeaderUnreadable);
  }
}

TEST_F(EepromFileTest, WritesNeverCreateAFileButExtendAnExistingOne) {
  const uint8_t page[256] = {1, 2, 3};
  EXPECT_TRUE(WritePage(*ins, 3, page));
  EXPECT_FALSE(fs::exists(Image()));
  WriteImage({9, 9});
  ASSERT_FALSE(WritePage(*ins, 3, page));
  const auto bytes = ReadImage();
  ASSERT_EQ(bytes.size(), 4u * 256);
  EXPECT_EQ(bytes[0], 9);  // not truncated
  EXPECT_EQ(bytes[3 * 256 + 2], 3);
}

TEST_F(EepromFileTest, FormattedImageMountsThroughTheFile) {
  MakeFormattedImage();
  EXPECT_EQ(ReadImage().size(), 128u * 256);
  TestInstrument other(nullptr);
  other->EepromDirectory = directory.string();
  EXPECT_FALSE(ProbeMemory(*other));
  EXPECT_FALSE(Mount(*other));
  EXPECT_EQ(other->RootPage.GenerationCounter, 1u);
}

// Two instruments in one process keep to their own directories.
TEST_F(EepromFileTest, InstrumentsUseTheirOwnImages) {
  MakeFormattedImage();
  TestInstrument other(nullptr);
  other->EepromDirectory = (directory / "elsewhere").string();
  EXPECT_TRUE(ProbeMemory(*other));
  EXPECT_EQ(EepromPath(*other), (directory / "elsewhere" / "eeprom.bin").string());
  TestInstrument here(nullptr);
  EXPECT_EQ(EepromPath(*here), "eeprom.bin");
}

}  // namespace
}  // namespace varek
