// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bits of one value as another type of the same size. std::bit_cast where the library has it;
// the browser build's library does not, and a copy of the bytes is what it does.
#include <cstring>
#include <type_traits>

namespace varek {

template <typename To, typename From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace varek
