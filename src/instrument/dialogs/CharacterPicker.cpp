// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/CharacterPicker.h"

#include <cstdint>

#include "core/Instrument.h"
#include "io/Keys.h"
#include "io/Menus.h"

namespace varek {

namespace {

constexpr uint8_t kCells = 80;
constexpr uint8_t kRow = 20;

uint8_t CellOf(char ch) {
  for (uint8_t k = 0; k < kCells; ++k)
    if (NameAlphabet[k] == ch) return k;
  return 0;
}

}  // namespace

char CharacterPicker(Instrument& ins, char current) {
  uint8_t cursor = CellOf(current);
  uint8_t marked = cursor;
  bool jumpArmed = false;
  LoneStep lone;
  ins.Changed = true;
  for (;;) {
    if (ins.Changed) {
      ins.Changed = false;
      PutAlphabetCell(ins, marked);
      ins.InvertText = true;
      PutAlphabetCell(ins, cursor);
      ins.InvertText = false;
      marked = cursor;
    } else {
      Yield(ins);
    }
    if (!IsKeyLeftHeld(ins) && !IsKeyRightHeld(ins)) {
      jumpArmed = true;
      lone.taken = false;
    }
    if (jumpArmed && IsChordHeld(ins)) {
      // One jump per press of the pair: the presses that made the chord do not step as well.
      jumpArmed = false;
      WasPressed(ins, KeyLeft);
      WasPressed(ins, KeyRight);
      cursor = lone.TakeBack(ins, cursor);
      cursor = static_cast<uint8_t>((cursor + kRow) % kCells);
      ins.Changed = true;
    } else if (jumpArmed) {
      const uint8_t before = cursor;
      cursor = StepCyclic(ins, cursor, kCells);
      lone.Note(before, cursor);
    } else {
      // After a jump the key still held does not repeat: only a new press steps.
      cursor = StepCyclicByPresses(ins, cursor, kCells);
    }
    if (WasPressed(ins, KeyF)) {
      PutAlphabetCell(ins, cursor);
      return NameAlphabet[cursor];
    }
  }
}

}  // namespace varek
