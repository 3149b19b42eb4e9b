// Every text row the settings, service and information screens draw fits the 21 characters of a
// display row in both languages. A longer text would run past column 127 and wrap onto the start of
// its own row, over what is drawn there; the watch below sees every such wrap.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <vector>

#include "measurement/Parameters.h"
#include "settings/AveragingMenu.h"
#include "settings/CalibrationMessage.h"
#include "settings/ComputerMode.h"
#include "settings/DiskFormatScreen.h"
#include "settings/Defaults.h"
#include "settings/InformationScreen.h"
#include "settings/ParameterSummary.h"
#include "settings/SerialNumberEditor.h"
#include "settings/ServiceMenu.h"
#include "support/Lcd.h"
#include "support/MemoryEeprom.h"

namespace varek {
namespace {

// Counts column writes that follow a write to column 127 of the same page at column 0: the text
// screens never move the cursor back to the start of the row they just filled, so each is a wrap.
class RowWrapWatch final : public PanelView {
 public:
  void ColumnWritten(uint8_t page, uint8_t column) override {
    if (column == 0 && lastColumn_ == 127 && lastPage_ == page) wraps.fetch_add(1);
    lastPage_ = page;
    lastColumn_ = column;
  }
  void ScreenCleared() override { lastColumn_ = 0xFF; }

  std::atomic<int> wraps{0};

 private:
  uint8_t lastPage_ = 0xFF;
  uint8_t lastColumn_ = 0xFF;
};

struct ScreenVisit {
  const char* name;
  std::function<void(Instrument&)> prepare;  // before the screen starts, after the defaults
  std::function<void(Instrument&)> screen;
  std::vector<Key> keys;                     // clicked one by one, reaching every page of the screen
};

// Manufacturer; then Representatives: Ukraine, Belarus and each firm of the Russian list; then Exit
// from every menu. Each menu opens on its Exit item again.
std::vector<Key> InformationKeys() {
  std::vector<Key> keys = {KeyLeft, KeyF, KeyF, KeyRight, KeyF, KeyRight, KeyF, KeyF,
                           KeyRight, KeyRight, KeyF, KeyF, KeyLeft, KeyF};
  for (int firm = 0; firm < 6; ++firm) {
    keys.insert(keys.end(), static_cast<size_t>(6 - firm), KeyLeft);
    keys.insert(keys.end(), {KeyF, KeyF});
  }
  keys.insert(keys.end(), {KeyF, KeyF, KeyF});
  return keys;
}

// A blank 32K image in memory for the format, or no image at all.
void UseMemoryImage(Instrument& ins, bool present) {
  static MemoryEepromFile image;
  image.bytes.assign(32 * 1024, 0);
  image.exists = present;
  ins.FileLayer = &image;
}

const std::vector<ScreenVisit>& Visits() {
  using K = std::vector<Key>;
  static const std::vector<ScreenVisit> visits = {
      {"parameter summary, stored trace beside the live one",
       [](Instrument& ins) {
         ins.DisplayMode = ModeCompareLive;
         ins.Range = 24;
         ins.Vop = 0;
         ins.Offset = -32768;
         ins.Zoom = 17;
         ins.Gain = 10;
         ins.PulseWidth = 3840;
         ins.AverageRealizations = 255;
         ins.RecordHeader.Parameters.Block.AverageRealizations = 255;
         std::memset(ins.DisplayedRecordName, 0x9F, 14);
       },
       ParameterSummary, K{KeyF}},
      {"information: maker page, every dealer page",
       {},
       InformationScreen,
       InformationKeys()},
      {"information hidden", [](Instrument& ins) { ins.HeaderPage.HideInformation = 1; }, InformationScreen,
       K{KeyF}},
      {"computer mode", {}, ComputerMode, K{KeyF, KeyRight, KeyF, KeyF, KeyLeft, KeyF}},
      {"averaging menu and its three editors", [](Instrument& ins) { ins.AverageSamples = 255; }, AveragingMenu,
       K{KeyLeft, KeyF, KeyF, KeyRight, KeyF, KeyF, KeyRight, KeyRight, KeyF, KeyF, KeyF}},
      {"calibration message", {}, ShowCalibrationMessage, K{}},
      {"service menu, its viewing items and the information question", {}, ServiceMenu,
       K{KeyLeft, KeyLeft, KeyLeft, KeyF, KeyLeft, KeyLeft, KeyF, KeyLeft, KeyF, KeyRight, KeyRight, KeyF,
         KeyRight, KeyRight, KeyRight, KeyRight, KeyF, KeyF, KeyF}},
      {"serial number editor and both of its questions", {}, [](Instrument& ins) { SerialNumberEditor(ins); },
       K{KeyF, KeyF, KeyLeft, KeyLeft, KeyF, KeyF, KeyF}},
      {"disk format that succeeds", [](Instrument& ins) { UseMemoryImage(ins, true); }, DiskFormatScreen,
       K{KeyRight, KeyF, KeyF}},
      {"disk format that fails", [](Instrument& ins) { UseMemoryImage(ins, false); }, DiskFormatScreen,
       K{KeyRight, KeyF, KeyF}},
  };
  return visits;
}

TEST(ScreenTexts, EveryRowFitsTheDisplayInBothLanguages) {
  for (const ScreenVisit& visit : Visits()) {
    for (uint8_t language : {uint8_t{0}, uint8_t{1}}) {
      test::Driver d;
      RowWrapWatch watch;
      d.panel().SetView(&watch);
      Instrument& ins = d.ins();
      LoadDefaults(ins);
      SetRangeLimits(ins);
      ins.Language = language;
      if (visit.prepare) visit.prepare(ins);
      d.Run(visit.screen);
      for (Key key : visit.keys) d.Click(key);
      EXPECT_FALSE(d.Running()) << visit.name << ": the keys did not walk the whole screen\n" << test::Screen(d);
      EXPECT_EQ(watch.wraps.load(), 0) << visit.name << ", language " << int(language);
      d.panel().SetView(nullptr);
    }
  }
}

}  // namespace
}  // namespace varek
