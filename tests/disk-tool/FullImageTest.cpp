// SPDX-License-Identifier: GPL-3.0-or-later
// Images packed full by another writer: check says "full" exactly when the instrument cannot place a
// delete, the instrument says so instead of failing, and varek-disk delete frees a record whatever
// the free space, writing a new file and renaming it, so an interruption leaves the old one whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Messages.h"
#include "DiskCommands.h"
#include "SafeOutput.h"
#include "records/TraceDelete.h"
#include "storage/Flash.h"
#include "storage/MemoryLock.h"
#include "support/Driver.h"
#include "support/FileSizeLimit.h"
#include "support/Lcd.h"
#include "support/MemoryEeprom.h"
#include "support/TempDirectory.h"

namespace varek {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Writes one record of zoom step k at the end of the directory, placing it on any free page (the
// packing writer keeps no committed state apart, as the disk tool's whole-file rewrite need not).
void Pack(Instrument& ins, uint8_t k) {
  const uint8_t index = ins.RootPage.TraceCount++;
  std::memset(ins.TraceDirectory[index].Name, 'A' + index % 26, kNameLength);
  ins.RecordHeader.ZoomStep = k;
  ins.RecordHeader.Parameters.Block.Range = 24;
  ins.DirectoryDirty = true;
  ASSERT_FALSE(PrepareUpdate(ins));
  std::memset(ins.ReleasedSinceCommit, 0, sizeof ins.ReleasedSinceCommit);
  ASSERT_FALSE(WriteTraceRecord(ins, index));
  ASSERT_FALSE(Commit(ins));
}

class FullImage : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> args) {
    out.str(""), err.str("");
    return RunDiskTool(args, out, err);
  }
  // A 32K image whose first record is the largest (33 pages), the rest one page each, packed until
  // `free` pages are left (the last few taken as lost pages, which check only warns about).
  void MakePacked(int free) {
    ASSERT_EQ(Run({"create", image, "--size", "32K", "--force"}), 0);
    TestInstrument ins(&file);
    ASSERT_FALSE(Mount(*ins));
    ins->MemoryOk = true;
    Pack(*ins, 6);
    while (FreePages(*ins) > free + 4) Pack(*ins, 0);
    for (int page = 1; page <= 127 && FreePages(*ins) > free; ++page)
      if (ins->AllocationTable[page] == 0) ins->AllocationTable[page] = static_cast<uint8_t>(page);
    ASSERT_FALSE(WritePage(*ins, ins->RootPage.AllocationTablePage, ins->AllocationTable));
    deleteFits = RecordDeleteFits(*ins);
  }

  TempDirectory directory;
  std::string image = (directory.path() / "eeprom.bin").string();
  PathEepromFile file{image};
  std::ostringstream out, err;
  bool deleteFits = false;
};

TEST_F(FullImage, PackedImagesAreToldAndFreedOnThePC) {
  for (int free : {0, 1, 2, 3}) {
    MakePacked(free);
    const std::string packed = FileBytes(image);
    // check: "full" exactly when the instrument's delete cannot be placed, with a status of its own.
    const int checked = Run({"check", image});
    EXPECT_EQ(checked, deleteFits ? 0 : 3) << free << " free:\n" << out.str();
    EXPECT_EQ(out.str().find("full: no record can be deleted on the instrument") != std::string::npos, !deleteFits)
        << free << " free";

    // The instrument's Delete: the truth and nothing written, or the delete.
    {
      test::Driver d;
      d.ins().EepromDirectory = directory.path().string();
      ASSERT_FALSE(Mount(d.ins()));
      d.ins().MemoryOk = true;
      d.Run([](Instrument& running) { DeleteTrace(running); });
      d.Click(KeyRight);
      d.Click(KeyF);  // the first record of the list
      if (!deleteFits) {
        EXPECT_THAT(test::Row(d, 1), test::Reads("Память переполнена,")) << free << " free";
        EXPECT_EQ(FileBytes(image), packed);
        d.Click(KeyF);
      }
    }
    if (deleteFits) continue;

    // On the PC: refused while an instrument holds the image, then done.
    {
      MemoryLock running;
      ASSERT_EQ(running.Acquire(image), MemoryLock::Result::Locked);
      EXPECT_EQ(Run({"delete", image, "--record", "1"}), 1);
      EXPECT_NE(err.str().find(Message(MessageId::MemoryInUse, true)), std::string::npos) << err.str();
      EXPECT_EQ(FileBytes(image), packed);
    }
    ASSERT_EQ(Run({"delete", image, "--record", "1"}), 0) << err.str();
    EXPECT_EQ(Run({"check", image}), 0) << out.str();
    // The instrument then saves a new trace on it.
    TestInstrument ins(&file);
    ASSERT_FALSE(Mount(*ins));
    ins->MemoryOk = true;
    const uint8_t index = ins->RootPage.TraceCount++;
    std::memset(ins->TraceDirectory[index].Name, 'N', kNameLength);
    ins->RecordHeader.ZoomStep = 2;
    ins->RecordHeader.Parameters.Block.Range = 24;
    EXPECT_GE(FreePagesForTraceData(*ins), RecordPages(2)) << free << " free";
    EXPECT_FALSE(WriteTraceRecord(*ins, index));
    EXPECT_FALSE(Commit(*ins));
  }
}

TEST_F(FullImage, RenameAndCableDeleteWorkOnAPackedImage) {
  MakePacked(0);
  ASSERT_EQ(Run({"rename", image, "--record", "2", "--name", "ЛИНИЯ 7"}), 0) << err.str();
  ASSERT_EQ(Run({"list", image}), 0);
  EXPECT_NE(out.str().find("ЛИНИЯ 7"), std::string::npos) << out.str();
  EXPECT_EQ(Run({"rename", image, "--record", "2", "--name", "линия"}), 2);  // small letters are not offered
  EXPECT_NE(err.str().find("'л' cannot be in a name"), std::string::npos) << err.str();
  EXPECT_EQ(Run({"delete", image, "--cable", "1"}), 1);
  EXPECT_NE(err.str().find("there is no cable entry 1: the image holds 0"), std::string::npos) << err.str();
}

// A write of the new file that fails part way (the disk fills up at any point of it) leaves the old
// file whole and no new file behind.
TEST_F(FullImage, AFailedRewriteLeavesTheOldImageWhole) {
  MakePacked(0);
  const std::string before = FileBytes(image);
  const std::string changed(before.size(), 'x');
  for (rlim_t room : {rlim_t{0}, rlim_t{256}, rlim_t{32767}}) {
    Reason why;
    {
      test::FileSizeLimit full(room);
      EXPECT_TRUE(WriteReplacing(image, changed, why)) << room;
    }
    const std::string error = Word(why, true);
    EXPECT_NE(error.find("cannot be written: File too large"), std::string::npos) << error;
    EXPECT_EQ(FileBytes(image), before);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(directory.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1) << "a new file was left behind";
  }
}

}  // namespace
}  // namespace varek
