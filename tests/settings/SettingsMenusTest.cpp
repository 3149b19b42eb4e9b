// SPDX-License-Identifier: GPL-3.0-or-later
// The INITIAL PARAMETERS, Change and factory menus, driven from the measurement screen on a sound
// image, with restarts on the same image.
#include <fstream>
#include <iterator>

#include "settings/SettingsImage.h"
#include "storage/ParameterCapture.h"
#include "support/MemoryEeprom.h"
#include "core/Boot.h"

namespace varek {
namespace {

using namespace test;  // the keys to the settings screens
using test::Driver;
using test::Reads;
using test::Row;
using test::Screen;

constexpr const char* kRussianStatus = "L= 100.002м D=200.00м";
constexpr const char* kEnglishStatus = "L= 100.002m R=200.00m";

class SettingsMenus : public test::SettingsImage {};

TEST_F(SettingsMenus, ServiceModeAddsTheLastItemOfInitialParametersAndChange) {
  for (const bool service : {false, true}) {
    SCOPED_TRACE(service ? "service mode" : "normal");
    Driver d;
    d.PowerOn(service);
    OpenInitialParameters(d);
    EXPECT_EQ(Row(d, 0), "НАЧАЛЬНАЯ УСТАНОВКА");
    EXPECT_THAT(Row(d, 2), Reads("English"));
    EXPECT_THAT(Row(d, 4), Reads("[Выход]"));
    EXPECT_THAT(Row(d, 6), Reads("Заводская"));
    EXPECT_THAT(Row(d, 7), Reads(service ? "Автовыключение" : "")) << Screen(d);
    EXPECT_EQ(d.panel().HelpContext, 580);
    Choose(d, 2, 1);
    EXPECT_THAT(Row(d, 1), Reads("Правый параметр"));
    EXPECT_THAT(Row(d, 5), Reads("[Выход]"));
    EXPECT_THAT(Row(d, 7), Reads(service ? "Заводские установки" : "")) << Screen(d);
    EXPECT_EQ(d.panel().HelpContext, 590);
  }
}

TEST_F(SettingsMenus, LanguageSurvivesARestartOnlyAfterASave) {
  {
    Driver d;
    d.PowerOn();
    OpenInitialParameters(d);
    Choose(d, 2, 0);
    EXPECT_EQ(Row(d, 0), "INITIAL PARAMETERS");
    EXPECT_THAT(Row(d, 2), Reads("Русский"));
    Choose(d, 2, 2);
    EXPECT_THAT(Row(d, 7), Reads(kEnglishStatus)) << Screen(d);
  }
  {
    Driver d;
    d.PowerOn();
    EXPECT_THAT(Row(d, 7), Reads(kRussianStatus)) << Screen(d);
    OpenInitialParameters(d);
    Choose(d, 2, 0);
    Choose(d, 2, 1);
    Choose(d, 4, 5);
    EXPECT_EQ(Row(d, 2), "Save adjustment?");
    AnswerYes(d);
    EXPECT_THAT(Row(d, 5), Reads("[Exit]")) << Screen(d);  // back in the Change menu
  }
  Driver d;
  d.PowerOn();
  EXPECT_THAT(Row(d, 7), Reads(kEnglishStatus)) << Screen(d);
  EXPECT_EQ(Mounted().b.ins.HeaderPage.Language, 1);
}

// Saving the factory set writes the common fields too: the language then comes back with the user
// set as well, while the factory set's own extension stays its own.
TEST_F(SettingsMenus, FactorySetSavedInServiceModeIsWhatFactoryLoads) {
  {
    Driver d;
    d.PowerOn(true);
    OpenChange(d);
    Choose(d, 4, 0);                      // Right parameter
    EXPECT_THAT(Row(d, 2), Reads("[Диапазон]"));
    Choose(d, 0, 2);                      // Zoom
    EXPECT_EQ(d.ins().RightParameter, 2);
    Choose(d, 4, 6);                      // Factory set
    EXPECT_THAT(Row(d, 3), Reads("[Выход]"));
    EXPECT_THAT(Row(d, 6), Reads("Сохранить заводские"));
    Choose(d, 3, 6);
    EXPECT_EQ(Row(d, 2), "Сохранить настройки?");
    AnswerYes(d);
    Choose(d, 3, 3);                      // back to Change
    Choose(d, 4, 0);
    Choose(d, 2, 0);                      // Range again
    Choose(d, 4, 4);
    Choose(d, 2, 0);                      // English
    EXPECT_EQ(d.ins().RightParameter, 0);
    Choose(d, 2, 4);                      // Factory
    EXPECT_EQ(Row(d, 1), "Restore");
    EXPECT_EQ(Row(d, 2), "factory");
    EXPECT_EQ(Row(d, 3), "adjustment?");
    AnswerNo(d);
    EXPECT_EQ(Row(d, 0), "INITIAL PARAMETERS");
    EXPECT_EQ(d.ins().RightParameter, 0);
    EXPECT_EQ(d.ins().Language, 1);
    Choose(d, 2, 4);
    AnswerYes(d);
    EXPECT_EQ(d.panel().HelpContext, 210) << Screen(d);  // back on the measurement screen
    EXPECT_EQ(d.ins().RightParameter, 2);
    EXPECT_EQ(d.ins().Language, 0);
  }
  Driver d;
  d.PowerOn();
  EXPECT_EQ(d.ins().RightParameter, 0);
  EXPECT_EQ(d.ins().Language, 0);
  const test::SettingsImage::Mounted image;
  EXPECT_EQ(image.b.ins.HeaderPage.FactorySetExtension.RightParameter, 2);
  EXPECT_EQ(image.b.ins.HeaderPage.UserSetExtension.RightParameter, 0);
}

TEST_F(SettingsMenus, LoadAdjustmentGivesTheBuiltInDefaultsInRussian) {
  EditImage([](Instrument& ins) {
    ins.HeaderPage.Language = 1;
    ins.HeaderPage.UserSet.Block.Range = 20;
    ins.HeaderPage.UserSet.Block.Vop = 700;
    ins.HeaderPage.UserSetExtension.PulseWidthRatio = 20;
  });
  Driver d;
  d.PowerOn(true);
  EXPECT_EQ(d.ins().Range, 20);
  EXPECT_EQ(d.ins().Language, 1);
  OpenFactory(d);
  Choose(d, 3, 0);
  EXPECT_EQ(Row(d, 2), "Load adjustment?");
  AnswerYes(d);
  EXPECT_THAT(Row(d, 0), Reads("Загрузить настройки")) << Screen(d);
  EXPECT_EQ(d.ins().Range, 17);
  EXPECT_EQ(d.ins().Vop, 500);
  EXPECT_EQ(d.ins().PulseWidth, 32);
  EXPECT_EQ(d.ins().Language, 0);
}

// A memory that takes no writes: the save reports code 4, the header stays marked for the next
// commit, which writes it once the memory takes writes again.
TEST_F(SettingsMenus, FailedSaveShowsWriteError4AndKeepsTheHeaderDirty) {
  std::ifstream image("eeprom.bin", std::ios::binary);
  MemoryEepromFile file(std::vector<uint8_t>(std::istreambuf_iterator<char>(image), {}));
  file.readOnly = true;
  Driver d;
  d.ins().FileLayer = &file;
  d.panel().BacklightOn = true;
  d.Run([](Instrument& ins) { BootSequence(ins); });
  OpenChange(d);
  Choose(d, 4, 5);
  AnswerYes(d);
  EXPECT_EQ(Row(d, 2), "Ошибка записи:  4") << Screen(d);
  EXPECT_TRUE(d.ins().HeaderDirty);
  d.Click(KeyF);
  EXPECT_THAT(Row(d, 5), Reads("[Выход]"));
  Choose(d, 4, 4);
  Choose(d, 2, 0);  // English, then save again
  Choose(d, 2, 1);
  file.readOnly = false;
  Choose(d, 4, 5);
  AnswerYes(d);
  EXPECT_THAT(Row(d, 5), Reads("[Exit]")) << Screen(d);
  EXPECT_FALSE(d.ins().HeaderDirty);
  EXPECT_EQ(file.bytes[31], 1);
}

}  // namespace
}  // namespace varek
