// SPDX-License-Identifier: GPL-3.0-or-later
// varek-disk export on image files: one file per record in each format, safe names from hostile
// record names, the image left as it was, and every error a clear message with a nonzero exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "DiskCommands.h"
#include "support/FileSizeLimit.h"
#include "support/StoredTraces.h"
#include "support/TempDirectory.h"

namespace varek {
namespace {

namespace fs = std::filesystem;
using test::TraceFixture;

// Exports trace records from an image file through the disk tool and examines the files, messages
// and exit status that result. Before each test the fixture writes a fresh image with two records,
// the second named like a path that climbs out of its folder. Run puts the export command before
// the given arguments, and the helpers read back file contents and sorted names. Plot formats are
// tested in builds with VAREK_DISK_PLOTS; other builds check that CSV still works and plots are
// refused.
std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Collects bare names at every depth, folders included, and sorts them because directory iteration
// has no fixed order. The folder must exist, or the iterator throws.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ExportCommand : public testing::Test {
 protected:
  void SetUp() override {
    // The helper returns true on failure. Records are numbered from 1 in this order, which gives
    // the prefixes 001 and 002 in the exported names.
    ASSERT_FALSE(test::WriteImageWithTraces(image, {{"Line 7", test::DefaultBlock(), 2, {}},
                                                    {"../../escape", test::DefaultBlock(), 0, {}}}));
  }
  int Run(std::vector<std::string> args) {
    out.str(""), err.str("");
    // args is a copy, so the caller's list stays as it was, and tests pass just what follows the
    // command word.
    args.insert(args.begin(), "export");
    return RunDiskTool(args, out, err);
  }

