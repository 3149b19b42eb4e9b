// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "io/Cp1251.h"

namespace varek {
namespace {

// Checks that _cp text literals become one CP1251 byte per character and that the byte and Unicode
// conversions undo each other, giving -1 where CP1251 has no such character.
TEST(Cp1251, LiteralsConvertAtCompileTimeToSingleBytes) {
  EXPECT_STREQ("Выход"_cp, "\xC2\xFB\xF5\xEE\xE4");
  EXPECT_EQ(std::strlen("Ёё №"_cp), 4u);
  EXPECT_STREQ("Ёё №"_cp, "\xA8\xB8 \xB9");
  EXPECT_STREQ("Offset \x18\x19"_cp, "Offset \x18\x19");
}

TEST(Cp1251, EveryDefinedByteRoundTripsThroughUnicode) {
  for (int b = 0; b < 256; ++b) {
    // CP1251 assigns no character to 0x98.
    if (b == 0x98) continue;
    EXPECT_EQ(UnicodeToCp1251(Cp1251ToUnicode(static_cast<uint8_t>(b))), b) << b;
  }
  EXPECT_EQ(UnicodeToCp1251(U'€'), 0x88);
  EXPECT_EQ(UnicodeToCp1251(U'中'), -1);
}

}  // namespace
}  // namespace varek
