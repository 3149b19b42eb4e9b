// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DisplayModeResume.h"

#include <cstdint>

#include "core/Instrument.h"
#include "measurement/Parameters.h"
#include "records/MemoryScreen.h"
#include "records/TracePairResume.h"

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

}  // namespace

void ResumeRecordedDisplayMode(Instrument& ins) {
  for (const ResumeRow& row : kResumeRows) {
    if (row.Mode == ins.DisplayMode) {
      row.Resume(ins);
      return;
    }
  }
}

}  // namespace varek