  TempDirectory directory;
  std::string image = (directory.path() / "eeprom.bin").string();
  // Neither level exists when a test starts; the export has to create both.
  fs::path folder = directory.path() / "out" / "traces";
  std::ostringstream out, err;
};

#ifdef VAREK_DISK_PLOTS
TEST_F(ExportCommand, AllRecordsInEachFormatIntoTheFolderUnderSafeNames) {
  const std::string before = Contents(image);
  for (const char* format : {"csv", "svg", "png"}) {
    ASSERT_EQ(Run({image, "--all", "--format", format, "--out", folder.string()}), 0) << err.str();
    // The message shows the record's name as stored, while the file gets the cleaned one,
    // 002-escape.
    EXPECT_NE(out.str().find("record 2 (../../escape)"), std::string::npos) << out.str();
  }
  // Two records in three formats give six files, and the seventh name is the traces folder itself.
  // It comes last because digits sort before letters.
  EXPECT_EQ(FilesIn(directory.path() / "out"),
            (std::vector<std::string>{"001-Line_7.csv", "001-Line_7.png", "001-Line_7.svg", "002-escape.csv",
                                      "002-escape.png", "002-escape.svg", "traces"}));
  const std::string csv = Contents(folder / "001-Line_7.csv");
  // rfind with position 0 can match at the very start alone, so this tests a prefix without
  // searching the rest of the text.
  EXPECT_EQ(csv.rfind("# name: Line 7\n", 0), 0u);
  EXPECT_NE(csv.find("\ndistance_m,sample\n0.000,0\n0.391,1\n"), std::string::npos);
  const std::string svg = Contents(folder / "001-Line_7.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("Line 7"), std::string::npos);  // the title
  // The eight bytes of the standard PNG signature.
  EXPECT_EQ(Contents(folder / "002-escape.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
  // Three exports of all records must leave the image byte for byte as it was.
  EXPECT_EQ(Contents(image), before);
}
// The plot's labels speak the language asked for, by default the instrument's language stored in
// the image (byte 31 of its header page).
TEST_F(ExportCommand, ThePlotsLabelsFollowTheLanguageAskedOrTheImages) {
  struct Case {
    const char* what;
    uint8_t imageLanguage;
    std::vector<std::string> options;
    bool english;
  };
  const Case cases[] = {
      {"Russian image", 0, {}, false},
      {"English image", 1, {}, true},
      {"Russian image, --language en", 0, {"--language", "en"}, true},
      {"English image, --language ru", 1, {"--language", "ru"}, false},
  };
  for (const Case& c : cases) {
    {
      // Opened for reading and writing so that one byte can be replaced without truncating the
      // image. The block closes the stream, which flushes the byte before the tool reads the file.
      std::fstream file(image, std::ios::binary | std::ios::in | std::ios::out);
      file.seekp(31);
      file.put(static_cast<char>(c.imageLanguage));
    }
    const fs::path svg = directory.path() / "plot.svg";
    // Each case exports to the same plot.svg, so an existing output file has to be replaced; a
    // stale plot would show the wrong language.
    std::vector<std::string> args{image, "--record", "1", "--format", "svg", "--out", svg.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(Run(args), 0) << c.what << ": " << err.str();
    const std::string text = Contents(svg);
    // Both sets of labels are searched for, so a plot that mixes the languages or shows both fails
    // as well.
    for (const char* label : {"distance, m", "sample"})
      EXPECT_EQ(text.find(label) != std::string::npos, c.english) << c.what << ": " << label;
    for (const char* label : {"расстояние, м", "отсчёт"})
      EXPECT_EQ(text.find(label) != std::string::npos, !c.english) << c.what << ": " << label;
  }
  // An unknown language is wrong usage, status 2, and is not replaced by the image's own.
  EXPECT_EQ(Run({image, "--record", "1", "--format", "svg", "--language", "de"}), 2);
  EXPECT_NE(err.str().find("--language: takes ru or en"), std::string::npos) << err.str();
}
#else
TEST_F(ExportCommand, ABuildWithoutQtWritesCsvAndRefusesPlots) {
  ASSERT_EQ(Run({image, "--all", "--format", "csv", "--out", folder.string()}), 0) << err.str();
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"001-Line_7.csv", "002-escape.csv"}));
  // Status 1, not 2: the format is a known one, but this build cannot produce it.
  EXPECT_EQ(Run({image, "--all", "--format", "svg"}), 1);
  EXPECT_NE(err.str().find("this build has no plots"), std::string::npos);
}
#endif

// A disk that fills up during an export: every format is refused alike, with the system's reason and
// no file (nor part of one) left, whether no byte or a few pages fit.
TEST_F(ExportCommand, AFullDiskRefusesEveryFormatAndLeavesNoFile) {
#ifdef VAREK_DISK_PLOTS
  const char* const formats[] = {"csv", "svg", "png"};
#else
  const char* const formats[] = {"csv"};
#endif
  for (const char* format : formats) {
    // The limit is in bytes per file: with 0 the first write fails, with 1024 a part is written
    // before the failure and has to be removed again.
    for (rlim_t room : {rlim_t{0}, rlim_t{1024}}) {
      int status;
      {
        // The limit ends with this block, so the checks below and the test's own output run
        // without it.
        test::FileSizeLimit full(room);
        status = Run({image, "--all", "--format", format, "--out", folder.string()});
      }
      EXPECT_EQ(status, 1) << format << " " << room << ": " << out.str();
      EXPECT_NE(err.str().find("cannot be written: File too large"), std::string::npos) << err.str();
      // No record may be announced as written when its file could not be completed.
      EXPECT_EQ(out.str(), "") << format;
      // The folder itself is still created, since the limit applies to file sizes, and it must be
      // empty after each failed format.
      EXPECT_EQ(FilesIn(folder), std::vector<std::string>{}) << format << " " << room;
    }
  }
}

TEST_F(ExportCommand, OneRecordToAFileOrIntoAFolder) {
  const fs::path file = directory.path() / "one.csv";
  ASSERT_EQ(Run({image, "--record", "2", "--format", "csv", "--out", file.string()}), 0) << err.str();
  // The safe name is for the file system alone; inside the file the record keeps its stored name
  // and its position.
  EXPECT_EQ(Contents(file).rfind("# name: ../../escape\n# position: 2\n", 0), 0u);
  // When --out names an existing folder, the file goes into it under the name that --all would
  // give it.
  ASSERT_EQ(Run({image, "--record", "1", "--format", "csv", "--out", directory.path().string()}), 0) << err.str();
  EXPECT_TRUE(fs::exists(directory.path() / "001-Line_7.csv"));
}

TEST_F(ExportCommand, AnUnreadableRecordIsReportedAndTheOthersAreStillWritten) {
  TraceFixture damaged{"Bad", test::DefaultBlock(), 0, {}};
  damaged.block.Range = 30;  // no range the instrument has
  // Appended behind the two records of SetUp, so the damaged one is record 3 and the good one is
  // record 4.
  ASSERT_FALSE(test::AppendTraces(image, {damaged, {"Good", test::DefaultBlock(), 0, {}}}));
  // One unreadable record is enough for status 1, even though the other three are exported.
  EXPECT_EQ(Run({image, "--all", "--format", "csv", "--out", folder.string()}), 1);
  EXPECT_NE(err.str().find("record 3 cannot be read"), std::string::npos) << err.str();
  // Numbers follow the position in the image, not the count of files written, so 003 is left out
  // and the last file is still 004.
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"001-Line_7.csv", "002-escape.csv", "004-Good.csv"}));
}

TEST_F(ExportCommand, ErrorsAreExplainedWithANonzeroExit) {
  const std::string missing = (directory.path() / "none.bin").string();
  // Uses the image, a regular file, as if it were a folder, so the output cannot be opened.
  const std::string notFolder = (directory.path() / "eeprom.bin" / "x.csv").string();
  {
    std::ofstream damaged(directory.path() / "damaged.bin", std::ios::binary);
    // As long as a full 64K image, so the size passes and the missing signature is what stops the
    // mount.
    damaged << std::string(65536, '\0');
  }
  const std::string damaged = (directory.path() / "damaged.bin").string();
  // Status 2 marks arguments that are wrong in themselves, such as record -1. Status 1 marks those
  // that fail against the files, such as record 3 in an image of two.
  const struct {
    std::vector<std::string> args;
    int code;
    const char* says;
  } cases[] = {
      {{image, "--format", "csv"}, 2, "either --record N or --all"},
      {{image, "--record", "-1", "--format", "csv"}, 2, "not '-1'"},
      {{missing, "--all", "--format", "csv"}, 1, "none.bin: no such file"},
      {{damaged, "--all", "--format", "csv"}, 1, "does not mount: the signature is wrong"},
      {{image, "--record", "3", "--format", "csv"}, 1, "there is no record 3: the image holds 2"},
      {{image, "--record", "1", "--format", "csv", "--out", notFolder}, 1, "x.csv: cannot be written"},
      {{image, "--all", "--format", "csv", "--out", image}, 1, "not a folder"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), c.code) << c.says;
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace varek
