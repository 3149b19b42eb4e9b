// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cable library shipped with the program (resources/cables.toml, built into it): velocity factors
// by dielectric and by cable type, each as a factor and as the instrument's shortening code, and a
// cable type's impedance and loss.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varek {

struct LibraryCable {
  std::string group;      // dielectric, telephone, data, coax, power
  std::string name;       // English
  std::string nameRu;     // Russian
  std::string tableName;  // as it goes into the instrument's cable table
  double factor = 0;      // the VOP, 0.143..1
  uint16_t vop = 0;       // the instrument's setting: K = 1 + vop / 1000
  // A cable type's line values, as a line file's [cable] takes them; 0 where the entry gives none
  // (a dielectric alone has neither).
  double impedanceOhm = 0;
  double attenuationDbPerKm = 0;  // each way, at attenuationMhz
  double attenuationMhz = 0;
};

// Reads a library's text. True on failure, with `error` (in English: the library is the program's
// own data) naming the entry.
bool ReadCableLibrary(std::string_view text, std::vector<LibraryCable>& cables, std::string& error);

// The text of the library built into the program, and its entries, read once.
std::string_view CableLibraryText();
const std::vector<LibraryCable>& CableLibrary();

// The entry of the built-in library with `name` as its English, Russian or table name; null if none.
const LibraryCable* FindLibraryCable(const std::string& name);

}  // namespace varek
