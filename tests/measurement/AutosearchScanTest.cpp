// SPDX-License-Identifier: GPL-3.0-or-later
// The autosearch on lines it was never tuned to: a fault of every kind and strength, then the end,
// at places from 25 m to 24 km, open or short, on either input; round lengths at the edges of the
// ranges; and lines whose only reflection the converter cannot tell from the line at rest.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "line/LineFile.h"
#include "line/LineModel.h"
#include "measurement/Autosearch.h"
#include "measurement/Parameters.h"
#include "measurement/PulseFrontCalibration.h"
#include "settings/Defaults.h"
#include "support/BareInstrument.h"
#include "support/TrainingLines.h"

namespace varek {
namespace {

// A fault as a line file gives it (the TOML of one [[input1]] table without its position).
struct Fault {
  const char* what;
  const char* fields;
  double extent;  // metres past its place where it still reflects (a tap's end, a stretch's far side)
};

const Fault kFaults[] = {
    {"series 30 ohm", "kind = \"series\"\nresistance_ohm = 30\n", 0},
    {"series 150 ohm", "kind = \"series\"\nresistance_ohm = 150\n", 0},
    {"resistive 1000 ohm", "kind = \"resistive\"\nresistance_ohm = 1000\n", 0},
    {"resistive 100 ohm", "kind = \"resistive\"\nresistance_ohm = 100\n", 0},
    {"cable change to 120 ohm", "kind = \"cable_change\"\nimpedance_ohm = 120\n", 0},
    {"cable change to 75 ohm", "kind = \"cable_change\"\nimpedance_ohm = 75\n", 0},
    {"bridged tap of 60 m", "kind = \"bridged_tap\"\nlength_m = 60\n", 60},
    {"water over 20 m", "kind = \"water\"\nlength_m = 20\n", 20},
};
const Fault kLongTap{"bridged tap of 100 m", "kind = \"bridged_tap\"\nlength_m = 100\n", 100};

LineData LineWith(const Fault& fault, double faultMetres, const char* end, double endMetres) {
  char text[512];
  std::snprintf(text, sizeof text,
                "name = \"scan\"\n[cable]\nimpedance_ohm = 100\n[[input1]]\n%sat_m = %.3f\n[[input1]]\nkind = \"%s\"\nat_m = %.3f\n",
                fault.fields, faultMetres, end, endMetres);
  LineFile file;
  std::string error;
  EXPECT_TRUE(ParseLineFile(text, "scan", file, error)) << error << "\n" << text;
  return file.Line;
}

struct Reading {
  bool found = false;
  uint8_t range = 0;
  int32_t cursorColumn = 0;
  int32_t frontColumn = 0;
};

// The autosearch as the mode menu runs it on `input`, and the column of the front of an event at
// line time `start` at the range it chose.
Reading Autosearch(const LineData& line, uint8_t input, int64_t start) {
  test::BareInstrument bare;
  Instrument& ins = bare.ins;
  LoadDefaults(ins);
  SetRangeLimits(ins);
  ConnectLine(ins, line);
  SelectInput(ins, input);
  PulseFrontCalibration(ins);
  Reading reading;
  reading.found = !SearchLineEnd(ins);
  reading.range = ins.Range;
  const int64_t units = int64_t{1} << (ins.Range - 7);
  reading.cursorColumn = static_cast<int32_t>(ins.MeasuringCursor / units);
  reading.frontColumn = static_cast<int32_t>((start - ins.PulseFront + ins.PulseShift + units - 1) / units);
  return reading;
}

// The cursor on one of the two columns before the end's front, or on the first column past the front:
// a sample holds what came back over its step, so where the front begins late in that column's step
// the sample there holds too little of it to tell from rest. The cursor stands less than a column
// past the front then, never further.
bool JustBefore(const Reading& r) {
  return r.found && r.cursorColumn >= r.frontColumn - 2 && r.cursorColumn <= r.frontColumn && r.frontColumn <= 127;
}

std::string Describe(const Reading& r) {
  if (!r.found) return "End is not found";
  return "range " + std::to_string(r.range) + " cursor column " + std::to_string(r.cursorColumn) + " front column " +
         std::to_string(r.frontColumn);
}

struct Cell {
  const Fault* fault;
  double faultMetres, endMetres;
  const char* end;
  uint8_t input;
};

// A fault, then the end, at places spread over every range (and the places the two grids of a
// joint before an end that a trainer picks).
std::vector<Cell> Cells() {
  std::vector<Cell> cells;
  const double faultPlaces[] = {25, 45, 80, 140, 260, 480, 900, 1700, 3100, 5800, 11000, 19000};
  const double gaps[] = {0.35, 1.0, 2.5};  // the end past the fault, in parts of the fault's distance plus 60 m
  uint8_t input = 0;
  for (const Fault& fault : kFaults)
    for (const double at : faultPlaces)
      for (const double gap : gaps)
        for (const char* end : {"open", "short"}) {
          const double endAt = at + fault.extent + 60 + gap * at;
          if (endAt > 24000) continue;
          cells.push_back({&fault, at, endAt, end, input});
          input ^= 1;
        }
  // The lines of the report that found the autosearch naming a joint, a tap's end or a cable change.
  cells.push_back({&kFaults[0], 1200, 2000, "open", 0});
  cells.push_back({&kLongTap, 900, 1800, "open", 1});
  cells.push_back({&kFaults[4], 1000, 1800, "short", 0});
  for (double joint = 300; joint <= 1700; joint += 200)
    for (double endAt = 1650; endAt <= 3200; endAt += 225)
      for (const char* end : {"open", "short"})
        if (endAt > joint) cells.push_back({&kFaults[0], joint, endAt, end, input}), input ^= 1;
  for (double joint = 20; joint <= 130; joint += 22)
    for (double endAt = 90; endAt <= 250; endAt += 20)
      for (const char* end : {"open", "short"})
        if (endAt > joint + 30) cells.push_back({&kFaults[0], joint, endAt, end, input}), input ^= 1;
  return cells;
}

// Cells no screen resolves: every pulse the instrument has lasts over 70 m of this cable, and these
// ends begin under a fault's pulse that itself begins on the probe pulse's tail.
struct Unresolved {
  const char* fault;
  double faultMetres, endMetres;
  const char* why;
  const char* end = nullptr;  // "open" or "short" alone; either when not given
};
const Unresolved kUnresolved[] = {
    {"series 150 ohm", 25, 93.75, "the short begins 69 m into the pulse of a joint on the probe's tail"},
    {"series 150 ohm", 25, 110, "the short begins where the joint's pulse ends on the probe's tail"},
    {"bridged tap of 60 m", 25, 170, "the short begins within a column of where the tap's far end stops"},
    {"bridged tap of 60 m", 80, 228, "the short begins within two columns of where the tap's far end stops"},
    {"water over 20 m", 25, 113.75, "the end begins where the wet stretch's far side stops"},
    // A fault before the end sends the end back again and again, one fault-to-end spacing apart. The
    // search predicts the first of these ghosts from the screens' readings; where the coarse screens
    // read one taller than the prediction allows, or the ghost is a second one (two spacings on), it
    // names that ghost. Cursor column / the end's front column as the search shows them.
    {"series 150 ohm", 25, 147.5, "the short's ghosts, +0.43 of each other, on the probe's tail: 13 / 3", "short"},
    {"series 150 ohm", 45, 150, "the short's first ghost, read taller than predicted: 79 / 48", "short"},
    {"series 150 ohm", 80, 168, "the short's second ghost: 113 / 54", "short"},
    {"series 150 ohm", 1700, 2355, "the short's first ghost, read taller than predicted: 120 / 95", "short"},
    {"series 150 ohm", 3100, 4245, "the short's first ghost, under a pulse as long as the spacing: 29 / 22", "short"},
    {"resistive 100 ohm", 25, 110, "the end begins under the fault's pulse on the probe's tail: not found", "open"},
    {"resistive 100 ohm", 45, 120.75, "the end begins under the fault's pulse on the probe's tail: not found", "open"},
    {"resistive 100 ohm", 45, 150, "the end's first ghost, read taller than predicted: 79 / 48", "open"},
    {"resistive 100 ohm", 80, 168, "the end's second ghost: 113 / 54", "open"},
    {"resistive 100 ohm", 140, 249, "the end's second ghost: 77 / 40", "open"},
    {"cable change to 120 ohm", 45, 120.75, "the short begins under the change's pulse on the probe's tail: not found", "short"},
    {"cable change to 75 ohm", 140, 249, "the short's first ghost, read taller than predicted: 28 / 20", "short"},
    {"cable change to 75 ohm", 1700, 2355, "the short's second ghost: 39 / 24", "short"},
    {"water over 20 m", 45, 170, "the end's second ghost off the stretch: 63 / 28", "open"},
    {"water over 20 m", 80, 188, "the end's second ghost off the stretch: 119 / 61", "open"},
    {"series 30 ohm", 20, 110, "the short's second ghost, the joint on the probe's tail: 95 / 36", "short"},
    // A 60 m tap rings every 60 m and sends the end back once more 60 m after it; every pulse of these
    // ranges lasts longer than 60 m, so the train, the end and its second arrival merge into one.
    {"bridged tap of 60 m", 25, 207.5, "the end inside the tap's train: 6 / 17", "short"},
    {"bridged tap of 60 m", 45, 180.75, "the end inside the tap's train on the probe's tail: not found", "open"},
    {"bridged tap of 60 m", 45, 210, "the end inside the tap's train: 72 or 65 / 68"},
    {"bridged tap of 60 m", 140, 309, "the end inside the tap's train: 114 or 95 / 99"},
    {"bridged tap of 60 m", 140, 400, "the end inside the tap's train: not found", "open"},
    {"bridged tap of 60 m", 480, 768, "the end inside the tap's train: 116 / 123", "open"},
    {"bridged tap of 60 m", 480, 1080, "the end ten tap lengths past the junction, where the train arrives: 48 / 87", "open"},
    {"bridged tap of 60 m", 900, 1335, "the end's second arrival through the tap: 111 / 107", "open"},
    {"bridged tap of 60 m", 900, 1920, "the end's second arrival through the tap: 84 / 77"},
};

bool IsUnresolved(const Cell& c) {
  for (const Unresolved& u : kUnresolved)
    if (std::string(u.fault) == c.fault->what && u.faultMetres == c.faultMetres && u.endMetres == c.endMetres &&
        (!u.end || std::string(u.end) == c.end))
      return true;
  return false;
}

TEST(AutosearchScan, FindsTheEndPastAFaultOfEveryKindAtEveryPlace) {
  const std::vector<Cell> cells = Cells();
  int unresolved = 0;
  for (const Cell& c : cells) {
    const Reading r = Autosearch(LineWith(*c.fault, c.faultMetres, c.end, c.endMetres), c.input,
                                 LineTimeAtMetres(c.endMetres, 500));
    if (IsUnresolved(c)) {
      ++unresolved;
      continue;
    }
    EXPECT_TRUE(JustBefore(r)) << c.fault->what << " at " << c.faultMetres << " m, " << c.end << " end at "
                               << c.endMetres << " m, input " << int(c.input) + 1 << ": " << Describe(r);
  }
  EXPECT_LT(unresolved * 100, 6 * static_cast<int>(cells.size()));
}

// The pulse comes back again past the end from going once more between two reflections: the end is
// the end whatever arrives after it, and a real end where a multiple would arrive stays the end.
TEST(AutosearchScan, FindsTheEndAmongTheMultiplesOfWhatComesBefore) {
  struct Case {
    const char* what;
    const char* events;  // the [[input1]] tables after a 100 ohm cable (and its loss)
    double endMetres;
  };
  const Case cases[] = {
      {"20 ohm across at 300 m, open at 500 m, its ghosts at 700 and 900 m",
       "kind = \"resistive\"\nat_m = 300\nresistance_ohm = 20\n[[input1]]\nkind = \"open\"\nat_m = 500\n", 500},
      {"a 100 m tap at 300 m, open at 1000 m, its second arrival at 1100 m",
       "kind = \"bridged_tap\"\nat_m = 300\nlength_m = 100\n[[input1]]\nkind = \"open\"\nat_m = 1000\n", 1000},
      {"a cable change at 500 m and back at 1000 m, open at 1500 m where their multiple arrives",
       "kind = \"cable_change\"\nat_m = 500\nimpedance_ohm = 120\n[[input1]]\nkind = \"cable_change\"\nat_m = 1000\n"
       "impedance_ohm = 100\n[[input1]]\nkind = \"open\"\nat_m = 1500\n",
       1500},
      {"30 ohm joints at 100 and 200 m, open at 300 m where their multiple arrives",
       "kind = \"series\"\nat_m = 100\nresistance_ohm = 30\n[[input1]]\nkind = \"series\"\nat_m = 200\n"
       "resistance_ohm = 30\n[[input1]]\nkind = \"open\"\nat_m = 300\n",
       300},
      {"100 ohm across at 100 and 200 m, short at 300 m where their multiple arrives",
       "kind = \"resistive\"\nat_m = 100\nresistance_ohm = 100\n[[input1]]\nkind = \"resistive\"\nat_m = 200\n"
       "resistance_ohm = 100\n[[input1]]\nkind = \"short\"\nat_m = 300\n",
       300},
      {"two weak faults at 400 and 800 m, a strong open end at 1200 m",
       "kind = \"resistive\"\nat_m = 400\nresistance_ohm = 1000\n[[input1]]\nkind = \"resistive\"\nat_m = 800\n"
       "resistance_ohm = 1000\n[[input1]]\nkind = \"open\"\nat_m = 1200\n",
       1200},
      {"100 ohm across at 1000 m, open at twice its distance",
       "kind = \"resistive\"\nat_m = 1000\nresistance_ohm = 100\n[[input1]]\nkind = \"open\"\nat_m = 2000\n", 2000},
      {"100 ohm across at 1000 m, open at twice its distance, 3 dB/km",
       "kind = \"resistive\"\nat_m = 1000\nresistance_ohm = 100\n[[input1]]\nkind = \"open\"\nat_m = 1980\n", 1980},
      {"20 ohm across at 600 m, short at twice its distance",
       "kind = \"resistive\"\nat_m = 600\nresistance_ohm = 20\n[[input1]]\nkind = \"short\"\nat_m = 1200\n", 1200},
  };
  for (const Case& c : cases) {
    const bool lossy = std::string(c.what).find("dB/km") != std::string::npos;
    const std::string text = std::string("name = \"multiples\"\n[cable]\nimpedance_ohm = 100\n") +
                             (lossy ? "attenuation_db_per_km = 3\n" : "") + "[[input1]]\n" + c.events;
    LineFile file;
    std::string error;
    ASSERT_TRUE(ParseLineFile(text, "multiples", file, error)) << error;
    const Reading r = Autosearch(file.Line, 0, LineTimeAtMetres(c.endMetres, 500));
    EXPECT_TRUE(JustBefore(r)) << c.what << ": " << Describe(r);
  }
}

// Round lengths a trainer picks fall on the edge of a range's columns: one strong open end at each,
// and beside them.
TEST(AutosearchScan, FindsARoundLengthAtTheEdgeOfARange) {
  for (const double metres : {198.0, 199.0, 200.0, 201.0, 3170.0, 3190.0, 3200.0, 3210.0}) {
    char text[128];
    std::snprintf(text, sizeof text, "name = \"end\"\n[[input1]]\nkind = \"open\"\nat_m = %.0f\n", metres);
    LineFile file;
    std::string error;
    ASSERT_TRUE(ParseLineFile(text, "end", file, error)) << error;
    const Reading r = Autosearch(file.Line, 0, LineTimeAtMetres(metres, 500));
    EXPECT_TRUE(JustBefore(r)) << metres << " m: " << Describe(r);
  }
}

// A reflection of one converter step is the line at rest as the converter rounds it: no end. Two
// steps are one.
TEST(AutosearchScan, AOneStepReflectionIsNoEnd) {
  for (const int32_t amplitude : {1, -1, 2, -2}) {
    const LineData line = test::SingleEndLine(3000, amplitude);
    const Reading r = Autosearch(line, 0, test::LineTimeAt(3000));
    if (amplitude == 1 || amplitude == -1)
      EXPECT_FALSE(r.found) << amplitude << ": " << Describe(r);
    else
      EXPECT_TRUE(JustBefore(r)) << amplitude << ": " << Describe(r);
  }
}

}  // namespace
}  // namespace varek
