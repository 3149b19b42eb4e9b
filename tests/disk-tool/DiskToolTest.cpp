// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "DiskCommands.h"
#include "support/MemoryEeprom.h"
#include "support/TempDirectory.h"
#include "storage/Eeprom.h"
#include "storage/EepromFile.h"
#include "storage/Flash.h"

namespace varek {
namespace {

namespace fs = std::filesystem;

// Drives the disk tool in-process and compares its exit status and printed text with what an
// instrument sees in the same image file. A test creates an image through Run, then mounts it with
// Open to inspect the defaults or to plant records and damage. Changes made in the instrument's
// memory reach the file through Commit or WritePage, and the tool then reads the file afresh. The
// statuses expected here are 0 for success or mere warnings, 1 for errors, 2 for wrong usage, 3
// for a full image and 4 for unreadable trace records.
class DiskTool : public ::testing::Test {
 protected:

  // Returns the tool's exit status. The texts stay in out and err until the next Run, so a test
  // must look at them before it runs another command.
  int Run(std::vector<std::string> args) {
    out.str(""), err.str("");
    return RunDiskTool(args, out, err);
  }
  // The instrument's own view of the image.
  std::unique_ptr<TestInstrument> Open(bool mounts = true) {
    // The instrument gets a bare pointer to this member, so a second Open destroys the file under
    // an earlier instrument. Let the earlier one go out of scope first.
    file = std::make_unique<PathEepromFile>(image);
    auto ins = std::make_unique<TestInstrument>(file.get());
    // Mount returns true on failure, as do Commit, ReadPage, WritePage and WriteTraceRecord, hence
    // the negation here and the ASSERT_FALSE around those calls.
    EXPECT_EQ(Mount(**ins), !mounts);
    (*ins)->MemoryOk = mounts;
    return ins;
  }

