// SPDX-License-Identifier: GPL-3.0-or-later
// The disk tool never destroys an image, and it judges sizes and records as the instrument does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "Messages.h"
#include "DiskCommands.h"
#include "dialogs/WriteError.h"
#include "storage/Eeprom.h"
#include "storage/EepromFile.h"
#include "storage/Flash.h"
#include "storage/MemoryLock.h"
#include "storage/StoredLayout.h"
#include "support/Driver.h"
#include "support/Lcd.h"
#include "support/MemoryEeprom.h"
#include "support/TempDirectory.h"

namespace varek {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

class ImageSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Run({"create", image, "--size", "32K"}), 0) << err.str();
    // One sound record, so that an export has something to write.
    TestInstrument ins(&file);
    ASSERT_FALSE(Mount(*ins));
    ins->MemoryOk = true;
    ins->RootPage.TraceCount = 1;
    ins->RecordHeader.ZoomStep = 0;
    ins->RecordHeader.Parameters.Block.Range = 16;
    ASSERT_FALSE(WriteTraceRecord(*ins, 0));
    ASSERT_FALSE(Commit(*ins));
    original = Slurp(image);
  }

  int Run(std::vector<std::string> args) {
    out.str(""), err.str("");
    return RunDiskTool(args, out, err);
  }
  // Runs the tool and expects a refusal that says `says` and leaves the image as it was.
  void ExpectRefused(const std::vector<std::string>& args, const std::string& says, const std::string& what) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run(args), 1) << what;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << what << ": not at once";
    EXPECT_NE(err.str().find(says), std::string::npos) << what << ": " << err.str();
    EXPECT_EQ(Slurp(image), original) << what << ": the image changed";
  }

  TempDirectory directory;
  std::string image = (directory.path() / "eeprom.bin").string();
  PathEepromFile file{image};
  std::string original;
  std::ostringstream out, err;
};

TEST_F(ImageSafety, OutputsThatWouldDestroyTheImageAreRefusedAtOnce) {
  const std::string link = (directory.path() / "link.bin").string();
  const std::string fifo = (directory.path() / "fifo").string();
  fs::create_symlink(image, link);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string what;
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {"export onto the image", {"export", image, "--record", "1", "--format", "csv", "--out", image}, "itself"},
      {"export onto a link to it", {"export", image, "--record", "1", "--format", "csv", "--out", link}, "itself"},
      {"export onto a FIFO", {"export", image, "--record", "1", "--format", "csv", "--out", fifo}, "a FIFO"},
      {"create onto a FIFO", {"create", fifo, "--size", "32K", "--force"}, "a FIFO"},
  };
  for (const Case& c : cases) ExpectRefused(c.args, c.says, c.what);

  // A running instrument holds the image: it is not replaced under it.
  {
    MemoryLock running;
    ASSERT_EQ(running.Acquire(image), MemoryLock::Result::Locked);
    ExpectRefused({"create", image, "--size", "64K", "--force"}, Message(MessageId::MemoryInUse, true), "create under an instrument");
  }
  // Without one, the new image replaces the old by a rename: a link to it keeps pointing at a file
  // that is whole, and an export lands beside the image.
  EXPECT_EQ(Run({"create", image, "--size", "64K", "--force"}), 0) << err.str();
  EXPECT_EQ(fs::file_size(image), 65536u);
  const std::string csv = (directory.path() / "one.csv").string();
  EXPECT_EQ(Run({"export", link, "--record", "1", "--format", "csv", "--out", csv}), 1);  // the new image is empty
  EXPECT_FALSE(fs::exists(csv));
  for (const auto& entry : fs::directory_iterator(directory.path()))
    EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << "left behind: " << entry.path();
}

// An edit through a symbolic link changes the file the link names and the link stays a link; a
// file with a second name (a hard link) is left alone rather than parted from it.
TEST_F(ImageSafety, EditsFollowSymbolicLinksAndLeaveHardLinkedFilesAlone) {
  const std::string link = (directory.path() / "link.bin").string();
  fs::create_symlink(image, link);
  const std::vector<std::string> edits[] = {
      {"rename", link, "--record", "1", "--name", "LINKED"},
      {"delete", link, "--record", "1"},
      {"create", link, "--size", "64K", "--force"},
  };
  for (const auto& args : edits) {
    const std::string before = Slurp(image);
    ASSERT_EQ(Run(args), 0) << args[0] << ": " << err.str();
    EXPECT_TRUE(fs::is_symlink(link)) << args[0];
    EXPECT_NE(Slurp(image), before) << args[0] << ": the linked image is unchanged";
  }
  EXPECT_EQ(fs::file_size(image), 65536u);

  std::ofstream(image, std::ios::binary | std::ios::trunc) << original;
  const std::string second = (directory.path() / "second.bin").string();
  fs::create_hard_link(image, second);
  for (const std::string& name : {image, second})
    ExpectRefused({"delete", name, "--record", "1"}, "hard links", "delete under " + name);
  EXPECT_EQ(Slurp(second), original);
}

