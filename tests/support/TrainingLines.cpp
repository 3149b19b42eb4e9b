// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TrainingLines.h"

#include <cstdio>
#include <stdexcept>

namespace varek::test {

// The cast drops any fraction of a time unit, so tests comparing times should get them from here
// too.
int32_t LineTimeAt(double metres) {
  return static_cast<int32_t>(LineTimeAtMetres(metres, 500));
}

// The name shows whole metres while the event keeps the exact distance: 300.4 is named "End at 300
// m". snprintf cuts a name too long for the field.
LineData SingleEndLine(double metres, int32_t amplitude) {
  LineData line = FactoryLine();
  std::snprintf(line.Name, sizeof line.Name, "End at %.0f m", metres);
  for (InputLine& input : line.Inputs) {
    // A count of 2 keeps the factory line's event 0, the probe echo, and replaces event 1;
    // whatever the factory line holds beyond that is no longer counted.
    input.Count = 2;
    input.Events[1] = {LineTimeAt(metres), amplitude};
  }
  return line;
}

// Only the count of the chosen input changes, which leaves event 0 in use; the other input stays
// as in the factory line. `input` is used as an index unchecked.
LineData UnpluggedLine(int input) {
  LineData line = FactoryLine();
  line.Inputs[input].Count = 1;
  return line;
}

namespace {

// An exception lets the helpers return a value and still fail the calling test, with the reader's
// own message.
LineFile ReadOrThrow(const std::string& path) {
  LineFile file;
  std::string error;
  if (!ReadLineFile(path, file, error)) throw std::runtime_error(error);
  return file;
}

}  // namespace

LineFile ShippedLine(const std::string& name) { return ReadOrThrow(std::string(VAREK_LINES_DIR) + "/" + name); }

LineFile AmplitudeLine(const std::string& name) {
  return ReadOrThrow(std::string(VAREK_AMPLITUDE_LINES_DIR) + "/" + name);
}

// The line goes through the parser instead of being filled in by hand, so it follows the same
// rules as a line file. Input 1 carries seven faults from 120 to 1800 m; input 2 has two, on a
// cable of 120 ohm.
LineData EveryKindLine() {
  LineFile file;
  std::string error;
  const char* text = R"(name = "Every kind"
noise = 3
[cable]
impedance_ohm = 100
attenuation_db_per_km = 1.5
[cable.input2]
impedance_ohm = 120
[[input1]]
kind = "series"
at_m = 120
resistance_ohm = 40
[[input1]]
kind = "water"
at_m = 260
length_m = 30
[[input1]]
kind = "bridged_tap"
at_m = 400
length_m = 150
[[input1]]
kind = "resistive"
at_m = 480
resistance_ohm = 300
[[input1]]
kind = "split"
at_m = 700
length_m = 60
impedance_ohm = 140
[[input1]]
kind = "cable_change"
at_m = 900
impedance_ohm = 75
vop = 620
attenuation_db_per_km = 3
[[input1]]
kind = "load_coil"
at_m = 1800
[[input2]]
kind = "resistive"
at_m = 300
resistance_ohm = 50
[[input2]]
kind = "short"
at_m = 650
)";
  // The text comes from memory; the file name is only handed along with it.
  if (!ParseLineFile(text, "every-kind.toml", file, error)) throw std::runtime_error(error);
  return file.Line;
}

}  // namespace varek::test
