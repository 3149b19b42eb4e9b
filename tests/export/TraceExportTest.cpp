// SPDX-License-Identifier: GPL-3.0-or-later
// Stored traces read for the PC: distances against what the status line prints for a cursor on the
// same sample, the settings in words, the CSV form, names, file names and damaged records.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "OemText.h"
#include "StoredImage.h"
#include "TraceExport.h"
#include "measurement/StatusLine.h"
#include "settings/Defaults.h"
#include "support/BareInstrument.h"
#include "support/Lcd.h"
#include "support/StoredTraces.h"
#include "support/TempDirectory.h"

namespace varek {
namespace {

using test::TraceFixture;

// "Кабель 1" in the display's code page.
const std::string kCyrillicName = "\x8a\xa0\xa1\xa5\xab\xec 1";

// The image is declared after the directory and so is destroyed before it. Tests that need a
// failing read or several records write and open the image themselves instead of calling Read.
class TraceExport : public testing::Test {
 protected:
  // Writes the image with `traces`, opens it and reads record `index`.
  ExportedTrace Read(const std::vector<TraceFixture>& traces, uint8_t index = 0) {
    // A failure here is recorded but does not stop the method, since it must return a trace; the
    // caller may then go on with an empty one. Each call rewrites the file and opens it again in
    // the same StoredImage.
    EXPECT_FALSE(test::WriteImageWithTraces(path, traces));
    std::string error;
    EXPECT_FALSE(image.Open(path, error)) << error;
    ExportedTrace trace;
    EXPECT_FALSE(ReadExportedTrace(image.ins(), index, trace, error)) << error;
    return trace;
  }

