// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/Numbers.h"

#include <locale.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace varek {
namespace {

// The C locale for the calling thread while it lives: conversions in it never see the user's
// decimal comma, and other threads keep their own.
class CNumbers {
 public:
  CNumbers() : previous_(uselocale(C())) {}
  ~CNumbers() { uselocale(previous_); }
  CNumbers(const CNumbers&) = delete;
  CNumbers& operator=(const CNumbers&) = delete;

 private:
  static locale_t C() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
  }
  locale_t previous_;
};

bool ReadInC(const std::string& text, double& value) {
  const CNumbers numbers;
  char* end = nullptr;
  const double read = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(read)) return false;
  value = read;
  return true;
}

}  // namespace

std::string FormatNumber(const char* format, ...) {
  const CNumbers numbers;
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  char text[128];
  const int length = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::string out;
  if (length < 0) {
    va_end(again);
    return out;
  }
  if (static_cast<size_t>(length) < sizeof text) {
    out.assign(text, static_cast<size_t>(length));
  } else {
    out.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(out.data(), out.size(), format, again);
    out.pop_back();
  }
  va_end(again);
  return out;
}

std::string ShortestNumber(double value) {
  const CNumbers numbers;
  char text[48];
  // As a person writes it: the fewest decimals that read back as the value ("100", "0.75")...
  for (int decimals = 0; decimals <= 17; ++decimals) {
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    if (std::strtod(text, nullptr) == value) return text;
  }
  // ...and the exponent form only for what fixed notation cannot hold.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

bool ReadTypedNumber(std::string_view text, double& value) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::string number(text);
  // One decimal mark at most, a point or a comma: "1,234.5" is no number a person can mean one way.
  if (number.find_first_of(".,") != number.find_last_of(".,")) return false;
  for (char& c : number)
    if (c == ',') c = '.';
  const size_t digits = number.front() == '-' ? 1 : 0;
  if (number.size() == digits || number.find_first_not_of("0123456789.", digits) != std::string::npos) return false;
  if (number.find_first_of("0123456789") == std::string::npos) return false;
  return ReadInC(number, value);
}

}  // namespace varek
