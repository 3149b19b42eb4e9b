// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Messages.h"
#include "measurement/Acquisition.h"
#include "settings/Defaults.h"
#include "storage/MemoryLock.h"
#include "support/BareInstrument.h"
#include "support/StoredTraces.h"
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

  // Starts varek-sim in the folder without waiting for it; its script is the FIFO "keys", which
  // this test writes. Returns once the simulator has opened the FIFO (its signal handlers are in
  // place by then), with the writing end in `keys`.
  pid_t Start(const std::string& arguments, int& keys) {
    const fs::path fifo = dir_ / "keys";
    fs::remove(fifo);
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string command = "cd '" + dir_.string() + "' && exec '" VAREK_SIM "' --script keys " + arguments +
                                " >started-out.txt 2>started-err.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    keys = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    EXPECT_GE(keys, 0);
    return pid;
  }
  static void Write(int fd, const std::string& text) {
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // The exit code, or 128 + the signal that ended it.
  static int Wait(pid_t pid) {
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  test::TempFolder folder_{"varek-"};
  const fs::path& dir_ = folder_.path();
};

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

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

// A key released and the next one pressed are read in the same pass, on every kind of screen: a
// script with the press right after the release ends where the same keys with a tick between end,
// and a tap acts as a click. Chords act alone: the step the first key made on its own is taken back.
TEST_F(VarekSim, NoPressIsLostAfterAReleaseOnAnyScreen) {
  test::WriteSoundImage(dir_, 0);
  const std::string grid = "tick F";
  const std::string listMenu = "tick F R*6 F";                // Mode
  const std::string offset = "tick F R*2 F";                  // the Offset control
  const std::string nameLine = "tick F R*5 F R F L F F F";    // Memory, Save, new, zoom, averaging
  const std::string picker = nameLine + " F";
  struct Case {
    std::string keys, sameAs;
  };
  const Case cases[] = {
      {offset + " +L tick*10 -L F", offset + " +L tick*10 -L tick F"},
      {offset + " +L tick*10 -L F F", offset + " +L tick*10 -L tick F tick F"},
      {"tick +R tick*12 -R F", "tick +R tick*12 -R tick F"},
      {grid + " +R -R F", grid + " R F"},
      {grid + " +R tick*12 -R F", grid + " +R tick*12 -R tick F"},
      {listMenu + " +R -R L", listMenu + " R L"},
      {listMenu + " +R tick*12 -R F", listMenu + " +R tick*12 -R tick F"},
      {nameLine + " +R tick*12 -R F", nameLine + " +R tick*12 -R tick F"},
      {picker + " +L -L R F", picker + " L R F"},
      {picker + " +L +R -L -R F", picker + " R*20 F"},  // the row jump, not 19
      {nameLine + " +L +R -L -R", nameLine},             // the last name, and the position stays
  };
  for (const Case& c : cases) {
    const Result got = Run("--keys '" + c.keys + "' --hex");
    const Result want = Run("--keys '" + c.sameAs + "' --hex");
    ASSERT_EQ(got.code, 0) << c.keys << "\n" << got.err;
    EXPECT_EQ(got.out, want.out) << c.keys << "\n  should end as\n" << c.sameAs;
  }
  const Result deselected = Run("--keys '" + offset + " +L tick*10 -L F' --text");
  EXPECT_EQ(Lines(deselected.out).at(7).rfind("L=", 0), 0u) << deselected.out;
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

// The value of a number field of --state's JSON.
std::string StateField(const std::string& state, const std::string& name) {
  const std::string key = "\"" + name + "\": ";
  const std::size_t at = state.find(key);
  if (at == std::string::npos) return "missing";
  return state.substr(at + key.size(), state.find_first_of(",\n", at) - at - key.size());
}

// The orderly shutdown records the last state; with the power-on mode "resume" (the answer No to
// "restore user adjustment at power on?") the next run starts in it, with "restore" in the user set.
TEST_F(VarekSim, ShutdownStateComesBackOnlyWhenResuming) {
  const std::string create = "'" VAREK_DISK "' create '" + (dir_ / "eeprom.bin").string() + "' --size 32K >/dev/null";
  ASSERT_EQ(std::system(create.c_str()), 0);
  const std::string powerOnModeResume = "F R*4 F L F L F F F F ";  // Default, Change, Power on mode: No
  const std::string changes =
      "F L*7 F R*3 F "   // from Default back to Range, up three steps
      "F R*4 F R*2 F "   // Gain up two steps
      "F L F R F R*3 ";  // Cursors: the zero cursor active, moved three columns
  const std::string shutdown = "F L*5 F L F";
  const Result before = Run("--keys '" + powerOnModeResume + changes + "' --text --state");
  ASSERT_EQ(before.code, 0) << before.err;
  EXPECT_EQ(StateField(before.out, "Range"), "20");
  EXPECT_EQ(StateField(before.out, "Gain"), "2");
  EXPECT_EQ(StateField(before.out, "ActiveCursor"), "1");
  ASSERT_EQ(Run("--keys '" + powerOnModeResume + changes + shutdown + "'").code, 0);

  const Result resumed = Run("--text --state");
  ASSERT_EQ(resumed.code, 0) << resumed.err;
  EXPECT_EQ(Lines(resumed.out).at(7), Lines(before.out).at(7)) << resumed.out;
  for (const char* field : {"Range", "Gain", "ActiveCursor", "MeasuringCursor", "ZeroCursor", "WindowStart"})
    EXPECT_EQ(StateField(resumed.out, field), StateField(before.out, field)) << field;
  EXPECT_EQ(StateField(resumed.out, "ResumeFlag"), "1");
  EXPECT_EQ(StateField(resumed.out, "RecordedDisplayMode"), "0");

  // Power on mode: Yes; the range one step up; shutdown from the main menu at Range.
  ASSERT_EQ(Run("--keys 'F R*4 F L F L F L F F F F L*7 F R F F L*2 F L F'").code, 0);
  const Result user = Run("--text --state");
  EXPECT_EQ(Lines(user.out).at(7), "L= 100.002м D=200.00м") << user.out;
  EXPECT_EQ(StateField(user.out, "Range"), "17");
  EXPECT_EQ(StateField(user.out, "ResumeFlag"), "0");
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
  // Exit 2 for a wrong token or option, 1 for a file that cannot be used.
  struct Case {
    std::string arguments;
    std::string message;
    int code;
  };
  const Case cases[] = {
      {"--keys 'L F*2 Q'", "unknown token 'Q'", 2},
      {"--keys 'tick*0'", "unknown token 'tick*0'", 2},
      {"--keys '+X'", "unknown token '+X'", 2},
      {"--script missing.txt", "cannot read the script file missing.txt", 1},
      {"--dir no-such-folder", "cannot enter the directory no-such-folder", 1},
      {"--script .", "cannot read the script file .: it is a directory", 1},
      // An endless token: refused after its first bytes, shown escaped and cut.
      {"--script /dev/zero", "unknown token '" + Repeat("\\x00", 40) + "...' on line 1", 2},
      {"--keys \"$(printf 'L\\nF\\001\\033[2J')\"", "unknown token 'F\\x01\\x1b[2J' on line 2", 2},
      {"--keys " + Repeat("R", 50), "unknown token '" + Repeat("R", 40) + "...' on line 1", 2},
      {"--keys 'R*1000001'", "with N from 1 to 1000000", 2},
      // Letters of any script read as typed; a byte that begins no whole character is shown escaped.
      {"--keys 'L Фу'", "unknown token 'Фу' on line 1", 2},
      {"--keys \"$(printf 'L \\320x')\"", "unknown token '\\xd0x' on line 1", 2},
      // Only a regular file or a new name takes the picture, and that is known before anything runs.
      {"--png fifo --keys tick", "cannot write the picture fifo: it is not a regular file", 1},
      {"--png . --keys tick", "cannot write the picture .: it is not a regular file", 1},
  };
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  for (const Case& c : cases) {
    const Result r = Run(c.arguments);
    EXPECT_EQ(r.code, c.code) << c.arguments;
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

// A simulator holds its image while it runs: a second one on the same folder says so in the
// window's words and exits with 1; once the first is killed the image is free again.
TEST_F(VarekSim, OneSimulatorPerImage) {
  test::WriteSoundImage(dir_, 0);
  int keys = -1;
  const pid_t first = Start("--text", keys);
  // More blanks than the pipe holds: the write returns once the first reads its script, which it
  // does only with the image locked and the instrument running.
  Write(keys, std::string(256 * 1024, ' ') + "tick\n");
  const Result second = Run("--keys tick --text");
  EXPECT_EQ(second.code, 1);
  EXPECT_NE(second.err.find(Message(MessageId::MemoryInUse, true)), std::string::npos) << second.err;
  EXPECT_EQ(second.out, "");
  ::kill(first, SIGKILL);
  EXPECT_EQ(Wait(first), 128 + SIGKILL);
  ::close(keys);
  const Result third = Run("--keys tick --text");
  EXPECT_EQ(third.code, 0) << third.err;
  EXPECT_EQ(Lines(third.out).at(7), "L= 100.002м D=200.00м");
}

// A termination request ends a token of a million clicks after the click it arrives in, and a
// script read waiting for input at once.
TEST_F(VarekSim, SignalsStopTheRunBetweenTwoClicks) {
  for (const int signal : {SIGINT, SIGTERM}) {
    for (const bool playing : {true, false}) {
      int keys = -1;
      const pid_t sim = Start("--text", keys);
      if (playing) Write(keys, "F L*1000000\n");
      ::kill(sim, signal);
      EXPECT_EQ(Wait(sim), 130) << signal << (playing ? " while playing" : " while reading");
      EXPECT_NE(Slurp(dir_ / "started-err.txt").find("interrupted"), std::string::npos);
      ::close(keys);
    }
  }
}

// Mode, then Autosearch, on the factory line: the range becomes the shortest that holds the end
// found, and the measuring cursor stands on the last quiet point before it.
TEST_F(VarekSim, AutosearchFindsTheEndOfTheFactoryLine) {
  test::WriteSoundImage(dir_, 0);
  const Result r = Run("--keys 'F R*6 F R F' --text --state");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Lines(r.out).at(7), "L= 231.254м D=400.01м") << r.out;
  EXPECT_NE(r.out.find("\"Range\": 18,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"MeasuringCursor\": 151552,"), std::string::npos) << r.out;
}

// A training line is the cable the instrument measures: autosearch finds its end, the state names
// it, and a bad file is refused before anything runs.
TEST_F(VarekSim, ATrainingLineFromAFile) {
  test::WriteSoundImage(dir_, 0);
  const std::string lines = VAREK_LINES_DIR;
  const Result open = Run("--line '" + lines + "/open-end-1240m.toml' --keys 'tick F R*6 F R F' --text --state");
  ASSERT_EQ(open.code, 0) << open.err;
  EXPECT_EQ(Lines(open.out).at(7), "L=1237.519м D=1600.0м") << open.out;
  EXPECT_NE(open.out.find("\"Line\": \"Open end at 1240 m\","), std::string::npos) << open.out;
  const Result factory = Run("--keys tick --state");
  EXPECT_NE(factory.out.find("\"Line\": \"Factory line\","), std::string::npos) << factory.out;
  const std::string bad = (dir_ / "bad.toml").string();
  std::ofstream(bad) << "name = \"bad\"\n[[input1]]\nat_m = 100\namplitude = 5000\n";
  const Result refused = Run("--line '" + bad + "' --keys tick");
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find(bad + ":4: input1[1].amplitude: must lie within -1000 .. 1000"), std::string::npos)
      << refused.err;
  EXPECT_EQ(refused.out, "");
}

// A stored copy of the live trace against the live trace: subtraction is the flat line at row 28,
// comparison draws the stored trace exactly over the live one.
TEST_F(VarekSim, TheLiveTraceAgainstItsStoredCopy) {
  test::BareInstrument live;
  LoadDefaults(live.ins);
  Acquire(live.ins, 0);
  test::TraceFixture copy{"COPY          ", test::DefaultBlock(), 0,
                          std::vector<uint8_t>(live.ins.SampleBuffer, live.ins.SampleBuffer + 128)};
  test::WriteSoundImage(dir_, 0);
  ASSERT_FALSE(test::AppendTraces((dir_ / "eeprom.bin").string(), {copy}));
  // The main menu opens on Cursors; Mode; from Input 1 up to Subtraction or Comparison; from Exit
  // up to " Input - Memory"; the first record.
  const Result liveScreen = Run("--keys tick --hex");
  const Result subtraction = Run("--keys 'F R*6 F L*3 F L F R F' --hex --state");
  const Result comparison = Run("--keys 'F R*6 F L*2 F L F R F' --hex --state");
  ASSERT_EQ(subtraction.code, 0) << subtraction.err;
  EXPECT_NE(subtraction.out.find("\"DisplayMode\": 4,"), std::string::npos) << subtraction.out;
  const std::string page3 = Lines(subtraction.out).at(3);
  for (size_t c = 0; c < 128; ++c) {
    const int byte = std::stoi(page3.substr(2 * c, 2), nullptr, 16);
    ASSERT_TRUE(byte & 0x10) << "column " << c;  // row 28
  }
  EXPECT_NE(comparison.out.find("\"DisplayMode\": 2,"), std::string::npos) << comparison.out;
  for (int page = 0; page < 7; ++page) EXPECT_EQ(Lines(comparison.out).at(page), Lines(liveScreen.out).at(page)) << page;
}


// Service mode: main menu Default, Change, Factory set, Memory opens the service menu. The script
// formats a 32K image holding traces to 64K; the disk tool then finds an empty sound 64K disk that
// kept the device settings (English, the serial number).
TEST_F(VarekSim, ServiceMenuFormatsA32KImageWithTracesTo64K) {
  const std::string image = (dir_ / "eeprom.bin").string();
  test::WriteSoundImage(dir_, 1);
  {
    test::BareInstrument b;
    b.ins.EepromDirectory = dir_.string();
    ASSERT_FALSE(Mount(b.ins));
    b.ins.MemoryOk = true;
    std::memcpy(b.ins.HeaderPage.SerialNumber, "SN-1234       ", kNameLength);
    b.ins.HeaderDirty = true;
    ASSERT_FALSE(Commit(b.ins));
    for (const char* name : {"ONE", "TWO", "THREE"})
      ASSERT_FALSE(test::AddTraceRecord(b.ins, {name, test::DefaultBlock(), 2, {}}));
  }
  const std::string toService = "F R*4 F L F R*2 F L*2 F ";
  Result r = Run("--service --text --keys '" + toService + "R*3 F R*2 F'");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Lines(r.out).at(2), "executed successfully") << r.out;
  r = Run("--service --text --keys '" + toService + "R*3 F R*2 F F'");  // "Reboot?" No: the menu again
  EXPECT_EQ(Lines(r.out).at(3), "[Exit]") << r.out;

  const auto tool = [&](const std::string& command) {
    const std::string line = "'" VAREK_DISK "' " + command + " '" + image + "' >'" + (dir_ / "tool.txt").string() + "'";
    EXPECT_EQ(std::system(line.c_str()), 0) << command;
    return Slurp(dir_ / "tool.txt");
  };
  EXPECT_NE(tool("check").find("64K, generation 1, root page 4, 0 trace records, 0 cable entries"), std::string::npos);
  const std::string list = tool("list");
  EXPECT_NE(list.find("64K (255 disk pages)"), std::string::npos) << list;
  EXPECT_NE(list.find("serial      SN-1234"), std::string::npos) << list;
  EXPECT_NE(list.find("trace records: 0"), std::string::npos) << list;
  EXPECT_EQ(fs::file_size(image), 65536u);
  r = Run("--keys tick --text");
  EXPECT_EQ(Lines(r.out).at(7), "L= 100.002m R=200.00m") << r.out;  // still English
}

// A serial number typed in Cyrillic is stored, listed by the disk tool and shown again after a restart.
TEST_F(VarekSim, SerialNumberTypedInCyrillicSurvivesARestart) {
  test::WriteSoundImage(dir_, 1);
  const std::string toEditor = "F R*4 F L F R*2 F L*2 F R F ";
  // "Я" is the cell before the blank, "1" the one after it; then back round to Exit and Yes.
  Result r = Run("--service --text --keys '" + toEditor + "F L F F R F L*3 F L F'");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Lines(r.out).at(3), "[Exit]") << r.out;
  const std::string list = "'" VAREK_DISK "' list '" + (dir_ / "eeprom.bin").string() + "' >'" +
                           (dir_ / "list.txt").string() + "'";
  ASSERT_EQ(std::system(list.c_str()), 0);
  EXPECT_NE(Slurp(dir_ / "list.txt").find("serial      Я1"), std::string::npos) << Slurp(dir_ / "list.txt");
  r = Run("--service --text --keys '" + toEditor + "'");
  EXPECT_EQ(Lines(r.out).at(5), "[Я]1              Exit") << r.out;
}


