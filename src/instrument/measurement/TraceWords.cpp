// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/TraceWords.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "core/Instrument.h"
#include "line/LineModel.h"
#include "measurement/NumberFormats.h"

namespace varek {
namespace {

// A change of level of this many screen rows or more is a reflection; a smaller one is noise or the
// slope of the line.
constexpr int kThresholdRows = 3;
// At most this many reflections are said, the largest ones.
constexpr std::size_t kMostSaid = 6;

struct Reflection {
  int column;  // where the trace starts to move
  int rise;    // rows it moves: negative up, positive down
};

// The trace's moves: runs of columns going one way, flat columns allowed inside but not two in a
// row. On a window from the line's start the first move is the probe pulse coming back to the line's
// level, not a reflection.
std::vector<Reflection> Reflections(const uint8_t* rows, bool pulseOnScreen) {
  std::vector<Reflection> found;
  bool first = true;
  for (int c = 0; c < 127;) {
    const int step = rows[c + 1] - rows[c];
    if (step == 0) {
      ++c;
      continue;
    }
    const int start = c, way = step > 0 ? 1 : -1;
    int end = c + 1;
    for (int flat = 0; end < 127 && flat < 2; ++end) {
      const int next = (rows[end + 1] - rows[end]) * way;
      if (next < 0) break;
      flat = next == 0 ? flat + 1 : 0;
    }
    while (end > start + 1 && rows[end] == rows[end - 1]) --end;
    const int rise = rows[end] - rows[start];
    if (std::abs(rise) >= kThresholdRows && !(first && pulseOnScreen)) found.push_back({start, rise});
    if (std::abs(rise) >= kThresholdRows) first = false;
    c = end;
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Reflection& a, const Reflection& b) { return std::abs(a.rise) > std::abs(b.rise); });
  if (found.size() > kMostSaid) found.resize(kMostSaid);
  std::sort(found.begin(), found.end(), [](const Reflection& a, const Reflection& b) { return a.column < b.column; });
  return found;
}

// Metres in whole numbers, or in tenths when a column is shorter than a metre; written with a point
// or a comma by the language, whatever the process's locale.
std::string MetresText(double metres, bool tenths, bool english) {
  const long scaled = std::lround(metres * (tenths ? 10 : 1));
  std::string text = scaled < 0 ? "−" : "";
  text.append(std::to_string(std::labs(scaled) / (tenths ? 10 : 1)));
  if (tenths) text.append(english ? "." : ",").append(std::to_string(std::labs(scaled) % 10));
  return text.append(english ? " m" : " м");
}

}  // namespace

std::string TraceSentence(const Instrument& ins, bool english) {
  const std::vector<Reflection> found = Reflections(ins.TraceRows1, ins.WindowStart <= 0);
  if (found.empty()) return english ? "The trace is level: no reflections." : "Рефлектограмма ровная: отражений нет.";
  const int64_t columnUnits = int64_t{1} << std::max(0, ColumnShift(ins));
  const bool tenths = UnitsToMetres(columnUnits, ins.Vop) < 1.0f;
  std::string sentence = english ? "Reflections at " : "Отражения: ";
  for (std::size_t k = 0; k < found.size(); ++k) {
    const int64_t units = int64_t{ins.WindowStart} + found[k].column * columnUnits - ins.ZeroCursor;
    if (k) sentence.append(", ");
    sentence.append(MetresText(UnitsToMetres(units, ins.Vop), tenths, english)).append(" ");
    sentence.append(found[k].rise < 0 ? (english ? "up" : "вверх") : (english ? "down" : "вниз"));
  }
  return sentence + ".";
}

void DescribeTrace(Instrument& ins) {
  std::string words[2];
  if (ins.DrawTrace1) words[0] = TraceSentence(ins, false), words[1] = TraceSentence(ins, true);
  std::lock_guard<std::recursive_mutex> guard(ins.panel.DisplayLock);
  ins.panel.TraceWords[0] = std::move(words[0]);
  ins.panel.TraceWords[1] = std::move(words[1]);
}

}  // namespace varek
