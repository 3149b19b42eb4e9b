// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/Boot.h"
#include "core/InstrumentThread.h"
#include "core/VarekThread.h"
#include "io/Keys.h"
#include "io/Text.h"
#include "support/BareInstrument.h"
#include "support/Driver.h"
#include "support/Lcd.h"
#include "support/TempFolder.h"

namespace varek {
namespace {

namespace fs = std::filesystem;
using test::Driver;
using test::Reads;
using test::Row;

// Each test runs in a fresh working directory, where the instrument looks for "eeprom.bin".
class Boot : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(folder_.path());
  }
  void TearDown() override { fs::current_path(previous_); }

  static void WriteBytes(std::size_t size) {
    std::ofstream("eeprom.bin", std::ios::binary) << std::string(size, '\0');
  }
  static void WriteImage(uint8_t language) { test::WriteSoundImage(".", language); }
  // The same image with its disk pages wiped: the header and its language survive, the root is gone.
  static void WriteDamagedImage(uint8_t language) {
    WriteImage(language);
    std::fstream file("eeprom.bin", std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(256);
    file << std::string(32 * 1024 - 256, '\0');
  }

  // After the title: the live measurement screen with the built-in parameters in `language`.
  static void ExpectMeasurementScreen(Driver& d, uint8_t language) {
    EXPECT_EQ(d.ins().Language, language);
    EXPECT_THAT(Row(d, 7), Reads(language ? "L= 100.002m R=200.00m" : "L= 100.002м D=200.00м")) << test::Screen(d);
    EXPECT_EQ(d.panel().HelpContext, 210);
    EXPECT_EQ(d.ins().MainMenuItem, 4);
    EXPECT_EQ(d.ins().DisplayMode, ModeLive);
    EXPECT_EQ(std::string(d.ins().DisplayedRecordName, 14), std::string(14, ' '));
    EXPECT_EQ(std::string(d.ins().LastTraceName, 14), std::string(14, ' '));
    EXPECT_EQ(std::string(d.ins().LastCableName, 14), std::string(14, ' '));
  }

  // The display as the title's one-second pause begins, with the image in the folder.
  static DisplayMemory TitleScreen() {
    struct TitleClock final : Clock {
      Panel* panel = nullptr;
      DisplayMemory title{};
      uint32_t now = 0;
      uint32_t Milliseconds() override { return now; }
      void Sleep(uint32_t ms, std::unique_lock<std::mutex>&, std::condition_variable&, const bool&) override {
        if (now == 0) title = CopyDisplay(*panel);
        now += ms;
      }
    } clock;
    Panel panel(clock);
    clock.panel = &panel;
    Instrument ins(panel);
    InstrumentThread thread(panel, [&] { BootSequence(ins); });
    thread.Start();
    EXPECT_TRUE(panel.WaitUntilIdle(std::chrono::seconds(30)));
    if (clock.now == 0) {  // a memory message waits for KeyF first
      panel.KeyDown(CodeOfKey(KeyF));
      EXPECT_TRUE(panel.WaitUntilIdle(std::chrono::seconds(30)));
    }
    thread.CutPower();
    EXPECT_EQ(panel.HelpContext, 210);  // the measurement screen followed
    return clock.title;
  }

  static void ExpectTitle(uint8_t language) {
    const DisplayMemory title = TitleScreen();
    EXPECT_EQ(ReadRow(title, 5), language ? "THE PORTATIVE DIGITAL" : "ПОРТАТИВНЫЙ ЦИФРОВОЙ");
    EXPECT_EQ(ReadRow(title, 6), language ? "REFLECTOMETER" : "РЕФЛЕКТОМЕТР");
  }

  test::TempFolder folder_{"varek-"};
  fs::path previous_;
};

TEST_F(Boot, WithoutAnImageAsksInRussianThenShowsTheRussianTitle) {
  for (const bool oneByte : {false, true}) {
    SCOPED_TRACE(oneByte ? "one-byte image" : "no image");
    if (oneByte) WriteBytes(1);
    Driver d;
    d.PowerOn();
    EXPECT_EQ(Row(d, 2), "Память не обнаружена!");
    EXPECT_EQ(Row(d, 6), "Нажмите кнопку F");
    EXPECT_FALSE(d.ins().MemoryOk);
    d.Click(KeyLeft);
    d.Tick(3);
    EXPECT_EQ(Row(d, 2), "Память не обнаружена!");
    const uint32_t before = d.clock().Milliseconds();
    d.Click(KeyF);
    ExpectMeasurementScreen(d, 0);
    EXPECT_EQ(d.clock().Milliseconds(), before + 1000 + 50);  // the title's pause, one acquisition
    EXPECT_FALSE(d.ins().MemoryOk);
    ExpectTitle(0);
  }
}

// A FIFO named like the image would block a plain open for ever: it is no memory.
TEST_F(Boot, AFifoInPlaceOfTheImageIsNoMemory) {
  ASSERT_EQ(::mkfifo("eeprom.bin", 0600), 0);
  Driver d;
  d.PowerOn();
  EXPECT_EQ(Row(d, 2), "Память не обнаружена!");
  EXPECT_FALSE(d.ins().MemoryOk);
  d.Click(KeyF);
  ExpectMeasurementScreen(d, 0);
}

TEST_F(Boot, DamagedImageReportsInItsOwnLanguage) {
  struct Case {
    uint8_t language;
    const char* rows[3];
  };
  const Case cases[] = {{0, {"Ошибка работы с", "памятью!", "Нажмите кнопку F"}},
                        {1, {"Memory error!", "", "Press the button F"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.language));
    WriteDamagedImage(c.language);
    Driver d;
    d.PowerOn();
    EXPECT_THAT(Row(d, 2), Reads(c.rows[0])) << test::Screen(d);
    EXPECT_EQ(Row(d, 3), c.rows[1]);
    EXPECT_THAT(Row(d, 6), Reads(c.rows[2]));
    EXPECT_FALSE(d.ins().MemoryOk);
    d.Click(KeyF);
    ExpectMeasurementScreen(d, 0);  // without usable memory the built-in parameters are Russian
    ExpectTitle(c.language);
  }
}

TEST_F(Boot, SoundImageGoesStraightToTheTitleInItsLanguage) {
  for (const uint8_t language : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(int(language));
    WriteImage(language);
    Driver d;
    d.PowerOn();
    ExpectMeasurementScreen(d, language);
    EXPECT_TRUE(d.ins().MemoryOk);
    EXPECT_EQ(d.clock().Milliseconds(), 1000u + 50u);
    ExpectTitle(language);
  }
}

TEST_F(Boot, TitlePicturesFollowTheLanguage) {
  WriteImage(0);
  const DisplayMemory ru = TitleScreen();
  WriteImage(1);
  const DisplayMemory en = TitleScreen();
  EXPECT_TRUE(std::equal(ru.begin(), ru.begin() + 3 * 128, en.begin()));  // the same emblem
  EXPECT_NE(std::count(ru.begin(), ru.begin() + 3 * 128, 0), 3 * 128);
  // The designation: columns 29..98 of pages 3 and 4, lettered per language; nothing beside it.
  auto designation = [](const std::array<uint8_t, 1024>& ram) {
    std::string bytes;
    for (int page = 3; page <= 4; ++page)
      for (int column = 0; column < 128; ++column) {
        const uint8_t b = ram[page * 128 + column];
        if (column < 29 || column > 98) {
          EXPECT_EQ(b, 0) << page << " " << column;
        }
        bytes += static_cast<char>(b);
      }
    return bytes;
  };
  EXPECT_NE(designation(ru), designation(en));
}

TEST_F(Boot, ClicksDuringStartUpAreDroppedAndThoseDuringTheTitleStayPending) {
  // Pressed while the window opened: the no-memory screen must not take KeyF from before.
  Driver d;
  d.panel().KeyDown(CodeOfKey(KeyF));
  d.panel().KeyUp(CodeOfKey(KeyF));
  d.PowerOn();
  EXPECT_EQ(Row(d, 2), "Память не обнаружена!");

  // Pressed during the title's pause: kept for the screen after it.
  struct PressingClock final : Clock {
    Panel* panel = nullptr;
    uint32_t now = 0;
    uint32_t Milliseconds() override { return now; }
    void Sleep(uint32_t ms, std::unique_lock<std::mutex>&, std::condition_variable&, const bool&) override {
      now += ms;
      std::lock_guard<std::recursive_mutex> guard(panel->DisplayLock);
      panel->PressedKeys |= 1u << KeyF;
    }
  } clock;
  Panel panel(clock);
  clock.panel = &panel;
  Instrument ins(panel);
  WriteImage(0);
  InstrumentThread thread(panel, [&] { BootSequence(ins); });
  panel.KeyDown(CodeOfKey(KeyLeft));  // before the sequence starts: dropped
  panel.KeyUp(CodeOfKey(KeyLeft));
  thread.Start();
  ASSERT_TRUE(panel.WaitUntilIdle(std::chrono::seconds(30)));
  thread.CutPower();
  EXPECT_EQ(clock.now, 1000u + 50u);
  EXPECT_EQ(panel.HelpContext, 200);  // the measurement screen took KeyF: the main menu is open
}

TEST_F(Boot, PowerCutInTheMiddleOfAScreenStopsEverythingWithoutAShutdown) {
  Driver d;
  d.PowerOn();
  ASSERT_EQ(Row(d, 2), "Память не обнаружена!");
  const auto before = d.panel().DisplayRam;
  d.CutPower();
  EXPECT_FALSE(d.Running());
  EXPECT_FALSE(d.panel().StopRequest);  // the thread did not run on to its end
  EXPECT_TRUE(d.panel().BacklightOn);   // no shutdown
  EXPECT_EQ(d.panel().DisplayRam, before);
  d.panel().KeyDown(CodeOfKey(KeyF));   // nothing left to act on it
  d.Settle();
  EXPECT_EQ(d.panel().DisplayRam, before);
}

TEST_F(Boot, InstrumentThreadRunsOnlyOnceResumedAndItsEndCutsThePower) {
  VirtualClock clock;
  Panel panel(clock);
  {
    TVarekThread suspended(panel, true, true);
    EXPECT_TRUE(suspended.instrument().ServiceMode);
    EXPECT_FALSE(panel.IsRunning());
  }
  {
    TVarekThread running(panel, false, false);  // no memory: it waits for KeyF
    ASSERT_TRUE(panel.WaitUntilIdle(std::chrono::seconds(10)));
    EXPECT_TRUE(panel.IsRunning());
  }  // destroyed while it runs: the power is cut and the thread joined
  EXPECT_FALSE(panel.IsRunning());
  EXPECT_FALSE(panel.StopRequest);
}

TEST(Shutdown, SwitchesTheBacklightOffAndBlanksTheDisplay) {
  test::BareInstrument b;
  b.panel.BacklightOn = true;
  PutCentred(b.ins, 3, "x");
  Shutdown(b.ins);
  EXPECT_FALSE(b.panel.BacklightOn);
  EXPECT_EQ(Row(b.panel, 3), "");
}

}  // namespace
}  // namespace varek
