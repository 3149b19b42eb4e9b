// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BusiestKindLine.h"

#include <cstdlib>
#include <string>

#include "line/LineFile.h"

namespace varek::test {

// Composes the line as line-file text and lets ParseLineFile turn it into events, adding to each
// kind the keys chosen for it below. The seven kinds take nine turns each, up to 18900 m. A parse
// error aborts, so no caller measures a half-built line.
LineData BusiestKindLine() {
  const char* kinds[] = {"series", "water", "bridged_tap", "resistive", "split", "cable_change", "load_coil"};
  std::string text = "name = \"Busiest by kind\"\nnoise = 3\n[cable]\nattenuation_db_per_km = 2\n";
  for (int i = 0; i < 63; ++i) {
    const std::string kind = kinds[i % 7];
    text += "[[input1]]\nkind = \"" + kind + "\"\nat_m = " + std::to_string(300 * (i + 1)) + "\n";
    if (kind == "series" || kind == "resistive") text += "resistance_ohm = 500\n";
    if (kind == "water" || kind == "split" || kind == "bridged_tap") text += "length_m = 40\n";
    // Changes come at i = 5, 12, 19 and so on, giving 105, 95, 100 ohm in rotation, so
    // neighbouring changes differ.
    if (kind == "cable_change") text += "impedance_ohm = " + std::to_string(95 + i % 3 * 5) + "\n";
  }
  text += "[[input1]]\nkind = \"open\"\nat_m = 19500\n";
  LineFile file;
  std::string error;
  if (!ParseLineFile(text, "busiest", file, error)) std::abort();
  return file.Line;
}

}  // namespace varek::test
