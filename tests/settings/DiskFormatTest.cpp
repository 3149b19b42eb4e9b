// SPDX-License-Identifier: GPL-3.0-or-later
// The service menu's disk format on a real image file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "settings/DiskFormatScreen.h"
#include "storage/DiskCheck.h"
#include "storage/Flash.h"
#include "support/Lcd.h"
#include "support/StoredTraces.h"
#include "support/TempFolder.h"

namespace varek {
namespace {

namespace fs = std::filesystem;
using test::Reads;
using test::Row;
using test::Screen;

// Runs the disk format against a real eeprom.bin in a temporary folder and judges the result by
// mounting the file again. A test usually writes an image, starts the screen with StartFormat,
// picks a size with Choose, answers the reboot question, and lets ExpectEmptySoundDisk open the
// file in a separate BareInstrument. That second instrument shares only the file with the
// driver's, so what it sees has really been written. Settings such as the serial number survive
// when the old header could be mounted; otherwise the built-in defaults take their place.
class DiskFormat : public testing::Test {
 protected:
  fs::path Image() const { return folder_.path() / "eeprom.bin"; }

  // A 32K image holding two traces and a cable, with device settings of its own.
  void WriteUsedImage() {
    test::WriteSoundImage(folder_.path(), 1);
    test::BareInstrument b;
    Instrument& ins = b.ins;
    ins.EepromDirectory = folder_.path().string();
    ASSERT_FALSE(Mount(ins));
    ins.MemoryOk = true;
    // Names are padded with spaces to kNameLength and copied without a terminator, so reading one
    // back needs the explicit length.
    std::memcpy(ins.HeaderPage.SerialNumber, "SN 0042       ", kNameLength);
    ins.HeaderPage.HideInformation = 1;
    ins.HeaderPage.PulseFront = 40000;
    ins.HeaderPage.UserSet.Block.Range = 20;
    ins.HeaderPage.FactorySet.Block.Vop = 660;
    ins.HeaderDirty = true;
    ins.RootPage.CableCount = 1;
    std::memcpy(ins.CableTable[0].Name, "RK-75         ", kNameLength);
    ins.CableTableDirty = true;
    ASSERT_FALSE(Commit(ins));
    for (const char* name : {"FIRST", "SECOND"}) ASSERT_FALSE(test::AddTraceRecord(ins, {name, test::DefaultBlock(), 1, {}}));
  }

  // Runs the format screen on the driver's instrument, as mounted (or not) by `mount`.
  void StartFormat(bool mount, uint8_t language = 1) {
    Instrument& ins = d.ins();
    ins.EepromDirectory = folder_.path().string();
    ins.Language = language;
    // With mount false the && skips Mount altogether, so the screen starts with MemoryOk false and
    // without having read the image.
    ins.MemoryOk = mount && !Mount(ins);
    d.Run([](Instrument& running) { DiskFormatScreen(running); });
  }

  // Chooses `size` (1 = 32K, 2 = 64K) in the size menu that opens on Exit.
  void Choose(int size) {
    EXPECT_EQ(Row(d, 2), "[Exit]") << Screen(d);
    for (int i = 0; i < size; ++i) d.Click(KeyRight);
    d.Click(KeyF);
  }

  // The image as a freshly powered instrument mounts it.
  void ExpectEmptySoundDisk(test::BareInstrument& b, uint8_t lastPage) {
    Instrument& ins = b.ins;
    ins.EepromDirectory = folder_.path().string();
    // ASSERT macros work only in functions returning void, so the mounted instrument goes back to
    // the test through b.
    ASSERT_FALSE(Mount(ins)) << int(ins.LastMountFault);
    ins.MemoryOk = true;
    EXPECT_EQ(ins.HeaderPage.LastPage, lastPage);
    // Pages are 256 bytes and numbered from 0: last page 127 gives 128 x 256 = 32768 bytes, 255
    // gives 65536.
    EXPECT_EQ(fs::file_size(Image()), (lastPage + 1u) * 256u);
    EXPECT_EQ(ins.RootPage.TraceCount, 0);
    EXPECT_EQ(ins.RootPage.CableCount, 0);
    EXPECT_TRUE(CheckDisk(ins).empty());
  }

