// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/LastState.h"

#include "core/Instrument.h"
#include "measurement/Parameters.h"
#include "dialogs/WriteError.h"
#include "settings/Defaults.h"
#include "settings/ParameterSets.h"
#include "settings/ResumeLastState.h"
#include "storage/Flash.h"
#include "storage/ParameterCapture.h"

namespace varek {

namespace {

bool ShowsStoredOrInputs(uint8_t mode) {
  return (mode >= ModeMemory && mode <= ModeSubtractMemory) || mode == ModeCompareInputs ||
         mode == ModeSubtractInputs;
}

}  // namespace

void RecordLastState(Instrument& ins) {
  if (!ins.MemoryOk) return;
  RootPageData& root = ins.RootPage;
  // Cleared so that the next power-on choice rests on ResumeFlag alone.
  root.ResumeOverride = 0;
  root.LastStateSet = CaptureParameterSet(ins);
  root.ShutdownCalibration1 = ins.Calibration1;
  root.ShutdownCalibration2 = ins.Calibration2;
  root.ShutdownCalibration3 = ins.Calibration3;
  root.ShutdownCalibration4 = ins.Calibration4;
  root.LastStateExtension = CaptureSetExtension(ins);
  // Overwrites the live parameters with the saved ones, so the first capture must come before it
  // and the backup capture after it.
  RestoreParameters(ins);
  root.ShutdownBackupSet = CaptureParameterSet(ins);
  root.ShutdownDisplayMode = ins.DisplayMode;
  root.SecondTraceShiftY = ins.SecondTraceShiftY;
  root.SecondTraceShiftX = ins.SecondTraceShiftX;  // sign-extended
  ins.RootDirty = true;
  ShowWriteError(ins, Commit(ins), WriteErrorSettings);
}

bool PowerOnRestore(Instrument& ins, bool force) {
  if (!ins.MemoryOk) {
    LoadDefaults(ins);
  } else {
    LoadPulseSettings(ins, false);
    const RootPageData& root = ins.RootPage;
    if (force || (root.ResumeFlag == 0 && root.ResumeOverride == 0)) {
      LoadUserSet(ins);
    } else {
      ResumeLastState(ins);
    }
  }
  FinishLoad(ins);
  // Tests the recorded mode because ResumeLastState has already set DisplayMode back to ModeLive.
  return ShowsStoredOrInputs(ins.RootPage.ShutdownDisplayMode);
}

}  // namespace varek