  TempDirectory directory;
  std::string path = (directory.path() / "eeprom.bin").string();
  StoredImage image;
};

// What the English status line shows after "L=" with the measuring cursor at `position`.
std::string StatusLineDistance(const ParameterBlock& block, int32_t position) {
  // The expected text comes from the instrument's own drawing code: the status line is drawn on a
  // bare instrument and its number read back from the display, so the export is not checked
  // against a second copy of its own formula.
  test::BareInstrument bare;
  Instrument& ins = bare.ins;
  LoadDefaults(ins);
  // The assignment replaces just the ParameterBlock part of the instrument. It has to come after
  // LoadDefaults, which would overwrite it, and before the cursor is set, because the block brings
  // a measuring cursor of its own.
  static_cast<ParameterBlock&>(ins) = block;
  ins.MeasuringCursor = position;
  ins.Language = 1;
  ins.DisplayMode = ModeMemory;
  ins.StatusRedrawRequest = true;
  DrawStatusLine(ins, 0);
  const std::string row = test::Row(ins, 7);
  // The number is what stands between "L=" and the next "m", without the spaces that pad it on the
  // left.
  const size_t from = row.find("L=") + 2;
  std::string number = row.substr(from, row.find('m', from) - from);
  return number.substr(number.find_first_not_of(' '));
}

TEST_F(TraceExport, EverySampleDistanceIsWhatTheStatusLineShowsForACursorOnIt) {
  struct Case {
    uint8_t range, zoom, zoomStep;
    uint16_t vop;
    int32_t windowStart, zeroCursor;
  };
  const Case cases[] = {
      {17, 0, 0, 500, 0, 0},             // the defaults: 1024 units a sample
      {13, 0, 6, 0, 0, 0},               // one unit a sample, K = 1
      {24, 3, 6, 6000, 1 << 22, 0},      // 100000 m and more: one decimal
      {20, 2, 3, 345, 262144, 393216},   // zero cursor inside: distances below it are negative
  };
  for (const Case& c : cases) {
    TraceFixture fixture{"T", test::DefaultBlock(), c.zoomStep, {}};
    fixture.block.Range = c.range;
    fixture.block.Zoom = c.zoom;
    fixture.block.Vop = c.vop;
    fixture.block.WindowStart = c.windowStart;
    fixture.block.ZeroCursor = c.zeroCursor;
    const ExportedTrace trace = Read({fixture});
    ASSERT_EQ(trace.samples.size(), size_t{128} << c.zoomStep);
    // The window is 2^(range - zoom) units wide and holds 128 << zoomStep samples, which gives the
    // power of two here. For the third case 24 - 3 - 7 - 6 = 8, so 256 units a sample. A new case
    // must keep the exponent at zero or above.
    const int32_t step = 1 << (c.range - c.zoom - 7 - c.zoomStep);
    const size_t last = trace.samples.size() - 1;
    EXPECT_EQ(trace.positions.front(), c.windowStart);
    EXPECT_EQ(trace.positions[last], c.windowStart + static_cast<int64_t>(last) * step);
    // Both ends, the second sample and one inside are compared. In the last case the zero cursor
    // lies on sample (393216 - 262144) / 256 = 512, so the first three of these are below it and
    // the last is above.
    for (size_t i : {size_t{0}, size_t{1}, last / 3, last}) {
      const float d = trace.distances[i];
      // The magnitude is compared with the status line's number, so the sign needs the separate
      // check that follows. A sample exactly on the zero cursor does not count as negative.
      EXPECT_EQ(DistanceText(d < 0 ? -d : d), StatusLineDistance(fixture.block, static_cast<int32_t>(trace.positions[i])))
          << "range " << int(c.range) << " sample " << i;
      EXPECT_EQ(d < 0, trace.positions[i] < c.zeroCursor);
    }
    EXPECT_EQ(DistanceText(trace.cursorDistance), StatusLineDistance(fixture.block, fixture.block.MeasuringCursor));
  }
}

TEST_F(TraceExport, DefaultRecordReadsInPlainWords) {
  // Zoom step 3 gives 128 << 3 = 1024 samples, and 17 - 0 - 7 - 3 = 7 makes them 128 units apart.
  // Gain, offset and averaging are set away from the defaults so that their header lines show
  // converted values.
  TraceFixture fixture{kCyrillicName, test::DefaultBlock(), 3, {}};
  fixture.block.Gain = 2;
  fixture.block.Offset = 256;
  fixture.block.AverageRealizations = 16;
  const ExportedTrace trace = Read({fixture});
  std::ostringstream csv;
  WriteCsv(trace, csv);
  std::istringstream lines(csv.str());
  std::vector<std::string> header;
  // Declared outside the loop because the line that ends it, the first without "#", is the column
  // heading and is checked after the header.
  std::string line;
  while (std::getline(lines, line) && line[0] == '#') header.push_back(line);
  const std::vector<std::string> expected = {
      "# name: Кабель 1",
      "# position: 1",
      "# range: 200.00 m (Range 17)",
      "# zoom: x1 (Zoom 0)",
      "# zoom step: x8 (k 3), 1024 samples",
      "# VOP: 0.667, K 1.500 (Vop 500)",
      "# gain: 12 dB",
      "# pulse width: 125 ns",
      "# offset: +0.8 %",
      "# averaging: 16 sweeps, 1 sub-sample per point",
      "# window start: 0.000 m",
      "# stored measuring cursor: 100.002 m",
      "# stored zero cursor: 0 m (distances are measured from it)",
      "# stored cursor distance: L = 100.002 m",
  };
  EXPECT_EQ(header, expected);
  EXPECT_EQ(line, "distance_m,sample");
  std::getline(lines, line);
  EXPECT_EQ(line, "0.000,0");
  std::getline(lines, line);
  EXPECT_EQ(line, "0.195,1");  // 128 units at K 1.5
  // Two data rows have been read already, so the count starts at 2 and must end at one row for
  // each sample.
  size_t rows = 2;
  while (std::getline(lines, line)) ++rows;
  EXPECT_EQ(rows, 1024u);
}

TEST_F(TraceExport, FileNamesKeepOnlyLettersAndDigitsOfTheName) {
  // A run of other characters becomes one underscore, and none is kept at the start or end:
  // "../../etc/pwd" gives etc_pwd. When nothing of the name is left, the file is called by its
  // number alone.
  const struct {
    std::string name;
    const char* file;
  } cases[] = {
      {"Line 7", "001-Line_7.csv"},
      {kCyrillicName, "001-Кабель_1.csv"},
      {"../../etc/pwd", "001-etc_pwd.csv"},
      {"..", "001.csv"},
      {"              ", "001.csv"},
      {"a\\b:c*?\x01", "001-a_b_c.csv"},
  };
  for (const auto& c : cases) {
    ExportedTrace trace;
    // A stored name has a fixed length, is padded with spaces and has no terminating zero. The
    // names in the table must fit in kNameLength, since the copy does not check it.
    char name[kNameLength];
    std::memset(name, ' ', kNameLength);
    std::memcpy(name, c.name.data(), c.name.size());
    trace.name = RecordNameUtf8(name);
    EXPECT_EQ(ExportFileName(trace, "csv"), c.file) << c.name;
  }
  ExportedTrace later;
  // The index counts from 0 and the number in the file name from 1, so 41 becomes 042.
  later.index = 41;
  later.name = "x";
  EXPECT_EQ(ExportFileName(later, "svg"), "042-x.svg");
}

TEST_F(TraceExport, RefusesMissingAndDamagedRecords) {
  TraceFixture sound{"A", test::DefaultBlock(), 0, {}};
  TraceFixture damaged = sound;
  damaged.block.Range = 40;  // no range the instrument has
  ASSERT_FALSE(test::WriteImageWithTraces(path, {sound, damaged}));
  std::string error;
  ASSERT_FALSE(image.Open(path, error)) << error;
  ExportedTrace trace;
  // Index 2 asks for a third record, and the message counts from 1 as the user does.
  EXPECT_TRUE(ReadExportedTrace(image.ins(), 2, trace, error));
  EXPECT_EQ(error, "there is no record 3: the image holds 2");
  EXPECT_TRUE(ReadExportedTrace(image.ins(), 1, trace, error));
  EXPECT_NE(error.find("record 2 cannot be read"), std::string::npos) << error;
  // The damaged record stays in the list, marked as unreadable, so the records keep their
  // positions and the sound one can still be read.
  const std::vector<RecordSummary> list = ListRecords(image.ins());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0].readable);
  EXPECT_FALSE(list[1].readable);
  EXPECT_EQ(RangeText(list[0].rangeMetres), "200.00");
}

