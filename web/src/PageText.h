// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts handed from the core to the page: JSON strings, reasons in both languages, and the one buffer
// a returned text lives in until the next call.
#include <string>

#include "Messages.h"

namespace varek::web {

inline const char* Hand(std::string text) {
  static std::string handed;
  handed = std::move(text);
  return handed.c_str();
}

inline std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\', out += c;
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (static_cast<unsigned char>(c) < 0x20) out += ' ';
    else out += c;
  }
  return out + '"';
}

// A reason in both languages: [Russian, English].
inline std::string JsonReason(const Reason& why) {
  return "[" + JsonString(Word(why, false)) + "," + JsonString(Word(why, true)) + "]";
}

// {"error": [Russian, English]}, handed to the page: the one shape of every refusal.
inline const char* HandRefusal(const Reason& why) { return Hand("{\"error\":" + JsonReason(why) + "}"); }

}  // namespace varek::web
