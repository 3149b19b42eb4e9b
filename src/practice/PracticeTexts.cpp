// SPDX-License-Identifier: GPL-3.0-or-later
#include "PracticeTexts.h"

#include "io/Numbers.h"
#include "measurement/NumberFormats.h"

namespace varek::practice {

// Supplies the wording for titles, questions, fault kinds, modes and verdicts in English or
// Russian, chosen by a flag on each call. The session's panel lines and the CSV both draw on it,
// so a change of wording here shows in both. The drum label and the search for settings that match
// it share one formatter, so they agree on what the screen reads. A title missing in one language
// falls back to the other, and only then to the level and seed.
std::string ExerciseTitle(const Exercise& exercise, bool english) {
  const std::string& title = english ? exercise.TitleEn : exercise.TitleRu;
  if (!title.empty()) return title;
  const std::string& other = english ? exercise.TitleRu : exercise.TitleEn;
  if (!other.empty()) return other;
  return std::string(english ? "Exercise " : "Упражнение ") + std::to_string(exercise.Level) + " · " +
         std::to_string(exercise.Seed);
}

const char* AskText(Ask what, bool english) {
  switch (what) {
    case Ask::EndDistance: return english ? "How far is the end? (m)" : "Как далеко конец линии? (м)";
    case Ask::FaultDistance: return english ? "How far is the fault? (m)" : "Как далеко повреждение? (м)";
    case Ask::FaultKind: return english ? "What kind of fault is it?" : "Какое это повреждение?";
  }
  // The switch has no default, so this is reached only by a value outside the cases above.
  return "";
}

const char* KindText(EventKind kind, bool english) {
  switch (kind) {
    case EventKind::Open: return english ? "open" : "обрыв";
    case EventKind::Short: return english ? "short circuit" : "короткое замыкание";
    case EventKind::Resistive: return english ? "resistive fault between the wires" : "утечка между жилами";
    case EventKind::Series: return english ? "bad joint (series resistance)" : "плохой контакт в жиле";
    case EventKind::Water: return english ? "water in the cable" : "вода в кабеле";
    case EventKind::CableChange: return english ? "change of cable" : "смена кабеля";
    case EventKind::BridgedTap: return english ? "bridged tap" : "ответвление (отвод)";
    case EventKind::LoadCoil: return english ? "load coil" : "пупиновская катушка";
    case EventKind::Split: return english ? "split pair" : "разбитость пар";
    case EventKind::Reflection: return english ? "reflection" : "отражение";
  }
  // An empty string rather than null, since TruthText builds a std::string from the result.
  return "";
}

namespace {

// A VOP setting as the VOP screen prints it: the English screen the VOP, the Russian one its
// inverse, the shortening factor K, both to three decimals.
std::string ScreenVop(uint16_t vop, bool english) {
  // The division is done in long double and narrowed only for printing. LabelSettings compares
  // these strings, so a change in rounding here moves its bounds.
  const long double k = ShorteningFactor(vop);
  return FormatNumber("%.3f", static_cast<double>(english ? 1.0L / k : k));
}

}  // namespace

std::string DrumLabel(const Exercise& exercise, bool english) {
  // A DrumVop of 0 means there is no label to show.
  if (exercise.DrumVop == 0) return {};
  const std::string value = ScreenVop(exercise.DrumVop, english);
  return std::string(english ? "The cable's drum says VOP " : "На барабане кабеля: укорочение ") + value;
}

// Widens from the drum's own setting in both directions while the printed text stays the same.
// With K in steps of 0.001, an English label of 0.641 from K = 1.560 also covers 1.559 (0.6414)
// and 1.561 (0.6406), but not 1.558 (0.6418), which prints 0.642.
void LabelSettings(uint16_t drumVop, bool english, uint16_t& lowest, uint16_t& highest) {
  const std::string label = ScreenVop(drumVop, english);
  // Both ends start at the drum's setting, so they always include it. The loops stop at 0, before
  // the unsigned value could wrap, and at kHighestVop.
  lowest = highest = drumVop;
  while (lowest > 0 && ScreenVop(uint16_t(lowest - 1), english) == label) --lowest;
  while (highest < kHighestVop && ScreenVop(uint16_t(highest + 1), english) == label) ++highest;
}

const char* ModeText(Mode mode, bool english) {
  return mode == Mode::Exam ? (english ? "exam" : "контрольная") : (english ? "practice" : "практика");
}

const char* VerdictText(bool correct, bool english) {
  return correct ? (english ? "correct" : "верно") : (english ? "wrong" : "неверно");
}

}  // namespace varek::practice
