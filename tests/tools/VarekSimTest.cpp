#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "support/TempFolder.h"

namespace varek {
namespace {

namespace fs = std::filesystem;

struct Result {
  int code = -1;
  std::string out, err;
};

std::string Slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs varek-sim in its own fresh folder (the folder the instrument sees unless --dir says otherwise).
class VarekSim : public ::testing::Test {
 protected:
  Result Run(const std::string& arguments) {
    const std::string command = "cd '" + dir_.string() + "' && '" VAREK_SIM "' " + arguments +
                                " >out.txt 2>err.txt";
    Result r;
    const int status = std::system(command.c_str());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(dir_ / "out.txt");
    r.err = Slurp(dir_ / "err.txt");
    return r;
  }

  test::TempFolder folder_{"varek-"};
  const fs::path& dir_ = folder_.path();
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(VarekSim, EmptyFolderAsksForKeyFThenShowsTheRussianMeasurementScreen) {
  Result r = Run("--text");
  ASSERT_EQ(r.code, 0) << r.err;
  auto rows = Lines(r.out);
  ASSERT_EQ(rows.size(), 8u) << r.out;
  EXPECT_EQ(rows[2], "Память не обнаружена!");
  EXPECT_EQ(rows[6], "Нажмите кнопку F");
  EXPECT_EQ(r.err, "");

  r = Run("--keys 'L R # a comment\ntick*3 F'");
  ASSERT_EQ(r.code, 0) << r.err;
  rows = Lines(r.out);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[7], "L= 100.002м D=200.00м");
}

// A held key steps once per frame of the virtual clock: the hold settles at once, the same on every run.
TEST_F(VarekSim, AHeldKeySettlesToTheSameScreenOnEveryRun) {
  test::WriteSoundImage(dir_, 0);
  const std::string script = "--keys 'tick +R tick*20 -R' --text --hex";
  const Result first = Run(script);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(Lines(first.out).at(7), "L= 198.441м D=200.00м");  // the last column, from the middle one
  for (int run = 0; run < 3; ++run) EXPECT_EQ(Run(script).out, first.out);
}

TEST_F(VarekSim, ImageFolderShowsTheMeasurementScreenInTheImagesLanguage) {
  test::WriteSoundImage(dir_, 1);
  fs::create_directories(dir_ / "ru");
  test::WriteSoundImage(dir_ / "ru", 0);
  Result r = Run("--keys tick --text");
  EXPECT_EQ(Lines(r.out).at(7), "L= 100.002m R=200.00m") << r.out << r.err;
  r = Run("--dir ru --keys tick");
  EXPECT_EQ(Lines(r.out).at(7), "L= 100.002м D=200.00м") << r.out << r.err;
}

TEST_F(VarekSim, ImageMadeByTheDiskToolBootsToTheMeasurementScreen) {
  const std::string create = "'" VAREK_DISK "' create '" + (dir_ / "eeprom.bin").string() + "' --size 32K";
  ASSERT_EQ(std::system(create.c_str()), 0);
  const Result r = Run("--keys tick --text --state");
  EXPECT_EQ(Lines(r.out).at(7), "L= 100.002м D=200.00м") << r.out << r.err;
  EXPECT_NE(r.out.find("\"MemoryOk\": true"), std::string::npos);
}

TEST_F(VarekSim, OutputsHexStateAndPicture) {
  Result r = Run("--service --hex --state --png lcd.png");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_GE(lines.size(), 9u);
  for (int page = 0; page < 8; ++page) EXPECT_EQ(lines[page].size(), 256u);
  EXPECT_EQ(lines[0], std::string(256, '0'));
  EXPECT_NE(lines[2], std::string(256, '0'));  // the message
  EXPECT_NE(r.out.find("\"ServiceMode\": true"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"Language\": 0"), std::string::npos);
  EXPECT_NE(r.out.find("\"Running\": true"), std::string::npos);
  EXPECT_NE(r.out.find("\"DisplayMode\": "), std::string::npos);
  EXPECT_NE(r.out.find("\"Range\": "), std::string::npos);
  EXPECT_NE(r.out.find("\"SampleBuffer\": ["), std::string::npos);
  EXPECT_EQ(r.out.back(), '\n');
  EXPECT_EQ(Slurp(dir_ / "lcd.png").substr(1, 3), "PNG");
}

TEST_F(VarekSim, BadInputIsNamedAndFails) {
  struct Case {
    const char* arguments;
    const char* message;
  };
  const Case cases[] = {
      {"--keys 'L F*2 Q'", "unknown token 'Q'"},
      {"--keys 'tick*0'", "unknown token 'tick*0'"},
      {"--keys '+X'", "unknown token '+X'"},
      {"--script missing.txt", "cannot read the script file missing.txt"},
      {"--dir no-such-folder", "cannot enter the directory no-such-folder"},
      {"--keys L --script x", "one of --keys and --script"},
      {"--colour", "unknown option --colour"},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.arguments);
    EXPECT_NE(r.code, 0) << c.arguments;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

TEST_F(VarekSim, RangeStepsFromTheMainMenu) {
  // Acknowledge the message, open the main menu on Cursors, go up to Range, select it, step it.
  const Result r = Run("--keys 'F F L*3 F R'");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Lines(r.out).at(7), "Диапазон:   [400.01 м]") << r.out;
}

TEST_F(VarekSim, ScriptFileAndTheInstrumentSwitchingItselfOff) {
  std::ofstream(dir_ / "keys.txt") << "# acknowledge the message\nF\n"
                                      "# the main menu from Cursors back round to Shutdown, answered yes\n"
                                      "F L*5 F L F\ntick\n";
  const Result r = Run("--script keys.txt");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.err.find("switched itself off after token 'F'; 1 token(s) not played"), std::string::npos)
      << r.err;
  for (const std::string& row : Lines(r.out)) EXPECT_EQ(row, "") << r.out;
}

}  // namespace
}  // namespace varek