  // Declared before the driver, so it is destroyed after it and the folder outlives the running
  // screen.
  test::TempFolder folder_{"varek-format-"};
  test::Driver d;
};

TEST_F(DiskFormat, GrowsA32KImageWithRecordsIntoAnEmpty64KDiskKeepingTheSettings) {
  WriteUsedImage();
  StartFormat(true);
  Choose(2);
  EXPECT_EQ(Row(d, 1), "Formatting is") << Screen(d);
  EXPECT_EQ(Row(d, 2), "executed successfully");
  EXPECT_EQ(Row(d, 3), "Reboot?");
  d.Click(KeyF);  // No
  EXPECT_FALSE(d.Running());

  test::BareInstrument fresh;
  ExpectEmptySoundDisk(fresh, 255);
  const HeaderPageData& header = fresh.ins.HeaderPage;
  EXPECT_EQ(std::string(header.SerialNumber, kNameLength), "SN 0042       ");
  EXPECT_EQ(header.HideInformation, 1);
  EXPECT_EQ(header.Language, 1);
  EXPECT_EQ(header.PulseFront, 40000);
  EXPECT_EQ(header.UserSet.Block.Range, 20);
  EXPECT_EQ(header.FactorySet.Block.Vop, 660);

  // The instrument goes on with the new disk's tables: a record saved now is the only one.
  Instrument& ins = d.ins();
  EXPECT_TRUE(ins.MemoryOk);
  EXPECT_EQ(ins.RootPage.TraceCount, 0);
  ASSERT_FALSE(test::AddTraceRecord(ins, {"AFTER", test::DefaultBlock(), 6, {}}));
  // A third instrument mounts the file to show that the record reached the disk and not just the
  // driver's memory.
  test::BareInstrument after;
  after.ins.EepromDirectory = folder_.path().string();
  ASSERT_FALSE(Mount(after.ins));
  after.ins.MemoryOk = true;
  EXPECT_EQ(after.ins.RootPage.TraceCount, 1);
  EXPECT_EQ(std::string(after.ins.TraceDirectory[0].Name, 5), "AFTER");
  EXPECT_TRUE(CheckDisk(after.ins).empty());
}

TEST_F(DiskFormat, ShrinksA64KImageTo32K) {
  ASSERT_FALSE(test::WriteImageWithTraces(Image().string(), {{"ONE", test::DefaultBlock(), 6, {}},
                                                             {"TWO", test::DefaultBlock(), 6, {}}}));
  StartFormat(true, 0);
  EXPECT_THAT(Row(d, 2), Reads("[Выход]")) << Screen(d);
  d.Click(KeyRight);
  d.Click(KeyF);
  EXPECT_THAT(Row(d, 1), Reads("Форматирование")) << Screen(d);
  EXPECT_THAT(Row(d, 2), Reads("выполнено успешно!"));
  EXPECT_THAT(Row(d, 3), Reads("Перезагрузить?"));
  // The question opens on No, so Yes takes a step first.
  d.Click(KeyLeft);
  d.Click(KeyF);  // Yes: the restart does nothing more
  EXPECT_FALSE(d.Running());
  test::BareInstrument fresh;
  ExpectEmptySoundDisk(fresh, 127);
  EXPECT_EQ(d.ins().HeaderPage.LastPage, 127);
}

TEST_F(DiskFormat, AfterAFailedMountTheSettingsAreTheBuiltInDefaults) {
  // A header page of garbage: no signature, nothing in it to keep.
  std::ofstream(Image(), std::ios::binary) << std::string(32 * 1024, '\x5A');
  // The mount is tried and fails, so the format starts with no header to carry over.
  StartFormat(true);
  EXPECT_FALSE(d.ins().MemoryOk);
  Choose(1);
  d.Click(KeyF);
  test::BareInstrument fresh;
  ExpectEmptySoundDisk(fresh, 127);
  const HeaderPageData& header = fresh.ins.HeaderPage;
  EXPECT_EQ(std::string(header.SerialNumber, kNameLength), std::string(kNameLength, ' '));
  EXPECT_EQ(header.HideInformation, 0);
  // Zero although the screen itself ran with language 1: the running instrument's language does
  // not reach the new header here.
  EXPECT_EQ(header.Language, 0);
  EXPECT_EQ(header.PulseFront, 48079);
  EXPECT_EQ(header.PulseCalibration, 184);
  EXPECT_EQ(header.UserSet.Block.Range, 17);
  EXPECT_EQ(header.UserSet.Block.Vop, 500);
  EXPECT_EQ(header.FactorySet.Block.MeasuringCursor, 65536);
  EXPECT_EQ(header.UserSetExtension.PulseWidthRatio, 8);
  EXPECT_EQ(header.FactorySetExtension.AutoPulse, 1);
}

TEST_F(DiskFormat, ExitLeavesTheMemoryAsItWas) {
  WriteUsedImage();
  // Exit is tested from an unmounted instrument; the size menu opens on it, so one KeyF leaves.
  StartFormat(false);
  d.Click(KeyF);
  EXPECT_FALSE(d.Running());
  EXPECT_FALSE(d.ins().MemoryOk);
  test::BareInstrument fresh;
  fresh.ins.EepromDirectory = folder_.path().string();
  ASSERT_FALSE(Mount(fresh.ins));
  EXPECT_EQ(fresh.ins.RootPage.TraceCount, 2);
}

// The temporary folder is empty, so there is no file to format; the screen reports the error and
// must not create one. MemoryOk goes from false to true all the same.
TEST_F(DiskFormat, WithoutAnImageTheFormatFails) {
  StartFormat(false);
  Choose(2);
  EXPECT_EQ(Row(d, 3), "Disk formatting") << Screen(d);
  EXPECT_EQ(Row(d, 4), "error!");
  d.Click(KeyF);
  EXPECT_FALSE(d.Running());
  EXPECT_TRUE(d.ins().MemoryOk);  // later saves try to write and report their failure
  EXPECT_FALSE(fs::exists(Image()));
}

}  // namespace
}  // namespace varek
