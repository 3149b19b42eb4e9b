// SPDX-License-Identifier: GPL-3.0-or-later
// The service menu: its viewing items, the information switch and the serial number editor.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "settings/DefaultHeader.h"
#include "settings/InformationScreen.h"
#include "settings/SerialNumberEditor.h"
#include "settings/ServiceMenu.h"
#include "storage/Flash.h"
#include "support/Lcd.h"
#include "support/TempFolder.h"

namespace varek {
namespace {

using test::Reads;
using test::Row;
using test::Screen;
using testing::HasSubstr;

class Service : public testing::Test {
 protected:
  // A new memory as the disk tool makes it: the built-in settings and a blank serial number.
  void SetUp() override {
    std::ofstream(folder_.path() / "eeprom.bin", std::ios::binary) << std::string(32 * 1024, '\0');
    test::BareInstrument b;
    b.ins.EepromDirectory = folder_.path().string();
    LoadDefaultHeader(b.ins.HeaderPage);
    ASSERT_FALSE(FormatDisk(b.ins, 127));
  }

  // The service menu in English over the mounted image, the live range at 20.
  void Start(const std::function<void(Instrument&)>& screen = ServiceMenu) {
    Instrument& ins = d.ins();
    Mount(Mounted(ins));
    ins.Language = 1;
    ins.Range = 20;
    d.Run(screen);
  }
  Instrument& Mounted(Instrument& ins) {
    ins.EepromDirectory = folder_.path().string();
    ins.MemoryOk = true;
    return ins;
  }
  // The header page as the next power-on finds it.
  HeaderPageData Stored() {
    test::BareInstrument b;
    EXPECT_FALSE(Mount(Mounted(b.ins)));
    return b.ins.HeaderPage;
  }
  void Clicks(Key key, int n) {
    for (int i = 0; i < n; ++i) d.Click(key);
  }

  test::TempFolder folder_{"varek-service-"};
  test::Driver d;
};

TEST_F(Service, ViewingItemsBringTheMenuBackOnExitAndChangeNothing) {
  Start();
  EXPECT_EQ(Row(d, 3), "[Exit]") << Screen(d);
  const struct {
    Key key;
    int steps;
    const char* item;
  } items[] = {{KeyLeft, 3, "Viewing XRAM"}, {KeyLeft, 2, "Viewing IRAM"}, {KeyLeft, 1, "Parameters"},
               {KeyRight, 2, "Viewing the disk"}};
  for (const auto& item : items) {
    Clicks(item.key, item.steps);
    EXPECT_THAT(Row(d, 3 + (item.key == KeyLeft ? -item.steps : item.steps)), HasSubstr(item.item));
    d.Click(KeyF);
    EXPECT_EQ(Row(d, 3), "[Exit]") << item.item << "\n" << Screen(d);
  }
  EXPECT_FALSE(d.ins().HeaderDirty);
  d.Click(KeyF);
  EXPECT_FALSE(d.Running());
  EXPECT_EQ(Stored().FactorySet.Block.Range, 17);
}

TEST_F(Service, HidingTheInformationIsSavedWithTheFactorySet) {
  Start();
  Clicks(KeyRight, 4);
  d.Click(KeyF);
  EXPECT_EQ(Row(d, 2), "Hide the menu") << Screen(d);
  EXPECT_EQ(Row(d, 3), "'Information'?");
  d.Click(KeyLeft);
  d.Click(KeyF);
  EXPECT_EQ(Row(d, 3), "[Exit]") << Screen(d);
  HeaderPageData stored = Stored();
  EXPECT_EQ(stored.HideInformation, 1);
  EXPECT_EQ(stored.FactorySet.Block.Range, 20);  // the live parameters went with it

  d.Click(KeyF);
  EXPECT_FALSE(d.Running());

  // The Info item now shows the version lines alone.
  test::Driver info;
  Mount(Mounted(info.ins()));
  info.Run(InformationScreen);
  EXPECT_EQ(Row(info, 0), "BIOS:1.06 Ver:2.32");
  EXPECT_EQ(Row(info, 5), "") << Screen(info);

  // No shows the information again.
  test::Driver again;
  Mount(Mounted(again.ins()));
  again.Run(ServiceMenu);
  for (int i = 0; i < 4; ++i) again.Click(KeyRight);
  again.Click(KeyF);
  again.Click(KeyF);
  EXPECT_EQ(Stored().HideInformation, 0);
}

// Types "Я1" over the first two characters: the picker starts on the character there (a blank).
void TypeYa1(test::Driver& d) {
  d.Click(KeyF);
  d.Click(KeyLeft);  // the blank's cell follows "Я"
  d.Click(KeyF);
  d.Click(KeyF);
  d.Click(KeyRight);  // "1" follows the blank
  d.Click(KeyF);
}

TEST_F(Service, SerialNumberInCyrillicIsStoredInTheDisplayCodePage) {
  Start();
  d.Click(KeyRight);
  d.Click(KeyF);  // Serial number
  EXPECT_EQ(Row(d, 7), "serial number") << Screen(d);
  EXPECT_EQ(Row(d, 6), "--------------");
  EXPECT_THAT(Row(d, 5), HasSubstr("Exit"));
  TypeYa1(d);
  EXPECT_THAT(Row(d, 5), Reads("Я1[ ]             Exit")) << Screen(d);
  Clicks(KeyLeft, 3);  // back from the first character to Exit
  EXPECT_THAT(Row(d, 5), HasSubstr("[Exit]")) << Screen(d);
  d.Click(KeyF);
  EXPECT_EQ(Row(d, 2), "Write number?") << Screen(d);
  d.Click(KeyLeft);
  d.Click(KeyF);
  EXPECT_EQ(Row(d, 3), "[Exit]") << Screen(d);
  const HeaderPageData stored = Stored();
  EXPECT_EQ(std::string(stored.SerialNumber, kNameLength), "\x9F" "1            ");
  EXPECT_EQ(stored.FactorySet.Block.Range, 20);
  d.Click(KeyF);

  // After a restart the editor shows it again.
  test::Driver again;
  Mounted(again.ins());
  ASSERT_FALSE(Mount(again.ins()));
  again.ins().Language = 1;
  again.Run([](Instrument& ins) { SerialNumberEditor(ins); });
  EXPECT_THAT(Row(again, 5), Reads("[Я]1              Exit")) << Screen(again);
}

TEST_F(Service, ReturningToTheEntryKeepsWhatWasTypedAndNoTwiceKeepsTheOldNumber) {
  Start([](Instrument& ins) { SerialNumberEditor(ins); });
  TypeYa1(d);
  d.Click(KeyLeft);
  d.Click(KeyLeft);
  d.Click(KeyLeft);
  d.Click(KeyF);  // Exit
  d.Click(KeyF);  // Write number? No
  EXPECT_EQ(Row(d, 1), "Return to reentries") << Screen(d);
  EXPECT_EQ(Row(d, 3), "serial number?");
  d.Click(KeyLeft);
  d.Click(KeyF);  // Yes: the entry again, as typed
  EXPECT_THAT(Row(d, 5), Reads("[Я]1              Exit")) << Screen(d);
  d.Click(KeyLeft);
  d.Click(KeyF);  // Exit
  d.Click(KeyF);  // No
  d.Click(KeyF);  // No
  EXPECT_FALSE(d.Running());
  EXPECT_EQ(std::string(d.ins().HeaderPage.SerialNumber, kNameLength), std::string(kNameLength, ' '));
}

}  // namespace
}  // namespace varek
