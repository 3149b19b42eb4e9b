#include "settings/ResumeLastState.h"

#include "core/Instrument.h"
#include "measurement/Parameters.h"
#include "records/MemoryScreen.h"
#include "records/TracePairResume.h"
#include "settings/ReadError.h"
#include "settings/StoredSetLoad.h"
#include "storage/Flash.h"

namespace varek {

namespace {

// How power-on re-enters one recorded display mode.
struct ResumeRow {
  uint8_t Mode;
  void (*Resume)(Instrument& ins);
};

// The modes that were entered from a live screen only end in the parameters from before them. A
// mode with no row resumes nothing.
constexpr ResumeRow kResumeRows[] = {
    {ModeMemory, ResumeMemoryMode},
    {ModeCalibration1, RestoreParameters},
    {ModeCalibration2, RestoreParameters},
    {ModeFrontAdjust, RestoreParameters},
    {ModePulseCalibration, RestoreParameters},
    {ModePulseWidth, RestoreParameters},
    {ModeCompareLive, ResumeLiveAndMemory},
    {ModeSubtractLive, ResumeLiveAndMemory},
    {ModeCompareMemory, ResumeMemories},
    {ModeSubtractMemory, ResumeMemories},
    {ModeCompareInputs, ResumeInputs},
    {ModeSubtractInputs, ResumeInputs},
};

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
  LoadStoredSet(ins, ins.RootPage.ShutdownBackupSet);
  SaveParameters(ins);
  LoadLastStateSet(ins);
  SetRangeLimits(ins);
  ins.DisplayMode = ins.RootPage.ShutdownDisplayMode;
  for (const ResumeRow& row : kResumeRows) {
    if (row.Mode == ins.DisplayMode) {
      row.Resume(ins);
      break;
    }
  }
  ins.DisplayMode = ModeLive;
}

bool LoadResumedRecord(Instrument& ins, uint8_t index) {
  if (!ReadTraceRecord(ins, index)) return false;
  ShowReadError(ins);
  RestoreParameters(ins);
  return true;
}

void ResumeSecondTraceShifts(Instrument& ins) {
  // Only the value byte of the recorded horizontal shift is read back.
  ins.SecondTraceShiftX = static_cast<int8_t>(ins.RootPage.SecondTraceShiftX & 0xFF);
  ins.SecondTraceShiftY = ins.RootPage.SecondTraceShiftY;
}

}  // namespace varek