// A replaced image keeps its owner, group and mode, so that its owner's instrument can still write it.
TEST_F(ImageSafety, AReplacedImageKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  ASSERT_EQ(::chown(image.c_str(), 4321, 4322), 0);
  ASSERT_EQ(::chmod(image.c_str(), 0640), 0);
  ASSERT_EQ(Run({"delete", image, "--record", "1"}), 0) << err.str();
  struct stat info {};
  ASSERT_EQ(::stat(image.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 4322u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_NE(Slurp(image), original);
}

// The instrument writes only into the image it mounted: an image put in its place by a rename, or
// copied over it in place, is never written (a save nor a commit), and the write error says why. A
// sibling (the same class image, one record of the same size saved on each) shares the header and
// the root page's generation with the instrument's own image and is refused all the same.
TEST_F(ImageSafety, TheInstrumentRefusesToWriteIntoAReplacedImage) {
  const std::string other = (directory.path() / "other.bin").string();
  ASSERT_EQ(Run({"create", other, "--size", "32K", "--language", "en"}), 0);
  const std::string otherBytes = Slurp(other);
  // Saves one record of `samples` on the image in `folder` and commits it.
  const auto saveOne = [](const std::string& folder, uint8_t samples) {
    auto ins = std::make_unique<TestInstrument>(nullptr);
    (*ins)->EepromDirectory = folder;
    EXPECT_FALSE(Mount(**ins));
    (*ins)->MemoryOk = true;
    (*ins)->RootPage.TraceCount = 2;
    (*ins)->RecordHeader.ZoomStep = 0;
    (*ins)->RecordHeader.Parameters.Block.Range = 16;
    std::memset((*ins)->SampleBuffer, samples, sizeof (*ins)->SampleBuffer);
    EXPECT_FALSE(WriteTraceRecord(**ins, 1));
    EXPECT_FALSE(Commit(**ins));
    return ins;
  };
  const fs::path learnerB = directory.path() / "b";
  fs::create_directory(learnerB);
  std::ofstream((learnerB / "eeprom.bin").string(), std::ios::binary) << original;
  saveOne(learnerB.string(), 0x55);
  const std::string siblingBytes = Slurp((learnerB / "eeprom.bin").string());
  struct Case {
    std::string what;
    std::function<void()> replace;
    std::string holds;  // empty: the file as the instrument left it before the replacement
  };
  const Case cases[] = {
      {"renamed over", [&] {
         fs::copy_file(image, image + ".copy");
         fs::rename(image + ".copy", image);
       }, ""},
      {"copied over in place", [&] { std::ofstream(image, std::ios::binary | std::ios::in) << otherBytes; },
       otherBytes},
      {"a sibling copied over in place", [&] { std::ofstream(image, std::ios::binary | std::ios::in) << siblingBytes; },
       siblingBytes},
  };
  for (const Case& c : cases) {
    for (const bool recordSave : {false, true}) {
      std::ofstream(image, std::ios::binary | std::ios::trunc) << original;
      // The instrument has saved a record of its own before the file is replaced.
      auto ins = saveOne(directory.path().string(), 0xAA);
      const std::string before = Slurp(image);
      c.replace();
      if (recordSave) {
        (*ins)->RootPage.TraceCount = 3;
        EXPECT_TRUE(WriteTraceRecord(**ins, 2)) << c.what;
      } else {
        (*ins)->HeaderDirty = true;
        EXPECT_TRUE(Commit(**ins)) << c.what;
      }
      EXPECT_TRUE((*ins)->ImageReplaced) << c.what;
      EXPECT_EQ(Slurp(image), c.holds.empty() ? before : c.holds) << c.what << (recordSave ? ", save" : ", commit");
    }
  }
  std::ofstream(image, std::ios::binary | std::ios::trunc) << original;
  // The instrument's own commits go on as ever.
  auto ins = std::make_unique<TestInstrument>(nullptr);
  (*ins)->EepromDirectory = directory.path().string();
  ASSERT_FALSE(Mount(**ins));
  (*ins)->MemoryOk = true;
  for (int i = 0; i < 3; ++i) {
    (*ins)->HeaderDirty = (*ins)->RootDirty = true;
    EXPECT_FALSE(Commit(**ins)) << i;
  }

  test::Driver replaced;
  replaced.Run([](Instrument& shown) {
    shown.ImageReplaced = true;
    ShowWriteError(shown, true, WriteErrorSettings);
  });
  EXPECT_THAT(test::Row(replaced, 4), test::Reads("Файл памяти заменён"));
  test::Driver full;
  full.Run([](Instrument& shown) {
    shown.Language = 1;
    shown.MemoryOk = true;
    shown.RootPage.GenerationCounter = UINT32_MAX;
    ShowWriteError(shown, true, WriteErrorTraceSave);
  });
  EXPECT_EQ(test::Row(full, 4), "The memory takes");
  EXPECT_EQ(test::Row(full, 5), "no further writes");
}

// One rule for sizes: a file must hold the 256 x (N + 1) bytes its header's N names, and only those
// count; the tool and the instrument agree on every size.
TEST_F(ImageSafety, SizesAreJudgedAsTheInstrumentReadsThem) {
  const std::string sound = Slurp(image);  // N = 127
  std::string wide;  // N = 255
  ASSERT_EQ(Run({"create", (directory.path() / "wide.bin").string(), "--size", "64K"}), 0);
  wide = Slurp((directory.path() / "wide.bin").string());
  struct Case {
    std::string what;
    std::string bytes;
    bool mounts;
  };
  const Case cases[] = {
      {"32767", sound.substr(0, 32767), false},
      {"32769", sound + std::string(1, '\0'), true},
      {"40000", sound + std::string(40000 - 32768, '\0'), true},
      {"65535 for a 64K disk", wide.substr(0, 65535), false},
      {"65537", wide + std::string(1, '\0'), true},
      {"1 MiB", wide + std::string((1 << 20) - 65536, '\x5A'), true},
  };
  for (const Case& c : cases) {
    std::ofstream(image, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(Run({"check", image}), c.mounts ? 0 : 1) << c.what << ": " << err.str() << out.str();
    if (!c.mounts) {
      EXPECT_NE(err.str().find("wrong size"), std::string::npos) << c.what;
    }
    TestInstrument ins(&file);
    EXPECT_EQ(Mount(*ins), !c.mounts) << c.what;
    if (!c.mounts) {
      EXPECT_EQ(ins->LastMountFault, MountFault::FileTooShort) << c.what;
    }
  }
}

// One judgement of a record: what check reports, export refuses with the same words; a broken chain
// is named as one; a damaged root pointer is named.
TEST_F(ImageSafety, CheckAndExportJudgeARecordAlike) {
  struct Case {
    std::string what;
    std::function<void(Instrument&)> damage;
    std::string says;
  };
  const Case cases[] = {
      {"range out of range",
       [](Instrument& ins) {
         uint8_t page[kPageSize];
         ASSERT_FALSE(ReadPage(ins, ins.TraceDirectory[0].FirstPage, page));
         page[18] = 145;  // Range in the record header's parameter block
         ASSERT_FALSE(WritePage(ins, ins.TraceDirectory[0].FirstPage, page));
       },
       "trace record 1 cannot be read: its range is 145"},
      {"broken chain",
       [](Instrument& ins) {
         ins.AllocationTable[ins.TraceDirectory[0].FirstPage] = 0;
         ASSERT_FALSE(WritePage(ins, ins.RootPage.AllocationTablePage, ins.AllocationTable));
       },
       "trace record 1: its chain from page"},
  };
  for (const Case& c : cases) {
    std::ofstream(image, std::ios::binary | std::ios::trunc) << original;
    {
      TestInstrument ins(&file);
      ASSERT_FALSE(Mount(*ins));
      c.damage(*ins);
    }
    Run({"check", image});
    EXPECT_NE(out.str().find(c.says), std::string::npos) << c.what << ": " << out.str();
    EXPECT_EQ(Run({"export", image, "--record", "1", "--format", "csv", "--out", image + ".csv"}), 1);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << c.what << ": " << err.str();
  }
  // The root page points the trace directory at a page that is free.
  std::ofstream(image, std::ios::binary | std::ios::trunc) << original;
  {
    TestInstrument ins(&file);
    ASSERT_FALSE(Mount(*ins));
    uint8_t root[kPageSize];
    ASSERT_FALSE(ReadPage(*ins, ins->RootPageNumber, root));
    root[13] = 100;
    ASSERT_FALSE(WritePage(*ins, ins->RootPageNumber, root));
  }
  EXPECT_EQ(Run({"check", image}), 1);
  EXPECT_NE(err.str().find("points it at page 100"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace varek
