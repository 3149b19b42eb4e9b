// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the three keys from the instrument thread: presses, steps with auto-repeat and
// acceleration, bounded, signed and cyclic stepping, the wait for the shell and the help topic.
// A held key repeats once per frame the view shows (see Panel): the reads that repeat wait for it.
#include <cstdint>

namespace varek {

struct Instrument;

uint8_t WasPressed(Instrument& ins, uint8_t key);
uint8_t StepKey(Instrument& ins, uint8_t key);
uint8_t StepCount(Instrument& ins, uint8_t key);
bool IsKeyLeftHeld(Instrument& ins);
bool IsKeyRightHeld(Instrument& ins);
// Both step keys held. A chord acts on every pass while it is held, so, like a repeating key, the
// read first waits until the view has shown what the previous pass drew.
bool IsChordHeld(Instrument& ins);
// Both step keys held, the second pressed within one timer tick of the first: the step the first
// key's press made on its own belongs to the chord and is taken back by the screen.
bool ChordJoinedWithinTick(Instrument& ins);

// The last step a lone press of a step key made to an index since both keys were up, and the index
// before it: when the chord's second key joins within a tick, that step is taken back.
struct LoneStep {
  bool taken = false;
  uint8_t before = 0;
  void Note(uint8_t old, uint8_t now) {
    if (now != old) taken = true, before = old;
  }
  // On a chord: `index` before the lone step when the chord joined it within a tick, else `index`.
  uint8_t TakeBack(Instrument& ins, uint8_t index) {
    const bool back = taken && ChordJoinedWithinTick(ins);
    taken = false;
    return back ? before : index;
  }
};
uint16_t StepValue(Instrument& ins, uint16_t value, int16_t step, uint16_t low, uint16_t high);
uint8_t StepByKeys(Instrument& ins, uint8_t value, uint8_t low, uint8_t high);
uint8_t StepByKeysFast(Instrument& ins, uint8_t value, uint8_t low, uint8_t high);
int8_t StepSigned(Instrument& ins, int8_t value, int16_t step);
uint8_t StepCyclic(Instrument& ins, uint8_t index, uint8_t count);
// StepCyclic by new presses only: a key still held from a chord does not repeat.
uint8_t StepCyclicByPresses(Instrument& ins, uint8_t index, uint8_t count);
void Yield(Instrument& ins);
uint8_t WaitForF(Instrument& ins, uint8_t ticks);
void SetHelpContext(Instrument& ins, int32_t topic);

}  // namespace varek
