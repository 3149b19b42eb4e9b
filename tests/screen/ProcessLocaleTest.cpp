// The desktop program runs under the user's locale, and a Russian one writes a decimal comma; the
// instrument's own numbers keep the decimal point of the device.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "measurement/MeasurementLoop.h"
#include "measurement/Parameters.h"
#include "settings/Defaults.h"
#include "support/Lcd.h"
#include "support/TempFolder.h"

namespace varek {
namespace {

using test::Reads;
using test::Row;
using test::Screen;

// Builds a Russian locale in the test's folder and makes it the process's number format until the end
// of the scope.
class DecimalCommaLocale {
 public:
  explicit DecimalCommaLocale(const std::filesystem::path& folder) {
    const std::string command =
        "localedef -i ru_RU -f UTF-8 '" + (folder / "ru_RU.UTF-8").string() + "' >/dev/null 2>&1";
    built_ = std::system(command.c_str()) == 0;
    setenv("LOCPATH", folder.c_str(), 1);
    built_ = built_ && std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr;
  }
  ~DecimalCommaLocale() {
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
  }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  bool built() const { return built_; }

 private:
  bool built_ = false;
};

TEST(ProcessLocale, TheStatusLineKeepsItsDecimalPointUnderADecimalCommaLocale) {
  test::TempFolder folder("locale-");
  DecimalCommaLocale locale(folder.path());
  ASSERT_TRUE(locale.built()) << "localedef and the ru_RU source of the locales package are needed";
  char probe[8];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  ASSERT_STREQ(probe, "1,5");  // the process really formats with a comma now

  test::Driver d;
  Instrument& ins = d.ins();
  LoadDefaults(ins);
  SetRangeLimits(ins);
  d.Run([](Instrument& running) { MeasurementLoop(running); });
  EXPECT_THAT(Row(d, 7), Reads("L= 100.002м D=200.00м")) << Screen(d);
}

}  // namespace
}  // namespace varek