// The memory screen and the cable table across runs: what one run saves under a typed name, the
// disk tool lists and the next run brings back.
class StoredRecords : public VarekSim {
 protected:
  void SetUp() override { test::WriteSoundImage(dir_, 0); }
  std::string List() {
    const std::string list = "'" VAREK_DISK "' list '" + (dir_ / "eeprom.bin").string() + "' >'" +
                             (dir_ / "list.txt").string() + "'";
    EXPECT_EQ(std::system(list.c_str()), 0);
    return Slurp(dir_ / "list.txt");
  }
  // In the name editor on a blank name: "Я" (the cell before the blank), "1" (the one after it),
  // then round to Exit and Yes.
  static constexpr const char* kTypeName = "F L F F R F L*3 F L F ";
  // An array field of --state's JSON, brackets included.
  static std::string ArrayField(const std::string& state, const std::string& name) {
    const std::size_t at = state.find("\"" + name + "\": [");
    if (at == std::string::npos) return "missing";
    const std::size_t open = state.find('[', at);
    return state.substr(open, state.find(']', open) + 1 - open);
  }
};

TEST_F(StoredRecords, ATraceSavedAtZoomStepTwoOpensByNameInTheNextRun) {
  // Main menu Memory, Save, a new record, zoom "4" (step 2), the averaging as offered, the name.
  Result r = Run(std::string("--state --keys 'F R*5 F R F L F R*2 F F ") + kTypeName + "'");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(StateField(r.out, "TraceCount"), "1");
  const std::string saved = ArrayField(r.out, "SampleBuffer");
  EXPECT_NE(List().find("    1  Я1                2      3"), std::string::npos) << List();
  const std::string check = "'" VAREK_DISK "' check '" + (dir_ / "eeprom.bin").string() + "' >/dev/null";
  EXPECT_EQ(std::system(check.c_str()), 0);

  // Memory, Open, the first record.
  r = Run("--state --text --keys 'F R*5 F L F R F'");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(StateField(r.out, "DisplayMode"), "1") << r.out;
  EXPECT_EQ(ArrayField(r.out, "DisplayedRecordName"), "[159,49,32,32,32,32,32,32,32,32,32,32,32,32]");
  EXPECT_EQ(ArrayField(r.out, "SampleBuffer"), saved);
}

TEST_F(StoredRecords, ACableSavedFromTheVopScreenIsSelectedAgainAfterARestart) {
  // Main menu VOP, Manual set up to 503, Save to table as a new entry.
  Result r = Run(std::string("--state --keys 'F L*4 F L F R*3 F R*2 F L F ") + kTypeName + "'");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(StateField(r.out, "CableCount"), "1");
  EXPECT_NE(List().find("  Я1                503  1.503  0.665"), std::string::npos) << List();
  // VOP, Select from table, the first cable.
  r = Run("--state --keys 'F L*4 F R F R F'");
  EXPECT_EQ(StateField(r.out, "Vop"), "503") << r.out;
}

}  // namespace
}  // namespace varek
