// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument's texts are single-byte CP1251 strings. Sources write them readably in UTF-8 with
// the _cp suffix ("Выход"_cp); the conversion runs at compile time, so the program holds exactly the
// bytes the instrument counts, centres and copies. A character CP1251 lacks fails the build.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varek {

// Unicode code points of CP1251 bytes 0x80..0xBF (0 where the code page leaves a byte undefined).
// Bytes 0xC0..0xFF are А..я (U+0410..U+044F); bytes below 0x80 are ASCII.
inline constexpr std::array<char16_t, 64> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// The Unicode code point of one CP1251 byte (0 for the one undefined byte, 0x98).
constexpr char32_t Cp1251ToUnicode(uint8_t byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return static_cast<char32_t>(0x0410 + (byte - 0xC0));
  return kCp1251High[byte - 0x80];
}

// The CP1251 byte of a code point, or -1 when the code page has none.
constexpr int UnicodeToCp1251(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(0xC0 + (cp - 0x0410));
  for (int i = 0; i < 64; ++i)
    if (kCp1251High[i] != 0 && kCp1251High[i] == cp) return 0x80 + i;
  return -1;
}

// UTF-8 for people and tools: one code point, and a whole CP1251 text.
std::string CodePointToUtf8(char32_t cp);
std::string Cp1251ToUtf8(std::string_view text);

namespace detail {

template <std::size_t N>
struct Utf8Literal {
  char bytes[N];
  consteval Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
};

// Converts a zero-terminated UTF-8 literal to CP1251. The result has the literal's capacity (never
// less than needed); the zero terminator marks its length. Invalid input is a compile-time error.
template <std::size_t N>
consteval std::array<char, N> Utf8ToCp1251(const Utf8Literal<N>& text) {
  std::array<char, N> out{};
  std::size_t in = 0, at = 0;
  while (in + 1 < N) {
    const auto lead = static_cast<unsigned char>(text.bytes[in]);
    char32_t cp = 0;
    std::size_t extra = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1Fu, extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0Fu, extra = 2;
    } else {
      throw "text is not UTF-8 or has a character beyond CP1251";
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text.bytes[in + k]);
      if ((next & 0xC0) != 0x80) throw "text is not valid UTF-8";
      cp = (cp << 6) | (next & 0x3Fu);
    }
    const int byte = UnicodeToCp1251(cp);
    if (byte < 0) throw "text has a character that CP1251 does not have";
    out[at++] = static_cast<char>(byte);
    in += 1 + extra;
  }
  return out;
}

template <Utf8Literal L>
inline constexpr auto kCp1251Text = Utf8ToCp1251(L);

}  // namespace detail

inline namespace literals {
// "Выход"_cp: a pointer to the zero-terminated CP1251 bytes of the text.
template <detail::Utf8Literal L>
constexpr const char* operator""_cp() {
  return detail::kCp1251Text<L>.data();
}
}  // namespace literals

}  // namespace varek
