// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder for one test, named after it and its process (two runs of the suite on one machine
// keep apart) and removed afterwards; and a sound memory image to put in it. The instrument looks for "eeprom.bin" in its working folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/DefaultHeader.h"
#include "storage/Flash.h"
#include "support/BareInstrument.h"

namespace varek::test {

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            (prefix + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes a formatted 32K "eeprom.bin" into `folder` whose user and factory sets are the built-in
// defaults and whose device settings say `language`.
inline void WriteSoundImage(const std::filesystem::path& folder, uint8_t language) {
  std::ofstream(folder / "eeprom.bin", std::ios::binary) << std::string(32 * 1024, '\0');
  BareInstrument b;
  b.ins.EepromDirectory = folder.string();
  LoadDefaultHeader(b.ins.HeaderPage);
  b.ins.HeaderPage.Language = language;
  ASSERT_FALSE(FormatDisk(b.ins, 127));
}

}  // namespace varek::test