  // Declared before image, whose initializer takes its path from it; members are initialized in
  // order of declaration.
  TempDirectory directory;
  std::string image = (directory.path() / "eeprom.bin").string();
  std::ostringstream out, err;
  std::unique_ptr<PathEepromFile> file;
};

TEST_F(DiskTool, CreatesAnImageTheInstrumentMountsWithTheBuiltInDefaults) {
  // 32K comes last on purpose: the list command after the loop reads the image that the final pass
  // left behind.
  for (const char* size : {"64K", "32K"}) {
    // The second pass finds the first pass's image in place, and create refuses an existing file
    // with status 1 unless --force is given.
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
    // The length is passed explicitly, so the comparison covers the whole field of blanks and does
    // not depend on a terminating zero.
    EXPECT_EQ(std::string(header.SerialNumber, kNameLength), std::string(kNameLength, ' '));
    EXPECT_EQ(Run({"check", image}), 0);
    EXPECT_NE(out.str().find("no problems found"), std::string::npos);
  }
  EXPECT_EQ(Run({"list", image}), 0);
  EXPECT_NE(out.str().find("32K (127 disk pages)"), std::string::npos) << out.str();
  // The share fits a base of 123 pages with further digits cut off, not rounded: 119 / 123 =
  // 0.96747, shown as 96.74%.
  EXPECT_NE(out.str().find("119 pages for traces, 96.74%"), std::string::npos) << out.str();
}

TEST_F(DiskTool, RefusesWrongUsageAndKeepsExistingFiles) {
  EXPECT_EQ(Run({"create", image, "--size", "16K"}), 2);
  EXPECT_EQ(Run({"create"}), 2);
  EXPECT_EQ(Run({"frobnicate", image}), 2);
  EXPECT_EQ(Run({}), 2);
  // The temporary stream is closed at the end of the statement, so the four bytes are on disk
  // before create looks at the file.
  std::ofstream(image) << "keep";
  // Status 1, not 2: the command line is right, but the file that is already there stands in the
  // way.
  EXPECT_EQ(Run({"create", image, "--size", "32K"}), 1);
  EXPECT_EQ(fs::file_size(image), 4u);
  for (const char* command : {"create", "check", "list"}) {
    EXPECT_EQ(Run({command, "--help"}), 0);
    EXPECT_NE(out.str().find(std::string("Usage: varek-disk ") + command), std::string::npos);
  }
}

// Whatever is not a memory image, or is shorter than its header's disk, is refused with its true
// reason; a special file is never opened (a FIFO would wait for a writer).
TEST_F(DiskTool, ExplainsFilesThatAreNoImages) {
  // Nine bytes, the last of which is the highest page number. 0x7F is 127, so the disk needs (127
  // + 1) * 256 = 32768 bytes; the 0xFF of wideHeader is 255 and needs 65536. The zero byte is
  // appended as a string of its own because a literal converted to std::string would end at it.
  const std::string header = "\x55\xAA" "KAVRO" + std::string(1, '\0') + std::string(1, '\x7F');
  const std::string wideHeader = "\x55\xAA" "KAVRO" + std::string(1, '\0') + std::string(1, '\xFF');
  struct Case {
    std::string what;
    std::function<void()> make;
    std::string message;
  };
  // Returns a closure that writes the file later, when the case runs. It holds its own copy of the
  // content, since the parameter is gone by then.
  const auto bytes = [&](std::string content) { return [this, content] { std::ofstream(image, std::ios::binary) << content; }; };
  const Case cases[] = {
      {"missing", [] {}, ": no such file"},
      {"one byte", bytes("x"), ": wrong size: 1 byte; a memory image holds at least its 256-byte header page"},
      {"one byte short", bytes(header + std::string(32768 - 1 - header.size(), '\0')),
       ": wrong size: 32767 bytes, a disk of 127 pages needs at least 32768"},
      {"no signature, long", bytes(std::string(70000, '\0')), "the signature is wrong"},
      {"no signature", bytes(std::string(32768, '\0')), "the signature is wrong"},
      {"a 64K disk in 32K", bytes(wideHeader + std::string(32768 - wideHeader.size(), '\0')),
       "wrong size: 32768 bytes, a disk of 255 pages needs at least 65536"},
      {"a 64K disk one byte short", bytes(wideHeader + std::string(65535 - wideHeader.size(), '\0')),
       "wrong size: 65535 bytes, a disk of 255 pages needs at least 65536"},
      {"directory", [this] { fs::create_directory(image); }, ": is a directory, not a memory image"},
      {"FIFO", [this] { ASSERT_EQ(::mkfifo(image.c_str(), 0600), 0); }, ": is a FIFO (named pipe), not a memory image"},
      {"link to a device", [this] { fs::create_symlink("/dev/zero", image); }, ": is a device, not a memory image"},
  };
  for (const Case& c : cases) {
    // Clears what the previous case made, whatever its kind. A leftover FIFO would block the next
    // writer, and a leftover link would send the write to its target; remove_all takes away the
    // link itself and accepts a missing path.
    fs::remove_all(image);
    c.make();
    for (const char* command : {"check", "list"}) {
      EXPECT_EQ(Run({command, image}), 1) << c.what;
      EXPECT_NE(err.str().find(c.message), std::string::npos) << c.what << ": " << err.str();
    }
  }
  if (::geteuid() != 0) {  // the superuser reads every file
    // The last case left a link to a device here. Without the removal, the write and the
    // permission change below would both follow it.
    fs::remove_all(image);
    bytes(std::string(32768, '\0'))();
    fs::permissions(image, fs::perms::none);
    EXPECT_EQ(Run({"check", image}), 1);
    EXPECT_NE(err.str().find(": cannot be read: Permission denied"), std::string::npos) << err.str();
  }
}

// Damage the check names in one line each.
TEST_F(DiskTool, CheckNamesLoopsBadRecordsAndImagesThatCanTakeNoCommit) {
  struct Case {
    std::string what;
    // Runs on a mounted instrument. It may write pages directly or change the tables in memory and
    // set a dirty flag, which the loop below then commits.
    std::function<void(Instrument&)> damage;
    int code;
    std::string line;
    int problems = 1;
  };
  // An ASSERT inside this lambda leaves the lambda alone, not the test, so the damage that follows
  // still runs after a failed save.
  const auto saveRecord = [](Instrument& ins) {
    ins.RootPage.TraceCount = 1;
    ins.RecordHeader.ZoomStep = 2;  // 3 pages
    ASSERT_FALSE(WriteTraceRecord(ins, 0));
    ASSERT_FALSE(Commit(ins));
  };
  const Case cases[] = {
      {"a record's last page links back to its first",
       [&](Instrument& ins) {
         saveRecord(ins);
         const uint8_t first = ins.TraceDirectory[0].FirstPage;
         // The record has three pages, so two steps through the table from the first page arrive
         // at the last one.
         const uint8_t last = ins.AllocationTable[ins.AllocationTable[first]];
         ins.AllocationTable[last] = first;
         ins.RootDirty = true;
       },
       1, "links back to page", 2},
      {"the generation counter at its limit",
       [](Instrument& ins) {
         // One below the limit, because the commit in the loop adds the final step: 4294967294 + 1
         // = 4294967295.
         ins.RootPage.GenerationCounter = UINT32_MAX - 1;
         ins.RootDirty = true;
       },
       1, "error: the generation counter is at its limit (4294967295): the image can take no further commit"},
      {"a zoom step of 9",
       [&](Instrument& ins) {
         saveRecord(ins);
         uint8_t page[256];
         ASSERT_FALSE(ReadPage(ins, ins.TraceDirectory[0].FirstPage, page));
         // Byte 64 of a record's first page holds its zoom step. The page is written straight to
         // the file, past the checks of a normal save.
         page[64] = 9;
         ASSERT_FALSE(WritePage(ins, ins.TraceDirectory[0].FirstPage, page));
       },
       4, "error: trace record 1 cannot be read: its zoom step is 9 (0 to 6)"},
      {"the directory gives more pages than the chain holds",
       [&](Instrument& ins) {
         saveRecord(ins);
         // The saved chain keeps its three pages, so the directory and the allocation table now
         // disagree.
         ins.TraceDirectory[0].PageCount = 5;
         ins.DirectoryDirty = true;
       },
       4, "error: trace record 1 cannot be read: the directory gives 5 pages, its chain from page"},
      {"a zoom step that needs more pages than the record has",
       [&](Instrument& ins) {
         saveRecord(ins);
         uint8_t page[256];
         ASSERT_FALSE(ReadPage(ins, ins.TraceDirectory[0].FirstPage, page));
         page[64] = 3;  // 9 pages
         ASSERT_FALSE(WritePage(ins, ins.TraceDirectory[0].FirstPage, page));
       },
       4, "error: trace record 1 cannot be read: its zoom step 3 needs 5 pages, the directory gives 3"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Run({"create", image, "--size", "32K", "--force"}), 0);
    {
      auto opened = Open();
      c.damage(**opened);
      // Damage made with WritePage is in the file already. Changes to the allocation table or the
      // directory exist in memory until this commit.
      if ((*opened)->RootDirty || (*opened)->DirectoryDirty) {
        ASSERT_FALSE(Commit(**opened)) << c.what;
      }
    }
    EXPECT_EQ(Run({"check", image}), c.code) << c.what << "\n" << out.str();
    EXPECT_NE(out.str().find(c.line), std::string::npos) << c.what << "\n" << out.str();
    const std::string found = std::to_string(c.problems) + (c.problems == 1 ? " problem found" : " problems found");
    // The newline ties the count to the start of a line, so "1 problem found" cannot match the
    // tail of "11 problem found".
    EXPECT_NE(out.str().find("\n" + found), std::string::npos) << c.what << "\n" << out.str();
    if (c.code == 4) {
      EXPECT_NE(out.str().find("\nunreadable trace records: 1 ("), std::string::npos) << out.str();
    }
  }
  // A disk whose allocation table leaves fewer than two pages free.
  ASSERT_EQ(Run({"create", image, "--size", "32K", "--force"}), 0);
  {
    // Opening for both reading and writing keeps the existing content; an output stream alone
    // would truncate the image.
    std::fstream raw(image, std::ios::binary | std::ios::in | std::ios::out);
    raw.seekp(256 * 3 + 5);  // the fresh allocation table (page 3) from page 5 on
    // One byte per page: 122 bytes cover the entries of pages 5 to 126, so from page 5 on just the
    // entry of page 127 keeps its fresh value.
    raw << std::string(127 - 5, '\x01');  // in use: lost pages, and no room
  }
  EXPECT_EQ(Run({"check", image}), 3);  // sound but full: a status of its own
  EXPECT_NE(out.str().find("error: fewer than 2 pages are free: the image can take no further commit"),
            std::string::npos) << out.str();
}

TEST_F(DiskTool, ListsRecordsAndCablesInReadableLetters) {
  ASSERT_EQ(Run({"create", image, "--size", "32K"}), 0);
  {
    auto opened = Open();
    Instrument& ins = **opened;
    ins.RootPage.TraceCount = 1;
    std::memcpy(ins.TraceDirectory[0].Name, "\x8A\xA0\xA1\xA5\xAB\xEC 1       ", kNameLength);  // CP866
    ins.RecordHeader.ZoomStep = 2;
    ins.RecordHeader.Parameters.Block.Range = 24;
    ASSERT_FALSE(WriteTraceRecord(ins, 0));
    ins.RootPage.CableCount = 1;
    std::memcpy(ins.CableTable[0].Name, "RG-58         ", kNameLength);
    ins.CableTable[0].Vop = 500;
    // The cable table was edited directly in memory, so the flag is set by hand for the commit
    // below.
    ins.CableTableDirty = true;
    ASSERT_FALSE(Commit(ins));
  }
  ASSERT_EQ(Run({"list", image}), 0) << err.str();
  // The last two columns are the zoom step, 2, and the three pages it takes.
  EXPECT_NE(out.str().find("    1  Кабель 1          2      3\n"), std::string::npos) << out.str();
  // The stored 500 is listed as 1.500, followed by its reciprocal, 1 / 1.5 = 0.667.
  EXPECT_NE(out.str().find("  RG-58             500  1.500  0.667\n"), std::string::npos) << out.str();
  // Three pages fewer than the 119 of an empty 32K image: 116 / 123 = 0.94308, cut to 94.30%.
  EXPECT_NE(out.str().find("116 pages for traces, 94.30%"), std::string::npos) << out.str();
}

TEST_F(DiskTool, CheckReportsSharedAndLostPages) {
  ASSERT_EQ(Run({"create", image, "--size", "32K"}), 0);
  {
    auto opened = Open();
    Instrument& ins = **opened;
    // A nonzero entry marks the page as used. No directory entry or other chain leads to it, which
    // earns a warning and leaves the status at 0.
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
    // Copied after the write, when entry 0 already names its first page, so both records start on
    // the same chain.
    ins.TraceDirectory[1] = ins.TraceDirectory[0];
    ASSERT_FALSE(Commit(ins));
  }
  EXPECT_EQ(Run({"check", image}), 1);
  // The save picked the page, so its number is read back from the image. Open leaves out alone,
  // and the report of the check is still there to search.
  const std::string expected =
      "error: page " + std::to_string((*Open())->TraceDirectory[0].FirstPage) + " belongs to two chains";
  EXPECT_NE(out.str().find(expected), std::string::npos) << out.str();
}

}  // namespace
}  // namespace varek
