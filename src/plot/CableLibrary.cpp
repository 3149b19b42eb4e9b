// SPDX-License-Identifier: GPL-3.0-or-later
#include "CableLibrary.h"

#include <cmath>
// The library is read without exceptions, as the line files are.
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

#include "CableLibraryText.h"
#include "PlotModel.h"

namespace varek {

namespace {

// Reads cable entries from TOML text, checks them and finds them by name. ReadCableLibrary takes
// the entries in order and stops at the first that breaks a rule; Refuse words the error, counting
// entries from 1, and returns true, which means failure here, so a check can return it directly.
// CableLibrary runs that reading over the built-in text, and FindLibraryCable searches the result.
bool Refuse(std::string& error, size_t entry, const std::string& why) {
  error = "cable library, entry " + std::to_string(entry + 1) + ": " + why;
  return true;
}

}  // namespace

bool ReadCableLibrary(std::string_view text, std::vector<LibraryCable>& cables, std::string& error) {
  cables.clear();
  toml::parse_result parsed = toml::parse(text);
  if (!parsed) {
    error = "cable library: " + std::string(parsed.error().description());
    return true;
  }
  const toml::array* entries = parsed.table()["cable"].as_array();
  if (entries == nullptr) return error = "cable library: no [[cable]] entries", true;
  for (size_t i = 0; i < entries->size(); ++i) {
    const toml::table* entry = entries->get(i)->as_table();
    if (entry == nullptr) return Refuse(error, i, "not a table");
    LibraryCable cable;
    cable.group = (*entry)["group"].value_or(std::string());
    cable.name = (*entry)["name"].value_or(std::string());
    cable.nameRu = (*entry)["name_ru"].value_or(std::string());
    cable.tableName = (*entry)["table_name"].value_or(std::string());
    cable.factor = (*entry)["vop"].value_or(0.0);
    // -1 stands for a missing setting: VopCodeOf returns an unsigned code, so it can never match
    // and the entry is refused below.
    const int64_t setting = (*entry)["setting"].value_or(int64_t{-1});
    if (cable.name.empty() || cable.nameRu.empty() || cable.tableName.empty() || cable.group.empty())
      return Refuse(error, i, "group, name, name_ru and table_name are all needed");
    // Written as a negation so that NaN fails too. 1/7 is K = 7, code 6000, the most VopCodeOf
    // gives, so its clamp alters no factor accepted here.
    if (!(cable.factor >= 1.0 / 7 && cable.factor <= 1)) return Refuse(error, i, "vop is a factor from 0.143 to 1");
    if (setting != VopCodeOf(cable.factor))
      return Refuse(error, i, "setting " + std::to_string(setting) + " is not vop " + std::to_string(cable.factor) +
                                  " (it is " + std::to_string(VopCodeOf(cable.factor)) + ")");
    cable.vop = static_cast<uint16_t>(setting);
    cable.impedanceOhm = (*entry)["impedance_ohm"].value_or(0.0);
    cable.attenuationDbPerKm = (*entry)["attenuation_db_per_km"].value_or(0.0);
    cable.attenuationMhz = (*entry)["attenuation_mhz"].value_or(0.0);
    // Asks for the key, not the value: an absent impedance stays 0, but one of a wrong type also
    // reads as 0 and is refused.
    if (entry->contains("impedance_ohm") && !(cable.impedanceOhm >= 1 && cable.impedanceOhm <= 10000))
      return Refuse(error, i, "impedance_ohm is from 1 to 10000 ohm");
    if (entry->contains("attenuation_db_per_km") != entry->contains("attenuation_mhz"))
      return Refuse(error, i, "attenuation_db_per_km and attenuation_mhz go together: a loss holds at a frequency");
    if (entry->contains("attenuation_db_per_km") &&
        !(cable.attenuationDbPerKm > 0 && cable.attenuationDbPerKm <= 1000 && cable.attenuationMhz >= 0.01 &&
          cable.attenuationMhz <= 1000))
      return Refuse(error, i, "attenuation_db_per_km is from 0 to 1000 dB/km, at 0.01 to 1000 MHz");
    cables.push_back(std::move(cable));
  }
  return false;
}

std::string_view CableLibraryText() { return kCableLibraryText; }

// Built on the first call and unchanged afterwards, so the pointers FindLibraryCable returns hold
// for the rest of the run.
const std::vector<LibraryCable>& CableLibrary() {
  static const std::vector<LibraryCable> library = [] {
    std::vector<LibraryCable> cables;
    std::string error;
    ReadCableLibrary(kCableLibraryText, cables, error);  // the tests read it without fault
    return cables;
  }();
  return library;
}

// Names are compared exactly; where entries share one, the earliest wins.
const LibraryCable* FindLibraryCable(const std::string& name) {
  for (const LibraryCable& cable : CableLibrary())
    if (cable.name == name || cable.nameRu == name || cable.tableName == name) return &cable;
  return nullptr;
}

}  // namespace varek
