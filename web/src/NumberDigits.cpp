// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers the instrument prints, for a table of values: built natively and for the browser, the
// two outputs must be the same to the digit. The browser's long double is 128 bits wide and its
// mathematical library another one, so the distances (from K = 1 + Vop / 1000 in long double), the
// shortening and VOP, the offset and shift percentages, the compensation's factors and the line
// files' attenuated amplitudes are all printed here as the instrument and its files produce them.
#include <cmath>
#include <cstdio>
#include <string>

#include "core/Instrument.h"
#include "io/Clock.h"
#include "io/Panel.h"
#include "line/LineFile.h"
#include "measurement/NumberFormats.h"

using namespace varek;

int main() {
  VirtualClock clock;
  Panel panel{clock};
  Instrument ins{panel};
  const uint16_t vops[] = {0, 1, 7, 333, 500, 512, 999, 1000, 1234, 2500, 4095, 6000};
  const int64_t units[] = {0, 1, 3, 127, 4096, 10112, 65535, 151552, 1000003, 8388607, 16777215, 16777216};
  for (const uint16_t vop : vops) {
    const long double k = ShorteningFactor(vop);
    std::printf("vop %u: K %5.3f VOP %5.3f V/2 %5.1f\n", vop, static_cast<double>(k), static_cast<double>(1.0L / k),
                150.0 / static_cast<double>(k));
    for (const int64_t u : units) {
      const float metres = UnitsToMetres(u, vop);
      std::printf("  %lld units:", static_cast<long long>(u));
      std::printf(Distance8Format(metres), static_cast<double>(metres));
      std::printf(" |");
      std::printf(Distance6Format(metres), static_cast<double>(metres));
      std::printf("\n");
    }
    ins.Vop = vop;
    for (uint8_t range = 13; range <= 24; ++range) {
      ins.Range = range;
      std::printf("  range %u:", range);
      std::printf(Distance6Format(RangeLength(ins)), static_cast<double>(RangeLength(ins)));
      std::printf(" | calibration %.3f\n", static_cast<double>(CalibrationDistance(ins, static_cast<uint16_t>(range * 4001))));
    }
  }
  for (const int offset : {-32768, -12345, -1, 1, 256, 32767}) {
    ins.Offset = static_cast<int16_t>(offset);
    std::printf("offset %d: %+6.1f%%\n", offset, static_cast<double>(OffsetPercent(ins)));
  }
  for (const int shift : {-128, -57, -1, 1, 28, 127}) {
    ins.SecondTraceShiftY = static_cast<int8_t>(shift);
    ins.SecondTraceShiftX = static_cast<int8_t>(shift);
    std::printf("shift %d: %+5.1f%% %+6.2f%%\n", shift, static_cast<double>(SecondTraceShiftYPercent(ins)),
                static_cast<double>(SecondTraceShiftXPercent(ins)));
  }
  // The compensation's factor at a point, as the sampler computes it, to the bit.
  for (const float coefficient : {-2e-4f, -3.3e-5f, -1e-6f, 1e-6f, 3e-5f}) {
    for (const double distance : {1.0, 517.0, 65536.0, 1048577.0, 16777215.0}) {
      const auto factor = static_cast<float>(1 / std::exp(distance * coefficient));
      std::printf("compensation %a at %.0f: %a\n", static_cast<double>(coefficient), distance, static_cast<double>(factor));
    }
    const auto ratio = static_cast<float>(std::log(static_cast<double>(37) / 91));
    std::printf("log ratio %a\n", static_cast<double>(ratio / coefficient));
  }
  // A line file's events, placed in metres and weakened by the loss.
  const std::string text = "name = \"digits\"\nvop = 437\nattenuation_db_per_km = 0.73\n"
                           "[[input1]]\nat_m = 12.5\namplitude = 120\n[[input1]]\nat_m = 1999.9\namplitude = -77\n"
                           "[[input1]]\nat_m = 9876.5\namplitude = 1000\n[[input1]]\nat_m = 21000\namplitude = 333\n";
  LineFile file;
  std::string error;
  if (!ParseLineFile(text, "digits.toml", file, error)) std::printf("%s\n", error.c_str());
  for (uint32_t i = 0; i < file.Line.Inputs[0].Count; ++i)
    std::printf("event %u: at %d amplitude %d\n", i, file.Line.Inputs[0].Events[i].Start, file.Line.Inputs[0].Events[i].Amplitude);
  return 0;
}
