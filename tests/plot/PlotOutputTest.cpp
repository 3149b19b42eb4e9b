// SPDX-License-Identifier: GPL-3.0-or-later
// What the plotting model gives out: the scene every face paints (legend, lines inside the frame,
// markers), the CSV of every record on show, the report's words, and the shipped cable library with
// the loss its cable types give a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "CableLibrary.h"
#include "ImageEdit.h"
#include "PlotFixtures.h"
#include "PlotScene.h"
#include "PlotTables.h"
#include "ReportContent.h"
#include "io/Numbers.h"
#include "line/LineFile.h"

namespace varek {
namespace {

using test::Ramp;
using test::Record;

// Matches a whole text exactly, double spaces included, and says nothing of where it stands in the
// scene.
bool HasText(const Scene& scene, const std::string& text) {
  return std::any_of(scene.texts.begin(), scene.texts.end(), [&](const SceneText& t) { return t.text == text; });
}

TEST(PlotScene, FourRecordsHaveNamedLegendsAndEveryLineStaysInsideTheFrame) {
  const ExportedTrace a = Ramp(0, "LINE 1"), b = Ramp(2, "LINE 3", 0, 65536, 500, 300000),
                      c = Ramp(4, "CABLE", 8000), d = Record(6, "SHORT", 500, 0, 64, 0, 0, std::vector<uint8_t>(128, 7));
  for (const double width : {1200.0, 360.0}) {  // the window and a phone
    PlotModel model;
    model.SetTraces({&a, &b, &c, &d});
    model.SetDifference(true);
    // The samples lie at 153600, 204800 and 256000 units, around the point the zoom below holds
    // to, so all three markers can be asked for in the legend.
    for (int64_t sample : {150, 200, 250}) model.AddMarker(sample);
    model.ZoomAt(200000, 0.3);  // lines run past both edges
    const Scene scene = BuildScene(model, width, 500, true);
    for (const char* legend : {"1  LINE 1", "3  LINE 3", "5  CABLE", "7  SHORT", "difference", "M1", "M2", "M3"})
      EXPECT_TRUE(HasText(scene, legend)) << legend << " at " << width;
    const SceneRect data = PlotDataRect(model, width, 500);
    // Below a width of 640 the legend wraps to a third row: the frame must start below 36 at width
    // 1200 and below 52 at width 360.
    EXPECT_GT(data.top, 4 + 16 * (width < 640 ? 3 : 2));  // the legend's rows above the frame
    size_t traced = 0;
    for (const ScenePath& path : scene.paths) {
      // A path alternates x and y. An odd count would make the loop below read past the end, so
      // this check stops the test.
      ASSERT_EQ(path.xy.size() % 2, 0u);
      for (size_t i = 0; i < path.xy.size(); i += 2) {
        ASSERT_GE(path.xy[i], data.left - 1e-6);
        ASSERT_LE(path.xy[i], data.right + 4 + 1e-6);
        ASSERT_GE(path.xy[i + 1], data.top - 1e-6);
        ASSERT_LE(path.xy[i + 1], data.bottom + 4 + 1e-6);
      }
      // More than four values means more than two points, so plain two-point strokes are not
      // counted as traces.
      traced += path.xy.size() > 4;
    }
    EXPECT_GE(traced, 4u);  // the four records and the difference are lines of many points
  }
}

TEST(PlotScene, TheReadoutAndAxisFollowTheLanguageTheVopAndTheUnit) {
  // The measuring cursor lies 65536 units before the zero cursor, which makes both L and Δt
  // negative.
  const ExportedTrace trace = Ramp(0, "A", 262144, 196608);
  PlotModel model;
  model.SetTraces({&trace});
  EXPECT_TRUE(HasText(BuildScene(model, 800, 400, true), "L = -100.002 m   Δt = -1000.02 ns"));
  EXPECT_TRUE(HasText(BuildScene(model, 800, 400, false), "L = -100.002 м   Δt = -1000.02 нс"));
  model.SetVop(0);  // VOP 1: the same time, 1.5 times the distance
  EXPECT_TRUE(HasText(BuildScene(model, 800, 400, true), "L = -150.002 m   Δt = -1000.02 ns"));
  model.SetAxis(AxisUnit::Time);
  const Scene time = BuildScene(model, 800, 400, true);
  EXPECT_TRUE(HasText(time, "time, µs"));  // the whole record: 16 us
  // A tick at ten microseconds is labelled in the axis unit, so it reads "10" and not "10000".
  EXPECT_TRUE(HasText(time, "10"));
}

TEST(PlotCsv, EveryRecordOnShowHasDistanceTimeAndSampleColumnsAndTheMarkersAreInTheHeader) {
  // Column names carry the index plus one, as the legend does: index 3 becomes the suffix _4. The
  // two records differ in both spacing and length, which the rows below depend on.
  const ExportedTrace a = Ramp(0, "A"), b = Record(3, "B", 500, 0, 2048, 0, 0, {10, 20});
  PlotModel model;
  model.SetTraces({&a, &b});
  model.SetVop(1000);  // VOP 0.5
  // Sample 2 lies at 2048 units: 31.25 ns, and 2.344 m at VOP 0.5. The ramp climbs one level every
  // four samples, so the value there is still 0. The measuring cursor at 65536 is 63488 units
  // further on, which gives the -72.657 m in the header.
  model.AddMarker(2);
  std::ostringstream out;
  WritePlotCsv(model, out);
  const std::string csv = out.str();
  EXPECT_NE(csv.find("# viewer VOP: 0.500, K 2.000 (Vop 1000)\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("# overlaid record: 4 B\n"), std::string::npos);
  EXPECT_NE(csv.find("# marker M1: 2.344 m, 31.25 ns, sample 0, from the measuring cursor -72.657 m, -968.76 ns\n"),
            std::string::npos);
  EXPECT_NE(csv.find("# viewer cursor distance: L = 75.001 m, dt = 1000.02 ns\n"), std::string::npos);
  const size_t header = csv.find("distance_m_1,time_ns_1,sample_1,distance_m_4,time_ns_4,sample_4\n");
  ASSERT_NE(header, std::string::npos);
  std::istringstream rows(csv.substr(header));
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(rows, line)) lines.push_back(line);
  // One heading line and as many rows as the longest record has samples.
  ASSERT_EQ(lines.size(), 1 + 1024u);
  EXPECT_EQ(lines[1], "0.000,0.000,0,0.000,0.000,10");
  // A row joins samples of the same number, not of the same distance: sample 1 is at 1024 units in
  // A but at 2048 in B, so each record needs its own distance and time columns.
  EXPECT_EQ(lines[2], "1.172,15.625,0,2.344,31.250,20");
  // The ended record leaves its three cells empty, so the row keeps six fields and the columns
  // stay aligned.
  EXPECT_EQ(lines[3], "2.344,31.250,0,,,");  // B has two samples only
}

TEST(ReportContent, SaysTheRecordTheSettingsTheVopAndTheCursorsInBothLanguages) {
  const ExportedTrace a = Ramp(0, "CABLE 7", 0, 65536), b = Ramp(1, "CABLE 8");
  PlotModel model;
  model.SetTraces({&a, &b});
  model.AddMarker(100);
  model.SetVop(VopCodeOf(0.66));
  const ReportFacts facts{"SN 0042", "2027-01-04", "RG-58 (solid PE)", "Drum 3\nlength checked"};
  // Gives the first field with this label. A missing one yields "(none)", so it cannot pass for a
  // field that is present but empty.
  const auto value = [](const ReportContent& report, const std::string& label) {
    for (const ReportField& field : report.fields)
      if (field.label == label) return field.value;
    return std::string("(none)");
  };
  const ReportContent english = MakeReport(model, facts, true);
  EXPECT_EQ(english.title, "Cable test report");
  EXPECT_EQ(value(english, "Record"), "1  CABLE 7");
  EXPECT_EQ(value(english, "Report date"), "2027-01-04");
  EXPECT_EQ(value(english, "Instrument serial number"), "SN 0042");
  // The range is turned into metres at the VOP chosen in the viewer, not at the record's own
  // 0.667, which would give about 200 m.
  EXPECT_EQ(value(english, "Range"), "198.02 m");  // 2^17 units at VOP 0.66
  EXPECT_EQ(value(english, "Pulse"), "125 ns");
  EXPECT_EQ(value(english, "Gain"), "12 dB");
  EXPECT_EQ(value(english, "Averaging"), "4 sweeps, 1 sub-sample");
  EXPECT_EQ(value(english, "VOP"), "0.660 (K 1.515), RG-58 (solid PE)");
  // The record keeps its own setting of 500, a factor of 1 / 1.5, whatever the viewer has chosen
  // since.
  EXPECT_EQ(value(english, "VOP when stored"), "0.667");
  EXPECT_EQ(value(english, "Between the cursors"), "L = 99.011 m   Δt = 1000.02 ns");
  EXPECT_EQ(value(english, "Overlaid record"), "2  CABLE 8");
  // The two cursors come first, measuring then zero, and the markers follow them.
  ASSERT_EQ(english.readings.size(), 3u);
  EXPECT_EQ(english.readings[0][0], "Measuring");
  EXPECT_EQ(english.readings[0][1], "99.011");
  EXPECT_EQ(english.readings[2][0], "M1");
  EXPECT_EQ(english.notes, "Drum 3\nlength checked");
  const ReportContent russian = MakeReport(model, facts, false);
  EXPECT_EQ(russian.title, "Протокол измерения кабеля");
  EXPECT_EQ(value(russian, "Диапазон"), "198.02 м");
  EXPECT_EQ(value(russian, "Усреднение"), "4 накопления, 1 отсчёт");
  EXPECT_EQ(russian.readings[1][0], "Нулевой");
}

TEST(CableLibrary, TheShippedLibraryReadsAndEveryEntryFitsTheInstrumentsCableTable) {
  std::vector<LibraryCable> read;
  std::string error;
  // The reader returns true on failure. The text is parsed here a second time to get at the error
  // message, which CableLibrary() does not hand out.
  EXPECT_FALSE(ReadCableLibrary(CableLibraryText(), read, error)) << error;
  const std::vector<LibraryCable>& cables = CableLibrary();
  ASSERT_EQ(cables.size(), read.size());
  ASSERT_GE(cables.size(), 25u);
  for (const LibraryCable& cable : cables) {
    char stored[kNameLength];
    Reason why;
    EXPECT_TRUE(NameFromUtf8(cable.tableName, stored, why)) << cable.tableName << ": " << Word(why, true);
    EXPECT_EQ(cable.vop, VopCodeOf(cable.factor)) << cable.name;
    // Pointers are compared, so the lookup must lead to this very entry: two cables sharing a
    // table name would fail here.
    EXPECT_EQ(FindLibraryCable(cable.tableName), &cable);
  }
  // What technicians look for first: telephone pairs by size with jelly or air, LAN, coax, power.
  for (const char* name : {"TEL 0.32 GEL", "TEL 0.4 GEL", "TEL 0.5 GEL", "TEL 0.64 GEL", "TEL 0.9 GEL", "TEL 0.32 AIR",
                           "TEL 0.9 AIR", "CAT5E", "CAT6", "RG-58", "RG-59", "RG-6", "RG-213", "LMR-400", "PE", "PTFE",
                           "FOAM PE", "POWER XLPE"})
    EXPECT_NE(FindLibraryCable(name), nullptr) << name;
  EXPECT_EQ(FindLibraryCable("RG-58")->vop, 515);
  // The lookup takes the Russian name as well as the table name, and both lead to the same entry.
  EXPECT_EQ(FindLibraryCable("Телефонная пара 0,4 мм, гидрофобная"), FindLibraryCable("TEL 0.4 GEL"));
}

TEST(CableLibrary, EveryCableTypeGivesItsImpedanceAndLossAsALineFileTakesThem) {
  for (const LibraryCable& cable : CableLibrary()) {
    // Entries of these two groups serve for their VOP alone and must carry neither impedance nor
    // loss. Every other group must have both.
    const bool typed = cable.group != "dielectric" && cable.group != "power";
    EXPECT_EQ(cable.impedanceOhm > 0, typed) << cable.name;
    EXPECT_EQ(cable.attenuationMhz > 0, typed) << cable.name;
    if (!typed) continue;
    // The entry as the line editors put it into a line's cable.
    const std::string text = "name = \"x\"\n[cable]\nvop = " + std::to_string(cable.vop) + "\nimpedance_ohm = " +
                             ShortestNumber(cable.impedanceOhm) + "\nattenuation_db_per_km = " +
                             ShortestNumber(cable.attenuationDbPerKm) + "\nattenuation_mhz = " +
                             ShortestNumber(cable.attenuationMhz) + "\n[[input1]]\nkind = \"open\"\nat_m = 100\n";
    LineFile file;
    std::string error;
    ASSERT_TRUE(ParseLineFile(text, "library", file, error)) << cable.name << ": " << error;
    // The comparison is exact, so the number's text has to read back as the very same double.
    EXPECT_EQ(file.Description.Cable.AttenuationMhz, cable.attenuationMhz) << cable.name;
  }
  // The figures the user's documents quote, and a thicker pair losing less.
  const auto loss = [](const char* name) { return FindLibraryCable(name)->attenuationDbPerKm; };
  EXPECT_EQ(loss("TEL 0.4 GEL"), 13.8);
  EXPECT_EQ(FindLibraryCable("TEL 0.4 GEL")->attenuationMhz, 0.3);
  // The tabled figure is per kilometre and 100 ft are 30.48 m, so the tolerance admits about 80.4
  // to 83.7 dB/km.
  EXPECT_NEAR(loss("RG-58") / 1000 * 30.48, 2.5, 0.05);  // dB per 100 ft
  EXPECT_EQ(FindLibraryCable("RG-58")->attenuationMhz, 30);
  EXPECT_EQ(FindLibraryCable("RG-6")->impedanceOhm, 75);
  // Must run from the thinnest pair to the thickest, since each is compared with the one before
  // it.
  const char* pairs[] = {"TEL 0.32 GEL", "TEL 0.4 GEL", "TEL 0.5 GEL", "TEL 0.64 GEL", "TEL 0.9 GEL"};
  for (size_t i = 1; i < std::size(pairs); ++i) EXPECT_LT(loss(pairs[i]), loss(pairs[i - 1])) << pairs[i];
}

TEST(CableLibrary, AnEntryWhoseSettingAndFactorDisagreeThatLacksANameOrWhoseLossIsUnfitIsRefused) {
  // Each text is refused with one exact message, which counts entries from 1. In the first, 1 /
  // 0.66 is 1.515, so the setting belonging to that factor is 515 and 500 contradicts it. In the
  // last, an impedance written as 0 is refused, although an entry may leave the impedance out
  // altogether, as the ones before it do.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"[[cable]]\ngroup='c'\nname='A'\nname_ru='А'\ntable_name='A'\nvop=0.66\nsetting=500\n",
       "cable library, entry 1: setting 500 is not vop 0.660000 (it is 515)"},
      {"[[cable]]\ngroup='c'\nname='A'\nname_ru='А'\nvop=0.66\nsetting=515\n",
       "cable library, entry 1: group, name, name_ru and table_name are all needed"},
      {"[[cable]]\ngroup='c'\nname='A'\nname_ru='А'\ntable_name='A'\nvop=1.5\nsetting=0\n",
       "cable library, entry 1: vop is a factor from 0.143 to 1"},
      {"title = 'no cables'\n", "cable library: no [[cable]] entries"},
      {"[[cable]]\ngroup='c'\nname='A'\nname_ru='А'\ntable_name='A'\nvop=0.66\nsetting=515\nattenuation_db_per_km=5\n",
       "cable library, entry 1: attenuation_db_per_km and attenuation_mhz go together: a loss holds at a frequency"},
      {"[[cable]]\ngroup='c'\nname='A'\nname_ru='А'\ntable_name='A'\nvop=0.66\nsetting=515\nattenuation_db_per_km=5000\n"
       "attenuation_mhz=1\n",
       "cable library, entry 1: attenuation_db_per_km is from 0 to 1000 dB/km, at 0.01 to 1000 MHz"},
      {"[[cable]]\ngroup='c'\nname='A'\nname_ru='А'\ntable_name='A'\nvop=0.66\nsetting=515\nimpedance_ohm=0\n",
       "cable library, entry 1: impedance_ohm is from 1 to 10000 ohm"},
  };
  for (const auto& c : cases) {
    std::vector<LibraryCable> cables;
    std::string error;
    EXPECT_TRUE(ReadCableLibrary(c.text, cables, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace varek
