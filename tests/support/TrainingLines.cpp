#include "support/TrainingLines.h"

#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>

namespace varek::test {

int32_t LineTimeAt(double metres) {
  return static_cast<int32_t>(LineTimeAtMetres(metres, 500));
}

LineData SingleEndLine(double metres, int32_t amplitude) {
  LineData line = FactoryLine();
  std::snprintf(line.Name, sizeof line.Name, "End at %.0f m", metres);
  for (InputLine& input : line.Inputs) {
    input.Count = 2;
    input.Events[1] = {LineTimeAt(metres), amplitude};
  }
  return line;
}

LineData UnpluggedLine(int input) {
  LineData line = FactoryLine();
  line.Inputs[input].Count = 1;
  return line;
}

LineData BusyLine() {
  LineData line = FactoryLine();
  std::strcpy(line.Name, "Busy line");
  std::mt19937 random(64);
  auto uniform = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); };
  for (InputLine& input : line.Inputs) {
    input.Count = kMaxInputEvents;
    for (uint32_t i = 1; i < input.Count; ++i) {
      const int32_t start = uniform(kDistanceZeroTime, static_cast<int32_t>(kLongestRangeEndTime));
      // Lose 0.5 dB/km each way, as a line file's attenuation would.
      const double km = (start - kDistanceZeroTime) * LineMetresPerUnit(500) / 1000;
      const auto amplitude = static_cast<int32_t>(std::lround(uniform(-120, 120) * std::pow(10, -km / 20)));
      input.Events[i] = {start, amplitude, uniform(0, 3) ? uniform(1, 1 << 20) : 0};
    }
  }
  line.Noise = 9;
  line.NoiseSeed = 3;
  line.Smoothing = 35;
  return line;
}

LineFile ShippedLine(const std::string& name) {
  LineFile file;
  std::string error;
  if (!ReadLineFile(std::string(VAREK_LINES_DIR) + "/" + name, file, error)) throw std::runtime_error(error);
  return file;
}

}  // namespace varek::test
