// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Multi-byte numbers in the image: big-endian everywhere but the shutdown backup set.
#include <cstdint>

namespace varek {

// Converts 16- and 32-bit numbers to and from byte sequences by shifting and indexing single
// bytes, so the result depends neither on the host's own byte order nor on the pointer's
// alignment.
enum class ByteOrder : uint8_t { Big, Little };

inline void Put16(uint8_t* at, uint16_t value, ByteOrder order) {
  const auto high = static_cast<uint8_t>(value >> 8), low = static_cast<uint8_t>(value);
  at[0] = order == ByteOrder::Big ? high : low;
  at[1] = order == ByteOrder::Big ? low : high;
}

inline void Put32(uint8_t* at, uint32_t value, ByteOrder order) {
  for (int i = 0; i < 4; ++i) {
    // For 0x11223344, Big shifts by 24, 16, 8, 0 and stores 11 22 33 44; Little shifts by 0, 8,
    // 16, 24 and stores 44 33 22 11.
    const int shift = order == ByteOrder::Big ? 24 - 8 * i : 8 * i;
    at[i] = static_cast<uint8_t>(value >> shift);
  }
}

inline uint16_t Get16(const uint8_t* at, ByteOrder order) {
  return order == ByteOrder::Big ? static_cast<uint16_t>(at[0] << 8 | at[1])
                                 : static_cast<uint16_t>(at[1] << 8 | at[0]);
}

inline uint32_t Get32(const uint8_t* at, ByteOrder order) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | at[order == ByteOrder::Big ? i : 3 - i];
  return value;
}

}  // namespace varek
