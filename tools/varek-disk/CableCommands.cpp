// SPDX-License-Identifier: GPL-3.0-or-later
#include "CableCommands.h"

#include <cstdio>
#include <ostream>

#include "CableLibrary.h"
#include "ImageEdit.h"
#include "PlotModel.h"
#include "PlotNumbers.h"

namespace varek {

namespace {

// Puts one cable into an image's cable table, taken from the built-in library or from typed
// values, and prints that library as aligned columns; both functions return the program's exit
// code.
constexpr int kDone = 0, kRefused = 1;

}  // namespace

int AddCable(const DiskArguments& options, std::ostream& out, std::ostream& err) {
  // A library cable supplies both name and code; the typed name and VOP count only when none is
  // found.
  const LibraryCable* cable = FindLibraryCable(options.library);
  const std::string name = cable != nullptr ? cable->tableName : options.name;
  const uint16_t vop = cable != nullptr ? cable->vop : VopCodeOf(options.vop);
  Reason why;
  // True means failure, with the reason in `why`.
  if (AddCableToImage(options.image, name, vop, why)) {
    err << "varek-disk: " << Word(why, true) << "\n";
    return kRefused;
  }
  out << options.image << ": added cable " << name << ", VOP " << Fixed(VelocityFactorOf(vop), 3) << " (Vop " << vop
      << ")\n";
  return kDone;
}

int ListCableLibrary(std::ostream& out) {
  out << "table name        VOP   Vop  cable\n";
  for (const LibraryCable& cable : CableLibrary()) {
    std::string name = cable.tableName;
    // The table names are at most 14 characters, some of them Cyrillic (two bytes each).
    size_t shown = 0;
    // Skips UTF-8 continuation bytes, so 14 Cyrillic letters in 28 bytes count as 14 and get 2
    // blanks.
    for (unsigned char c : name) shown += (c & 0xC0) != 0x80;
    name.append(shown < 16 ? 16 - shown : 1, ' ');
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "%5u", cable.vop);
    out << name << "  " << Fixed(cable.factor, 2) << "  " << numbers << "  " << cable.name << "\n";
  }
  return kDone;
}

}  // namespace varek
