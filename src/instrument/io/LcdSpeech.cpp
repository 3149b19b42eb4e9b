// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/LcdSpeech.h"

#include <mutex>
#include <string_view>

#include "io/Panel.h"

namespace varek {
namespace {

constexpr std::string_view kShade = "▒";

// A row without the pieces that are graphics (shading or an inverted blank), its spaces kept as the
// reader gives them. Empty when nothing but graphics is left.
std::string WithoutGraphics(const std::string& row, bool& hadGraphics) {
  std::string text;
  for (std::size_t at = 0; at < row.size();) {
    if (row.compare(at, kShade.size(), kShade) == 0) {
      hadGraphics = true;
      at += kShade.size();
    } else if (row[at] == '[' && at + 1 < row.size()) {
      std::size_t close = row.find(']', at + 1);
      if (close != std::string::npos && row.find_first_not_of(' ', at + 1) == close) {
        hadGraphics = true;
        at = close + 1;
      } else {
        text += row[at++];
      }
    } else {
      text += row[at++];
    }
  }
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

struct ReadingName {
  std::string_view label;  // as the status line prints it, before '='
  const char* name[2];     // Russian, English
};

constexpr ReadingName kReadings[] = {
    {"L", {"расстояние", "distance"}},        {"D", {"диапазон", "range"}},
    {"R", {"диапазон", "range"}},             {"P", {"растяжка", "zoom"}},
    {"Z", {"растяжка", "zoom"}},              {"G", {"усиление", "gain"}},
    {"VOP", {"коэффициент укорочения", "VOP"}}, {"♂", {"коэффициент укорочения", "VOP"}},
};

const char* NameOf(std::string_view label, bool english) {
  for (const ReadingName& reading : kReadings)
    if (reading.label == label) return reading.name[english];
  return nullptr;
}

// "100.002м" -> "100.002 м": the unit apart from its number, as it is read.
std::string SpacedUnit(const std::string& value) {
  for (std::string_view unit : {std::string_view("м"), std::string_view("m")}) {
    const std::size_t at = value.size() - unit.size();
    if (value.size() > unit.size() && value.compare(at, unit.size(), unit) == 0 && value[at - 1] >= '0' &&
        value[at - 1] <= '9')
      return value.substr(0, at).append(" ").append(unit);
  }
  return value;
}

// The status line "L= 100.002м D=200.00м" as "расстояние 100.002 м, диапазон 200.00 м"; a row that is
// not made of known readings stays as it is.
std::string NamedReadings(const std::string& row, bool english) {
  std::vector<std::pair<const char*, std::string>> readings;
  std::size_t at = 0;
  while (at < row.size()) {
    const std::size_t start = row.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    const std::size_t equals = row.find('=', start);
    if (equals == std::string::npos) return row;
    const char* name = NameOf(std::string_view(row).substr(start, equals - start), english);
    if (!name) return row;
    // The value runs to the next label: the last word before the next '='.
    std::size_t end = row.size();
    if (const std::size_t next = row.find('=', equals + 1); next != std::string::npos) {
      end = row.find_last_of(' ', next);
    }
    std::string value = row.substr(equals + 1, end - equals - 1);
    const std::size_t first = value.find_first_not_of(' ');
    if (first == std::string::npos) return row;
    value = value.substr(first, value.find_last_not_of(' ') - first + 1);
    readings.emplace_back(name, SpacedUnit(value));
    at = end;
  }
  if (readings.empty()) return row;
  std::string named;
  for (const auto& [name, value] : readings) {
    if (!named.empty()) named.append(", ");
    named.append(name).append(" ").append(value);
  }
  return named;
}

}  // namespace

std::vector<std::string> SpokenRows(const DisplayMemory& ram, const std::string& traceWords, bool english) {
  std::vector<std::string> rows;
  bool graphics = false;
  for (uint8_t page = 0; page < 8; ++page) {
    bool hadGraphics = false;
    std::string row = WithoutGraphics(ReadRow(ram, page), hadGraphics);
    graphics = graphics || (hadGraphics && page < 7);
    if (row.empty()) continue;
    rows.push_back(page == 7 ? NamedReadings(row, english) : row);
  }
  if (graphics && !traceWords.empty()) rows.push_back(traceWords);
  return rows;
}

std::string SpokenScreen(Panel& panel) {
  DisplayMemory ram;
  std::string words;
  bool english = false;
  {
    std::lock_guard<std::recursive_mutex> guard(panel.DisplayLock);
    ram = panel.DisplayRam;
    english = panel.ShownLanguage.load() == 1;
    words = panel.TraceWords[english];
  }
  std::string text;
  for (const std::string& row : SpokenRows(ram, words, english)) {
    if (!text.empty()) text += '\n';
    text += row;
  }
  return text;
}

}  // namespace varek
