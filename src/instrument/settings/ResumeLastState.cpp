// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ResumeLastState.h"

#include "core/Instrument.h"
#include "measurement/Parameters.h"
#include "dialogs/ReadError.h"
#include "settings/StoredSetLoad.h"
#include "storage/Flash.h"

namespace varek {

namespace {

void LoadLastStateSet(Instrument& ins) {
  const RootPageData& root = ins.RootPage;
  LoadStoredSet(ins, root.LastStateSet);
  ins.Calibration1 = root.ShutdownCalibration1;
  ins.Calibration2 = root.ShutdownCalibration2;
  ins.Calibration3 = root.ShutdownCalibration3;
  ins.Calibration4 = root.ShutdownCalibration4;
  LoadExtensionChoices(ins, root.LastStateExtension);
  LoadExtensionPulse(ins, root.LastStateExtension);
}

}  // namespace

void ResumeLastState(Instrument& ins) {
  // SaveParameters copies from the live parameters, so this set must be loaded and saved before
  // the next load replaces it.
  LoadStoredSet(ins, ins.RootPage.ShutdownBackupSet);
  SaveParameters(ins);
  LoadLastStateSet(ins);
  SetRangeLimits(ins);
  ins.DisplayMode = ins.RootPage.ShutdownDisplayMode;
  if (ins.ResumeDisplayMode != nullptr) ins.ResumeDisplayMode(ins);
  ins.DisplayMode = ModeLive;
}

bool LoadResumedRecord(Instrument& ins, uint8_t index) {
  // ReadTraceRecord also returns true on failure, so false here means the record was read.
  if (!ReadTraceRecord(ins, index)) return false;
  ShowReadError(ins);
  RestoreParameters(ins);
  return true;
}

// A recorded shift of -5 has the low byte 0xFB, which the signed cast turns back into -5.
void ResumeSecondTraceShifts(Instrument& ins) {
  // Only the value byte of the recorded horizontal shift is read back.
  ins.SecondTraceShiftX = static_cast<int8_t>(ins.RootPage.SecondTraceShiftX & 0xFF);
  ins.SecondTraceShiftY = ins.RootPage.SecondTraceShiftY;
}

}  // namespace varek
