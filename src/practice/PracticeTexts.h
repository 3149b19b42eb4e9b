// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the practice panels say, in the instrument's two languages.
#include <string>

#include "Exercise.h"
#include "Rules.h"

namespace varek::practice {

// "Exercise 2 · 17", or the instructor's title.
std::string ExerciseTitle(const Exercise& exercise, bool english);
// "How far is the end? (m)" and the like.
const char* AskText(Ask what, bool english);
// An event kind as the panels name it ("short" -> "short circuit" / "короткое замыкание").
const char* KindText(EventKind kind, bool english);
// The kinds a learner may name, in the order the panels list them.
inline constexpr EventKind kNamedKinds[] = {EventKind::Open,       EventKind::Short,      EventKind::Resistive,
                                            EventKind::Series,     EventKind::Water,      EventKind::CableChange,
                                            EventKind::BridgedTap, EventKind::LoadCoil,   EventKind::Split};
// The cable's VOP as its drum's label gives it ("VOP 0.641"; in Russian the shortening factor
// "укорочение 1.560"), empty when nothing needs setting.
std::string DrumLabel(const Exercise& exercise, bool english);
// The lowest and highest VOP settings whose VOP screen reads as the drum's label (to three decimals
// of 1/K, the English screen names two or three settings where the Russian one names one).
inline constexpr uint16_t kHighestVop = 6000;
void LabelSettings(uint16_t drumVop, bool english, uint16_t& lowest, uint16_t& highest);
// "practice" / "exam" as the CSV says it.
const char* ModeText(Mode mode, bool english);
// "correct" / "wrong" as the panels say it.
const char* VerdictText(bool correct, bool english);

}  // namespace varek::practice