TEST_F(TraceExport, OpeningReportsImagesThatDoNotMount) {
  std::string error;
  // Nothing has written the image yet in this test, so the path names no file.
  EXPECT_TRUE(image.Open(path, error));
  EXPECT_EQ(error, path + ": no such file");
  {
    // The inner block closes the stream, so all the bytes are in the file before Open reads it.
    std::ofstream file(path, std::ios::binary);
    file << std::string(65536, 'x');
  }
  EXPECT_TRUE(image.Open(path, error));
  EXPECT_NE(error.find("not a memory image"), std::string::npos) << error;
}

TEST_F(TraceExport, DifferenceTakesTheNearestSampleOfTheSecondRecord) {
  TraceFixture wide{"W", test::DefaultBlock(), 0, std::vector<uint8_t>(128, 100)};
  TraceFixture fine{"F", test::DefaultBlock(), 1, std::vector<uint8_t>(256, 90)};
  // Zoom 1 halves the window to 65536 units, and zoom step 1 puts 256 samples in it, 256 units
  // apart. The wide record has a sample every 1024 units, so its sample 64 lies at 65536, where
  // this window starts.
  fine.block.WindowStart = 65536;  // covers the second half of the wide record
  fine.block.Zoom = 1;
  ASSERT_FALSE(test::WriteImageWithTraces(path, {wide, fine}));
  std::string error;
  ASSERT_FALSE(image.Open(path, error));
  ExportedTrace a, b;
  ASSERT_FALSE(ReadExportedTrace(image.ins(), 0, a, error));
  ASSERT_FALSE(ReadExportedTrace(image.ins(), 1, b, error));
  const std::vector<DifferencePoint> difference = Difference(a, b);
  // Points follow the first record's samples, and those outside the second record's window are
  // left out. Each value is first minus second, 100 - 90 = 10.
  ASSERT_EQ(difference.size(), 64u);  // samples 64..127 of the wide record
  EXPECT_EQ(difference.front().metres, a.distances[64]);
  for (const DifferencePoint& point : difference) EXPECT_EQ(point.value, 10);
  EXPECT_EQ(NearestSample(b, a.distances[64]), 0u);
  EXPECT_EQ(NearestSample(b, a.distances[127]), 252u);  // (130048 - 65536) / 256
  // Unlike Difference, NearestSample does not leave out a distance beyond the window but gives the
  // first or last sample for it.
  EXPECT_EQ(NearestSample(b, -5), 0u);
  EXPECT_EQ(NearestSample(b, 1e9f), 255u);
}

}  // namespace
}  // namespace varek
