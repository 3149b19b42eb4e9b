// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/CompensationSetup.h"

#include <cmath>
#include <cstdlib>

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Text.h"
#include "measurement/Acquisition.h"
#include "measurement/ProbePulse.h"
#include "dialogs/Question.h"

namespace varek {
namespace {

constexpr TextPair kCursorsAre{"Курсоры установлены"_cp, "The cursors are"};

// The sample under a cursor as last drawn, against the line at rest. False when no reflection can be
// measured there: the cursor is off screen (its column is past the acquired points), on the probe
// pulse, or where the trace is at rest (within one converter step of it).
bool AmplitudeAt(const Instrument& ins, uint8_t cursor, int32_t& amplitude) {
  const uint8_t column = ins.CursorColumn[cursor];
  if (column > 127) return false;
  const int32_t place = cursor == 0 ? ins.MeasuringCursor : ins.ZeroCursor;
  if (place - ins.PulseShift <= ProbePulseEnd(ins)) return false;
  amplitude = ins.SampleBuffer[column] - ins.RestLevel;
  return amplitude < -1 || amplitude > 1;
}

void ShowIncorrect(Instrument& ins) {
  ClearScreen(ins);
  PutCentred(ins, 2, kCursorsAre);
  PutCentred(ins, 3, TextPair{"неправильно!"_cp, "positioned incorrect!"});
  for (;;) {
    WasPressed(ins, KeyLeft);
    WasPressed(ins, KeyRight);
    if (WasPressed(ins, KeyF)) return;
    Yield(ins);
  }
}

}  // namespace

bool CompensationSetup(Instrument& ins) {
  if (ins.CompensationStart != 0) {
    const bool adjust = AskQuestion(ins, 2, {{"Настроить компенсацию"_cp, "Adjust compensation"},
                                             {"затухания?"_cp, "of attenuation?"}});
    if (ins.CompensationOn) {
      if (!adjust) return true;
      // The cursors are judged on a fresh trace without compensation.
      ins.CompensationOn = 0;
      Acquire(ins, 0);
    } else if (!adjust) {
      ins.CompensationOn = 1;  // the previous compensation comes back
      return true;
    }
  }
  if (!AskQuestion(ins, 2, {kCursorsAre, {"правильно?"_cp, "positioned correct?"}})) return false;

  int32_t measuring = 0;
  int32_t zero = 0;
  const bool placed = AmplitudeAt(ins, 0, measuring) && AmplitudeAt(ins, 1, zero) && ins.MeasuringCursor > ins.ZeroCursor;
  if (!placed) {
    ShowIncorrect(ins);
    return false;
  }
  ins.CompensationStart = ins.PulseFront + ins.ZeroCursor - ins.PulseShift;
  const auto logRatio = static_cast<float>(std::log(static_cast<double>(std::abs(measuring)) / std::abs(zero)));
  ins.CompensationCoefficient = logRatio / static_cast<float>(std::abs(ins.MeasuringCursor - ins.ZeroCursor));
  ins.CompensationOn = 1;
  return true;
}

}  // namespace varek
