#include "measurement/PulseFrontCalibration.h"

#include "core/Instrument.h"
#include "measurement/Acquisition.h"
#include "line/LineModel.h"
#include "measurement/Parameters.h"
#include "measurement/TraceScaling.h"

namespace varek {

void PulseFrontCalibration(Instrument& ins) {
  SaveParameters(ins);
  const uint16_t shift = ins.PulseShift;
  ins.PulseShift = 0;
  ins.Offset = 0;
  ins.AverageRealizations = ins.AverageSamples = ins.AverageBits = 1;
  ins.Range = 13;
  ins.Zoom = 0;
  ins.WindowStart = -4096;
  ins.PulseWidth = 256;
  const uint16_t amplitude = AutoGainSearch(ins, 128, 0);
  if (amplitude >= 4096) {
    // The amplitude can only reach 4096 when the search placed the measuring cursor on the front,
    // so its column lies on the screen. The pulse is seen only when the window (4096 units before
    // PulseFront) holds the start of the line's first event, so the 16-bit sum never wraps.
    const uint16_t quiet = FindLevelBefore(ins, CursorColumnOf(ins, 0), 4);
    const auto p = static_cast<uint16_t>(quiet * PowerOfTwo(ins.Range - 7));
    ins.PulseFront = static_cast<uint16_t>(ins.PulseFront + p - 4096);
  }
  ins.PulseShift = shift;
  RestoreParameters(ins);
}

}  // namespace varek
