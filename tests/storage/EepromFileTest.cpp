// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/MemoryEeprom.h"
#include "support/TempDirectory.h"
#include "storage/Eeprom.h"
#include "storage/Flash.h"
#include "storage/MemoryLock.h"

namespace varek {
namespace {

namespace fs = std::filesystem;

// An instrument whose "eeprom.bin" lives in a directory of its own.
class EepromFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ins->EepromDirectory = directory.string(); }

  fs::path Image() const { return directory / "eeprom.bin"; }
  // Replaces the whole file, so its size becomes exactly that of `bytes`; the temporary stream
  // closes it before the next statement runs.
  void WriteImage(const std::vector<uint8_t>& bytes) {
    std::ofstream(Image(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
  }
  // A missing file reads as an empty vector.
  std::vector<uint8_t> ReadImage() const {
    std::ifstream in(Image(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A formatted 32K image made through the file.
  void MakeFormattedImage() {
    // Writes do not create the file, so one byte must exist before the format can extend it.
    WriteImage(std::vector<uint8_t>(1));
    ASSERT_FALSE(FormatDisk(*ins, 127));
  }

  // `directory` is initialised from `temp`, and members are built in declaration order, so `temp`
  // must stay first.
  TempDirectory temp;
  const fs::path& directory = temp.path();
  TestInstrument ins{nullptr};
};

TEST_F(EepromFileTest, ProbeAndMountFollowTheFileSize) {
  EXPECT_TRUE(ProbeMemory(*ins));  // missing
  WriteImage({0x55});
  EXPECT_TRUE(ProbeMemory(*ins));
  // Two bytes are enough for the probe, but all three sizes fall short of one 256-byte page and
  // the mount fails.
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
  // Page 3 covers bytes 768 to 1023, so the two-byte file grows to 1024; byte 770 is `page[2]`,
  // which is 3.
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
  // With no directory set, the path is the bare name, relative to the current directory.
  TestInstrument here(nullptr);
  EXPECT_EQ(EepromPath(*here), "eeprom.bin");
}

// Only a regular file is the memory. A FIFO without a writer would block a plain open for ever;
// each of these must fail at once, and must not be taken for an image.
TEST_F(EepromFileTest, SpecialFilesAreNoMemoryAndNeverBlock) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
      {"directory", [](const fs::path& at) { fs::create_directory(at); }},
      {"link to a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
      {"socket", [](const fs::path& at) {
         // The bound name outlives the closed descriptor, so a socket file remains for the checks.
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::snprintf(address.sun_path, sizeof address.sun_path, "%s", at.c_str());
         ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         ::close(fd);
       }},
  };
  for (const Case& c : cases) {
    // The previous case's entry must go first, since making the next one fails on an existing
    // name; a link is removed without touching its target.
    fs::remove_all(Image());
    c.make(Image());
    uint8_t page[256] = {};
    EXPECT_TRUE(ProbeMemory(*ins)) << c.what;
    EXPECT_TRUE(Mount(*ins)) << c.what;
    EXPECT_TRUE(WritePage(*ins, 0, page)) << c.what;
    MemoryLock lock;
    EXPECT_EQ(lock.Acquire(Image().string()), MemoryLock::Result::NotLocked) << c.what;
  }
}

TEST_F(EepromFileTest, OneHolderOfTheImageAtATime) {
  MemoryLock absent;
  EXPECT_EQ(absent.Acquire(Image().string()), MemoryLock::Result::NotLocked);
  MakeFormattedImage();
  {
    // Both locks are in one process, where classic fcntl record locks would not conflict and would
    // be lost at any close of the file.
    MemoryLock first, second;
    EXPECT_EQ(first.Acquire(Image().string()), MemoryLock::Result::Locked);
    EXPECT_EQ(second.Acquire(Image().string()), MemoryLock::Result::InUse);
    // The holder's own transfers open and close the file without losing the lock.
    EXPECT_FALSE(Mount(*ins));
    ins->MemoryOk = true;
    ins->RootDirty = true;
    EXPECT_FALSE(Commit(*ins));
    EXPECT_EQ(second.Acquire(Image().string()), MemoryLock::Result::InUse);
  }
  // A holder that dies without letting go: the system drops its lock.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    MemoryLock held;
    // Also needs `first` to have let go at the end of its block; otherwise the child exits with 1
    // and the WIFSIGNALED check fails. SIGKILL runs no destructors, so `held` cannot release the
    // lock itself.
    if (held.Acquire(Image().string()) != MemoryLock::Result::Locked) ::_exit(1);
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  MemoryLock after;
  EXPECT_EQ(after.Acquire(Image().string()), MemoryLock::Result::Locked);
}

// A writer killed between writing a new image beside the old one and renaming it leaves a hidden
// temporary; the next holder of the lock removes exactly those, and only those older than its lock.
TEST_F(EepromFileTest, TheNextHolderRemovesStaleTemporariesOfTheImageOnly) {
  MakeFormattedImage();
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  const struct {
    std::string name;
    bool removed;
  } cases[] = {
      {".eeprom.bin.new-a1B2c3.bin", true},
      {".eeprom.bin.new-ZZZZZZ.bin", true},
      {".eeprom.bin.new-a1B2c.bin", false},    // five letters
      {".eeprom.bin.new-a1B2c34.bin", false},  // seven
      {".eeprom.bin.new-a1_2c3.bin", false},
      {".eeprom.bin.new-a1B2c3.csv", false},   // an export's
      {"eeprom.bin.new-a1B2c3.bin", false},    // not hidden
      {".record.csv.new-a1B2c3.csv", false},
      {".eeprom.bin.new-a1B2c3.bin.keep", false},
  };
  for (const auto& c : cases) {
    std::ofstream(directory / c.name) << "x";
    fs::last_write_time(directory / c.name, old);
  }
  // Of the pattern but not a regular file, or written after the lock was taken: left alone.
  fs::create_directory(directory / ".eeprom.bin.new-dir000.bin");
  fs::create_symlink(Image(), directory / ".eeprom.bin.new-link00.bin");
  std::ofstream(directory / ".eeprom.bin.new-future.bin") << "x";
  fs::last_write_time(directory / ".eeprom.bin.new-future.bin", fs::file_time_type::clock::now() + std::chrono::minutes(5));
  {
    MemoryLock holder, other;
    ASSERT_EQ(holder.Acquire(Image().string()), MemoryLock::Result::Locked);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(directory / c.name), !c.removed) << c.name;
    // A refused second holder removes nothing.
    std::ofstream(directory / ".eeprom.bin.new-later0.bin") << "x";
    fs::last_write_time(directory / ".eeprom.bin.new-later0.bin", old);
    EXPECT_EQ(other.Acquire(Image().string()), MemoryLock::Result::InUse);
    EXPECT_TRUE(fs::exists(directory / ".eeprom.bin.new-later0.bin"));
  }
  for (const char* kept : {".eeprom.bin.new-dir000.bin", ".eeprom.bin.new-link00.bin", ".eeprom.bin.new-future.bin"})
    EXPECT_TRUE(fs::exists(fs::symlink_status(directory / kept))) << kept;
  // Through a link to the image, the temporaries beside the image it names go.
  const TempDirectory elsewhere;
  fs::create_symlink(Image(), elsewhere.path() / "eeprom.bin");
  MemoryLock viaLink;
  ASSERT_EQ(viaLink.Acquire((elsewhere.path() / "eeprom.bin").string()), MemoryLock::Result::Locked);
  EXPECT_FALSE(fs::exists(directory / ".eeprom.bin.new-later0.bin"));
  EXPECT_TRUE(fs::exists(Image()));
}

}  // namespace
}  // namespace varek
