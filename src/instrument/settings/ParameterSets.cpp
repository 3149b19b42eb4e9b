// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ParameterSets.h"

#include "core/Instrument.h"
#include "measurement/Parameters.h"
#include "dialogs/WriteError.h"
#include "settings/StoredSetLoad.h"
#include "storage/Flash.h"
#include "storage/ParameterCapture.h"

namespace varek {

namespace {

// 0 becomes 1 and 9 becomes 4, while 1 to 4 pass unchanged.
uint8_t AtMostFour(uint8_t value) { return value == 0 ? 1 : value > 4 ? 4 : value; }

void LoadHeaderSet(Instrument& ins, const StoredParameterSet& set, const SetExtension& extension) {
  const HeaderPageData& header = ins.HeaderPage;
  LoadStoredSet(ins, set);
  ins.Calibration1 = header.Calibration1;
  ins.Calibration2 = header.Calibration2;
  ins.Calibration3 = header.Calibration3;
  ins.Calibration4 = header.Calibration4;
  LoadExtensionChoices(ins, extension);
  ins.Language = header.Language;
}

void SaveHeaderSet(Instrument& ins, StoredParameterSet& set, SetExtension& extension) {
  set = CaptureParameterSet(ins);
  CaptureCommonFields(ins, ins.HeaderPage);
  extension = CaptureSetExtension(ins);
  ins.HeaderDirty = true;
}

}  // namespace

// AverageRealizations has only a lower limit here; the other two are also capped at four.
void NormalizeAveraging(Instrument& ins) {
  if (ins.AverageRealizations == 0) ins.AverageRealizations = 1;
  ins.AverageSamples = AtMostFour(ins.AverageSamples);
  ins.AverageBits = AtMostFour(ins.AverageBits);
}

void FinishLoad(Instrument& ins) {
  // LoadStoredSet raises zero averaging values but sets no upper limit, so a stored AverageSamples
  // of 7 is still 7 here and becomes 4.
  NormalizeAveraging(ins);
  SetRangeLimits(ins);
  // With AutoPulse clear, the width is not worked out again from the ratio.
  if (ins.AutoPulse) ApplyAutoPulseWidth(ins);
}

void LoadUserSet(Instrument& ins) { LoadHeaderSet(ins, ins.HeaderPage.UserSet, ins.HeaderPage.UserSetExtension); }

void LoadFactorySet(Instrument& ins) {
  LoadHeaderSet(ins, ins.HeaderPage.FactorySet, ins.HeaderPage.FactorySetExtension);
}

void LoadPulseSettings(Instrument& ins, bool factory) {
  const HeaderPageData& header = ins.HeaderPage;
  LoadExtensionPulse(ins, factory ? header.FactorySetExtension : header.UserSetExtension);
  ins.PulseFront = header.PulseFront;
  ins.PulseCalibration = header.PulseCalibration;
}

void SaveUserSet(Instrument& ins) { SaveHeaderSet(ins, ins.HeaderPage.UserSet, ins.HeaderPage.UserSetExtension); }

void SaveFactorySet(Instrument& ins) {
  SaveHeaderSet(ins, ins.HeaderPage.FactorySet, ins.HeaderPage.FactorySetExtension);
}

void CommitSave(Instrument& ins) {
  if (!ins.MemoryOk) return;
  ShowWriteError(ins, Commit(ins), WriteErrorSettings);
}

}  // namespace varek
