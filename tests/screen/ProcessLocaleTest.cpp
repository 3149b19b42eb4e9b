// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program runs under the user's locale, and a Russian one writes a decimal comma; the
// instrument's own numbers keep the decimal point of the device, files are written and read with a
// point, and what a person types is read with a point or a comma.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "io/Numbers.h"
#include "line/LineFile.h"
#include "line/LineFileText.h"
#include "measurement/MeasurementLoop.h"
#include "measurement/Parameters.h"
#include "settings/Defaults.h"
#include "support/DecimalCommaLocale.h"
#include "support/Lcd.h"
#include "support/TempFolder.h"

namespace varek {
namespace {

using test::DecimalCommaLocale;
using test::Reads;
using test::Row;
using test::Screen;

// The assertion on `built()` ends the test when the comma locale could not be made, so a run
// without it is reported as a failure and not as a pass under some other locale.
TEST(ProcessLocale, TheStatusLineKeepsItsDecimalPointUnderADecimalCommaLocale) {
  test::TempFolder folder("locale-");
  DecimalCommaLocale locale(folder.path());
  ASSERT_TRUE(locale.built()) << "localedef and the ru_RU source of the locales package are needed";
  // A status line with a point proves nothing unless the C library itself now writes a comma, so
  // this is settled before the instrument starts.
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

TEST(ProcessLocale, NumbersAreWrittenWithAPointAndTypedOnesReadWithAPointOrAComma) {
  test::TempFolder folder("locale-");
  DecimalCommaLocale locale(folder.path());
  ASSERT_TRUE(locale.built()) << "localedef and the ru_RU source of the locales package are needed";

  // The value -3.25 is exact in binary and lies halfway between two one-decimal results; the tie
  // goes to the even digit and gives -3.2, not -3.3.
  EXPECT_EQ(FormatNumber("%.3f|%+.1f %%|%5.3f", 2621.5, -3.25, 1.0 / 1.5), "2621.500|-3.2 %|0.667");
  EXPECT_EQ(ShortestNumber(100.5), "100.5");
  // Small values are written out without an exponent, a form that `ReadTypedNumber` refuses below
  // ("1e-05").
  EXPECT_EQ(ShortestNumber(1e-5), "0.00001");
  // Sixteen digits are the fewest that read back as the same double.
  EXPECT_EQ(ShortestNumber(1.0 / 3), "0.3333333333333333");
  // A result of 202 characters has to come back whole, not cut to a buffer's length.
  EXPECT_EQ(FormatNumber("%s %d", std::string(200, 'x').c_str(), 7), std::string(200, 'x') + " 7");

  // Accepted are an optional minus, digits and at most one separator, point or comma, which may
  // also end the text ("412,"); spaces around the number are ignored, but a tab is not. "1,234.5"
  // is refused because it holds two separators, so a comma is not taken for a thousands mark.
  struct Case {
    const char* text;
    bool read;
    double value;
  } cases[] = {
      {"100.5", true, 100.5}, {"100,5", true, 100.5},  {" 7 ", true, 7},         {"-3,25", true, -3.25},
      {"0,0001", true, 1e-4}, {"412,", true, 412},     {"1e-05", false, 0},      {"1,234.5", false, 0},
      {"1.2.3", false, 0},    {"1,2,3", false, 0},     {",", false, 0},          {"", false, 0},
      {"  ", false, 0},       {"+5", false, 0},        {"inf", false, 0},        {"nan", false, 0},
      {"12 5", false, 0},     {"0x10", false, 0},      {"7\t", false, 0},       {"--1", false, 0},
  };
  for (const Case& c : cases) {
    // No accepted case yields -99, so finding it afterwards shows that a refused text did not
    // write to `value`.
    double value = -99;
    EXPECT_EQ(ReadTypedNumber(c.text, value), c.read) << "'" << c.text << "'";
    EXPECT_DOUBLE_EQ(value, c.read ? c.value : -99) << "'" << c.text << "': a refused text leaves the value alone";
  }
}

TEST(ProcessLocale, ALineWrittenUnderADecimalCommaLocaleReadsBack) {
  test::TempFolder folder("locale-");
  DecimalCommaLocale locale(folder.path());
  ASSERT_TRUE(locale.built()) << "localedef and the ru_RU source of the locales package are needed";
  LineFile line;
  line.Description = EmptyDescription("comma");
  // This and the two numbers below have a fraction, so each would show a comma if the locale
  // leaked in, and each is exact in binary, which allows the plain equality checks after reading.
  line.Description.Cable.ImpedanceOhm = 100.5;
  line.Description.Smoothing = 31.25;
  KindEvent open;
  open.Kind = EventKind::Open, open.AtMetres = 2621.5;
  line.Description.Inputs[0].Events[line.Description.Inputs[0].Count++] = open;

  const std::string text = LineFileText(line.Description);
  // The text is inspected before it is parsed: a writer and a reader that both used a comma would
  // still agree with each other.
  EXPECT_NE(text.find("impedance_ohm = 100.5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("at_m = 2621.5\n"), std::string::npos) << text;
  LineFile read;
  std::string error;
  ASSERT_TRUE(ParseLineFile(text, "comma.toml", read, error)) << error << "\n" << text;
  EXPECT_EQ(read.Description.Cable.ImpedanceOhm, 100.5);
  EXPECT_EQ(read.Description.Smoothing, 31.25);
  EXPECT_EQ(read.Description.Inputs[0].Events[0].AtMetres, 2621.5);
}

}  // namespace
}  // namespace varek
